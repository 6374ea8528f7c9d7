// Edge cases of the final accounts, each on a small book made for it.

#include "finalfixture.h"

#include "finalaccounts/balancesheetreport.h"
#include "finalaccounts/budgetcomparisonreport.h"
#include "finalaccounts/finallist.h"
#include "finalaccounts/incomestatementreport.h"
#include "finalaccounts/tradingresult.h"
#include "finalaccounts/trialbalancereport.h"
#include "finalaccounts/voucherbalancecheck.h"
#include "support/outcomecheck.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace vorlanta;

namespace {

// Statements that build a small book: chart rows and voucher lines.
struct BookText
{
    // Kept in the order of the calls; open() hands the whole list to the fixture, which makes the
    // book from it.
    QStringList sql;
    // Last Index_Rec given out. It runs on across vouchers, so the first line of a book gets 1 and
    // no two lines share a number.
    int index = 0;

    // Names go between single quotes as they are, so a name given here or to the methods below
    // must not hold a single quote. Each method returns the builder itself so that calls can be
    // chained.
    BookText &group(int did, const QString &name, const char *type)
    {
        // Default is an SQL keyword, hence the brackets around the table name.
        sql << QStringLiteral("INSERT INTO [Default] (did, name, type) VALUES (%1, '%2', '%3')")
                   .arg(did)
                   .arg(name, QLatin1String(type));
        return *this;
    }
    // The did is that of a group, as the code of a ledger is the lcode of its sub-ledgers, theirs
    // the subcode of accounts, and an account's code the one on voucher lines. A wrong number
    // hangs the row under another parent.
    BookText &ledger(int code, int did, const QString &name, const char *type)
    {
        sql << QStringLiteral("INSERT INTO Ledger (Lcode, did, name, type) VALUES (%1, %2, '%3', "
                              "'%4')")
                   .arg(code)
                   .arg(did)
                   .arg(name, QLatin1String(type));
        return *this;
    }
    BookText &sub(int code, int lcode, const QString &name, const char *type)
    {
        sql << QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type) VALUES (%1, %2, "
                              "'%3', '%4')")
                   .arg(code)
                   .arg(lcode)
                   .arg(name, QLatin1String(type));
        return *this;
    }
    // Stock and purchase rate stay 0 except in the tests that value goods.
    BookText &acc(int code, int sub, const QString &name, const char *type, int stock = 0,
                  double prate = 0)
    {
        sql << QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype, stock, Prate) "
                              "VALUES (%1, %2, '%3', '%4', %5, %6)")
                   .arg(code)
                   .arg(sub)
                   .arg(name, QLatin1String(type))
                   .arg(stock)
                   .arg(prate);
        return *this;
    }
    // One side of a voucher. Lines with the same voucher number belong together, while vno is the
    // printed serial number and may differ within one voucher. Dates are stored with the sign
    // U+00F7 between year, month and day, not with a slash.
    BookText &line(int voucher, const QString &vno, int code, double debit, double credit,
                   const QString &date = QStringLiteral("2081\u00F705\u00F701"),
                   const QString &vtype = QStringLiteral("Journal-A"), double pqty = 0,
                   double sqty = 0)
    {
        // Debit and credit are written with 17 significant digits, enough for a double to come
        // back unchanged. The usual six digits would do for 0.1 but would cut a figure such as
        // 1234.567 to 1234.57.
        sql << QStringLiteral("INSERT INTO Master (Index_Rec, voucher_no, Vno, vtype, date, code, "
                              "debit, credit, Bid, pqty, sqty) VALUES (%1, %2, '%3', '%4', '%5', "
                              "%6, %7, %8, 1, %9, %10)")
                   .arg(++index)
                   .arg(voucher)
                   .arg(vno, vtype, date)
                   .arg(code)
                   .arg(debit, 0, 'g', 17)
                   .arg(credit, 0, 'g', 17)
                   .arg(pqty)
                   .arg(sqty);
        return *this;
    }
    // The four primary groups and one ledger under each.
    BookText &skeleton()
    {
        // Group and ledger share the numbers 1 to 4, so a sub-ledger with lcode 1 lands under
        // Assets and one with lcode 3 under Income. Tests that need a further ledger take code 5.
        return group(1, QStringLiteral(";Dklt"), "BS")
            .group(2, QStringLiteral("kÒ+hL tyf bfloTj"), "BS")
            .group(3, QStringLiteral("cfDbfgL"), "PL")
            .group(4, QStringLiteral("vr{"), "PL")
            .ledger(1, 1, QStringLiteral("Assets"), "BS")
            .ledger(2, 2, QStringLiteral("Capital"), "BS")
            .ledger(3, 3, QStringLiteral("Income"), "PL")
            .ledger(4, 4, QStringLiteral("Expenses"), "PL");
    }
};

