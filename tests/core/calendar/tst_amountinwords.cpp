/*
 * Pins the exact wording AmountInWords gives for rupee and paisa amounts, where every blank and
 * comma counts. The table in words_data feeds words, one run per row; fromAmount then ties the
 * overload for a single decimal amount to the one taking two numbers. It also checks
 * NepaliNumberWord at 28, and at 0 and 100, where the result is empty.
 */
#include "calendar/amountinwords.h"

#include <QtTest>

using namespace vorlanta;

class TestAmountInWords : public QObject
{
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void fromAmount();
};

void TestAmountInWords::words_data()
{
    QTest::addColumn<qint64>("rupees");
    QTest::addColumn<int>("paisa");
    QTest::addColumn<QString>("expected");

    // The parameter types fix what is streamed: each value must have exactly its column's type, so
    // a bare 0 still arrives as qint64 for rupees.
    const auto row = [](const char *name, qint64 rupees, int paisa, const char16_t *expected) {
        QTest::newRow(name) << rupees << paisa << QString::fromUtf16(expected);
    };
    row("zero", 0, 0, u"?=  dfq .");
    row("paisa only", 0, 50, u"?= , k};f krf; dfq .");
    row("units", 45, 0, u"?= k}+tfnL; dfq .");
    row("hundreds and paisa", 345, 50, u"?= tLg;o, k}+tfnL;, k};f krf; dfq .");
    row("round hundred", 100, 0, u"?= Ps;o, dfq .");
    row("round thousand keeps a blank", 2000, 0, u"?= b\u00DAO{xhf/,  dfq .");
    row("five digits", 12345, 0, u"?= afx|xhf/, tLg;o, k}+tfnL; dfq .");
    row("round lakh", 100000, 0, u"?= Psnfv, dfq .");
    row("round ten lakh", 1000000, 0, u"?= bznfv, dfq .");
    // The number splits into 12 lakh, 34 thousand, 5 hundred and 67, followed by 89 paisa.
    row("lakhs with paisa", 1234567, 89,
        u"?= afx|nfv, rf}+tL;xhf/, kf+r;o, ;*\\;\u00B6L, k};f pgfgAa] dfq .");
    // Crore 1, lakh 05 read as 5, zero thousands and hundreds skipped, eight digits: a blank.
    row("crore and lakh", 10500000, 0, u"?= Pss/f]*, kf+rnfv,  dfq .");
    row("largest in words", 999999999, 99,
        u"?= pgfG;os/f]*, pgfG;onfv, pgfG;oxhf/, gf};o, pgfG;o, k};f pgfG;o dfq .");
    row("single-digit paisa", 5, 5, u"?= kf+r, k};f kf+r dfq .");
    row("too large", 1000000000, 50, u"gf} c+s;Dd dfq c+s ?kfGt/)f ul/Psf] % .");
}

void TestAmountInWords::words()
{
    QFETCH(qint64, rupees);
    QFETCH(int, paisa);
    QFETCH(QString, expected);
    QCOMPARE(AmountInWords(rupees, paisa), expected);
}

void TestAmountInWords::fromAmount()
{
    QCOMPARE(AmountInWords(345.5), AmountInWords(345, 50));
    // 0.29 * 100 is 28.999... in binary; the paisa must still be 29.
    QCOMPARE(AmountInWords(1000.29), AmountInWords(1000, 29));
    // Both amounts lie past 999999999, the largest in words, so both must give the same text.
    QCOMPARE(AmountInWords(1e12), AmountInWords(1000000000, 0));
    QCOMPARE(NepaliNumberWord(28), QString::fromUtf16(u"c\u00B6fO;"));
    QCOMPARE(NepaliNumberWord(0), QString());
    QCOMPARE(NepaliNumberWord(100), QString());
}

QTEST_GUILESS_MAIN(TestAmountInWords)
#include "tst_amountinwords.moc"
