// The windows of the periodic statements, the monthly and period reports, the periodic
// account summary and the trial details, on the hand-worked book of the final accounts,
// inside a small stand-in for the main window. Each window is driven from the keyboard where
// the user would type, and what it previews must be the statement the core builds for the
// same choices: the figures themselves are checked against Master in the core tests.
// With VORLANTA_SHOTS=DIR each window and preview is also saved as a picture there.

#include "app/messagecatcher.h"
#include "app/testframe.h"
#include "core/finalaccounts/finalfixture.h"
#include "support/outcomecheck.h"

#include "reports/accountsummarywindow.h"
#include "reports/incomereportwindow.h"
#include "reports/periodiccommands.h"
#include "reports/periodicreportswindow.h"
#include "reports/reportpreviewwindow.h"
#include "reports/reporttablemodel.h"
#include "reports/trialdetailswindow.h"

#include "reports/accountsummaryreport.h"
#include "reports/incomeexpenditurereport.h"
#include "reports/periodicstatementreport.h"
#include "reports/reportheadings.h"
#include "reports/trialdetailsreport.h"
#include "session/appsettings.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/datebox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

namespace {

template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c) qFatal("no %s", name);
    return c;
}


// Every cell of a table as printed, one line per row, with its headings.
QStringList dump(const ReportTable &t)
{
    QStringList lines;
    for (const ReportHeading &h : t.headings())
        lines << h.name + QLatin1Char('=') + h.text.unicodeText();
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.columnCount(); ++c)
            cells << t.display(r, c);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// Types text into an editable pick list as a user would, then Enter to move on.
void typeInto(QComboBox *box, const QString &text)
{
    box->setFocus();
    box->lineEdit()->selectAll();
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(box->lineEdit(), text);
    else
        box->lineEdit()->insert(text); // Devanagari arrives whole from the input method
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

// A key as the user presses it: to the pick list while it shows, else to the focused box.
void pressKey(Qt::Key key)
{
    QCoreApplication::processEvents();
    QWidget *to = QApplication::activePopupWidget();
    if (!to) to = QApplication::focusWidget();
    QVERIFY(to);
    QTest::keyClick(to, key);
    QCoreApplication::processEvents();
}

void typeKeys(const QString &text)
{
    QWidget *to = QApplication::focusWidget();
    QVERIFY(to);
    QTest::keyClicks(to, text);
    QCoreApplication::processEvents();
}

// Presses a button of a window as its Alt key or a click would.
void press(QWidget *w, const char *name)
{
    child<QAbstractButton>(w, name)->click();
}

} // namespace

class TestPeriodicWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void commandsOpenTheirWindows();
    void keysStartInTheFirstBox();
    void pickListsFromKeys();
    void periodicStatementFromKeys();
    void scheduleAndBalanceSheet();
    void failedRunRestoresPointerAndCaption();
    void monthlyAndPeriodReports();
    void accountSummaryList();
    void trialDetails();

private:
    FinalReportParams bookParams() const;

    QTemporaryDir mDir;
    QString mBookPath;
    TestFrame *mFrame = nullptr;
};

void TestPeriodicWindows::initTestCase()
{
    mBookPath = mDir.filePath(QStringLiteral("Account.db"));
    QString error;
    QVERIFY2(fixture::createFixtureBook(mBookPath, &error), qPrintable(error));
}

void TestPeriodicWindows::init()
{
    mFrame = new TestFrame(mDir.path());
    Session &s = mFrame->session();
    const FinalReportParams p = fixture::params();
    s.companyName = p.companyName;
    s.firstHeading = p.firstHeading;
    s.secondHeading = p.secondHeading;
    s.workingDate = QStringLiteral("2082\u00F703\u00F731");
    s.fiscalYear = p.fiscalYear;
    s.branchId = QStringLiteral("1");
    s.book = std::make_unique<Book>();
    QVERIFY_OK(s.book->open(mBookPath));
    // The monthly report sets its branches side by side.
    QSqlQuery q(s.book->db());
    QVERIFY(q.exec(QStringLiteral("DELETE FROM tblBranch")));
    QVERIFY(q.exec(QStringLiteral(
        "INSERT INTO tblBranch (sn, Name, Head) VALUES (1, 'sf&df*f}+', 1), (2, 'kf]v/f', 0)")));
    // Active, so the buttons' Alt keys reach them as they do on the desktop.
    mFrame->area().show();
    QApplication::setActiveWindow(&mFrame->area());
    QVERIFY(QTest::qWaitForWindowActive(&mFrame->area()));
}