// The parameters of the fixture, but with all branches merged. A test that needs a period or a
// level changes its own copy.
FinalReportParams params()
{
    FinalReportParams p = fixture::params();
    p.mergeAllBranches = true;
    return p;
}

// Gives NaN for a cell that holds no amount. NaN does not match an expected figure, so an empty or
// text cell cannot pass for 0.00.
double amountAt(const ReportTable &t, int row, int column)
{
    const ReportCell c = t.cell(row, column);
    return c.kind == ReportCell::Kind::Amount ? c.number : qQNaN();
}

// Gives the first row with a cell whose stored text equals the whole of the given text, going row
// by row and left to right, or -1 when there is none. Tests use the row as a starting point for
// its neighbours and -1 as proof that a heading is absent.
int findStored(const ReportTable &t, const QString &stored)
{
    for (int r = 0; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.columnCount(); ++c) {
            if (t.cell(r, c).stored == stored) return r;
        }
    }
    return -1;
}

} // namespace

// Each test describes its book with BookText, opens it through open() and compares the finished
// report with figures worked by hand. No book is carried from one test to the next: open()
// replaces the book of the test before, so the order of the tests does not matter.
class TestFinalEdgeCases : public QObject
{
    Q_OBJECT
private slots:
    void trialLeavesOutProfitAndLossAndEvenGroups();
    void residueNeverShows();
    void periodRuleFollowsGroupType();
    void carriedDeficitOutweighsSurplus();
    void closingStockPerPurchaseRate();
    // Not a test of its own: Qt Test calls it first to fill the rows, then runs the test of the
    // same name once for each row.
    void twoColumnRecords_data();
    void twoColumnRecords();
    void voucherChecks();
    void budgetWithoutControl();
    void failedQueryFailsTheFigure_data();
    void failedQueryFailsTheFigure();

private:
    bool open(const BookText &text);

    // Declared before mBook, so it is destroyed after it: the book object goes first, then the
    // folder with its file.
    QTemporaryDir mDir;
    std::unique_ptr<Book> mBook;
    // Number of the last book file, so that a test may open several books without meeting an old
    // file.
    int mBooks = 0;
};

// Makes a new file from the statements and puts the book opened on it in mBook. The former Book is
// destroyed by the assignment, so a report made on it must not be used afterwards. On failure it
// returns false, and an error in the statements is printed as a warning.
bool TestFinalEdgeCases::open(const BookText &text)
{
    const QString path = mDir.filePath(QStringLiteral("book%1.db").arg(++mBooks));
    QString error;
    if (!fixture::createBook(path, text.sql, &error)) {
        qWarning() << error;
        return false;
    }
    mBook = std::make_unique<Book>();
    return mBook->open(path).ok;
}

void TestFinalEdgeCases::trialLeavesOutProfitAndLossAndEvenGroups()
{
    BookText b;
    // Both accounts hang under the added ledger 5, 500.00 on the debit side of one and on the
    // credit side of the other.
    b.skeleton()
        .ledger(5, 2, QStringLiteral("gfkmf÷gf]S;fg lx;fa"), "BS")
        .sub(1, 5, QStringLiteral("gfkmf÷gf]S;fg vftf"), "BS")
        .acc(1, 1, QStringLiteral("pl-a"), "BS")
        .acc(2, 1, QStringLiteral("pl-b"), "BS")
        .line(1, QStringLiteral("A0001"), 1, 500, 0)
        .line(1, QStringLiteral("A0001"), 2, 0, 500);
    QVERIFY(open(b));
    // Only profit and loss lines: empty lists, zero totals, no difference row.
    for (bool ledgerLevel : {true, false}) {
        ReportTable t;
        TrialBalanceReport r(*mBook, params());
        QVERIFY_TAKE(t, ledgerLevel ? r.ShowTrialLedger() : r.ShowTrialAc());
        QCOMPARE(t.rowCount(), 3); // separator, total, separator
        // The totals must be real amounts of zero; an empty cell would give NaN here and fail.
        QCOMPARE(amountAt(t, 1, FinalList::kTrialDebit), 0.0);
        QCOMPARE(amountAt(t, 1, FinalList::kTrialCredit), 0.0);
    }

    // A sub-ledger whose accounts cancel each other is not listed, its accounts neither.
    BookText c;
    // Account up has 300 + 150 = 450 debit and down has 300 credit, so the sub-ledger named even
    // keeps 150 debit and is listed. The owner's 150 credit stands against it.
    c.skeleton()
        .sub(1, 1, QStringLiteral("even"), "BS")
        .sub(2, 2, QStringLiteral("capital"), "BS")
        .acc(1, 1, QStringLiteral("up"), "BS")
        .acc(2, 1, QStringLiteral("down"), "BS")
        .acc(3, 2, QStringLiteral("owner"), "BS")
        .line(1, QStringLiteral("A0001"), 1, 300, 0)
        .line(1, QStringLiteral("A0001"), 2, 0, 300)
        .line(2, QStringLiteral("A0002"), 1, 150, 0)
        .line(2, QStringLiteral("A0002"), 3, 0, 150);
    QVERIFY(open(c));
    ReportTable t;
    QVERIFY_TAKE(t, TrialBalanceReport(*mBook, params()).ShowTrialAc());
    // At account level the sub-ledger with its two accounts opens the list at row 0, and the row
    // below it is account up with its 450.00.
    QCOMPARE(findStored(t, QStringLiteral("even  -2_")), 0);
    QCOMPARE(t.display(1, FinalList::kTrialAmount), QStringLiteral("(450.00)"));
    QVERIFY_TAKE(t, TrialBalanceReport(*mBook, params()).ShowTrialLedger());
    // At ledger level the same sub-ledger stands one row lower.
    QCOMPARE(findStored(t, QStringLiteral("even  -2_")), 1);
    // When the two accounts cancel each other the sub-ledger is left out, accounts and all.
    BookText d;
    // Here up has 300 debit and down 300 credit, so their sub-ledger comes to zero. The owner gets
    // 300 on both sides and comes to zero as well, which leaves nothing to list but the closing
    // rows.
    d.skeleton()
        .sub(1, 1, QStringLiteral("even"), "BS")
        .sub(2, 2, QStringLiteral("capital"), "BS")
        .acc(1, 1, QStringLiteral("up"), "BS")
        .acc(2, 1, QStringLiteral("down"), "BS")
        .acc(3, 2, QStringLiteral("owner"), "BS")
        .line(1, QStringLiteral("A0001"), 1, 300, 0)
        .line(1, QStringLiteral("A0001"), 3, 0, 300)
        .line(2, QStringLiteral("A0002"), 3, 300, 0)
        .line(2, QStringLiteral("A0002"), 2, 0, 300);
    QVERIFY(open(d));
    for (bool ledgerLevel : {true, false}) {
        TrialBalanceReport r(*mBook, params());
        QVERIFY_TAKE(t, ledgerLevel ? r.ShowTrialLedger() : r.ShowTrialAc());
        QCOMPARE(t.rowCount(), 3);
    }
}

