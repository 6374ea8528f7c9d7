// The final reports window's state without widgets, on the hand-worked fixture book.

#include "finalfixture.h"
#include "support/outcomecheck.h"

#include "finalaccounts/balancesheetreport.h"
#include "finalaccounts/finalreportsettings.h"
#include "finalaccounts/incomestatementreport.h"
#include "finalaccounts/receiptspaymentsreport.h"
#include "finalaccounts/trialbalancereport.h"
#include "text/legacytext.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

using S = FinalReportSettings::Statement;
using L = FinalReportSettings::Level;

// Drives FinalReportSettings as a user of the window would, but with direct calls, and compares
// its list with what the report builders return for the same parameters. The usual path is to
// choose a statement and level, set the dates, call show() on the book, then read the list, the
// print table, the row menu or the export text. One fixture book, opened by initTestCase(), serves
// all the tests. Each test makes its own settings object, so choices do not carry over from one
// test to the next.
class TestFinalReportSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void statementAndLevelChoices();
    void showRunsTheBuilderOfEachChoice_data();
    void showRunsTheBuilderOfEachChoice();
    void receiptsAndPaymentsNeedABeginningDate_data();
    void receiptsAndPaymentsNeedABeginningDate();
    void printUsesTheShownListAndItsHeadings();
    void rowMenuFollowsCodeAndLevel();
    void exportText();

private:
    // Members are destroyed in reverse order, so with mDir declared first the book goes before the
    // directory holding its file is removed.
    QTemporaryDir mDir;
    Book mBook;
};

namespace {

const QString kFrom = QStringLiteral("2081\u00F710\u00F701");
const QString kTo = QStringLiteral("2082\u00F703\u00F715");

// Finds the first row whose first cell starts with a digit, which passes over blank cells and "="
// separators; -1 when there is none. The empty check must come first, as at(0) needs at least one
// character.
int firstRowWithCode(const ReportTable &t)
{
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString s = t.cell(r, 0).stored;
        if (!s.isEmpty() && s.at(0).isDigit()) return r;
    }
    return -1;
}

} // namespace

void TestFinalReportSettings::initTestCase()
{
    // Qt Test runs this slot before the others, and a failure here keeps them from running against
    // a book that did not open.
    QVERIFY(mDir.isValid());
    const QString path = mDir.filePath(QStringLiteral("Account.db"));
    QString error;
    QVERIFY2(fixture::createFixtureBook(path, &error), qPrintable(error));
    QVERIFY_OK(mBook.open(path));
}

void TestFinalReportSettings::statementAndLevelChoices()
{
    FinalReportSettings s(fixture::params());
    QCOMPARE(s.statement(), S::Trial);
    QCOMPARE(s.levelCaptions(),
             (QStringList{QStringLiteral("vftfdf"), QStringLiteral(";xfos vftfdf")}));
    // A new object puts the working date in both boxes, and the end box stays disabled until
    // periodic is ticked.
    QCOMPARE(s.beginningDate(), fixture::params().workingDate);
    QCOMPARE(s.endDate(), fixture::params().workingDate);
    QVERIFY(!s.endDateEnabled());
    s.setPeriodic(true);
    QVERIFY(s.endDateEnabled());
    s.setPeriodic(false);

    // A shown list goes away with any change of statement or level, so "&Print" then finds
    // nothing rather than printing one statement under another's caption.
    auto shownThen = [&](auto change) {
        QVERIFY(s.show(mBook).ok);
        QVERIFY(!s.listEmpty());
        // A row with a real code is selected first, so that the 0 checked after the change shows
        // the selection was cleared and not merely never made.
        s.selectRow(firstRowWithCode(s.list()));
        QVERIFY(s.selectedCode() != 0);
        change();
        QVERIFY(s.listEmpty());
        QCOMPARE(s.selectedCode(), 0);
        const Outcome o = s.printTable().outcome();
        QVERIFY(!o.ok);
        QCOMPARE(o.message, QStringLiteral("Record not found."));
        QCOMPARE(o.icon, Outcome::Icon::Information);
    };

    shownThen([&] { s.chooseLevel(L::Account); });
    QCOMPARE(s.level(), L::Account);
    shownThen([&] { s.chooseStatement(S::IncomeExpenditure); });
    QCOMPARE(s.level(), L::Ledger); // each statement opens at ledger level
    // Leaves the ledger level on purpose; otherwise the check after the next change of statement
    // could not tell a reset from a level that never moved.
    s.chooseLevel(L::Account);
    shownThen([&] { s.chooseStatement(S::BalanceSheet); });
    QCOMPARE(s.levelCaptions(), QStringList{QStringLiteral("vftfdf")});
    QCOMPARE(s.level(), L::Ledger);
    s.chooseLevel(L::Account); // not offered
    QCOMPARE(s.level(), L::Ledger);

    // Receipts and payments start in the beginning date box and keep the level in use.
    s.chooseStatement(S::Trial);
    // Account level is set before the switch because a reset would give Ledger, so finding Account
    // afterwards proves the level was kept.
    s.chooseLevel(L::Account);
    s.chooseStatement(S::ReceiptsPayments);
    QVERIFY(s.focusesBeginningDate());
    QCOMPARE(s.level(), L::Account);
    QCOMPARE(s.levels().size(), 2);
}

