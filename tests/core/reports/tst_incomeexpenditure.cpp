// Monthly and period income and expenditure on the hand-worked book of the final accounts
// (tests/data/finalaccounts.sql) with a branch list of three branches. Hand-worked for
// Chaitra 2081 (month 2081÷12): income up to the month 41,000.00 at the head office and
// 2,000.00 at the second branch; expenditure 32,500.00 in the month, 68,500.00 up to it.

#include "core/finalaccounts/finalfixture.h"
#include "support/outcomecheck.h"

#include "reports/incomeexpenditurereport.h"
#include "text/legacytext.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// The tests share one open book, so a test that adds or removes rows puts the book back before it
// checks the report's result. A failed QVERIFY returns at once, and rows still in place then would
// change the figures of the tests after it.
class TestIncomeExpenditure : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void golden_data();
    void golden();
    void monthlyFigures();
    void totalsMatchMaster();
    void refundLowersItsMonth();
    void refundAloneInPeriod();
    void largeCodesAndBranches();
    void periodFigures();
    void monthNames();
    void emptyBranchListThenRun();

private:
    int rowOf(const ReportTable &t, const QString &storedName) const;

    // Members are destroyed in reverse order, so the book goes before the folder that holds its
    // file. Keep the folder declared first.
    QTemporaryDir mDir;
    Book mBook;
    ReportHeadings mHeadings{QStringLiteral("gdÚgf ;xsf/L ;+:yf"), QStringLiteral("sf&df*f}+"),
                             QStringLiteral("g]kfn")};
};

namespace {

// The day does not matter to the checks against Master: they take the first seven characters,
// year, separator and month. With zero-padded months such prefixes also sort as text in calendar
// order.
const QString kMonth = QStringLiteral("2081\u00F712\u00F715");

bool exec(Book &book, const QString &sql)
{
    QSqlQuery q(book.db());
    return q.exec(sql);
}

} // namespace

// Finds the first row whose name column holds exactly this stored legacy text, or -1. Nothing is
// trimmed, so the total rows are found only with their leading spaces.
int TestIncomeExpenditure::rowOf(const ReportTable &t, const QString &storedName) const
{
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.cell(r, 1).stored == storedName) return r;
    }
    return -1;
}

void TestIncomeExpenditure::initTestCase()
{
    const QString path = mDir.filePath(QStringLiteral("Account.db"));
    QString error;
    QVERIFY2(fixture::createFixtureBook(path, &error), qPrintable(error));
    QVERIFY_OK(mBook.open(path));
    // Branch 1 fills columns 2 and 3 of the monthly report and branch 2 columns 4 and 5; the pair
    // after them stays empty until a test adds another branch.
    QVERIFY(exec(mBook, QStringLiteral("INSERT INTO tblBranch (sn, Name, Head) VALUES "
                                       "(1, 'sf&df*f}+', 1), (2, 'kf]v/f', 0)")));
}

void TestIncomeExpenditure::golden_data()
{
    // Each row's name is also the name of its golden file, which golden() takes from the current
    // data tag. Renaming a row means renaming its file.
    QTest::addColumn<int>("form");
    QTest::newRow("income-expenditure/monthly.rows") << 0;
    QTest::newRow("income-expenditure/monthly-cells.rows") << 1;
    QTest::newRow("income-expenditure/period.rows") << 2;
}

void TestIncomeExpenditure::golden()
{
    QFETCH(int, form);
    const IncomeExpenditureReport report(mBook, mHeadings);
    ReportTable t;
    // Form 2 is the period report; 0 and 1 are the monthly one, differing only in its second
    // argument.
    QVERIFY_TAKE(t, form == 2
                        ? report.period(QStringLiteral("2081/10/01"), QStringLiteral("2082/01/31"))
                        : report.monthly(kMonth, form == 1));
    QString diff;
    QVERIFY2(fixture::matchesGolden(t, QString::fromLatin1(QTest::currentDataTag()), &diff),
             qPrintable(diff));
}