void TestFinalEdgeCases::residueNeverShows()
{
    // 0.1 + 0.2 against 0.3 leaves 5.5e-17 in a double: no "0.00" row, no difference row,
    // and the voucher balances.
    BookText b;
    // The second voucher is 100.004 against 100.001. Both print as 100.00, so the gap of 0.003
    // must not bring up a difference row that would itself read 0.00.
    b.skeleton()
        .sub(1, 1, QStringLiteral("cash"), "BS")
        .sub(2, 2, QStringLiteral("fund"), "BS")
        .acc(1, 1, QStringLiteral("till"), "BS")
        .acc(2, 2, QStringLiteral("owner"), "BS")
        .line(1, QStringLiteral("A0001"), 1, 0.1, 0)
        .line(1, QStringLiteral("A0001"), 1, 0.2, 0)
        .line(1, QStringLiteral("A0001"), 1, 0, 0.3)
        .line(2, QStringLiteral("A0002"), 1, 100.004, 0)
        .line(2, QStringLiteral("A0002"), 2, 0, 100.001);
    QVERIFY(open(b));
    ReportTable t;
    QVERIFY_TAKE(t, TrialBalanceReport(*mBook, params()).ShowTrialAc());
    QCOMPARE(t.rowCount(), 9); // two groups of one account each, then the closing rows
    // Row 7 is the total between the two separators at rows 6 and 8. The cell keeps the unrounded
    // 100.004; rounding happens in the display text, as the credit side below shows.
    QCOMPARE(amountAt(t, 7, FinalList::kTrialDebit), 100.004);
    QCOMPARE(t.display(7, FinalList::kTrialCredit), QStringLiteral("100.00"));
    const VoucherBalanceCheck::Result r = VoucherBalanceCheck::VoucherBalanceChecking(*mBook);
    // Neither the residue in the first voucher nor the 0.003 in the second counts as wrong. A
    // difference of 0.01 does, as voucherChecks shows.
    QCOMPARE(r.wrong, 0);
}