void TestPeriodicWindows::cleanup()
{
    mFrame->closeAll();
    delete mFrame;
    mFrame = nullptr;
}

FinalReportParams TestPeriodicWindows::bookParams() const
{
    return FinalReportParams::fromSession(mFrame->session());
}

void TestPeriodicWindows::commandsOpenTheirWindows()
{
    CommandTable table(mFrame->session(), *mFrame);
    registerPeriodicWindows(table);
    table.trigger(CommandId::PeriodicFinalStatements);
    table.trigger(CommandId::BranchWiseReports);
    table.trigger(CommandId::SummaryReports);
    table.trigger(CommandId::PeriodicAccountSummary);
    table.trigger(CommandId::TrialDetails);
    QCOMPARE(mFrame->children<PeriodicReportsWindow>().size(), 1);
    QCOMPARE(mFrame->children<IncomeReportWindow>().size(), 2);
    QCOMPARE(mFrame->children<AccountSummaryWindow>().size(), 1);
    QCOMPARE(mFrame->children<TrialDetailsWindow>().size(), 1);
    QVERIFY(!mFrame->workingSetOn);
}

void TestPeriodicWindows::keysStartInTheFirstBox()
{
    // Opened as the menu opens them, each window's keys go to its first box at once.
    CommandTable table(mFrame->session(), *mFrame);
    registerPeriodicWindows(table);
    const struct
    {
        CommandId command;
        const char *box;
    } cases[] = {
        {CommandId::PeriodicFinalStatements, "TxtReport"},
        {CommandId::BranchWiseReports, "TxtDate"},
        {CommandId::SummaryReports, "TxtFrom"},
        {CommandId::PeriodicAccountSummary, "TxtDateFrom"},
        {CommandId::TrialDetails, "OpAll"},
    };
    for (const auto &c : cases) {
        table.trigger(c.command);
        QMdiSubWindow *sub = mFrame->area().subWindowList().last();
        QWidget *box = child<QWidget>(sub->widget(), c.box);
        QTRY_VERIFY2(box->hasFocus(), c.box);
        mFrame->closeAll();
    }
}

void TestPeriodicWindows::pickListsFromKeys()
{
    PeriodicReportsWindow *w = PeriodicReportsWindow::open(*mFrame);
    auto *type = child<QComboBox>(w, "TxtReport");
    auto *level = child<QComboBox>(w, "TxtGroupBy");
    QTRY_VERIFY(type->hasFocus());

    // The start of a choice and Enter: the first choice it begins takes the box, and Enter
    // moves on.
    typeKeys(QStringLiteral("tr"));
    QTRY_VERIFY(QApplication::activePopupWidget());
    pressKey(Qt::Key_Return);
    QCOMPARE(type->currentText(), QStringLiteral("Trial Balance"));
    QTRY_VERIFY(level->hasFocus());

    // Capitalisation aside.
    typeKeys(QStringLiteral("MAIN"));
    QTRY_VERIFY(QApplication::activePopupWidget());
    pressKey(Qt::Key_Return);
    QCOMPARE(level->currentText(), QStringLiteral("Main Ledger"));
    QTRY_VERIFY(child<QWidget>(w, "TxtDate")->hasFocus());

    // Text that is no choice does not stay behind when the box is left.
    type->setFocus();
    QTRY_VERIFY(type->hasFocus());
    type->lineEdit()->selectAll();
    typeKeys(QStringLiteral("Yearly"));
    QVERIFY(!QApplication::activePopupWidget());
    level->setFocus();
    QTRY_VERIFY(level->hasFocus());
    QCOMPARE(type->currentText(), QString());
    QVERIFY(child<QComboBox>(w, "TxtSchedule")->isHidden());
}

