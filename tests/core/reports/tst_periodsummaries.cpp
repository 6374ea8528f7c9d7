// The periodic account summary and the trial details on the hand-worked book of the final
// accounts (tests/data/finalaccounts.sql), for the period 2081÷10÷01 to 2082÷01÷31.

#include "core/finalaccounts/finalfixture.h"
#include "support/outcomecheck.h"

#include "reports/accountsummaryreport.h"
#include "reports/trialdetailsreport.h"
#include "session/money.h"
#include "text/legacytext.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using AS = AccountSummaryReport;
using TD = TrialDetailsReport;

// The tests share one book and only read it, so their order does not matter once initTestCase()
// has opened it. Expected figures come from three sources: reference files, amounts worked by
// hand, and totals queried directly from Master.
class TestPeriodSummaries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void golden_data();
    void golden();
    void summaryFigures();
    void summaryTotalsMatchMaster();
    void trialDetailsTotals_data();
    void trialDetailsTotals();
    void refusals();

private:
    QTemporaryDir mDir;
    Book mBook;
    // Handed to each account summary built here; the trial details take fixture::params() instead.
    ReportHeadings mHeadings{QStringLiteral("gdÚgf ;xsf/L ;+:yf"), QStringLiteral("sf&df*f}+"),
                             QStringLiteral("g]kfn")};
};

namespace {

// Both ends belong to the period: the queries below use >= kFrom and <= kTo, and whatever is
// earlier than kFrom counts as opening balance.
const QString kFrom = QStringLiteral("2081\u00F710\u00F701");
const QString kTo = QStringLiteral("2082\u00F701\u00F731");

// The text must match in full, leading blanks included: the summary indents sub-ledgers by two
// blanks and the section total looked up below by three. Gives -1 when no row matches.
int rowOf(const ReportTable &t, const QString &stored, int column = AS::kRemarks)
{
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.cell(r, column).stored == stored) return r;
    }
    return -1;
}

// display() gives Unicode text while stored keeps the legacy encoding, so an expected display
// needs this conversion and an expected stored text does not.
QString side(const char *stored)
{
    return LegacyToUnicode(QString::fromUtf8(stored));
}

} // namespace

void TestPeriodSummaries::initTestCase()
{
    const QString path = mDir.filePath(QStringLiteral("Account.db"));
    QString error;
    QVERIFY2(fixture::createFixtureBook(path, &error), qPrintable(error));
    QVERIFY_OK(mBook.open(path));
}

void TestPeriodSummaries::golden_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("period-summaries/summary-ledger.rows") << 0;
    QTest::newRow("period-summaries/summary-subledger.rows") << 1;
    QTest::newRow("period-summaries/trial-details-periodic.rows") << 2;
}

void TestPeriodSummaries::golden()
{
    QFETCH(int, which);
    ReportTable t;
    Outcome o;
    // Rows 0 and 1 are the two levels of the account summary, row 2 the trial details. The outcome
    // is copied first, since the table is then moved out of the result.
    if (which < 2) {
        Result<ReportTable> built =
            AS(mBook, mHeadings)
                .build(kFrom, kTo, which == 0 ? AS::Level::Ledger : AS::Level::SubLedger);
        o = built.outcome();
        if (built) t = std::move(*built);
    } else {
        Result<ReportTable> built =
            TD(mBook, fixture::params()).build(TD::Scope::Periodic, kFrom, kTo);
        o = built.outcome();
        if (built) t = std::move(*built);
    }
    QVERIFY2(o.ok, qPrintable(o.message));
    QString diff;
    QVERIFY2(fixture::matchesGolden(t, QString::fromLatin1(QTest::currentDataTag()), &diff),
             qPrintable(diff));
}