void TestFinalEdgeCases::periodRuleFollowsGroupType()
{
    // A 'BS' sub-ledger under the income group: in a periodic income statement its lines from
    // before the beginning date still count, those of the 'PL' sub-ledger do not.
    BookText b;
    // Voucher 1 is dated in month 04, before the period: 70 = 40 for fees + 30 for odd. Voucher 2
    // is dated in month 08, inside it: 15 = 10 + 5.
    b.skeleton()
        .sub(1, 3, QStringLiteral("fees"), "PL")
        .sub(2, 3, QStringLiteral("odd"), "BS")
        .sub(3, 1, QStringLiteral("cash"), "BS")
        .acc(1, 1, QStringLiteral("fee"), "PL")
        .acc(2, 2, QStringLiteral("oddity"), "BS")
        .acc(3, 3, QStringLiteral("till"), "BS")
        .line(1, QStringLiteral("A0001"), 3, 70, 0, QStringLiteral("2081\u00F704\u00F710"))
        .line(1, QStringLiteral("A0001"), 1, 0, 40, QStringLiteral("2081\u00F704\u00F710"))
        .line(1, QStringLiteral("A0001"), 2, 0, 30, QStringLiteral("2081\u00F704\u00F710"))
        .line(2, QStringLiteral("A0002"), 3, 15, 0, QStringLiteral("2081\u00F708\u00F710"))
        .line(2, QStringLiteral("A0002"), 1, 0, 10, QStringLiteral("2081\u00F708\u00F710"))
        .line(2, QStringLiteral("A0002"), 2, 0, 5, QStringLiteral("2081\u00F708\u00F710"));
    QVERIFY(open(b));
    FinalReportParams p = params();
    p.periodic = true;
    // The limits are written with slashes though the book stores its dates with U+00F7, so the
    // report has to match the two forms.
    p.from = QStringLiteral("2081/06/01");
    p.to = QStringLiteral("2081/12/30");
    p.level = FinalReportParams::Level::Account;
    ReportTable t;
    QVERIFY_TAKE(t, IncomeStatementReport(*mBook, p).ShowPLAc());
    const int fees = findStored(t, QStringLiteral("fees"));
    const int odd = findStored(t, QStringLiteral("odd"));
    // Fees is of type PL, so its 40.00 from month 04 drops out and 10.00 is left, in the
    // sub-ledger row and in the account row below it.
    QCOMPARE(amountAt(t, fees, FinalList::kTotal), 10.0);
    QCOMPARE(amountAt(t, fees + 1, FinalList::kAmount), 10.0);
    // The listing takes the period (5.00); the figures take everything up to the end (35.00).
    QCOMPARE(amountAt(t, odd, FinalList::kTotal), 35.0);
    // The account row follows the same rule as its sub-ledger: 30 from before the period + 5
    // within it.
    QCOMPARE(amountAt(t, odd + 1, FinalList::kAmount), 35.0);
}

void TestFinalEdgeCases::carriedDeficitOutweighsSurplus()
{
    // The year made 4,000.00 but 10,000.00 of deficit was carried in: accumulated deficit.
    BookText b;
    // The opening voucher brings 10,000 of deficit and 5,000 of cash against 15,000 of capital.
    // The later voucher adds 4,000 of fees to the cash, which makes 9,000.
    b.skeleton()
        .ledger(5, 2, QStringLiteral("art sf]if"), "BS")
        .sub(1, 5, QStringLiteral("clws÷GoÒg art"), "BS")
        .sub(2, 1, QStringLiteral("cash"), "BS")
        .sub(3, 3, QStringLiteral("fees"), "PL")
        .sub(4, 2, QStringLiteral("capital"), "BS")
        .acc(1, 1, QStringLiteral("carried"), "BS")
        .acc(2, 2, QStringLiteral("till"), "BS")
        .acc(3, 3, QStringLiteral("fee"), "PL")
        .acc(4, 4, QStringLiteral("owner"), "BS")
        .line(1, QStringLiteral("00001"), 1, 10000, 0, QStringLiteral("2081\u00F704\u00F701"),
              QStringLiteral("Opening Balance"))
        .line(1, QStringLiteral("00001"), 2, 5000, 0, QStringLiteral("2081\u00F704\u00F701"),
              QStringLiteral("Opening Balance"))
        .line(1, QStringLiteral("00001"), 4, 0, 15000, QStringLiteral("2081\u00F704\u00F701"),
              QStringLiteral("Opening Balance"))
        .line(2, QStringLiteral("A0001"), 2, 4000, 0)
        .line(2, QStringLiteral("A0001"), 3, 0, 4000);
    QVERIFY(open(b));
    BalanceSheetReport report(*mBook, params());
    // 4,000 of the year less the 10,000 carried in; a negative figure means a deficit.
    QCOMPARE(*report.GetProfitBS(), -6000.0);
    ReportTable t;
    QVERIFY_TAKE(t, report.ShowBSLedger());
    // The heading tells which way the result goes, so the amount in its row is a plain 6,000.00
    // without the sign.
    const int deficit = findStored(t, QStringLiteral(";+lrtL gf]S;fg"));
    QVERIFY(deficit > 0);
    QCOMPARE(amountAt(t, deficit, FinalList::kTotal), 6000.0);
    // The two headings exclude each other: with a deficit the one for a surplus must be missing.
    QCOMPARE(findStored(t, QStringLiteral(";+lrtL gfkmf")), -1);
    // Assets 9,000.00 + 6,000.00 = capital 15,000.00.
    QCOMPARE(amountAt(t, deficit + 2, FinalList::kTotal), 15000.0);

    // A second sub-ledger in the fund ledger: the carried balance still enters only once.
    QSqlQuery q(mBook->db());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type) VALUES "
                                  "(5, 5, 'reserve', 'BS')")));
    // Moves the owner's 15,000.00 out of the capital ledger into the new sub-ledger, beside the
    // carried deficit in ledger 5. The same report object must show the change, so it has to read
    // the book again on each call.
    QVERIFY(q.exec(QStringLiteral("UPDATE Acc SET subcode = 5 WHERE accode = 4")));
    QVERIFY_TAKE(t, report.ShowBSLedger());
    const int fund = findStored(t, QStringLiteral("art sf]if"));
    // The fund ledger shows the 15,000.00 alone. The carried 10,000.00 is already part of the
    // 6,000.00 deficit; if it entered here too, the ledger would fall to 5,000.00.
    QCOMPARE(amountAt(t, fund, FinalList::kTotal), 15000.0);
    // For the same reason the sub-ledger of the carried balance gets no row of its own.
    QCOMPARE(findStored(t, QStringLiteral("clws÷GoÒg art  -1_")), -1);
    // The last total stands in the row before the closing separator, hence two from the end.
    QCOMPARE(amountAt(t, t.rowCount() - 2, FinalList::kTotal), 15000.0);
}

