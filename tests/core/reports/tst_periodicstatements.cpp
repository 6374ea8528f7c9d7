// The statements as of a day of the year, on the hand-worked book of the final accounts
// (tests/data/finalaccounts.sql), drawn as of 2082÷01÷31 for branch 1: the sales of
// 2082÷01÷20 are in, the lines from 2082÷02 on and the voucher of branch 2 are out.
// Hand-worked figures: gross result 1,500.00 (closing stock 70 × 100 = 7,000.00 plus sales
// 4,500.00 less opening stock 10,000.00); income 41,000.00, expenditure 70,250.50, so a net
// deficit of 27,750.50; both sides of the balance sheet 230,000.00
// (215,000.00 at group level, where the reserve fund nets against capital).

#include "core/finalaccounts/finalfixture.h"
#include "support/outcomecheck.h"

#include "reports/periodicstatementreport.h"
#include "text/legacytext.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using R = PeriodicStatementReport;

// Qt Test runs the private slots in declaration order and feeds a slot from the _data slot of the
// same name where there is one. They all read the one book opened in initTestCase(), so a test
// that writes to it has to take back whatever would shift the figures of later tests, as
// schedule() does with its extra vouchers.
class TestPeriodicStatements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void golden_data();
    void golden();
    void trialRowsMatchMaster_data();
    void trialRowsMatchMaster();
    void levelsAgreeAndSidesBalance();
    void schedule();
    void savedQueriesUntouched();
    void refusals();

private:
    // Builds a fresh report from the shared book on each call. Leave outcome null where the
    // table's own figures show a failure, and pass it where the message matters.
    ReportTable build(R::Statement s, R::Level l, const QString &group = {},
                      const QString &end = kEnd, Outcome *outcome = nullptr);

    // Dates are text with a zero-padded year, month and day around U+00F7, so the plain text
    // comparison in the SQL below orders them by day.
    static inline const QString kEnd = QStringLiteral("2082\u00F701\u00F731");
    QTemporaryDir mDir;
    // Declared after mDir and so destroyed before it: the book goes first, then the directory that
    // holds its database file.
    Book mBook;
};

namespace {

// The single amount of a column's footer (the last total row with an amount there).
double footer(const ReportTable &t, int column)
{
    // Searched from the bottom so that the closing total wins over totals higher up. Total rows
    // whose cell in this column is not an amount are passed over.
    for (int r = t.rowCount() - 1; r >= 0; --r) {
        const ReportCell c = t.cell(r, column);
        if (t.row(r).kind == ReportRow::Kind::Total && c.kind == ReportCell::Kind::Amount)
            return c.number;
    }
    // NaN and not 0, because columnSum() gives 0 for a table without detail rows: comparing the
    // two then fails on an empty table instead of passing.
    return qQNaN();
}

double columnSum(const ReportTable &t, int column)
{
    double s = 0;
    for (int r = 0; r < t.rowCount(); ++r) {
        // Group and total rows are left out, otherwise a subtotal would be counted on top of the
        // rows it sums.
        if (t.row(r).kind == ReportRow::Kind::Detail) s += t.cell(r, column).number;
    }
    // Rounding to two decimals drops binary residue: details of 0.1 and 0.2 add up to
    // 0.30000000000000004 and come back as 0.3.
    return std::round(s * 100) / 100;
}

// The amount beside a row text in a two-column statement; NaN when the text is absent.
double amountBeside(const ReportTable &t, const QString &stored)
{
    for (int r = 0; r < t.rowCount(); ++r) {
        // A statement row has two halves: a text in column 0 with its amount in 1, and a text in 2
        // with its amount in 3. The match is on the stored legacy text, character for character,
        // and the first hit from the top wins.
        for (int c : {0, 2}) {
            if (t.cell(r, c).stored == stored) return t.cell(r, c + 1).number;
        }
    }
    return qQNaN();
}

} // namespace

void TestPeriodicStatements::initTestCase()
{
    const QString path = mDir.filePath(QStringLiteral("Account.db"));
    QString error;
    QVERIFY2(fixture::createFixtureBook(path, &error), qPrintable(error));
    QVERIFY_OK(mBook.open(path));
}

ReportTable TestPeriodicStatements::build(R::Statement s, R::Level l, const QString &group,
                                          const QString &end, Outcome *outcome)
{
    R::Params p;
    p.statement = s;
    p.level = l;
    p.endDate = end;
    p.scheduleName = group;
    p.book = fixture::params();
    Result<ReportTable> built = R(mBook, p).build();
    // The outcome is copied before the table is moved out. A refused report comes back as an empty
    // table, so a caller that passed no outcome sees zero rows.
    if (outcome) *outcome = built.outcome();
    return built ? std::move(*built) : ReportTable();
}

