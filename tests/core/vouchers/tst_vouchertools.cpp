/*
 * Checks two voucher tools: deleting or zeroing a voucher, and the calculator that works out typed
 * sums. The deletion tests apply a choice to a small book and then read the Master table back,
 * along with the next free voucher number. The calculator tests pass a text and a caret position
 * to enter() and compare the action and the text to insert. The calculator also keeps its last
 * good result between calls, which has a test of its own.
 */
#include "support/testbook.h"

#include "vouchers/amountcalculator.h"
#include "vouchers/voucherdeletion.h"

#include <QtTest>

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

class TestVoucherTools : public QObject
{
    Q_OBJECT
private slots:
    void replaceZeroValuesKeepsTheLines();
    void deleteVoucherFreesTheHighestNumber();
    void calculatorEnter_data();
    void calculatorEnter();
    void calculatorKeepsLastResult();
};

void TestVoucherTools::replaceZeroValuesKeepsTheLines()
{
    TestBook b(TestChart::Printing);
    b.addVoucher(2, QStringLiteral("A0001"), printbook::Cash, printbook::Fees, 100);
    test::TestLine stock = b.line();
    stock.voucherNo = 3;
    stock.vno = QStringLiteral("A0002");
    stock.code = printbook::Rice;
    stock.debit = 500;
    stock.pqty = 10;
    stock.rate = 50;
    b.add(stock);

    const Outcome o = VoucherDeletion::apply(b.db(), 3, VoucherDeletion::Choice::ReplaceZeroValues);
    QVERIFY(o.ok);
    QCOMPARE(o.message, QStringLiteral("Zero Value replaced in the selected Voucher."));
    // The line has to stay, so the voucher number remains in use. Its debit, quantity and rate
    // added up to 560 before; now the sum must be 0.
    QCOMPARE(b.value("SELECT count(*) FROM Master WHERE voucher_no = 3").toInt(), 1);
    QCOMPARE(b.value("SELECT debit + credit + pqty + sqty + rate FROM Master "
                     "WHERE voucher_no = 3")
                 .toDouble(),
             0.0);
    // Other vouchers are untouched.
    QCOMPARE(b.value("SELECT sum(debit) FROM Master").toDouble(), 100.0);
}

void TestVoucherTools::deleteVoucherFreesTheHighestNumber()
{
    TestBook b(TestChart::Printing);
    b.addVoucher(2, QStringLiteral("A0001"), printbook::Cash, printbook::Fees, 100);
    b.addVoucher(3, QStringLiteral("A0002"), printbook::Cash, printbook::Fees, 50);
    b.addVoucher(4, QStringLiteral("A0003"), printbook::Cash, printbook::Fees, 20);

    QVERIFY(VoucherDeletion::apply(b.db(), 4, VoucherDeletion::Choice::DeleteVoucher).ok);
    // The next number is one above the highest in use: with 4 gone that is 3 + 1 = 4.
    QCOMPARE(b.book().nextNumber(QStringLiteral("Master"), QStringLiteral("voucher_no")), 4);
    const Outcome o = VoucherDeletion::apply(b.db(), 2, VoucherDeletion::Choice::DeleteVoucher);
    QCOMPARE(o.message, QStringLiteral("All records of selected Voucher are deleted."));
    // Only the two lines of voucher 3 are left. The gap at number 2 is not filled, so the next
    // number below is still 4.
    QCOMPARE(b.value("SELECT count(*) FROM Master").toInt(), 2);
    QCOMPARE(b.book().nextNumber(QStringLiteral("Master"), QStringLiteral("voucher_no")), 4);
}

void TestVoucherTools::calculatorEnter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("insert");
    // The actions are passed as int, so a failed comparison prints both values as plain numbers.
    const int insert = int(AmountCalculator::EnterResult::Action::Insert);
    const int beep = int(AmountCalculator::EnterResult::Action::Beep);
    const int clear = int(AmountCalculator::EnterResult::Action::Clear);
    const QString error = QLatin1Char('\n') + AmountCalculator::errorText();
    QTest::newRow("precedence") << "2+3*4" << insert << "\nResult: 14";
    // Earlier lines, results included, are ignored: only (10-4)/4 is worked out, and the division
    // keeps its fraction.
    QTest::newRow("last line only") << "1+1\nResult: 2\n(10-4)/4" << insert << "\nResult: 1.5";
    QTest::newRow("after the last comma") << "12, 5, 3+4" << insert << "\nResult: 7";
    // 4 + 2 + 2 = 8: int(2.7) drops the fraction.
    QTest::newRow("functions any case") << "SQR(16)+Abs(-2)+int(2.7)" << insert << "\nResult: 8";
    QTest::newRow("power") << "2^10" << insert << "\nResult: 1024";
    // In binary floating point this sum is slightly more than 0.3, so the result has to be rounded
    // before it is shown.
    QTest::newRow("decimal residue") << "0.1+0.2" << insert << "\nResult: 0.3";
    // The 5 on the line above does not count: a blank last line gives nothing to work out.
    QTest::newRow("blank line") << "5\n   " << beep << "";
    QTest::newRow("nothing after comma") << "5," << beep << "";
    QTest::newRow("cls") << "2+2\n  cls " << clear << "";
    QTest::newRow("syntax error") << "2+*3" << insert << error;
    QTest::newRow("letters") << "ten+1" << insert << error;
    QTest::newRow("division by zero") << "1/0" << insert << error;
    QTest::newRow("no SQL") << "(select 1)" << insert << error;
    // Enter on a line that already shows the error adds no second error: the action is still
    // Insert, but with empty text.
    QTest::newRow("error line again") << "Error: <Syntax Error or type mismatch>" << insert << "";
}

void TestVoucherTools::calculatorEnter()
{
    QFETCH(QString, text);
    QFETCH(int, action);
    QFETCH(QString, insert);
    AmountCalculator calc;
    // The caret stands at the end of the text, so the whole text counts.
    const AmountCalculator::EnterResult r = calc.enter(text, int(text.size()));
    QCOMPARE(int(r.action), action);
    QCOMPARE(r.insert, insert);
}

void TestVoucherTools::calculatorKeepsLastResult()
{
    AmountCalculator calc;
    // Only the text before the caret counts.
    const QString text = QStringLiteral("7*6\n1+");
    // Position 3 is right after 7*6, so the unfinished 1+ on the next line is not read.
    QCOMPARE(calc.enter(text, 3).insert, QStringLiteral("\nResult: 42"));
    QCOMPARE(calc.lastResult().value_or(0), 42.0);
    // An entry that fails must leave the last result alone, so 42 is expected again.
    calc.enter(QStringLiteral("oops("), 5);
    QCOMPARE(calc.lastResult().value_or(0), 42.0);
}

QTEST_GUILESS_MAIN(TestVoucherTools)
#include "tst_vouchertools.moc"
