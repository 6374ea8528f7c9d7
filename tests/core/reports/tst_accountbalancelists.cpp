#include "reports/accountbalancereport.h"

#include "session/money.h"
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
    void printedListIsTheShownList_data();
    void printedListIsTheShownList();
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

void TestAccountBalanceLists::printedListIsTheShownList_data()
{
    using F = AccountBalanceReport::ListFilter;
    QTest::addColumn<QString>("subLedger");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("side");
    QTest::addColumn<QList<qint64>>("codes");
    // Stored order: ef*f 5, g]kfn a}+s 2, gub 1, sldzg.. 4, z]o/.. 3; Nepali order: कमिशन.. 4,
    // नगद 1, भाडा 5, शेयर.. 3. The bank has lines but no balance.
    QTest::newRow("every account")
        << QString() << QString() << int(F::Side::Any) << QList<qint64>{4, 1, 5, 3};
    QTest::newRow("debit only") << QString() << QString() << int(F::Side::DebitOnly)
                                << QList<qint64>{1, 5};
    QTest::newRow("credit only") << QString() << QString() << int(F::Side::CreditOnly)
                                 << QList<qint64>{4, 3};
    QTest::newRow("search g") << QString() << QStringLiteral("g") << int(F::Side::Any)
                              << QList<qint64>{1};
    QTest::newRow("bank sub-ledger")
        << QStringLiteral("a}+s vftf") << QString() << int(F::Side::Any) << QList<qint64>{};
    QTest::newRow("cash sub-ledger") << QStringLiteral("gub vftf") << QStringLiteral("G")
                                     << int(F::Side::Any) << QList<qint64>{1};
}

// The list's print holds the accounts the list shows, in its order and with its figures, and
// each figure is the book's.
void TestAccountBalanceLists::printedListIsTheShownList()
{
    QFETCH(QString, subLedger);
    QFETCH(QString, search);
    QFETCH(int, side);
    QFETCH(QList<qint64>, codes);
    TestBook b(TestChart::Small);
    b.addVoucher(2, QStringLiteral("A0001"), 1, 4, 100); // cash against income
    b.addVoucher(3, QStringLiteral("A0002"), 5, 3, 40);  // rent against capital
    b.addVoucher(4, QStringLiteral("A0003"), 2, 1, 25);  // to the bank and back
    b.addVoucher(5, QStringLiteral("A0004"), 1, 2, 25);
    const QString date = QStringLiteral("2081\u00F704\u00F701");
    b.addLine(1, QStringLiteral("00001"), 1, 300, 0, 0, date, QStringLiteral("Opening Balance"));
    b.addLine(1, QStringLiteral("00001"), 3, 0, 300, 0, date, QStringLiteral("Opening Balance"));

    AccountBalanceReport::ListFilter f;
    f.subLedger = subLedger;
    f.search = search;
    f.side = AccountBalanceReport::ListFilter::Side(side);
    AccountBalanceReport report(b.book(), {});
    const auto rows = report.readListRows(subLedger);
    QVERIFY(rows);
    ReportTable list;
    QVERIFY_TAKE(list, report.accountList(f, *rows));
    QList<qint64> listed;
    for (int r = 0; r < list.rowCount(); ++r)
        listed << list.cell(r, 0).stored.toLongLong();
    QCOMPARE(listed, codes);

    const auto printed = report.balanceReport(f, QStringLiteral("x"));
    if (codes.isEmpty()) {
        QCOMPARE(printed.outcome().message, QStringLiteral("Record not found."));
        return;
    }
    QVERIFY(printed);
    const ReportTable &t = *printed;
    QList<qint64> printedCodes;
    double debits = 0, credits = 0;
    QSqlQuery own(b.db());
    own.prepare(QStringLiteral(
        "SELECT round(sum(credit) - sum(debit), 2), round(sum(CASE WHEN vtype = 'Opening "
        "Balance' THEN credit - debit ELSE 0 END), 2) FROM Master WHERE code = ?"));
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.row(r).kind != ReportRow::Kind::Detail) continue;
        const int at = printedCodes.size();
        printedCodes << qint64(t.cell(r, 0).number);
        if (at >= list.rowCount()) break;
        // The list's figure and side, and the book's.
        QCOMPARE(t.cell(r, 4).number, list.cell(at, 2).number);
        QCOMPARE(t.cell(r, 5).stored, list.cell(at, 3).stored);
        own.addBindValue(printedCodes.last());
        QVERIFY(own.exec() && own.next());
        QCOMPARE(t.cell(r, 4).number, std::abs(own.value(0).toDouble()));
        const double opening = own.value(1).toDouble();
        QVERIFY2(t.cell(r, 6).stored.startsWith(formatAmount(std::abs(opening)) + u' '),
                 qPrintable(t.cell(r, 6).stored));
        debits += t.cell(r, 2).number;
        credits += t.cell(r, 3).number;
    }
    QCOMPARE(printedCodes, codes);
    // The total row closes the rows above it.
    const int total = t.rowCount() - 1;
    QCOMPARE(t.row(total).kind, ReportRow::Kind::Total);
    QCOMPARE(t.cell(total, 2).number, roundPaisa(debits));
    QCOMPARE(t.cell(total, 3).number, roundPaisa(credits));

    // The print of the rows the list was filled from is the same.
    ReportTable fromRows;
    QVERIFY_TAKE(fromRows, report.balanceReport(f, *rows, QStringLiteral("x")));
    QCOMPARE(fromRows.rowCount(), t.rowCount());
    for (int r = 0; r < t.rowCount(); ++r)
        for (int c = 0; c < t.columnCount(); ++c)
            QCOMPARE(fromRows.display(r, c), t.display(r, c));
}

QTEST_GUILESS_MAIN(TestAccountBalanceLists)
#include "tst_accountbalancelists.moc"