void TestPeriodicStatements::golden_data()
{
    QTest::addColumn<int>("statement");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("group");
    const char *levels[] = {"group", "ledger", "subledger", "account"};
    const char *statements[] = {"trial", "profit-loss", "balance-sheet"};
    // The loop numbers are cast back to the report's enums in golden(), so both name arrays must
    // keep the order of the enumerators. This gives twelve rows, from periodic/trial-group.rows
    // (0, 0) to periodic/balance-sheet-account.rows (2, 3).
    for (int s = 0; s < 3; ++s) {
        for (int l = 0; l < 4; ++l)
            QTest::addRow("periodic/%s-%s.rows", statements[s], levels[l]) << s << l << QString();
    }
    QTest::addRow("periodic/schedule-group.rows")
        << int(R::Statement::Schedule) << int(R::Level::Group) << QStringLiteral(";Dklt");
    QTest::addRow("periodic/schedule-subledger.rows")
        << int(R::Statement::Schedule) << int(R::Level::SubLedger) << QStringLiteral("a}+s vftf");
}

void TestPeriodicStatements::golden()
{
    QFETCH(int, statement);
    QFETCH(int, level);
    QFETCH(QString, group);
    Outcome o;
    const ReportTable t = build(R::Statement(statement), R::Level(level), group, kEnd, &o);
    QVERIFY2(o.ok, qPrintable(o.message));
    QString diff;
    // The data tag doubles as the name of the reference file, so renaming a row in golden_data()
    // means renaming its file too.
    QVERIFY2(fixture::matchesGolden(t, QString::fromLatin1(QTest::currentDataTag()), &diff),
             qPrintable(diff));
}

void TestPeriodicStatements::trialRowsMatchMaster_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("groupBy");
    // Climbs from a voucher line through account, sub-ledger and ledger to the group. Grouping
    // this one join by a different key gives the balances of each level straight from Master,
    // independently of the report.
    const QString chain = QStringLiteral(
        "FROM Master JOIN Acc ON Acc.accode = Master.code JOIN SubLedger ON SubLedger.subcode = "
        "Acc.subcode JOIN Ledger ON Ledger.lcode = SubLedger.lcode JOIN [Default] ON "
        "[Default].did = Ledger.did ");
    QTest::newRow("group") << int(R::Level::Group) << chain + QStringLiteral("GROUP BY [Default].did");
    QTest::newRow("ledger") << int(R::Level::Ledger) << chain + QStringLiteral("GROUP BY Ledger.lcode");
    QTest::newRow("subledger") << int(R::Level::SubLedger)
                               << chain + QStringLiteral("GROUP BY SubLedger.subcode");
    QTest::newRow("account") << int(R::Level::Account) << chain + QStringLiteral("GROUP BY Acc.accode");
}

void TestPeriodicStatements::trialRowsMatchMaster()
{
    QFETCH(int, level);
    QFETCH(QString, groupBy);
    // The condition has to stand between the joins and the grouping, so it is put in by replacing
    // the words GROUP BY, which occur once in each row's text. HAVING drops nil balances, hence
    // the report must not list them either.
    const QString select = QStringLiteral(
        "SELECT round(total(Master.debit) - total(Master.credit), 2) AS b %1 "
        "HAVING b <> 0").arg(groupBy.replace(QStringLiteral("GROUP BY"),
                                             QStringLiteral("WHERE Master.date <= ? AND "
                                                            "Master.Bid = 1 GROUP BY")));
    QSqlQuery q(mBook.db());
    QVERIFY(q.prepare(select));
    q.addBindValue(kEnd);
    QVERIFY(q.exec());
    // The balance is the key and the 1 a mere filler. A multimap keeps two accounts with the same
    // balance as two entries, and it frees the comparison from row order.
    QMultiMap<double, int> expected; // balance -> 1
    double debit = 0, credit = 0;
    while (q.next()) {
        const double b = q.value(0).toDouble();
        expected.insert(b, 1);
        (b > 0 ? debit : credit) += std::abs(b);
    }
    const ReportTable t = build(R::Statement::Trial, R::Level(level));
    QMultiMap<double, int> got;
    for (int r = 0; r < t.rowCount(); ++r) {
        // Debit less credit gives the row the sign used in the SQL: a row with 500.00 in the
        // credit column becomes -500.
        if (t.row(r).kind == ReportRow::Kind::Detail)
            got.insert(t.cell(r, 2).number - t.cell(r, 3).number, 1);
    }
    QCOMPARE(got, expected);
    QCOMPARE(footer(t, 2), std::round(debit * 100) / 100);
    // Balanced vouchers make the two footers equal. The next two lines tie each footer to its own
    // rows, so a dropped row can't hide behind a total taken from elsewhere.
    QCOMPARE(footer(t, 3), footer(t, 2));
    QCOMPARE(footer(t, 2), columnSum(t, 2));
    QCOMPARE(footer(t, 3), columnSum(t, 3));
}