void TestFinalEdgeCases::closingStockPerPurchaseRate()
{
    // Two stock accounts at 50.00 form one row; a third sold more than it bought.
    BookText b;
    // Rice comes in with 10 and beans with 4, both at 50; salt has 30 sold and none bought, at 10.
    // Money stays 0 on all lines, so the quantities alone make the stock value.
    b.skeleton()
        .sub(1, 1, QStringLiteral("goods"), "BS")
        .acc(1, 1, QStringLiteral("rice"), "BS", 1, 50)
        .acc(2, 1, QStringLiteral("beans"), "BS", 1, 50)
        .acc(3, 1, QStringLiteral("salt"), "BS", 1, 10)
        .line(1, QStringLiteral("A0001"), 1, 0, 0, QStringLiteral("2081\u00F705\u00F701"),
              QStringLiteral("Purchase"), 10)
        .line(2, QStringLiteral("A0002"), 2, 0, 0, QStringLiteral("2081\u00F705\u00F701"),
              QStringLiteral("Purchase"), 4)
        .line(3, QStringLiteral("A0003"), 3, 0, 0, QStringLiteral("2081\u00F705\u00F701"),
              QStringLiteral("Sales"), 0, 30);
    QVERIFY(open(b));
    TradingResult trading(*mBook, params());
    // Has to come before the query below, which reads what this call sets up under the name
    // Closing Stock.
    QVERIFY(trading.redefineClosingStock({}));
    QSqlQuery q(mBook->db());
    QVERIFY(q.exec(QStringLiteral("SELECT pRate, Stock, StockAmt FROM [Closing Stock] "
                                  "ORDER BY pRate")));
    QVERIFY(q.next());
    // Rate 10 sorts before 50, so salt is first: -30 at 10.00 is -300.00. The shortage is kept as
    // a negative value, not cut off at zero.
    QCOMPARE(q.value(2).toDouble(), -300.0);
    QVERIFY(q.next());
    // Rice and beans together: 10 + 4 = 14, and 14 at 50.00 is 700.00.
    QCOMPARE(q.value(1).toDouble(), 14.0);
    QCOMPARE(q.value(2).toDouble(), 700.0);
    // Two rates give two rows, though there are three accounts.
    QVERIFY(!q.next());
    // 700.00 - 300.00, so the shortage of one article lowers the value of the whole stock.
    QCOMPARE(*trading.GetStock(), 400.0);

    // A negative total still gets its line in the two-column balance sheet.
    QVERIFY(q.exec(QStringLiteral("UPDATE Master SET pqty = 0 WHERE code IN (1, 2)")));
    ReportTable t;
    QVERIFY_TAKE(t, BalanceSheetReport(*mBook, params()).build(BalanceSheetReport::Level::Account));
    // With the purchases of rice and beans set to 0 their value is gone, and the -300.00 of salt
    // is all that remains.
    const int stock = findStored(t, QStringLiteral("clGtd df}Hbft"));
    QCOMPARE(amountAt(t, stock, 3), -300.0);
}