void TestIncomeExpenditure::monthlyFigures()
{
    ReportTable t;
    QVERIFY_TAKE(t, IncomeExpenditureReport(mBook, mHeadings).monthly(kMonth));
    // Columns: Sn, AcName, M1..M6, Total, Budget, Balance.
    const int salary = rowOf(t, QStringLiteral("sd{rf/L tna"));
    QCOMPARE(t.cell(salary, 2).number, 30000.0);
    QCOMPARE(t.cell(salary, 3).number, 60000.0);
    QCOMPARE(t.cell(salary, 8).number, 60000.0);
    QCOMPARE(t.display(salary, 10), QStringLiteral("60000.00 Cr"));
    QVERIFY(t.cell(salary, 6).isEmpty()); // no third branch
    const int fees = rowOf(t, QStringLiteral(";]jf zÚNs"));
    QCOMPARE(t.cell(fees, 2).number, 0.0); // nothing in the month
    QCOMPARE(t.cell(fees, 3).number, 20000.0);
    QCOMPARE(t.cell(fees, 5).number, 2000.0);
    QCOMPARE(t.display(fees, 10), QStringLiteral("22000.00 Cr"));
    const int loans = rowOf(t, QStringLiteral("C)f Aofh cfDbfgL"));
    QCOMPARE(t.display(loans, 10), QStringLiteral("29000.00 Dr"));
    QCOMPARE(rowOf(t, QStringLiteral("lahÚnL")), -1); // no lines: not listed
    const int incomeTotal = rowOf(t, QStringLiteral("               hDdf cfo ?="));
    QCOMPARE(t.cell(incomeTotal, 8).number, 43000.0);
    QCOMPARE(t.display(incomeTotal, 10), QStringLiteral("7000.00 Dr"));
    const int expTotal = rowOf(t, QStringLiteral("               hDdf Joo "));
    QCOMPARE(t.cell(expTotal, 2).number, 32500.0);
    QCOMPARE(t.cell(expTotal, 9).number, 150000.0);
    // The balance is the budget less the amount for expenditure, 150,000 - 68,500 = 81,500 Cr, and
    // the amount less the budget for income, where 43,000 against 50,000 gives 7,000 Dr.
    QCOMPARE(t.display(expTotal, 10), QStringLiteral("81500.00 Cr"));
    // Every total equals its rows; the footer is income less expenditure.
    for (int c = 2; c <= 9; ++c) {
        double income = 0, expenditure = 0;
        for (int r = 0; r < t.rowCount(); ++r) {
            // Only detail rows are summed, since headings and totals would count twice. The income
            // total's row divides the two groups: details above it are income, those below it
            // expenditure.
            if (t.row(r).kind != ReportRow::Kind::Detail) continue;
            (r < incomeTotal ? income : expenditure) += t.cell(r, c).number;
        }
        QCOMPARE(t.cell(incomeTotal, c).number, std::round(income * 100) / 100);
        QCOMPARE(t.cell(expTotal, c).number, std::round(expenditure * 100) / 100);
        // The absent third branch's pair is left out of the footer check only; its totals must
        // still equal the sum of their rows.
        if (c != 6 && c != 7)
            QCOMPARE(t.cell(t.rowCount() - 1, c).number,
                     t.cell(incomeTotal, c).number - t.cell(expTotal, c).number);
    }
    // The two balances net to the footer's: 81,500 Cr less 7,000 Dr is 74,500 Cr.
    QCOMPARE(t.display(t.rowCount() - 1, 10), QStringLiteral("74500.00 Cr"));
}

// Works the two totals out again from Master by SQL, apart from the report's own code, for the
// month and for everything up to it. The CASE has no ELSE, so lines of earlier months give NULL,
// which total() skips; with no lines left it returns 0.0 rather than NULL.
void TestIncomeExpenditure::totalsMatchMaster()
{
    ReportTable t;
    QVERIFY_TAKE(t, IncomeExpenditureReport(mBook, mHeadings).monthly(kMonth));
    for (const char *group : {"cfDbfgL", "vr{"}) {
        QSqlQuery q(mBook.db());
        q.prepare(QStringLiteral(
            "SELECT total(Master.credit - Master.debit), "
            "total(CASE WHEN substr(date, 1, 7) = ? THEN Master.credit - Master.debit END) "
            "FROM Master JOIN Acc ON Acc.accode = Master.code JOIN SubLedger ON "
            "SubLedger.subcode = Acc.subcode JOIN Ledger ON Ledger.lcode = SubLedger.lcode JOIN "
            "[Default] ON [Default].did = Ledger.did WHERE [Default].name = ? AND "
            "Acc.actype = 'PL' AND substr(date, 1, 7) <= ? AND Master.Bid IN (1, 2)"));
        // The values bind by position: the month for the CASE, the group's name, then the month
        // again as the upper limit.
        q.addBindValue(kMonth.left(7));
        q.addBindValue(QString::fromUtf8(group));
        q.addBindValue(kMonth.left(7));
        QVERIFY(q.exec() && q.next());
        const bool income = QString::fromUtf8(group) == QStringLiteral("cfDbfgL");
        const int total = rowOf(t, income ? QStringLiteral("               hDdf cfo ?=")
                                          : QStringLiteral("               hDdf Joo "));
        // Credit less debit is negative for expenditure, which the report shows as positive:
        // -68,500 from the query is 68,500 in the table.
        const double sign = income ? 1 : -1;
        QCOMPARE(t.cell(total, 8).number, sign * q.value(0).toDouble());
        QCOMPARE(t.cell(total, 2).number + t.cell(total, 4).number, sign * q.value(1).toDouble());
    }
}