void TestPeriodicStatements::levelsAgreeAndSidesBalance()
{
    const QString deficitPL = QStringLiteral("Go'g art jf;nftdf ;f/]sf]");
    const QString deficitBS = QStringLiteral("v'b Go'g art ;f/]sf]");
    for (int l = 0; l < 4; ++l) {
        const ReportTable pl = build(R::Statement::ProfitLoss, R::Level(l));
        const ReportTable bs = build(R::Statement::BalanceSheet, R::Level(l));
        QCOMPARE(amountBeside(pl, QStringLiteral("s'n art ;f/]sf]")), 1500.0);
        // Gross result and income make 1,500.00 + 41,000.00 = 42,500.00; expenditure of 70,250.50
        // exceeds that by 27,750.50. The same deficit must reach the balance sheet, or its two
        // sides would not meet.
        QCOMPARE(amountBeside(pl, deficitPL), 27750.5);
        QCOMPARE(amountBeside(bs, deficitBS), 27750.5);
        QCOMPARE(amountBeside(bs, QStringLiteral("cGltd df}Hbft")), 7000.0);
        for (const ReportTable *t : {&pl, &bs}) {
            QCOMPARE(footer(*t, 1), columnSum(*t, 1));
            QCOMPARE(footer(*t, 3), columnSum(*t, 3));
            QCOMPARE(footer(*t, 1), footer(*t, 3));
        }
        // The deficit fills up the smaller side, so both columns close at the expenditure:
        // 42,500.00 + 27,750.50 = 70,250.50. On the balance sheet the netting at group level takes
        // 15,000.00 off each side.
        QCOMPARE(footer(pl, 1), 70250.5);
        // At group level the reserve fund's debit nets against the capital group.
        QCOMPARE(footer(bs, 1), l == 0 ? 215000.0 : 230000.0);
    }
    // A surplus ends the left column and stands on the capital side of the balance sheet:
    // before the salaries of 2081÷07÷01 the year has income only.
    const QString early = QStringLiteral("2081\u00F706\u00F730");
    const ReportTable pl = build(R::Statement::ProfitLoss, R::Level::Account, {}, early);
    const ReportTable bs = build(R::Statement::BalanceSheet, R::Level::Account, {}, early);
    // The surplus rows bear other texts than the deficit rows, so a result shown under the wrong
    // text yields NaN here and fails.
    QCOMPARE(amountBeside(pl, QStringLiteral("v'b art jf;nftdf ;f/]sf]")), 21000.0);
    QCOMPARE(amountBeside(bs, QStringLiteral("v'b art ;f/]sf]")), 21000.0);
    QCOMPARE(footer(bs, 1), footer(bs, 3));
}