void TestPeriodicWindows::periodicStatementFromKeys()
{
    MessageCatcher messages;
    PeriodicReportsWindow *w = PeriodicReportsWindow::open(*mFrame);
    auto *type = child<QComboBox>(w, "TxtReport");
    auto *level = child<QComboBox>(w, "TxtGroupBy");
    auto *end = child<DateBox>(w, "TxtDate");
    QCOMPARE(end->dateText(), mFrame->session().workingDate);

    // Alt+P with nothing chosen names the first missing choice, and focus goes there.
    press(w, "CmdPreview");
    QTRY_COMPARE(messages.last(), QStringLiteral("Select Report Type from the list."));
    typeInto(type, QStringLiteral("trial balance")); // any case
    press(w, "CmdPreview");
    QTRY_COMPARE(messages.last(), QStringLiteral("Select Groupby Option from the list."));
    typeInto(level, QStringLiteral("Account"));
    end->setDateText(QStringLiteral("2081\u00F712\u00F730"));
    shoot(mFrame->frameWidget(), QStringLiteral("periodic-reports"));
    press(w, "CmdPreview");
    QTRY_VERIFY(mFrame->lastPreview());
    ReportPreviewWindow *preview = mFrame->lastPreview();
    QCOMPARE(preview->layout().name, PeriodicStatementReport::layoutName(
                                         PeriodicStatementReport::Statement::Trial));
    shoot(mFrame->frameWidget(), QStringLiteral("periodic-trial-preview"));

    // The preview is the core's statement for the same choices, as of the date typed: the
    // year-end statement differs.
    PeriodicStatementReport::Params p;
    p.statement = PeriodicStatementReport::Statement::Trial;
    p.level = PeriodicStatementReport::Level::Account;
    p.endDate = QStringLiteral("2081\u00F712\u00F730");
    p.book = bookParams();
    ReportTable expected;
    QVERIFY_TAKE(expected, PeriodicStatementReport(*mFrame->session().book, p).build());
    QCOMPARE(dump(preview->table()), dump(expected));
    p.endDate = QStringLiteral("2082\u00F703\u00F731");
    ReportTable yearEnd;
    QVERIFY_TAKE(yearEnd, PeriodicStatementReport(*mFrame->session().book, p).build());
    QVERIFY(dump(yearEnd) != dump(expected));
    QVERIFY(messages.texts().size() == 2);

    // Escape closes the window and gives the working set back.
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_COMPARE(mFrame->children<PeriodicReportsWindow>().size(), 0);
}

void TestPeriodicWindows::scheduleAndBalanceSheet()
{
    MessageCatcher messages;
    PeriodicReportsWindow *w = PeriodicReportsWindow::open(*mFrame);
    auto *type = child<QComboBox>(w, "TxtReport");
    auto *level = child<QComboBox>(w, "TxtGroupBy");
    auto *schedule = child<QComboBox>(w, "TxtSchedule");
    QVERIFY(schedule->isHidden());
    typeInto(type, QStringLiteral("Schedules"));
    QVERIFY(!schedule->isHidden());
    typeInto(level, QStringLiteral("Subledger"));
    QVERIFY(schedule->count() > 5); // the sub-ledgers' names, in Devanagari
    w->preview();
    QTRY_COMPARE(messages.last(), QStringLiteral("Select Schedule Name from the list."));
    QVERIFY(mFrame->children<ReportPreviewWindow>().isEmpty());
    typeInto(schedule, QStringLiteral("बैंक खाता"));
    w->preview();
    QCOMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    QCOMPARE(mFrame->lastPreview()->layout().name, QStringLiteral("Ac_Balance"));

    // The balance sheet as of the working date: its two sides close on the same total.
    typeInto(type, QStringLiteral("Balance Sheet"));
    QVERIFY(schedule->isHidden());
    w->preview();
    QCOMPARE(mFrame->children<ReportPreviewWindow>().size(), 2);
    const ReportTable &sheet = mFrame->lastPreview()->table();
    QCOMPARE(mFrame->lastPreview()->layout().name, QStringLiteral("balancesheet1"));
    PeriodicStatementReport::Params p;
    p.statement = PeriodicStatementReport::Statement::BalanceSheet;
    p.level = PeriodicStatementReport::Level::SubLedger;
    p.endDate = mFrame->session().workingDate;
    p.book = bookParams();
    ReportTable expected;
    QVERIFY_TAKE(expected, PeriodicStatementReport(*mFrame->session().book, p).build());
    QCOMPARE(dump(sheet), dump(expected));
    shoot(mFrame->frameWidget(), QStringLiteral("periodic-balance-sheet"));
}