void TestPeriodSummaries::summaryFigures()
{
    ReportTable t;
    QVERIFY_TAKE(t, AS(mBook, mHeadings).build(kFrom, kTo, AS::Level::Ledger));
    // The bank sub-ledger: 59,000.00 before the period, 15,000.00 in and 32,500.00 out.
    const int bank = rowOf(t, QStringLiteral("  a}+s vftf"));
    // Greater than 0, and not merely found, because the next line reads the row above it.
    QVERIFY(bank > 0);
    QCOMPARE(t.row(bank - 1).kind, ReportRow::Kind::Group); // its ledger group heading
    QCOMPARE(t.display(bank, AS::kOpening), QStringLiteral("59000.00 ") + side("*]"));
    QCOMPARE(t.cell(bank, AS::kDebit).number, 15000.0);
    QCOMPARE(t.cell(bank, AS::kCredit).number, 32500.0);
    // 59,000.00 + 15,000.00 - 32,500.00 = 41,500.00, which stays on the debit side.
    QCOMPARE(t.cell(bank, AS::kBalance).number, 41500.0);
    QCOMPARE(t.cell(bank, AS::kStatus).stored, QStringLiteral("*]"));
    // Cash shares the heading of the bank (same ledger group); all branches count.
    QCOMPARE(rowOf(t, QStringLiteral("  gub vftf")), bank + 1);
    QCOMPARE(t.display(bank + 1, AS::kOpening), QStringLiteral("13000.00 ") + side("*]"));
    // Share capital: an opening credit with no movement keeps its balance and side.
    const int capital = rowOf(t, QStringLiteral("  z]o/ kÒ¤hL"));
    QCOMPARE(t.display(capital, AS::kOpening), QStringLiteral("150000.00 ") + side("qm]"));
    QCOMPARE(t.cell(capital, AS::kBalance).number, 150000.0);
    QCOMPARE(t.cell(capital, AS::kStatus).stored, QStringLiteral("qm]"));
    const int assets = rowOf(t, QStringLiteral("   hDdf ;DkltM"));
    QCOMPARE(t.display(assets, AS::kOpening), QStringLiteral("202000.00 ") + side("*]"));
    QCOMPARE(t.cell(assets, AS::kDebit).number, 27500.0);
    QCOMPARE(t.cell(assets, AS::kCredit).number, 41750.5);
    // 202,000.00 + 27,500.00 - 41,750.50 = 187,749.50. This is a section total, so it also covers
    // rows that are not checked one by one here.
    QCOMPARE(t.cell(assets, AS::kBalance).number, 187749.5);
}

// The level changes how finely the rows are split but not what a section adds up to, so both
// levels are held against the same query.
void TestPeriodSummaries::summaryTotalsMatchMaster()
{
    for (AS::Level level : {AS::Level::Ledger, AS::Level::SubLedger}) {
        ReportTable t;
        QVERIFY_TAKE(t, AS(mBook, mHeadings).build(kFrom, kTo, level));
        int section = 0;
        // The order is that of the sections in the report: the loop pairs the first name with the
        // first total row, the second with the second, and so on.
        for (const char *group : {";Dklt", "kÒ+hL tyf bfloTj", "cfDbfgL", "vr{"}) {
            QSqlQuery q(mBook.db());
            // total() gives 0.0 where sum() would give NULL, so a section without lines in the
            // period still compares as a number. A CASE without ELSE yields NULL for lines outside
            // its dates, and total() skips those.
            q.prepare(QStringLiteral(
                "SELECT total(CASE WHEN date < ? THEN debit - credit END), "
                "total(CASE WHEN date >= ? AND date <= ? THEN debit END), "
                "total(CASE WHEN date >= ? AND date <= ? THEN credit END) "
                "FROM Master JOIN Acc ON Acc.accode = Master.code JOIN SubLedger ON "
                "SubLedger.subcode = Acc.subcode JOIN Ledger ON Ledger.lcode = SubLedger.lcode "
                "JOIN [Default] ON [Default].did = Ledger.did WHERE [Default].name = ?"));
            // One value for each question mark, from left to right: the opening takes kFrom, the
            // debit and the credit take kFrom and kTo each, and the group name comes last.
            for (const QString &v : {kFrom, kFrom, kTo, kFrom, kTo, QString::fromUtf8(group)})
                q.addBindValue(v);
            QVERIFY(q.exec() && q.next());
            // The section's total row: the section-th total row of the list.
            int found = -1;
            // n goes up only on total rows, because && leaves n++ alone for the others. With
            // section at 2 the first two totals pass by and the third one sets found.
            for (int r = 0, n = 0; r < t.rowCount(); ++r) {
                if (t.row(r).kind == ReportRow::Kind::Total && n++ == section) found = r;
            }
            QVERIFY(found > 0);
            const double o = q.value(0).toDouble();
            // The opening cell is text made of an unsigned amount and a side, so the sign of the
            // query's figure has to be turned into a side: 202000 becomes "202000.00 " with the
            // debit sign, and a negative figure takes the credit sign. Zero counts as debit.
            QCOMPARE(t.display(found, AS::kOpening),
                     formatPlain(std::abs(o)) + QLatin1Char(' ') + side(o >= 0 ? "*]" : "qm]"));
            QCOMPARE(t.cell(found, AS::kDebit).number, q.value(1).toDouble());
            QCOMPARE(t.cell(found, AS::kCredit).number, q.value(2).toDouble());
            ++section;
        }
    }
}

