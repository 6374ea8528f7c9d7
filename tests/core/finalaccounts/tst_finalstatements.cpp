// The final statements on the hand-worked fixture book (tests/data/finalaccounts.sql).
// Every figure asserted here was computed by hand from the vouchers of that file; the golden
// files hold the full statements row for row.

#include "finalfixture.h"
#include "support/outcomecheck.h"

#include "finalaccounts/balancesheetreport.h"
#include "finalaccounts/budgetcomparisonreport.h"
#include "finalaccounts/finallist.h"
#include "finalaccounts/finalstatements.h"
#include "finalaccounts/groupbalances.h"
#include "finalaccounts/incomestatementreport.h"
#include "finalaccounts/quicktrialreport.h"
#include "finalaccounts/receiptspaymentsreport.h"
#include "finalaccounts/tradingresult.h"
#include "finalaccounts/trialbalancereport.h"
#include "text/legacytext.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

class TestFinalStatements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void golden_data();
    void golden();
    void trialBalanceFigures();
    void incomeStatementFigures();
    void balanceSheetFigures();
    void receiptsAndPaymentsFigures();
    void twoColumnBalanceSheet_data();
    void twoColumnBalanceSheet();
    void quickTrialsFollowBranchRule();
    void budgetComparison();
    void helpersAgreeWithStatements();

private:
    // A row whose description (Unicode) starts with the text; -1 when none.
    static int findRow(const ReportTable &t, const QString &description, int from = 0);

    QTemporaryDir mDir;
    Book mBook;
};

namespace {

const QString kFrom = QStringLiteral("2081\u00F710\u00F701");
const QString kTo = QStringLiteral("2082\u00F703\u00F715");

FinalReportParams periodic(FinalReportParams::Level level = FinalReportParams::Level::Ledger)
{
    FinalReportParams p = fixture::params();
    p.level = level;
    p.periodic = true;
    p.from = kFrom;
    p.to = kTo;
    return p;
}

FinalReportParams wholeBook(FinalReportParams::Level level = FinalReportParams::Level::Ledger)
{
    FinalReportParams p = periodic(level);
    p.periodic = false;
    return p;
}

double amountAt(const ReportTable &t, int row, int column)
{
    const ReportCell c = t.cell(row, column);
    return c.kind == ReportCell::Kind::Amount ? c.number : qQNaN();
}

} // namespace

int TestFinalStatements::findRow(const ReportTable &t, const QString &description, int from)
{
    for (int r = from; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.columnCount(); ++c) {
            if (t.cell(r, c).unicodeText().startsWith(description)) return r;
        }
    }
    return -1;
}

void TestFinalStatements::initTestCase()
{
    QVERIFY(mDir.isValid());
    const QString path = mDir.filePath(QStringLiteral("Account.db"));
    QString error;
    QVERIFY2(fixture::createFixtureBook(path, &error), qPrintable(error));
    QVERIFY_OK(mBook.open(path));
}

void TestFinalStatements::golden_data()
{
    using S = FinalStatements::Statement;
    using L = FinalReportParams::Level;
    QTest::addColumn<int>("statement");
    QTest::addColumn<bool>("isPeriodic");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("file");
    struct Case
    {
        const char *tag;
        S s;
        bool periodic;
        L level;
        const char *file;
    };
    const Case cases[] = {
        {"trial ledger", S::Trial, false, L::Ledger, "trial-balance/ledger.rows"},
        {"trial ledger periodic", S::Trial, true, L::Ledger, "trial-balance/ledger-periodic.rows"},
        {"trial account", S::Trial, false, L::Account, "trial-balance/account.rows"},
        {"income ledger", S::IncomeExpenditure, false, L::Ledger, "income-statement/ledger.rows"},
        {"income ledger periodic", S::IncomeExpenditure, true, L::Ledger,
         "income-statement/ledger-periodic.rows"},
        {"income account", S::IncomeExpenditure, false, L::Account, "income-statement/account.rows"},
        {"balance sheet", S::BalanceSheet, false, L::Ledger, "balance-sheet/ledger.rows"},
        {"balance sheet periodic", S::BalanceSheet, true, L::Ledger,
         "balance-sheet/ledger-periodic.rows"},
        {"receipts ledger periodic", S::ReceiptsPayments, true, L::Ledger,
         "receipts-payments/ledger-periodic.rows"},
        {"receipts account periodic", S::ReceiptsPayments, true, L::Account,
         "receipts-payments/account-periodic.rows"},
        {"receipts ledger", S::ReceiptsPayments, false, L::Ledger, "receipts-payments/ledger.rows"},
    };
    for (const Case &c : cases)
        QTest::newRow(c.tag) << int(c.s) << c.periodic << int(c.level)
                             << QString::fromLatin1(c.file);
}