void TestFinalReportSettings::showRunsTheBuilderOfEachChoice_data()
{
    // Enum values travel as int and are cast back in the test. The type named in QFETCH must match
    // the column's type.
    QTest::addColumn<int>("statement");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("isPeriodic");
    QTest::newRow("trial ledger") << int(S::Trial) << int(L::Ledger) << false;
    QTest::newRow("trial account periodic") << int(S::Trial) << int(L::Account) << true;
    QTest::newRow("income ledger periodic") << int(S::IncomeExpenditure) << int(L::Ledger) << true;
    QTest::newRow("income account") << int(S::IncomeExpenditure) << int(L::Account) << false;
    // The balance sheet has one row because it offers the ledger level alone; the seven rows cover
    // each statement and level on offer, with periodic varied among them.
    QTest::newRow("balance sheet") << int(S::BalanceSheet) << int(L::Ledger) << true;
    QTest::newRow("receipts ledger") << int(S::ReceiptsPayments) << int(L::Ledger) << true;
    QTest::newRow("receipts account") << int(S::ReceiptsPayments) << int(L::Account) << false;
}

void TestFinalReportSettings::showRunsTheBuilderOfEachChoice()
{
    QFETCH(int, statement);
    QFETCH(int, level);
    QFETCH(bool, isPeriodic);

    FinalReportSettings s(fixture::params());
    // The statement must be chosen before the level, since choosing a statement can put the level
    // back to Ledger.
    s.chooseStatement(S(statement));
    s.chooseLevel(L(level));
    s.setPeriodic(isPeriodic);
    s.setBeginningDate(kFrom);
    s.setEndDate(kTo);
    QVERIFY(s.show(mBook).ok);

    // The same choices are written straight into the parameters, so the expected table comes from
    // the builder without passing through the settings object.
    FinalReportParams p = fixture::params();
    p.level = L(level);
    p.periodic = isPeriodic;
    p.from = kFrom;
    p.to = kTo;
    const bool ledger = L(level) == L::Ledger;
    ReportTable expected;
    switch (S(statement)) {
    case S::Trial:
        expected = std::move(*(ledger ? TrialBalanceReport(mBook, p).ShowTrialLedger()
                                      : TrialBalanceReport(mBook, p).ShowTrialAc()));
        break;
    case S::IncomeExpenditure:
        expected = std::move(*(ledger ? IncomeStatementReport(mBook, p).ShowPLLedger()
                                      : IncomeStatementReport(mBook, p).ShowPLAc()));
        break;
    case S::BalanceSheet:
        expected = std::move(*BalanceSheetReport(mBook, p).ShowBSLedger());
        break;
    case S::ReceiptsPayments:
        // The names do not show the level: ShowRP1 is the ledger list and ShowRP the account list.
        expected = std::move(*(ledger ? ReceiptsPaymentsReport(mBook, p).ShowRP1()
                                      : ReceiptsPaymentsReport(mBook, p).ShowRP()));
        break;
    }
    // Two empty tables would compare equal, so the expected one must have rows for the comparison
    // to mean anything.
    QVERIFY(expected.rowCount() > 0);
    QCOMPARE(fixture::dump(s.list()), fixture::dump(expected));
}

void TestFinalReportSettings::receiptsAndPaymentsNeedABeginningDate_data()
{
    QTest::addColumn<QString>("beginning");
    // The three rows differ in kind: no digits at all, digits that are all zero, and a well-formed
    // text whose month, 13, is out of range.
    QTest::newRow("untouched box") << QStringLiteral("====\u00F7==\u00F7==");
    QTest::newRow("no date") << QStringLiteral("0000\u00F700\u00F700");
    QTest::newRow("bad month") << QStringLiteral("2081\u00F713\u00F701");
}

void TestFinalReportSettings::receiptsAndPaymentsNeedABeginningDate()
{
    QFETCH(QString, beginning);
    FinalReportSettings s(fixture::params());
    s.chooseStatement(S::ReceiptsPayments);
    s.setBeginningDate(beginning);
    const Outcome o = s.show(mBook);
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("Select Initial date."));
    QCOMPARE(o.icon, Outcome::Icon::Information);
    QCOMPARE(o.field, QStringLiteral("TxtDateFrom"));
    QVERIFY(s.listEmpty());

    // The other statements do not read the beginning date box unless periodic.
    s.chooseStatement(S::Trial);
    QVERIFY(s.show(mBook).ok);
}

