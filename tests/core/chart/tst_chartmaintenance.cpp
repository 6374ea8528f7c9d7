/*
 * Tests three jobs that work on a whole book: moving voucher lines from one account to another,
 * deleting records in bulk, and building the opening balance statement. Apart from the voucher
 * list test, which handles only strings, each slot opens its own small book, adds the lines or
 * balances it needs, runs the job and checks the tables or the report rows. The smallchart
 * constants name the accounts; some SQL and expected cells repeat them as plain numbers, such as 1
 * for Cash or 0001 in the report.
 */
#include "chart/accountmerge.h"
#include "chart/openingbalancereport.h"
#include "chart/recorddeletion.h"
#include "support/outcomecheck.h"
#include "support/testbook.h"

#include <QtTest>

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

class TestChartMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void voucherListKeysAndNormalising_data();
    void voucherListKeysAndNormalising();
    void mergeMovesOnlyChosenVouchers();
    void mergeChecksAndEmptyMatch();
    void pickListIgnoresCaseAndWildcards();
    void deleteTransactionsKeepsChart();
    void deleteChartEmptiesEveryLevel();
    void openingStatementRowsAndTotals();
    void openingStatementStockOnlyAndLookIn();
    void openingStatementWithNothing();
};

// Qt Test pairs this with the slot of the same name without _data and runs that once per row. In
// the first row the dash counts as a comma and empty parts are dropped, so 12,,13- becomes 12,13.
void TestChartMaintenance::voucherListKeysAndNormalising_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalised");
    QTest::newRow("two commas and a dash") << "12,,13-"
                                           << "12,13";
    QTest::newRow("blanks") << " 1 , 2 ,3 "
                            << "1,2,3";
    QTest::newRow("leading junk") << ",,7"
                                  << "7";
    QTest::newRow("empty") << ""
                           << "";
}

void TestChartMaintenance::voucherListKeysAndNormalising()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalised);
    QCOMPARE(AccountMerge::normaliseVoucherList(typed), normalised);

    // Keys: a dash is a comma; no comma at the start or beside another one; letters refused.
    QCOMPARE(AccountMerge::filterVoucherKey(QStringLiteral("12"), 2, '-'), QChar(','));
    QVERIFY(AccountMerge::filterVoucherKey(QString(), 0, ',').isNull());
    QVERIFY(AccountMerge::filterVoucherKey(QStringLiteral("12,"), 3, ',').isNull());
    QVERIFY(AccountMerge::filterVoucherKey(QStringLiteral("12,3"), 2, ',').isNull());
    QVERIFY(AccountMerge::filterVoucherKey(QStringLiteral("12"), 2, 'a').isNull());
    QCOMPARE(AccountMerge::filterVoucherKey(QStringLiteral("12"), 2, '7'), QChar('7'));
}

void TestChartMaintenance::mergeMovesOnlyChosenVouchers()
{
    TestBook b(TestChart::Small);
    // Only the Cash lines of vouchers 12 and 13 may move. Voucher 14 is not in the list, and the
    // Capital line shares number 12 but belongs to another account.
    b.addLine(12, QStringLiteral("A1"), smallchart::Cash, 100, 0);
    b.addLine(13, QStringLiteral("A1"), smallchart::Cash, 0, 40);
    b.addLine(14, QStringLiteral("A1"), smallchart::Cash, 5, 0);
    b.addLine(12, QStringLiteral("A1"), smallchart::Capital, 0, 100);
    AccountMerge merge(b.book());
    AccountMerge::Request r{smallchart::Cash, smallchart::Bank, QStringLiteral("g]kfn a}+s"),
                            true, AccountMerge::normaliseVoucherList(QStringLiteral("12,,13-"))};
    qint64 n = -1;
    // Counting changes nothing, so the merge that follows must report the same 2.
    QVERIFY_TAKE(n, merge.count(r));
    QCOMPARE(n, 2);
    QVERIFY_TAKE(n, merge.merge(r));
    QCOMPARE(n, 2);
    // A moved line takes over the code, sub-ledger and name of the target. The request gives no
    // sub-ledger, so the merge has to find number 2 itself.
    QCOMPARE(b.value("SELECT count(*) FROM Master WHERE code = 2 AND subcode = 2 AND "
                     "acname = 'g]kfn a}+s'")
                 .toInt(),
             2);
    QCOMPARE(b.value("SELECT voucher_no FROM Master WHERE code = 1").toInt(), 14);
    // The source account stays in the chart.
    QCOMPARE(b.value("SELECT count(*) FROM Acc WHERE accode = 1").toInt(), 1);

    // Without the voucher list every remaining line moves.
    r.onlyVouchers = false;
    QVERIFY_TAKE(n, merge.merge(r));
    QCOMPARE(n, 1);
    QCOMPARE(AccountMerge::resultText(n), QStringLiteral("1 Record(s) has been merged."));
}