void TestFinalStatements::golden()
{
    QFETCH(int, statement);
    QFETCH(bool, isPeriodic);
    QFETCH(int, level);
    QFETCH(QString, file);
    const auto l = FinalReportParams::Level(level);
    const FinalReportParams p = isPeriodic ? periodic(l) : wholeBook(l);
    ReportTable t;
    QVERIFY_TAKE(t, FinalStatements::show(mBook, FinalStatements::Statement(statement), p));
    QString diff;
    QVERIFY2(fixture::matchesGolden(t, file, &diff), qPrintable(diff));
}

void TestFinalStatements::trialBalanceFigures()
{
    using F = FinalList;
    ReportTable t;
    QVERIFY_TAKE(t, TrialBalanceReport(mBook, wholeBook()).ShowTrialLedger());
    // The whole book balances: no difference row, both totals 299,200.25.
    const int total = findRow(t, LegacyToUnicode(QStringLiteral("           hDdf /sd ?=")));
    QVERIFY(total > 0);
    QCOMPARE(amountAt(t, total, F::kTrialDebit), 299200.25);
    QCOMPARE(amountAt(t, total, F::kTrialCredit), 299200.25);
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral("art sf]ifdf"))), -1);
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral("#f^F sf]ifdf"))), -1);
    // Current assets: a debit group row, the bank sub-ledger with its two accounts counted
    // and its debit balance in parentheses.
    const int assets = findRow(t, LegacyToUnicode(QStringLiteral("rfnÚ ;Dklt")));
    QCOMPARE(t.row(assets).kind, ReportRow::Kind::Group);
    QCOMPARE(amountAt(t, assets, F::kTrialDebit), 51449.75);
    QCOMPARE(t.cell(assets + 1, F::kSerial).stored, QStringLiteral("0001"));
    QCOMPARE(t.cell(assets + 1, F::kDescription).stored, QStringLiteral("a}+s vftf  -2_"));
    QCOMPARE(t.display(assets + 1, F::kTrialAmount), QStringLiteral("(27700.25)"));
    // The profit and loss ledger has no lines, so nothing of it shows.
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral("gfkmf÷gf]S;fg"))), -1);

    // Periodic: income and expenditure ledgers and the rows under them count the period only,
    // so the 13,000.00 of earlier deficit shows as the difference, on the debit side, and the
    // two totals agree.
    QVERIFY_TAKE(t, TrialBalanceReport(mBook, periodic()).ShowTrialLedger());
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral("art sf]ifdf"))), -1);
    const int diffRow =
        findRow(t, LegacyToUnicode(QStringLiteral("#f^F sf]ifdf ;dfj]z ul/Psf] ?=")));
    QVERIFY(diffRow > 0);
    QCOMPARE(amountAt(t, diffRow, F::kTrialDebit), 13000.0);
    const int ptotal = findRow(t, LegacyToUnicode(QStringLiteral("           hDdf /sd ?=")));
    QCOMPARE(amountAt(t, ptotal, F::kTrialDebit), 276200.25);
    QCOMPARE(amountAt(t, ptotal, F::kTrialCredit), 276200.25);
    // Staff expenses: group row and its rows from the period (32,500.00 = 30,000 + 2,500).
    const int staff = findRow(t, LegacyToUnicode(QStringLiteral("sd{rf/L vr{")));
    QCOMPARE(amountAt(t, staff, F::kTrialDebit), 32500.0);
    QCOMPARE(amountAt(t, staff + 1, F::kTrialAmount), -30000.0);
    QCOMPARE(amountAt(t, staff + 2, F::kTrialAmount), -2500.0);

    // Account level: sub-ledger group rows with their counts.
    QVERIFY_TAKE(
        t, TrialBalanceReport(mBook, wholeBook(FinalReportParams::Level::Account)).ShowTrialAc());
    const int bank = findRow(t, LegacyToUnicode(QStringLiteral("a}+s vftf")));
    QCOMPARE(t.cell(bank, F::kDescription).stored, QStringLiteral("a}+s vftf  -2_"));
    QCOMPARE(amountAt(t, bank, F::kTrialDebit), 27700.25);
    QCOMPARE(t.cell(bank + 1, F::kSerial).stored, QStringLiteral("0001"));
    QCOMPARE(amountAt(t, bank + 1, F::kTrialAmount), -19000.0);
}