void TestFinalEdgeCases::twoColumnRecords_data()
{
    // Asset i carries assetBase - i (so debit sums fall and the order is a1, a2, ...),
    // liability i carries liabilityBase - i; one income or expense account balances the book.
    QTest::addColumn<int>("assets");
    QTest::addColumn<int>("assetBase");
    QTest::addColumn<int>("liabilities");
    QTest::addColumn<int>("liabilityBase");
    // Each printed line as "left|right", "-" for an empty side.
    QTest::addColumn<QStringList>("expected");
    // Assets 999 + 998 + 997 = 2994, liabilities 9 + 8 + 7 + 6 + 5 = 35. The surplus of 2959
    // belongs on the left, and as that side is already the longer one it needs a line of its own.
    QTest::newRow("three against five, surplus on a sixth line")
        << 3 << 1000 << 5 << 10
        << QStringList{"l1|a1", "l2|a2", "l3|a3", "l4|-", "l5|-", "v'b clws cfo ;f/]sf]|-"};
    // Assets 99 + 98 = 197 and nothing on the left. The left side has free lines, so the surplus
    // takes the last one instead of adding a third.
    QTest::newRow("no credit rows: surplus beside the last line")
        << 2 << 100 << 0 << 0 << QStringList{"-|a1", "v'b clws cfo ;f/]sf]|a2"};
    // Asset 9 against liabilities 99 + 98 = 197: the deficit of 188 goes on the right, in the free
    // place beside l2.
    QTest::newRow("deficit follows the assets")
        << 1 << 10 << 2 << 100 << QStringList{"l1|a1", "l2|v'b Go'g cfo ;f/]sf]"};
    // 99 against 99 leaves no result, so neither heading may appear.
    QTest::newRow("even result adds nothing") << 1 << 100 << 1 << 100 << QStringList{"l1|a1"};
}

void TestFinalEdgeCases::twoColumnRecords()
{
    QFETCH(int, assets);
    QFETCH(int, assetBase);
    QFETCH(int, liabilities);
    QFETCH(int, liabilityBase);
    QFETCH(QStringList, expected);
    BookText b;
    // Asset i gets account code i, liability i gets 10 + i and the result 99. A data row must
    // therefore stay within 10 assets and 88 liabilities.
    b.skeleton()
        .sub(1, 1, QStringLiteral("a"), "BS")
        .sub(2, 2, QStringLiteral("l"), "BS")
        .sub(3, 3, QStringLiteral("pl"), "PL")
        .acc(99, 3, QStringLiteral("result"), "PL");
    // Debits less credits so far. Whatever is left after the loops must be booked the other way
    // round to even out the book.
    double result = 0;
    int voucher = 0;
    for (int i = 1; i <= assets; ++i) {
        b.acc(i, 1, QStringLiteral("a%1").arg(i), "BS");
        ++voucher;
        // A voucher of its own for each entry, with one side only: the book balances as a whole,
        // not voucher by voucher.
        b.line(voucher, QStringLiteral("A%1").arg(voucher), i, assetBase - i, 0);
        result += assetBase - i;
    }
    for (int i = 1; i <= liabilities; ++i) {
        b.acc(10 + i, 2, QStringLiteral("l%1").arg(i), "BS");
        ++voucher;
        b.line(voucher, QStringLiteral("A%1").arg(voucher), 10 + i, 0, liabilityBase - i);
        result -= liabilityBase - i;
    }
    // Without this check the even case would get a line of zero on the result account.
    if (result != 0) {
        ++voucher;
        // A negative rest lacks debit and becomes an expense, thus a deficit; a positive one lacks
        // credit and becomes income, thus a surplus. For 9 against 197 the rest is -188, booked as
        // a debit of 188.
        b.line(voucher, QStringLiteral("A%1").arg(voucher), 99, result < 0 ? -result : 0,
               result > 0 ? result : 0);
    }
    QVERIFY(open(b));

    ReportTable t;
    QVERIFY_TAKE(t, BalanceSheetReport(*mBook, params()).build(BalanceSheetReport::Level::Account));
    QStringList got;
    // The last row holds the totals and is checked apart from the names.
    for (int r = 0; r < t.rowCount() - 1; ++r) {
        // Column 0 names the left side and column 2 the right; columns 1 and 3 hold their amounts.
        const QString left = t.cell(r, 0).isEmpty() ? QStringLiteral("-") : t.cell(r, 0).stored;
        const QString right = t.cell(r, 2).isEmpty() ? QStringLiteral("-") : t.cell(r, 2).stored;
        got << left + QLatin1Char('|') + right;
    }
    QCOMPARE(got, expected);
    // The result has to close the gap between the sides: in the first data row 35 + 2959 = 2994.
    QCOMPARE(amountAt(t, t.rowCount() - 1, 1), amountAt(t, t.rowCount() - 1, 3));
}