void TestChartMaintenance::mergeChecksAndEmptyMatch()
{
    TestBook b(TestChart::Small);
    AccountMerge merge(b.book());
    QCOMPARE(merge.codeByName(QStringLiteral("g]kfn a}+s")), smallchart::Bank);
    // Unlike the pick list, this lookup respects case, and 0 stands for not found.
    QCOMPARE(merge.codeByName(QStringLiteral("G]KFN A}+S")), 0); // exact name
    QCOMPARE(merge.codeByName(QString()), 0);

    // An empty request lacks both accounts; the source is reported first, and the target only once
    // the source is set.
    AccountMerge::Request r;
    QCOMPARE(AccountMerge::check(r).message,
             QStringLiteral("Source acname is not selected properly."));
    r.sourceCode = smallchart::Cash;
    QCOMPARE(AccountMerge::check(r).message,
             QStringLiteral("Target acname is not selected properly."));
    r.targetCode = smallchart::Bank;
    qint64 n = -1;
    // The book has no voucher lines yet, so 0 is a normal result and not a failure.
    QVERIFY_TAKE(n, merge.count(r));
    QCOMPARE(AccountMerge::question(n),
             QStringLiteral("0 Record(s) are going to be merged. Are you sure to continue?"));
    QVERIFY_TAKE(n, merge.merge(r));
    QCOMPARE(n, 0);
    // A ticked list with no numbers moves nothing rather than failing.
    b.addLine(3, QStringLiteral("A1"), smallchart::Cash, 1, 0);
    r.onlyVouchers = true;
    QVERIFY_TAKE(n, merge.merge(r));
    QCOMPARE(n, 0);
}

void TestChartMaintenance::pickListIgnoresCaseAndWildcards()
{
    TestBook b(TestChart::Small);
    // The underscore is a wildcard in SQL LIKE and is put into a name to show that it is matched
    // literally.
    b.exec("INSERT INTO Acc (accode, subcode, name, actype) VALUES (7, 1, 'g_x', 'BS')");
    AccountMerge merge(b.book());
    QList<QString> names;
    for (const auto &c : merge.pickList(QStringLiteral("G")))
        names << c.name;
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(names, (QList<QString>{"g]kfn a}+s", "g_x", "gub"}));
    names.clear();
    // As a wildcard the underscore would match all three names; only g_x is found. The quote is
    // not part of that name, so it is dropped from the search text.
    for (const auto &c : merge.pickList(QStringLiteral("g_'")))
        names << c.name;
    QCOMPARE(names, QList<QString>{"g_x"});
}

void TestChartMaintenance::deleteTransactionsKeepsChart()
{
    TestBook b(TestChart::Small);
    b.addLine(1, QStringLiteral("A1"), smallchart::Cash, 10, 0);
    // The right is asked for through authority(), apart from run(), which is not passed it.
    QVERIFY(!RecordDeletion::authority(false));
    QCOMPARE(RecordDeletion::authority(false).message,
             QStringLiteral("No Authority to delete records."));
    RecordDeletion del(b.book());
    QVERIFY(del.run(RecordDeletion::Scope::TransactionsOnly));
    QCOMPARE(b.value("SELECT count(*) FROM Master").toInt(), 0);
    QCOMPARE(b.value("SELECT count(*) FROM Acc").toInt(), 6);
}

void TestChartMaintenance::deleteChartEmptiesEveryLevel()
{
    TestBook b(TestChart::Small);
    b.addLine(1, QStringLiteral("A1"), smallchart::Cash, 10, 0);
    RecordDeletion del(b.book());
    QVERIFY(del.run(RecordDeletion::Scope::ChartAndTransactions));
    // Default is an SQL keyword and needs the brackets. A table name cannot be bound as a value,
    // so it is put into the text.
    for (const char *t : {"Master", "Acc", "SubLedger", "Ledger", "[Default]"})
        QCOMPARE(b.value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toInt(),
                 0);
}