void TestPeriodicWindows::failedRunRestoresPointerAndCaption()
{
    MessageCatcher messages;
    PeriodicReportsWindow *w = PeriodicReportsWindow::open(*mFrame);
    typeInto(child<QComboBox>(w, "TxtReport"), QStringLiteral("Trial Balance"));
    typeInto(child<QComboBox>(w, "TxtGroupBy"), QStringLiteral("Account"));
    QSqlQuery q(mFrame->session().book->db());
    // Renamed without touching the views, which would refuse a missing table.
    QVERIFY(q.exec(QStringLiteral("PRAGMA legacy_alter_table = ON")));
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE Master RENAME TO MasterAway")));
    w->preview();
    QVERIFY2(q.exec(QStringLiteral("ALTER TABLE MasterAway RENAME TO Master")),
             qPrintable(q.lastError().text()));
    QTRY_VERIFY(!messages.last().isEmpty());
    QVERIFY(mFrame->children<ReportPreviewWindow>().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(mFrame->frameWidget()->windowTitle(), QStringLiteral("Vorlanta"));
    // A run that works leaves them as they were too.
    w->preview();
    QCOMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(mFrame->frameWidget()->windowTitle(), QStringLiteral("Vorlanta"));
}

void TestPeriodicWindows::monthlyAndPeriodReports()
{
    MessageCatcher messages;
    const ReportHeadings headings = ReportHeadings::fromSession(mFrame->session());
    IncomeReportWindow *m = IncomeReportWindow::open(*mFrame, IncomeReportWindow::Form::Monthly);
    auto *date = child<DateBox>(m, "TxtDate");
    date->setDateText(QStringLiteral("2081\u00F712\u00F715"));
    QVERIFY(ValidateDateBox(date));
    emit date->leaveChecked(true);
    // The month named beside the date follows it.
    QVERIFY(child<QLineEdit>(m, "TxtReportsOf")->text().endsWith(QStringLiteral("२०८१")));
    shoot(mFrame->frameWidget(), QStringLiteral("monthly-reports"));
    press(m, "CmdOK");
    QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('/'))));
    QTRY_COMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    QCOMPARE(mFrame->lastPreview()->layout().name, QStringLiteral("MonthlyReport"));
    ReportTable expected;
    QVERIFY_TAKE(expected, IncomeExpenditureReport(*mFrame->session().book, headings)
                               .monthly(QStringLiteral("2081\u00F712\u00F715")));
    QCOMPARE(dump(mFrame->lastPreview()->table()), dump(expected));
    shoot(mFrame->frameWidget(), QStringLiteral("monthly-preview"));

    // The picture button writes the month's cells to a new workbook and hands it on.
    QUrl opened;
    m->setSpreadsheetOpener([&](const QUrl &u) {
        opened = u;
        return true;
    });
    child<QPushButton>(m, "CmdExcel")->click();
    QVERIFY(QFileInfo(opened.toLocalFile()).size() > 0);

    IncomeReportWindow *p = IncomeReportWindow::open(*mFrame, IncomeReportWindow::Form::Period);
    child<DateBox>(p, "TxtFrom")->setDateText(QStringLiteral("2081\u00F710\u00F701"));
    child<DateBox>(p, "TxtTo")->setDateText(QStringLiteral("2082\u00F701\u00F731"));
    press(p, "CmdOK");
    QTRY_COMPARE(mFrame->children<ReportPreviewWindow>().size(), 2);
    QCOMPARE(mFrame->lastPreview()->layout().name, QStringLiteral("M_Report"));
    ReportTable period;
    QVERIFY_TAKE(period, IncomeExpenditureReport(*mFrame->session().book, headings)
                             .period(QStringLiteral("2081\u00F710\u00F701"),
                                     QStringLiteral("2082\u00F701\u00F731")));
    QCOMPARE(dump(mFrame->lastPreview()->table()), dump(period));
}