void TestFinalStatements::incomeStatementFigures()
{
    using F = FinalList;
    ReportTable t;
    QVERIFY_TAKE(t, IncomeStatementReport(mBook, wholeBook()).ShowPLLedger());
    // Expenditure 70,250.50 against income 44,200.25 and a gross surplus of 1,500 (rice that
    // cost 3,000 sold for 4,500): a loss of 24,550.25 closes the income section, and both
    // sections total 70,250.50.
    const int gross = findRow(t, LegacyToUnicode(QStringLiteral("s'n art ;f/]sf]")));
    QVERIFY(gross > 0);
    QCOMPARE(amountAt(t, gross, F::kTotal), 1500.0);
    const int loss = findRow(t, LegacyToUnicode(QStringLiteral("gf]S;fg lx;fa")));
    QVERIFY(loss > 0);
    QCOMPARE(amountAt(t, loss, F::kTotal), 24550.25);
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral("gfkmf lx;fa"))), -1);
    const QString total = LegacyToUnicode(QStringLiteral("hDdf /sd ?="));
    const int incomeTotal = findRow(t, total);
    const int expenditureTotal = findRow(t, total, incomeTotal + 1);
    QCOMPARE(amountAt(t, incomeTotal, F::kTotal), 70250.50);
    QCOMPARE(amountAt(t, expenditureTotal, F::kTotal), 70250.50);
    QCOMPARE(*IncomeStatementReport(mBook, wholeBook()).GetProfitPL(), -26050.25);

    // Periodic: rent (all before the period) drops out; the result is the period's.
    QVERIFY_TAKE(t, IncomeStatementReport(mBook, periodic()).ShowPLLedger());
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral("ef*f"))), -1);
    QCOMPARE(amountAt(t, findRow(t, LegacyToUnicode(QStringLiteral("gf]S;fg lx;fa"))), F::kTotal),
             11550.25);
    QCOMPARE(amountAt(t, findRow(t, total), F::kTotal), 34250.50);
}

void TestFinalStatements::balanceSheetFigures()
{
    using F = FinalList;
    BalanceSheetReport report(mBook, wholeBook());
    // The carried deficit of 15,000.00 and this year's deficit of 26,050.25.
    QCOMPARE(*report.GetPL(), -15000.0);
    QCOMPARE(*report.GetProfitBS(), -41050.25);
    ReportTable t;
    QVERIFY_TAKE(t, report.ShowBSLedger());
    // The stock stands at its closing value (7,000.00), and the gross result of the stock
    // (1,500.00) lowers the accumulated deficit to 39,550.25.
    const int deficit = findRow(t, LegacyToUnicode(QStringLiteral(";+lrtL gf]S;fg")));
    QVERIFY(deficit > 0);
    QCOMPARE(amountAt(t, deficit, F::kTotal), 39550.25);
    QCOMPARE(amountAt(t, findRow(t, LegacyToUnicode(QStringLiteral("clGtd df}Hbft"))), F::kTotal),
             7000.0);
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral(";+lrtL gfkmf"))), -1);
    const QString total = LegacyToUnicode(QStringLiteral("           hDdf /sd ?="));
    const int assets = findRow(t, total);
    const int capital = findRow(t, total, assets + 1);
    QCOMPARE(amountAt(t, assets, F::kTotal), 255000.0);
    QCOMPARE(amountAt(t, capital, F::kTotal), 255000.0);
    // The fund ledger holds only the surplus and deficit sub-ledger, so it is not listed.
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral("art sf]if"))), -1);

    // At 2082÷03÷15 the loan paid out on 2082÷03÷20 is still in the bank.
    QVERIFY_TAKE(t, BalanceSheetReport(mBook, periodic()).ShowBSLedger());
    const int current = findRow(t, LegacyToUnicode(QStringLiteral("rfnÚ ;Dklt")));
    QCOMPARE(amountAt(t, current, F::kTotal), 91449.75);
    QCOMPARE(amountAt(t, findRow(t, total), F::kTotal), 255000.0);
}