void TestIncomeExpenditure::refundLowersItsMonth()
{
    // A refund of 200 of service fees in the month: the month shows -200, the amount up to
    // the month drops by the same 200.
    QVERIFY(exec(mBook, QStringLiteral("INSERT INTO Master (voucher_no, Vno, vtype, date, code, "
                                       "debit, credit, Bid) VALUES (90, 'B0090', 'Journal-B', "
                                       "'2081\u00F712\u00F720', 6, 200, 0, 1)")));
    const Result<ReportTable> o = IncomeExpenditureReport(mBook, mHeadings).monthly(kMonth);
    QVERIFY(exec(mBook, QStringLiteral("DELETE FROM Master WHERE voucher_no = 90")));
    QVERIFY(o);
    const ReportTable &t = *o;
    const int fees = rowOf(t, QStringLiteral(";]jf zÚNs"));
    QCOMPARE(t.cell(fees, 2).number, -200.0);
    QCOMPARE(t.cell(fees, 3).number, 19800.0);
    // Only branch 1 changes. Its 20,000 becomes 19,800, and with the second branch's 2,000 the
    // total is 21,800.
    QCOMPARE(t.cell(fees, 8).number, 21800.0);
}

void TestIncomeExpenditure::refundAloneInPeriod()
{
    // Service fees' only movement in the last half of the month is a refund of 200: the period
    // report lists it at -200, as the monthly report's month column does.
    QVERIFY(exec(mBook, QStringLiteral("INSERT INTO Master (voucher_no, Vno, vtype, date, code, "
                                       "debit, credit, Bid) VALUES (90, 'B0090', 'Journal-B', "
                                       "'2081\u00F712\u00F720', 6, 200, 0, 1)")));
    const Result<ReportTable> o =
        IncomeExpenditureReport(mBook, mHeadings)
            .period(QStringLiteral("2081/12/16"), QStringLiteral("2081/12/30"));
    const Result<ReportTable> m = IncomeExpenditureReport(mBook, mHeadings).monthly(kMonth);
    QVERIFY(exec(mBook, QStringLiteral("DELETE FROM Master WHERE voucher_no = 90")));
    QVERIFY(o && m);
    const ReportTable &period = *o, &month = *m;
    const int fees = rowOf(period, QStringLiteral(";]jf zÚNs"));
    // A row that netted below zero could be dropped as if it had no movement, so its presence is
    // checked before its cells are read.
    QVERIFY(fees > 0);
    QCOMPARE(period.cell(fees, 2).number, -200.0);
    const int monthFees = rowOf(month, QStringLiteral(";]jf zÚNs"));
    // The period report has one amount for all branches, so the monthly side adds the month
    // columns of both.
    QCOMPARE(month.cell(monthFees, 2).number + month.cell(monthFees, 4).number, -200.0);
    const int income = rowOf(period, QStringLiteral("               hDdf cfo ?="));
    QCOMPARE(period.cell(income, 2).number, -200.0);
    // The footer is income less expenditure, and equals the income total here because no
    // expenditure falls in these days.
    QCOMPARE(period.cell(period.rowCount() - 1, 2).number, -200.0);
}

void TestIncomeExpenditure::largeCodesAndBranches()
{
    // Codes and branch numbers beyond 16 bits are kept whole.
    QVERIFY(exec(mBook, QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype, stock, "
                                       "Budget_Dr, Budget_Cr) VALUES (70000, 7, 'ef*f cfo', 'PL', "
                                       "0, 0, 0)")));
    QVERIFY(exec(mBook, QStringLiteral("INSERT INTO tblBranch (sn, Name) VALUES (40000, 'aT{jf')")));
    QVERIFY(exec(mBook, QStringLiteral("INSERT INTO Master (voucher_no, Vno, vtype, date, code, "
                                       "debit, credit, Bid) VALUES (91, 'A0091', 'Journal-A', "
                                       "'2081\u00F712\u00F701', 70000, 0, 350, 40000)")));
    const Result<ReportTable> o = IncomeExpenditureReport(mBook, mHeadings).monthly(kMonth);
    QVERIFY(exec(mBook, QStringLiteral("DELETE FROM Master WHERE voucher_no = 91")));
    QVERIFY(exec(mBook, QStringLiteral("DELETE FROM Acc WHERE accode = 70000")));
    QVERIFY(exec(mBook, QStringLiteral("DELETE FROM tblBranch WHERE sn = 40000")));
    QVERIFY(o);
    const ReportTable &t = *o;
    const int rent = rowOf(t, QStringLiteral("ef*f cfo"));
    QVERIFY(rent > 0);
    QCOMPARE(t.cell(rent, 0).number, 70000.0);
    // The new branch takes the third pair. Its only line lies in the month, so the month, the
    // amount up to it and the total are all 350, and with no budget so is the balance.
    QCOMPARE(t.cell(rent, 6).number, 350.0);
    QCOMPARE(t.cell(rent, 7).number, 350.0);
    QCOMPARE(t.cell(rent, 8).number, 350.0);
    QCOMPARE(t.display(rent, 10), QStringLiteral("350.00 Cr"));
    QCOMPARE(t.columns().at(6).group.stored, QStringLiteral("aT{jf"));
}