void TestPeriodSummaries::trialDetailsTotals_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("where");
    // Each condition restates its scope in SQL, with ?1 for the beginning date and ?2 for the
    // ending date. Branch 1 alone counts, unlike in the account summary.
    QTest::newRow("all") << int(TD::Scope::All) << QStringLiteral("Bid = 1");
    QTest::newRow("up to") << int(TD::Scope::UpTo) << QStringLiteral("Bid = 1 AND date <= ?2");
    QTest::newRow("periodic") << int(TD::Scope::Periodic)
                              << QStringLiteral("Bid = 1 AND date >= ?1 AND date <= ?2");
}

void TestPeriodSummaries::trialDetailsTotals()
{
    QFETCH(int, scope);
    QFETCH(QString, where);
    ReportTable t;
    // Both dates are passed whatever the scope, so the "all" and "up to" rows also show that a
    // date the scope has no use for is ignored.
    QVERIFY_TAKE(t, TD(mBook, fixture::params()).build(TD::Scope(scope), kFrom, kTo));
    QSqlQuery q(mBook.db());
    // Each account is netted first and then added to one side only: debits of 300 and credits of
    // 100 add 200 to the first figure and nothing to the second. Adding up raw debits and credits
    // would give larger totals.
    q.prepare(QStringLiteral("SELECT total(CASE WHEN b > 0 THEN b END), total(CASE WHEN b < 0 "
                             "THEN -b END) FROM (SELECT round(total(debit) - total(credit), 2) AS "
                             "b FROM Master WHERE %1 GROUP BY code)")
                  .arg(where));
    if (where.contains(QLatin1String("?1"))) q.bindValue(0, kFrom);
    if (where.contains(QLatin1String("?2"))) q.bindValue(where.contains(QLatin1String("?1")) ? 1 : 0, kTo);
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    // The report ends with its grand total; columns 4 and 5 there hold the netted balances.
    const int last = t.rowCount() - 1;
    QCOMPARE(t.cell(last, 4).number, q.value(0).toDouble());
    QCOMPARE(t.cell(last, 5).number, q.value(1).toDouble());
    // Every voucher balances, so debit equals credit both for the netted balances and, on the next
    // line, for columns 2 and 3.
    QCOMPARE(t.cell(last, 4).number, t.cell(last, 5).number);
    QCOMPARE(t.cell(last, 2).number, t.cell(last, 3).number);
    // Each sub-ledger footer sums its own rows.
    double group[4] = {0, 0, 0, 0};
    // Stops short of the last row, because the grand total spans all sub-ledgers and would not
    // match the sums of the last one.
    for (int r = 0; r < last; ++r) {
        const ReportRow &row = t.row(r);
        // The sums start again at each heading, grow with the detail rows and are checked at the
        // footer, so the result depends on reading the rows from top to bottom.
        if (row.kind == ReportRow::Kind::Group) std::fill(group, group + 4, 0.0);
        for (int c = 0; c < 4; ++c) {
            if (row.kind == ReportRow::Kind::Detail) group[c] += t.cell(r, c + 2).number;
            if (row.kind == ReportRow::Kind::Total)
                QCOMPARE(t.cell(r, c + 2).number, std::round(group[c] * 100) / 100);
        }
    }
}

void TestPeriodSummaries::refusals()
{
    const QString empty = QStringLiteral("====\u00F7==\u00F7==");
    // The messages are compared letter for letter, the spelling "then" included.
    QCOMPARE(AS(mBook, mHeadings).build(kTo, kFrom, AS::Level::Ledger).outcome().message,
             QStringLiteral("Beginning date must be less then ending date."));
    const TD td(mBook, fixture::params());
    QCOMPARE(td.build(TD::Scope::Periodic, empty, kTo).outcome().message,
             QStringLiteral("Enter Beginning Date."));
    // With both boxes empty the complaint is about the ending date, because this scope does not
    // look at the beginning date at all.
    QCOMPARE(td.build(TD::Scope::UpTo, empty, empty).outcome().message,
             QStringLiteral("Enter Ending Date."));
    QCOMPARE(td.build(TD::Scope::Periodic, kTo, kFrom).outcome().message,
             QStringLiteral("Beginning date must be less then ending date."));
    // "All" reads neither date box; "Upto Date" needs only the ending date.
    QVERIFY(td.build(TD::Scope::All, empty, empty).outcome().ok);
    QVERIFY(td.build(TD::Scope::UpTo, empty, kTo).outcome().ok);
}

QTEST_GUILESS_MAIN(TestPeriodSummaries)
#include "tst_periodsummaries.moc"