void TestFinalStatements::receiptsAndPaymentsFigures()
{
    using F = FinalList;
    ReportTable t;
    QVERIFY_TAKE(t, ReceiptsPaymentsReport(mBook, periodic()).ShowRP1());
    // Opening cash and bank 72,000.00 (bank 59,000.00, cash 13,000.00); closing 91,449.75.
    const int opening = findRow(t, LegacyToUnicode(QStringLiteral(";Ú? df}Hbft")));
    QCOMPARE(amountAt(t, opening, F::kTotal), 72000.0);
    QCOMPARE(amountAt(t, opening + 1, F::kAmount), 59000.0);
    QCOMPARE(amountAt(t, opening + 2, F::kAmount), 13000.0);
    const int closing = findRow(t, LegacyToUnicode(QStringLiteral("clGtd df}Hbft")));
    QCOMPARE(amountAt(t, closing, F::kTotal), 91449.75);
    const int receipts = findRow(t, LegacyToUnicode(QStringLiteral("           hDdf k|flKt")));
    const int payments = findRow(t, LegacyToUnicode(QStringLiteral("           hDdf eÚqmfgL")));
    QCOMPARE(amountAt(t, receipts, F::kTotal), 125700.25);
    QCOMPARE(amountAt(t, payments, F::kTotal), 125700.25);
    // Current assets hold only cash and bank: never a receipts or payments row.
    QCOMPARE(findRow(t, LegacyToUnicode(QStringLiteral("rfnÚ ;Dklt"))), -1);

    // Without the check box the loan paid after the end date counts as a payment and the
    // closing balance takes it too, so the two sides still agree.
    QVERIFY_TAKE(t, ReceiptsPaymentsReport(mBook, wholeBook()).ShowRP1());
    QCOMPARE(amountAt(t, findRow(t, LegacyToUnicode(QStringLiteral("           hDdf eÚqmfgL"))),
                      F::kTotal),
             125700.25);
    QCOMPARE(amountAt(t, findRow(t, LegacyToUnicode(QStringLiteral("           hDdf k|flKt"))),
                      F::kTotal),
             125700.25);

    // A beginning date that is not a date builds nothing.
    FinalReportParams bad = periodic();
    bad.from = QStringLiteral("====\u00F7==\u00F7==");
    const Outcome o = ReceiptsPaymentsReport(mBook, bad).ShowRP().outcome();
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("Select Initial date."));
    QCOMPARE(o.field, QStringLiteral("TxtDateFrom"));
}

void TestFinalStatements::twoColumnBalanceSheet_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("records");
    using L = BalanceSheetReport::Level;
    QTest::newRow("account") << int(L::Account) << "balance-sheet-2col/account.rows" << 8;
    QTest::newRow("subledger") << int(L::Subledger) << "balance-sheet-2col/subledger.rows" << 7;
    QTest::newRow("ledger") << int(L::Ledger) << "balance-sheet-2col/ledger.rows" << 6;
    QTest::newRow("group") << int(L::Group) << "balance-sheet-2col/group.rows" << 3;
}