void TestIncomeExpenditure::periodFigures()
{
    ReportTable t;
    QVERIFY_TAKE(t, IncomeExpenditureReport(mBook, mHeadings)
                        .period(QStringLiteral("2081/10/01"), QStringLiteral("2082/01/31")));
    // Columns: Sn, AcName, Fst, 2nd, Budget, Balance. Rent has no line in the period.
    QCOMPARE(rowOf(t, QStringLiteral("#/ ef*f")), -1);
    const int fees = rowOf(t, QStringLiteral(";]jf zÚNs"));
    QCOMPARE(t.cell(fees, 2).number, 8000.0);
    // The second amount is not limited to the period: 8,000 of the fees fall inside it, while
    // 22,000 is the same total the monthly report gives.
    QCOMPARE(t.cell(fees, 3).number, 22000.0); // the account's total, every branch
    const int income = rowOf(t, QStringLiteral("               hDdf cfo ?="));
    QCOMPARE(t.cell(income, 2).number, 20000.0);
    QCOMPARE(t.display(income, 5), QStringLiteral("7000.00 Dr"));
    const int exp = rowOf(t, QStringLiteral("               hDdf Joo "));
    QCOMPARE(t.cell(exp, 2).number, 34250.5);
    QCOMPARE(t.cell(exp, 3).number, 64250.5);
    // Here the budget behind the balance is 120,000 (55,749.50 + 64,250.50), against 150,000 in
    // the monthly report.
    QCOMPARE(t.display(exp, 5), QStringLiteral("55749.50 Cr"));
    const int last = t.rowCount() - 1;
    // Income less expenditure in the period: 20,000 - 34,250.50. The budgets below follow the same
    // rule, 50,000 - 120,000.
    QCOMPARE(t.cell(last, 2).number, -14250.5);
    QCOMPARE(t.cell(last, 4).number, -70000.0);
    QCOMPARE(t.display(last, 5), QStringLiteral("48749.50 Cr"));
    QCOMPARE(t.caption(QStringLiteral("lbldetails")).unicodeText(),
             LegacyToUnicode(QStringLiteral("cfjlws cfo÷Joo ljj/)fM ")));
}

void TestIncomeExpenditure::monthNames()
{
    // The title keeps the month's name and the year and drops the day. A month number outside the
    // year gives an empty name.
    QCOMPARE(IncomeExpenditureReport::reportsOf(QStringLiteral("2068\u00F704\u00F715")),
             QStringLiteral(">fj)F, 2068"));
    QCOMPARE(IncomeExpenditureReport::NepaliMonthName(QStringLiteral("12")), QStringLiteral("r}q"));
    QCOMPARE(IncomeExpenditureReport::NepaliMonthName(QStringLiteral("13")), QString());
}

void TestIncomeExpenditure::emptyBranchListThenRun()
{
    // One report object makes all three runs, so state kept in it by the failed run would show in
    // the last one too.
    const IncomeExpenditureReport report(mBook, mHeadings);
    ReportTable before;
    QVERIFY_TAKE(before, report.monthly(kMonth));
    // The rows are set aside and put back into the original table, because CREATE TABLE AS copies
    // the data but not keys or constraints.
    QVERIFY(exec(mBook, QStringLiteral("CREATE TABLE keep AS SELECT * FROM tblBranch")));
    QVERIFY(exec(mBook, QStringLiteral("DELETE FROM tblBranch")));
    const Outcome o = report.monthly(kMonth).outcome();
    QVERIFY(exec(mBook, QStringLiteral("INSERT INTO tblBranch SELECT * FROM keep")));
    QVERIFY(exec(mBook, QStringLiteral("DROP TABLE keep")));
    QVERIFY(!o.ok);
    // A failed run leaves nothing behind for the next one.
    ReportTable after;
    QVERIFY_TAKE(after, report.monthly(kMonth));
    QCOMPARE(fixture::dump(after), fixture::dump(before));
}

QTEST_GUILESS_MAIN(TestIncomeExpenditure)
#include "tst_incomeexpenditure.moc"