void TestPeriodicWindows::accountSummaryList()
{
    MessageCatcher messages;
    AccountSummaryWindow *w = AccountSummaryWindow::open(*mFrame);
    // Nothing listed yet: nothing to print.
    press(w, "CmdPrint");
    QTRY_COMPARE(messages.last(), QStringLiteral("Record not found"));
    auto *from = child<DateBox>(w, "TxtDateFrom");
    auto *to = child<DateBox>(w, "TxtDateTo");
    from->setDateText(QStringLiteral("2082\u00F702\u00F701"));
    to->setDateText(QStringLiteral("2082\u00F701\u00F701"));
    press(w, "CmdShow");
    QTRY_COMPARE(messages.last(), QStringLiteral("Beginning date must be less then ending date."));
    QCOMPARE(w->listModel()->rowCount(), 0);

    from->setDateText(QStringLiteral("2081\u00F710\u00F701"));
    to->setDateText(QStringLiteral("2082\u00F703\u00F731"));
    child<QComboBox>(w, "CboLevel")->setCurrentIndex(1);
    press(w, "CmdShow");
    QTRY_VERIFY(w->listModel()->rowCount() > 10);
    ReportTable expected;
    QVERIFY_TAKE(expected, AccountSummaryReport(*mFrame->session().book,
                                                ReportHeadings::fromSession(mFrame->session()))
                               .build(QStringLiteral("2081\u00F710\u00F701"),
                                      QStringLiteral("2082\u00F703\u00F731"),
                                      AccountSummaryReport::Level::SubLedger));
    QCOMPARE(dump(w->listModel()->table()), dump(expected));
    shoot(mFrame->frameWidget(), QStringLiteral("account-summary"));
    press(w, "CmdPrint");
    QTRY_COMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    QCOMPARE(mFrame->lastPreview()->layout().name, QStringLiteral("PReports"));
    // The preview is in front, and stays there.
    QTest::qWait(50);
    QVERIFY(mFrame->area().activeSubWindow());
    QCOMPARE(mFrame->area().activeSubWindow()->widget(), mFrame->lastPreview());
    // The print carries the list's rows without its empty serial column, under the print's
    // own headings, short enough to stay on one line each.
    const ReportTable &printed = mFrame->lastPreview()->table();
    QStringList titles;
    for (const ReportColumn &c : printed.columns())
        titles << c.title.unicodeText();
    QCOMPARE(titles, (QStringList{QStringLiteral("विवरण"), QStringLiteral("अ.ल्या. सारेको"),
                                  QStringLiteral("डेविट रकम"), QStringLiteral("क्रेडिट रकम"),
                                  QStringLiteral("बांकी रकम"), QStringLiteral("कै.")}));
    QCOMPARE(printed.rowCount(), expected.rowCount());
    for (int r = 0; r < expected.rowCount(); ++r) {
        for (int c = 1; c < expected.columnCount(); ++c)
            QCOMPARE(printed.display(r, c - 1), expected.display(r, c));
    }
    // Closing the preview gives the list the whole area back.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    mFrame->lastPreview()->close();
    QTRY_COMPARE(mFrame->children<ReportPreviewWindow>().size(), 0);
    QTRY_VERIFY(sub->isMaximized());
}

void TestPeriodicWindows::trialDetails()
{
    MessageCatcher messages;
    TrialDetailsWindow *w = TrialDetailsWindow::open(*mFrame);
    auto *beginning = child<DateBox>(w, "TxtBeginning");
    auto *ending = child<DateBox>(w, "TxtEnding");
    QVERIFY(!beginning->isEnabled() && !ending->isEnabled());
    press(w, "OpUpto");
    QVERIFY(!beginning->isEnabled() && ending->isEnabled());
    press(w, "OpPeriodic");
    QVERIFY(beginning->isEnabled() && ending->isEnabled());
    press(w, "CmdPreview");
    QTRY_COMPARE(messages.last(), QStringLiteral("Enter Beginning Date."));
    QVERIFY(mFrame->children<ReportPreviewWindow>().isEmpty());

    beginning->setDateText(QStringLiteral("2081\u00F710\u00F701"));
    ending->setDateText(QStringLiteral("2082\u00F701\u00F731"));
    press(w, "CmdPreview");
    QTRY_COMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    QCOMPARE(mFrame->lastPreview()->layout().name, QStringLiteral("TrialDetails"));
    QVERIFY(mFrame->session().previewFlag);
    ReportTable expected;
    QVERIFY_TAKE(expected, TrialDetailsReport(*mFrame->session().book, bookParams())
                               .build(TrialDetailsReport::Scope::Periodic,
                                      QStringLiteral("2081\u00F710\u00F701"),
                                      QStringLiteral("2082\u00F701\u00F731")));
    QCOMPARE(dump(mFrame->lastPreview()->table()), dump(expected));
    shoot(mFrame->frameWidget(), QStringLiteral("trial-details-preview"));
}

QTEST_MAIN(TestPeriodicWindows)
#include "tst_periodicwindows.moc"