void TestFinalStatements::twoColumnBalanceSheet()
{
    QFETCH(int, level);
    QFETCH(QString, file);
    QFETCH(int, records);
    ReportTable t;
    QVERIFY_TAKE(
        t, BalanceSheetReport(mBook, fixture::params()).build(BalanceSheetReport::Level(level)));
    QString diff;
    QVERIFY2(fixture::matchesGolden(t, file, &diff), qPrintable(diff));
    // Branch 1 only: gross surplus 1,500.00 on the rice sold, net deficit 26,550.25, closing
    // stock 7,000.00 (70 bags at 100.00); both columns 255,000.00 at every level for the
    // whole chart, 240,000.00 at group level where the fund nets against capital.
    QCOMPARE(t.rowCount(), records + 1);
    const int footer = t.rowCount() - 1;
    const double side = level == int(BalanceSheetReport::Level::Group) ? 240000.0 : 255000.0;
    QCOMPARE(amountAt(t, footer, 1), side);
    QCOMPARE(amountAt(t, footer, 3), side);
    QVERIFY(findRow(t, LegacyToUnicode(QStringLiteral("v'b Go'g cfo ;f/]sf]"))) >= 0);
    const int stock = findRow(t, LegacyToUnicode(QStringLiteral("clGtd df}Hbft")));
    QCOMPARE(amountAt(t, stock, 3), 7000.0);

    // The saved queries hold the same rows for the layouts and later readers.
    QSqlQuery q(mBook.db());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Acc_Temp")));
    QVERIFY(q.next());
    int accTempRows = 0;
    for (int r = 0; r < records; ++r)
        accTempRows += (t.cell(r, 0).isEmpty() ? 0 : 1) + (t.cell(r, 2).isEmpty() ? 0 : 1);
    QCOMPARE(q.value(0).toInt(), accTempRows - 2); // less the deficit and stock lines
    QVERIFY(q.exec(QStringLiteral("SELECT total(StockAmt) FROM [Closing Stock]")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 7000.0);
}

void TestFinalStatements::quickTrialsFollowBranchRule()
{
    ReportTable t;
    FinalReportParams p = fixture::params();
    QVERIFY_TAKE(t, QuickTrialReport(mBook, p).currentTrial());
    QString diff;
    QVERIFY2(fixture::matchesGolden(t, QStringLiteral("current-trial/branch1.rows"), &diff),
             qPrintable(diff));
    // Branch 2's 2,000.00 of service fees is left out on both sides; the suspense account,
    // even, is not listed.
    const int footer = t.rowCount() - 1;
    QCOMPARE(amountAt(t, footer, 2), 297200.25);
    QCOMPARE(amountAt(t, footer, 3), 297200.25);
    QCOMPARE(t.rowCount(), 16 + 1);

    p.mergeAllBranches = true;
    QVERIFY_TAKE(t, QuickTrialReport(mBook, p).currentTrial());
    QCOMPARE(amountAt(t, t.rowCount() - 1, 2), 299200.25);

    p.mergeAllBranches = false;
    QVERIFY_TAKE(t, QuickTrialReport(mBook, p).ledgerTrial());
    QVERIFY2(fixture::matchesGolden(t, QStringLiteral("ledger-trial/branch1.rows"), &diff),
             qPrintable(diff));
    // The suspense sub-ledger nets to nothing but has lines: listed with 0.00 as credit.
    const int suspense = findRow(t, LegacyToUnicode(QStringLiteral(";:k]G;")));
    QVERIFY(suspense >= 0);
    QCOMPARE(amountAt(t, suspense, 3), 0.0);
    QCOMPARE(amountAt(t, suspense, 4), 0.0);
}

void TestFinalStatements::budgetComparison()
{
    ReportTable t;
    QVERIFY_TAKE(t, BudgetComparisonReport(mBook, fixture::params()).build());
    QString diff;
    QVERIFY2(fixture::matchesGolden(t, QStringLiteral("budget/budget.rows"), &diff),
             qPrintable(diff));
    // Four accounts under budget control; electricity has no lines and keeps its budget.
    QCOMPARE(t.rowCount(), 4 + 1);
    const int footer = 4;
    const double expected[] = {50000, 21000, 29000, 155000, 66000, 89000};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(amountAt(t, footer, 2 + i), expected[i]);
    QCOMPARE(amountAt(t, 3, 7), 5000.0);
}

void TestFinalStatements::helpersAgreeWithStatements()
{
    // The single-group helpers give what the statements computed in memory.
    const GroupBalances whole(mBook, wholeBook());
    const GroupBalances period(mBook, periodic());
    QCOMPARE(*whole.GetSubBal(1), -27700.25);
    QCOMPARE(*whole.accountsWithBalance(1), 2);
    QCOMPARE(*whole.accountsWithBalance(18), 0);
    QCOMPARE(*period.GetlBal(17), -32500.0); // 'PL': the period
    QCOMPARE(*period.GetlBal(1), -91449.75); // 'BS': up to the end date
    QCOMPARE(*period.GetSubBal(10), 0.0);    // rent: nothing in the period

    FinalReportParams p = fixture::params();
    TradingResult trading(mBook, p);
    QCOMPARE(*trading.GrossProfitAllDates(), 1500.0);
    QCOMPARE(*trading.GrossProfitUpTo(QStringLiteral("2082/03/15")), 1500.0);
    QCOMPARE(*trading.GetStock(), 7000.0);
    // Before the sale: 100 bags at 100.00 in stock and no margin yet.
    QCOMPARE(*trading.GrossProfitUpTo(QStringLiteral("2082\u00F701\u00F719")), 0.0);
    QCOMPARE(*trading.GetStock(), 10000.0);
    QCOMPARE(*trading.AddSalesReturns(5.0, kTo), 5.0);
}

QTEST_GUILESS_MAIN(TestFinalStatements)
#include "tst_finalstatements.moc"