void TestFinalReportSettings::printUsesTheShownListAndItsHeadings()
{
    FinalReportSettings s(fixture::params());
    s.setEndDate(kTo); // the disabled end box still dates the print
    QVERIFY(s.show(mBook).ok);
    auto printed = s.printTable();
    QVERIFY_OK(printed);
    // This is a copy, and it has to be taken again after printed is reassigned below.
    ReportTable t = printed->table;
    QCOMPARE(printed->layout, QStringLiteral("FReports"));
    QCOMPARE(t.rowCount(), s.list().rowCount());
    QCOMPARE(t.caption(QStringLiteral("lbldate")).stored, QStringLiteral("ldltM ") + kTo);
    QCOMPARE(t.caption(QStringLiteral("lblcap")).stored, QStringLiteral(";Gt\"ng k/LIf)f"));
    QCOMPARE(t.caption(ReportTable::companyNameLabel()).stored, fixture::params().companyName);

    // The change of statement drops the list, so show() must run again before printing. The end
    // date set at the top is not set again, and the periodic heading below still expects it.
    s.chooseStatement(S::BalanceSheet);
    s.setPeriodic(true);
    s.setBeginningDate(kFrom);
    QVERIFY(s.show(mBook).ok);
    printed = s.printTable();
    QVERIFY_OK(printed);
    t = printed->table;
    QCOMPARE(printed->layout, QStringLiteral("FReportBS"));
    // A periodic heading carries both dates, 2081÷10÷01 and 2082÷03÷15, where the earlier one
    // carried the end date alone.
    QCOMPARE(t.caption(QStringLiteral("lbldate")).stored, QStringLiteral("ldltM ") + kFrom +
                                                              QStringLiteral(" b]lv ") + kTo +
                                                              QStringLiteral(" ;Dd"));
    QCOMPARE(t.caption(QStringLiteral("lblcap")).stored, QStringLiteral("jf;nft -cfjlws_"));
}

void TestFinalReportSettings::rowMenuFollowsCodeAndLevel()
{
    FinalReportSettings s(fixture::params());
    QVERIFY(s.show(mBook).ok);
    const ReportTable &t = s.list();
    // Group rows have a blank first column, separators a run of "=": no pop-up for either.
    int group = -1;
    int rule = -1;
    for (int r = 0; r < t.rowCount(); ++r) {
        // Keeps the first group row, while the next line keeps the last separator; one of each
        // kind is enough.
        if (t.row(r).kind == ReportRow::Kind::Group && group < 0) group = r;
        if (t.cell(r, 0).stored.startsWith(QLatin1Char('='))) rule = r;
    }
    QVERIFY(group >= 0 && rule >= 0);
    QVERIFY(!s.rowMenu(group, true, true).shown);
    QVERIFY(!s.rowMenu(rule, true, true).shown);
    // rowCount() is one past the last row, so an index outside the list must give no menu.
    QVERIFY(!s.rowMenu(t.rowCount(), true, true).shown);

    const int detail = firstRowWithCode(t);
    // The second argument allows the summary entry and the third the statement entry. The level
    // then decides: summary at ledger level, statement at account level.
    FinalReportSettings::RowMenu m = s.rowMenu(detail, true, true);
    QVERIFY(m.shown);
    QCOMPARE(m.code, t.cell(detail, 0).stored.toLongLong());
    QVERIFY(m.summaryEnabled);
    QVERIFY(!m.statementEnabled);
    QVERIFY(!s.rowMenu(detail, false, true).summaryEnabled); // no summary window to open

    s.chooseLevel(L::Account);
    QVERIFY(s.show(mBook).ok);
    // The row is looked up again because detail was an index into the ledger list, which the
    // change of level discarded.
    m = s.rowMenu(firstRowWithCode(s.list()), true, true);
    QVERIFY(m.shown && !m.summaryEnabled && m.statementEnabled);
    QVERIFY(!s.rowMenu(firstRowWithCode(s.list()), true, false).statementEnabled);
}

void TestFinalReportSettings::exportText()
{
    FinalReportSettings s(fixture::params());
    QVERIFY(s.show(mBook).ok);
    const QStringList lines = s.exportText().split(QStringLiteral("\r\n"));
    // One heading line plus one line per row, with no line break at the end: a closing break would
    // make split() return an extra empty string.
    QCOMPARE(lines.size(), s.list().rowCount() + 1);
    QCOMPARE(lines.first().split(QLatin1Char('\t')).size(), 5);
    QCOMPARE(lines.first().split(QLatin1Char('\t')).first(),
             LegacyToUnicode(QStringLiteral(";=g+=")));
    const int detail = firstRowWithCode(s.list());
    QVERIFY(lines.at(detail + 1).startsWith(s.list().cell(detail, 0).stored + QLatin1Char('\t')));
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestFinalReportSettings)
#include "tst_finalreportsettings.moc"