void TestChartMaintenance::openingStatementRowsAndTotals()
{
    // Three of the four balances count. The debit total is 1000 + 100 = 1100 and the credit total
    // 900; the statement shows both as they are and adds no balancing line.
    TestBook b(TestChart::Small);
    b.setOpening(smallchart::Cash, 1000, 0);
    b.setOpening(smallchart::Bank, 0, 0.001); // float residue: not a balance
    b.setOpening(smallchart::Capital, 0, 900);
    b.setOpening(smallchart::Rice, 100, 0);
    b.exec("UPDATE Acc SET qty = 2.25 WHERE accode = 6");
    OpeningBalanceReport report(b.book());
    OpeningBalanceReport::Params p;
    p.date = QStringLiteral("2081÷04÷01");
    p.companyName = b.session->companyName;
    ReportTable t;
    QVERIFY_TAKE(t, report.build(p));
    QCOMPARE(t.caption(ReportTable::titleLabel()).stored,
             QStringLiteral(";Ú? df}Hbft ljj/)F 2081÷04÷01"));
    QCOMPARE(t.caption(ReportTable::companyNameLabel()).stored, b.session->companyName);

    // Cash sub-ledger, capital sub-ledger, stock sub-ledger: heading, line, rule each; footer.
    QList<ReportRow::Kind> kinds;
    for (const ReportRow &r : t.rows())
        kinds << r.kind;
    using K = ReportRow::Kind;
    // Nine rows in groups of three, then the total at row 9. Bank has no group because its 0.001
    // is treated as zero.
    QCOMPARE(kinds, (QList<K>{K::Heading, K::Detail, K::Rule, K::Heading, K::Detail, K::Rule,
                              K::Heading, K::Detail, K::Rule, K::Total}));
    QCOMPARE(t.cell(0, 0).stored, QStringLiteral("€€€"));
    QCOMPARE(t.cell(0, 1).stored, QStringLiteral("gub vftf\t ?= 1000.00 -*]=_"));
    QCOMPARE(t.cell(1, 0).stored, QStringLiteral("0001"));
    QCOMPARE(t.cell(1, 1).stored, QStringLiteral(" € gub===*]="));
    QCOMPARE(t.cell(1, 2).number, 1000.0);
    QCOMPARE(t.cell(4, 1).stored, QStringLiteral(" € z]o/ kÒ+hL===qm]="));
    QCOMPARE(t.cell(4, 3).number, 900.0);
    // A quantity of 2.25 with 1000 g to the Kg is written as 2 Kg and 250 g. The 50.00 is not the
    // balance divided by the quantity, which would be 44.44.
    QCOMPARE(t.cell(7, 1).stored, QStringLiteral(" € rfdn 2 Kg / 250 g÷?=50.00"));
    QCOMPARE(t.cell(9, 2).number, 1100.0);
    QCOMPARE(t.cell(9, 3).number, 900.0);
}

void TestChartMaintenance::openingStatementStockOnlyAndLookIn()
{
    TestBook b(TestChart::Small);
    b.setOpening(smallchart::Cash, 1000, 0);
    b.setOpening(smallchart::Rice, 100, 0);
    OpeningBalanceReport report(b.book());
    OpeningBalanceReport::Params p;
    p.date = QStringLiteral("2081÷04÷01");
    p.stockOnly = true;
    ReportTable t;
    QVERIFY_TAKE(t, report.build(p));
    QCOMPARE(t.caption(ReportTable::titleLabel()).stored,
             QStringLiteral("2081÷04÷01 sf] ;Ú? df}Hbft ljj/)FM"));
    // Heading, line, rule and total for Rice; the 1000 on Cash is left out.
    QCOMPARE(t.rowCount(), 4);
    // One total of every balance, under the debit column as the stock lines are.
    QCOMPARE(t.cell(3, 2).number, 100.0);
    QVERIFY(t.cell(3, 3).isEmpty());

    // The same parameters are used again with the search text in the other case. It matches the
    // name of the cash sub-ledger, so only that group and the total remain.
    p.stockOnly = false;
    p.lookIn = QStringLiteral("GUB VFTF");
    QVERIFY_TAKE(t, report.build(p));
    QCOMPARE(t.rowCount(), 4);
    QCOMPARE(t.cell(1, 0).stored, QStringLiteral("0001"));
}

void TestChartMaintenance::openingStatementWithNothing()
{
    TestBook b(TestChart::Small);
    b.setOpening(smallchart::FeeIncome, 50, 0); // not a balance-sheet sub-ledger
    OpeningBalanceReport report(b.book());
    // Default parameters are enough here. The only balance lies on an income account, so no row is
    // left and the result is a failed outcome with a message instead of an empty table.
    const Outcome o = report.build({}).outcome();
    QVERIFY(!o);
    QCOMPARE(o.message, QStringLiteral("No Record Found."));
}

// Supplies main() for a test without windows; the moc file after it is needed for the Q_OBJECT
// class defined above.
QTEST_GUILESS_MAIN(TestChartMaintenance)
#include "tst_chartmaintenance.moc"