void TestPeriodicStatements::schedule()
{
    // The bank sub-ledger: the opening debit of 80,000.00 comes out of its own side.
    ReportTable t = build(R::Statement::Schedule, R::Level::Account, QStringLiteral("a}+s vftf"));
    QCOMPARE(t.display(0, 2), QStringLiteral("80000.00 ") + LegacyToUnicode(QStringLiteral("*]=")));
    // The closing balance follows from the three figures: 80,000.00 opening + 24,000.00 debit -
    // 70,000.00 credit = 34,000.00, still on the debit side.
    QCOMPARE(t.cell(0, 3).number, 24000.0);
    QCOMPARE(t.cell(0, 4).number, 70000.0);
    QCOMPARE(t.cell(0, 5).number, 34000.0);
    QCOMPARE(t.cell(0, 6).stored, QStringLiteral("*]="));
    QCOMPARE(footer(t, 3), columnSum(t, 3));

    // An opening credit of 500 with sums of 200 and 900: credit 400, balance 700 credit.
    QSqlQuery q(mBook.db());
    // Voucher 93 is dated after kEnd, so its 999 must stay out of every figure below.
    QVERIFY(q.exec(QStringLiteral(
        "INSERT INTO Master (voucher_no, Vno, vtype, date, code, debit, credit, Bid) VALUES "
        "(90, '00001', 'Opening Balance', '2081\u00F704\u00F701', 18, 0, 500, 1), "
        "(91, 'A0090', 'Journal-A', '2081\u00F705\u00F701', 18, 200, 0, 1), "
        "(92, 'A0091', 'Journal-A', '2081\u00F705\u00F702', 18, 0, 400, 1), "
        "(93, 'A0092', 'Journal-A', '2082\u00F705\u00F702', 18, 0, 999, 1)")));
    t = build(R::Statement::Schedule, R::Level::SubLedger, QStringLiteral(";:k]G;"));
    // Deleted before the figures are compared, because a failing QCOMPARE leaves the function at
    // once and the extra vouchers would then spoil later tests. The condition takes every voucher
    // from 90 up, so the fixture has to stay below that number.
    QVERIFY(q.exec(QStringLiteral("DELETE FROM Master WHERE voucher_no >= 90")));
    QCOMPARE(t.display(0, 2), QStringLiteral("500.00 ") + LegacyToUnicode(QStringLiteral("qm]=")));
    QCOMPARE(t.cell(0, 3).number, 1200.0); // with the suspense voucher's 1,000.00 each side
    QCOMPARE(t.cell(0, 4).number, 1400.0);
    // 500.00 opening credit + 1,400.00 credit - 1,200.00 debit = 700.00 credit.
    QCOMPARE(t.cell(0, 5).number, 700.0);
    QCOMPARE(t.cell(0, 6).stored, QStringLiteral("qm]="));

    Outcome o;
    // A name is given, so the check for a missing name passes; with nothing to list the report
    // refuses instead of returning an empty schedule.
    build(R::Statement::Schedule, R::Level::Ledger, QStringLiteral("nufgL"), kEnd, &o);
    QCOMPARE(o.message, QStringLiteral("Record not found."));
}

void TestPeriodicStatements::savedQueriesUntouched()
{
    QVERIFY(mBook.redefineQuery(QStringLiteral("pl_ac"),
                                QStringLiteral("SELECT code, debit FROM Master")));
    QVERIFY(mBook.redefineQuery(QStringLiteral("Closing Stock"),
                                QStringLiteral("SELECT 0 AS StockAmt")));
    // The definitions are read back and not taken from the literals above, so only a change made
    // by the reports counts, not one made while storing.
    const QString plAc = mBook.queryDefinition(QStringLiteral("pl_ac"));
    const QString stock = mBook.queryDefinition(QStringLiteral("Closing Stock"));
    for (int s = 0; s < 3; ++s)
        build(R::Statement(s), R::Level::Ledger);
    QCOMPARE(mBook.queryDefinition(QStringLiteral("pl_ac")), plAc);
    QCOMPARE(mBook.queryDefinition(QStringLiteral("Closing Stock")), stock);
    // Building the statements must not leave a helper query of this name behind in the user's book
    // either.
    QVERIFY(!mBook.queryExists(QStringLiteral("Acc_Temp")));
}

void TestPeriodicStatements::refusals()
{
    struct Case
    {
        R::Statement s;
        QString group;
        QString end;
        QString message;
    };
    // Lies before the opening entries of 2081÷04÷01, so each statement finds nothing to report.
    const QString before = QStringLiteral("2081\u00F703\u00F731");
    // The capitals of "Record not found." differ from statement to statement and are compared
    // exactly, so the messages can't be merged into one constant. A date of = signs stands for a
    // date box left empty.
    const Case cases[] = {
        {R::Statement::Trial, {}, QStringLiteral("====\u00F7==\u00F7=="),
         QStringLiteral("Enter Ending Date.")},
        {R::Statement::Schedule, {}, kEnd, QStringLiteral("Select Schedule Name from the list.")},
        {R::Statement::Trial, {}, before, QStringLiteral("Record not Found.")},
        {R::Statement::ProfitLoss, {}, before, QStringLiteral("Record not found.")},
        {R::Statement::BalanceSheet, {}, before, QStringLiteral("Record Not Found.")},
        {R::Statement::Schedule, QStringLiteral(";Dklt"), before,
         QStringLiteral("Record not found.")},
    };
    // Each case gets its own Outcome, so a message left from the case before can't satisfy the
    // comparison.
    for (const Case &c : cases) {
        Outcome o;
        build(c.s, R::Level::Group, c.group, c.end, &o);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, c.message);
    }
}

QTEST_GUILESS_MAIN(TestPeriodicStatements)
#include "tst_periodicstatements.moc"