void TestFinalEdgeCases::voucherChecks()
{
    BookText b;
    // Voucher 1 balances at 50. Voucher 8 has 10.00 against 9.99, and this one hundredth is enough
    // to make it wrong.
    b.skeleton()
        .sub(1, 1, QStringLiteral("cash"), "BS")
        .acc(1, 1, QStringLiteral("till"), "BS")
        .acc(2, 1, QStringLiteral("safe"), "BS")
        .line(1, QStringLiteral("00001"), 1, 50, 0)
        .line(1, QStringLiteral("00001"), 2, 0, 50)
        // Voucher 7 holds two serial numbers: balanced together, not each on its own.
        .line(7, QStringLiteral("A0007"), 1, 20, 0)
        .line(7, QStringLiteral("B0002"), 2, 0, 20)
        .line(8, QStringLiteral("A0008"), 1, 10, 0)
        .line(8, QStringLiteral("A0008"), 2, 0, 9.99);
    QVERIFY(open(b));

    QStringList captions;
    // Collects the captions in the order shown, so that the first and the last can be checked
    // after each run.
    const auto progress = [&](const QString &c) { captions << c; };
    const auto byNumber = VoucherBalanceCheck::VoucherBalanceChecking(*mBook, progress);
    QVERIFY(byNumber.outcome.ok);
    // Grouped by voucher number there are 1, 7 and 8. The two serial numbers of voucher 7 add up
    // to 20 on both sides, which leaves 8 as the wrong one.
    QCOMPARE(byNumber.examined, 3);
    QCOMPARE(byNumber.wrong, 1);
    QCOMPARE(byNumber.messages.first().text, QStringLiteral("Wrong Voucher Found.  8"));
    QCOMPARE(byNumber.messages.last().text, QStringLiteral("Balance Checking Completed."));
    QCOMPARE(byNumber.messages.last().icon, Outcome::Icon::Information);
    QCOMPARE(captions.first(), QStringLiteral("Checking Voucher No:  00001"));
    // After the run the caption goes back to the title of the program.
    QCOMPARE(captions.last(), QStringLiteral("Vorlanta: Nepali Version"));

    captions.clear();
    const auto bySerial = VoucherBalanceCheck::BalanceChecking(*mBook, progress);
    // Grouped by serial number there are 00001, A0007, A0008 and B0002. Voucher 7 falls into two
    // halves with one side each, so three of the four are wrong.
    QCOMPARE(bySerial.examined, 4);
    QCOMPARE(bySerial.wrong, 3);
    QCOMPARE(bySerial.messages.at(0).text,
             QStringLiteral("Reports:\n\nWrong Voucher Found.  A0007"));
    QCOMPARE(bySerial.messages.last().text,
             QStringLiteral("Reports:\n\n> Total No of Voucher Found: \t4\n"
                            "> Total Wrong Voucher Found. \t3\n\nBalance Checking Completed."));
    // The serial check starts its caption with 0001, where the check by number starts with 00001.
    QCOMPARE(captions.first(), QStringLiteral("Checking Voucher No:  0001"));

    // It tells how far through the voucher numbers it is, and stops when told to.
    QList<QPair<qint64, qint64>> reached;
    // The caption callback is left empty here; the check runs without one.
    const auto all =
        VoucherBalanceCheck::VoucherBalanceChecking(*mBook, {}, [&](qint64 d, qint64 t) {
            reached << qMakePair(d, t);
            return true;
        });
    QVERIFY(!all.stopped);
    // The end value is 8, the highest voucher number, although the book holds just three vouchers.
    // A bar must not take it for the count of vouchers.
    QCOMPARE(reached.first(), qMakePair(qint64(0), qint64(8)));
    QCOMPARE(reached.last(), qMakePair(qint64(8), qint64(8)));
    // The callback says no at its first call, before a voucher has been examined.
    const auto stopped = VoucherBalanceCheck::BalanceChecking(*mBook, progress,
                                                              [](qint64, qint64) { return false; });
    // Stopping is not a failure: the outcome stays ok and a flag of its own tells it apart from a
    // full run. No closing message may claim that the check was completed.
    QVERIFY(stopped.outcome.ok && stopped.stopped);
    QCOMPARE(stopped.examined, 0);
    QVERIFY(stopped.messages.isEmpty());
    QCOMPARE(captions.last(), QStringLiteral("Vorlanta: Nepali Version"));
}

void TestFinalEdgeCases::budgetWithoutControl()
{
    BookText b;
    // The account has an actual amount of 900.00 but no budget settings yet.
    b.skeleton()
        .sub(1, 4, QStringLiteral("costs"), "PL")
        .acc(1, 1, QStringLiteral("rent"), "PL")
        .line(1, QStringLiteral("A0001"), 1, 900, 0);
    QVERIFY(open(b));
    ReportTable t;
    // Held by value, because the result it is taken from is gone at the end of this statement.
    const Outcome none = BudgetComparisonReport(*mBook, params()).build().outcome();
    QVERIFY(!none.ok);
    QCOMPARE(none.message, QStringLiteral("Record Not Found."));

    // Lines that add up to nothing on both sides count as no actual row.
    QSqlQuery q(mBook->db());
    // Marks the account for the comparison and gives it a budget of 1,000.00 on the credit side;
    // after this the report finds a record.
    QVERIFY(q.exec(QStringLiteral("UPDATE Acc SET Bcom = 1, Budget_Cr = 1000")));
    // The voucher line stays in the book with 0 on both sides, so the case differs from an account
    // without lines.
    QVERIFY(q.exec(QStringLiteral("UPDATE Master SET debit = 0")));
    QVERIFY_TAKE(t, BudgetComparisonReport(*mBook, params()).build());
    // The actual figure must be an amount of zero and not an empty cell, and the 1,000.00 in the
    // next column is the budget untouched.
    QCOMPARE(amountAt(t, 0, 6), 0.0);
    QCOMPARE(amountAt(t, 0, 7), 1000.0);
}

