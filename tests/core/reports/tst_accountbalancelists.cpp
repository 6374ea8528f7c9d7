#include "reports/accountbalancereport.h"

#include "support/outcomecheck.h"
#include "support/testbook.h"

using namespace vorlanta;
using namespace vorlanta::test;

// The account balance window's lists: the drill-down grids in the order of the tree beside
// them, and the account list's search.
class TestAccountBalanceLists : public QObject
{
    Q_OBJECT
private slots:
    void gridsInNepaliOrder();
    void searchFindsWhatTheEngineFinds_data();
    void searchFindsWhatTheEngineFinds();
};

void TestAccountBalanceLists::gridsInNepaliOrder()
{
    // Stored letters order the primary groups ;Dklt, cfDbfgL, kÒ+hL.., vr{; read they are
    // सम्पति, आम्दानी, पूंजी तथा दायित्व, खर्च, and in Nepali order आ, ख, प, स.
    TestBook b(TestChart::Small);
    b.addVoucher(2, QStringLiteral("A0001"), 1, 4, 100); // cash against income
    b.addVoucher(3, QStringLiteral("A0002"), 5, 3, 40);  // expense against capital
    AccountBalanceReport report(b.book(), {});
    ReportTable grid;
    QVERIFY_TAKE(grid, report.grid(AccountBalanceReport::Level::Root, 0));
    QStringList names;
    for (int r = 0; r < grid.rowCount(); ++r)
        names << grid.cell(r, 1).unicodeText();
    QCOMPARE(names, (QStringList{QStringLiteral("आम्दानी"), QStringLiteral("खर्च"),
                                 QStringLiteral("पूंजी तथा "
                                                "दायित्व"),
                                 QStringLiteral("सम्पति")}));
    // Each row keeps its own code and figure.
    for (int r = 0; r < grid.rowCount(); ++r) {
        const qint64 code = grid.cell(r, 0).stored.toLongLong();
        QCOMPARE(grid.cell(r, 2).number, code == 1 || code == 3 ? 100.0 : 40.0);
    }
    // The account list beside them too: कमिशन.., नगद, भाडा, शेयर.. (stored: ef*f, gub, ...).
    ReportTable list;
    QVERIFY_TAKE(list, report.accountList({}));
    QList<qint64> codes;
    for (int r = 0; r < list.rowCount(); ++r)
        codes << list.cell(r, 0).stored.toLongLong();
    QCOMPARE(codes, (QList<qint64>{4, 1, 5, 3}));
}

void TestAccountBalanceLists::searchFindsWhatTheEngineFinds_data()
{
    QTest::addColumn<QString>("search");
    for (const char16_t *s :
         {u"g", u"G", u"gu", u"GUB", u"gub ", u"gub vftf x", u"\u00DA", u"\u00FA", u"\u0928",
          u"\u0928\u0917", u"a\U0001F600", u"a", u"A\U0001F600B", u"x", u";"})
        QTest::newRow(qPrintable(QString::fromUtf16(s))) << QString::fromUtf16(s);
}

void TestAccountBalanceLists::searchFindsWhatTheEngineFinds()
{
    QFETCH(QString, search);
    TestBook b(TestChart::Small);
    // Names of plain letters, legacy marks beyond ASCII, Devanagari and a character outside
    // the basic plane; every account has a balance.
    const QStringList names = {QStringLiteral("gub vftf"), QStringLiteral("GUB"),
                               QStringLiteral("\u00DAkl"), QStringLiteral("\u0928\u0917\u0926"),
                               QStringLiteral("a\U0001F600b")};
    QSqlQuery q(b.db());
    q.prepare(QStringLiteral("UPDATE Acc SET name = ? WHERE accode = ?"));
    for (int i = 0; i < names.size(); ++i) {
        q.addBindValue(names.at(i));
        q.addBindValue(i + 1);
        QVERIFY(q.exec());
    }
    for (int code = 1; code <= 5; ++code)
        b.addLine(code, QStringLiteral("A%1").arg(code), code, 10.0 * code, 0);

    QList<qint64> expected;
    q.prepare(QStringLiteral("SELECT accode FROM Acc WHERE stock = 0 AND "
                             "upper(substr(name, 1, ?)) = upper(?) ORDER BY name, accode"));
    q.addBindValue(search.size());
    q.addBindValue(search);
    QVERIFY(q.exec());
    while (q.next())
        expected << q.value(0).toLongLong();

    AccountBalanceReport report(b.book(), {});
    const auto rows = report.readListRows({});
    QVERIFY(rows);
    QCOMPARE(rows->rows.size(), 5);
    AccountBalanceReport::ListFilter f;
    f.search = search;
    ReportTable list;
    QVERIFY_TAKE(list, report.accountList(f, *rows));
    QList<qint64> found;
    for (int r = 0; r < list.rowCount(); ++r)
        found << list.cell(r, 0).stored.toLongLong();
    // Listed in Nepali order; the engine's list is in stored order.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(found, expected);
    // The list read with the search at once is the same.
    ReportTable direct;
    QVERIFY_TAKE(direct, report.accountList(f));
    QCOMPARE(direct.rowCount(), list.rowCount());
}

QTEST_GUILESS_MAIN(TestAccountBalanceLists)
#include "tst_accountbalancelists.moc"