void TestFinalEdgeCases::failedQueryFailsTheFigure_data()
{
    // The damage is an SQL statement run on the open book, the figure is a key of the map in the
    // test, and the reason is text the error message has to contain.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("reason");
    // The stock quantities gone: the chart and the line totals still read, the stock value
    // does not.
    const QString noQuantity = QStringLiteral("ALTER TABLE Master RENAME COLUMN pqty TO gone");
    // The same damage is tried on three statements, as each of them takes in the value of the
    // closing stock.
    QTest::newRow("income statement") << noQuantity << "income"
                                      << "pqty";
    QTest::newRow("balance sheet") << noQuantity << "balance sheet"
                                   << "pqty";
    QTest::newRow("two-column balance sheet") << noQuantity << "two-column"
                                              << "pqty";
    // The income and expenditure half of the accumulated result reads; the carried surplus,
    // through the sub-ledgers, does not.
    QTest::newRow("accumulated result") << QStringLiteral("DROP TABLE SubLedger") << "accumulated"
                                        << "SubLedger";
    // The sales read; the closing stock they are added to does not.
    QTest::newRow("gross result") << QStringLiteral("DROP VIEW IF EXISTS [Closing Stock]")
                                  << "gross"
                                  << "Closing Stock";
}

void TestFinalEdgeCases::failedQueryFailsTheFigure()
{
    // A figure some of whose queries failed is never shown as if it were whole: the statement
    // fails with the database's message and leaves no rows.
    QFETCH(QString, damage);
    QFETCH(QString, figure);
    QFETCH(QString, reason);
    BookText b;
    // The book touches the sources the figures draw on: goods with 10 bought and 4 sold, an income
    // account, and a balance carried in under a fund sub-ledger. Both vouchers balance, 500 and
    // 300, so the damage is the one thing out of order.
    b.skeleton()
        .sub(1, 1, QStringLiteral("goods"), "BS")
        .sub(2, 3, QStringLiteral("sales"), "PL")
        .sub(3, 2, QStringLiteral("clws÷GoÒg"), "BS")
        .acc(1, 1, QStringLiteral("rice"), "BS", 1, 50)
        .acc(2, 2, QStringLiteral("interest"), "PL")
        .acc(3, 3, QStringLiteral("carried"), "BS")
        .line(1, QStringLiteral("A0001"), 1, 500, 0, QStringLiteral("2081\u00F705\u00F701"),
              QStringLiteral("Purchase"), 10)
        .line(1, QStringLiteral("A0001"), 2, 0, 500)
        .line(2, QStringLiteral("A0002"), 1, 0, 300, QStringLiteral("2081\u00F705\u00F702"),
              QStringLiteral("Sales"), 0, 4)
        .line(2, QStringLiteral("A0002"), 3, 300, 0);
    QVERIFY(open(b));
    QSqlQuery q(mBook->db());
    // Done after opening and on the connection of the book itself, so the reports meet the damaged
    // tables.
    QVERIFY2(q.exec(damage), qPrintable(q.lastError().text()));

    // The entries are functions, not results: a data row builds just the report it names, and
    // after the damage is done.
    const std::map<QString, std::function<Result<ReportTable>()>> figures = {
        {QStringLiteral("income"), [&] { return IncomeStatementReport(*mBook, params()).build(); }},
        {QStringLiteral("balance sheet"),
         [&] { return BalanceSheetReport(*mBook, params()).ShowBSLedger(); }},
        {QStringLiteral("two-column"),
         [&] {
             return BalanceSheetReport(*mBook, params()).build(BalanceSheetReport::Level::Ledger);
         }},
        {QStringLiteral("accumulated"),
         [&]() -> Result<ReportTable> {
             // This figure is a number, not a table. Its outcome alone is passed on, so that it
             // can be checked in the same way as the statements.
             return BalanceSheetReport(*mBook, params()).GetProfitBS().outcome();
         }},
        {QStringLiteral("gross"),
         [&]() -> Result<ReportTable> {
             return TradingResult(*mBook, params()).GrossProfitFromDebit(0, {}).outcome();
         }},
    };
    // A key that is not in the map makes at() throw, so a misspelt figure in a data row cannot
    // pass unnoticed.
    const Result<ReportTable> built = figures.at(figure)();
    const Outcome &o = built.outcome();
    QVERIFY(!o.ok);
    // The message has to name the damaged column, table or view. This shows that the failure comes
    // from the damage and not from a mistake in the book.
    QVERIFY2(o.message.contains(reason), qPrintable(o.message));
    // The table can still be read after a failure, and it has to be empty.
    QCOMPARE(built->rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestFinalEdgeCases)
#include "tst_finaledgecases.moc"
