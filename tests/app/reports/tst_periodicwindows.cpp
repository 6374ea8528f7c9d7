// The windows of the periodic statements, the monthly statements, the periodic account
// summary and the trial details, on the hand-worked book of the final accounts.

#include "app/messagecatcher.h"
#include "core/finalaccounts/finalfixture.h"

#include "reports/accountsummarywindow.h"
#include "reports/incomereportwindow.h"
#include "reports/periodicreportswindow.h"
#include "reports/reportpreviewwindow.h"
#include "reports/reporttablemodel.h"
#include "reports/trialdetailswindow.h"

#include "session/appsettings.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/datebox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

namespace {

class TestFrame : public Frame
{
public:
    explicit TestFrame(const QString &root) : mSession(root), mSettings(root)
    {
        mMdi.resize(1200, 800);
        mMdi.setWindowTitle(QStringLiteral("Vorlanta"));
    }
    Session &session() override { return mSession; }
    AppSettings &settings() override { return mSettings; }
    QWidget *frameWidget() override { return &mMdi; }
    QMdiSubWindow *openChild(QWidget *child, ChildRole role) override
    {
        QMdiSubWindow *sub = mMdi.addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (role == ChildRole::Working) workingSetOn = false;
        sub->show();
        return sub;
    }
    void setWorkingSetEnabled(bool on) override { workingSetOn = on; }
    void setMenuBarSetVisible(bool) override {}
    void reloadBook() override {}
    void updateChildCommands() override {}
    QList<ReportPreviewWindow *> previews() const
    {
        QList<ReportPreviewWindow *> found;
        for (QMdiSubWindow *sub : mMdi.subWindowList())
            if (auto *w = qobject_cast<ReportPreviewWindow *>(sub->widget())) found << w;
        return found;
    }
    void closeAll() { mMdi.closeAllSubWindows(); }
    QMdiArea &mdi() { return mMdi; }

    bool workingSetOn = true;

private:
    Session mSession;
    AppSettings mSettings;
    QMdiArea mMdi;
};

template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c) qFatal("no %s", name);
    return c;
}

} // namespace

class TestPeriodicWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void periodicStatementPreview();
    void failedRunRestoresPointerAndCaption();
    void monthlyAndPeriodReports();
    void accountSummaryList();
    void trialDetails();

private:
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
    s.workingDate = QStringLiteral("2082\u00F701\u00F731");
    s.fiscalYear = p.fiscalYear;
    s.branchId = QStringLiteral("1");
    s.book = std::make_unique<Book>();
    QString error;
    QVERIFY2(s.book->open(mBookPath, &error), qPrintable(error));
    QSqlQuery q(s.book->db());
    q.exec(QStringLiteral("DELETE FROM tblBranch"));
    QVERIFY(q.exec(QStringLiteral(
        "INSERT INTO tblBranch (sn, Name, Head) VALUES (1, 'sf&df*f}+', 1), (2, 'kf]v/f', 0)")));
    mFrame->mdi().show();
}

void TestPeriodicWindows::cleanup()
{
    mFrame->closeAll();
    delete mFrame;
    mFrame = nullptr;
}

void TestPeriodicWindows::periodicStatementPreview()
{
    MessageCatcher messages;
    PeriodicReportsWindow *w = PeriodicReportsWindow::open(*mFrame);
    QVERIFY(!mFrame->workingSetOn);
    auto *type = child<QComboBox>(w, "TxtReport");
    auto *level = child<QComboBox>(w, "TxtGroupBy");
    auto *schedule = child<QComboBox>(w, "TxtSchedule");
    QVERIFY(schedule->isHidden());
    w->preview();
    QTRY_COMPARE(messages.last(), QStringLiteral("Select Report Type from the list."));
    type->setCurrentText(QStringLiteral("schedules")); // any case
    QVERIFY(!schedule->isHidden());
    w->preview();
    QTRY_COMPARE(messages.last(), QStringLiteral("Select Groupby Option from the list."));
    level->setCurrentText(QStringLiteral("Subledger"));
    QVERIFY(schedule->count() > 5); // the sub-ledgers' names, in Devanagari
    w->preview();
    QTRY_COMPARE(messages.last(), QStringLiteral("Select Schedule Name from the list."));
    schedule->setCurrentText(QStringLiteral("बैंक खाता"));
    w->preview();
    QCOMPARE(mFrame->previews().size(), 1);
    QCOMPARE(mFrame->previews().first()->layout().name, QStringLiteral("Ac_Balance"));
    type->setCurrentText(QStringLiteral("Balance Sheet"));
    w->preview();
    QCOMPARE(mFrame->previews().size(), 2);
    QCOMPARE(mFrame->previews().last()->layout().name, QStringLiteral("balancesheet1"));
    QCOMPARE(mFrame->previews().last()->table().rowCount(), 8);
}

void TestPeriodicWindows::failedRunRestoresPointerAndCaption()
{
    MessageCatcher messages;
    PeriodicReportsWindow *w = PeriodicReportsWindow::open(*mFrame);
    child<QComboBox>(w, "TxtReport")->setCurrentText(QStringLiteral("Trial Balance"));
    child<QComboBox>(w, "TxtGroupBy")->setCurrentText(QStringLiteral("Account"));
    QSqlQuery q(mFrame->session().book->db());
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE Master RENAME TO MasterAway")));
    w->preview();
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE MasterAway RENAME TO Master")));
    QTRY_VERIFY(!messages.last().isEmpty());
    QVERIFY(mFrame->previews().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(mFrame->frameWidget()->windowTitle(), QStringLiteral("Vorlanta"));
    // A run that works leaves them as they were too.
    w->preview();
    QCOMPARE(mFrame->previews().size(), 1);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(mFrame->frameWidget()->windowTitle(), QStringLiteral("Vorlanta"));
}

void TestPeriodicWindows::monthlyAndPeriodReports()
{
    IncomeReportWindow *m = IncomeReportWindow::open(*mFrame, IncomeReportWindow::Form::Monthly);
    auto *date = child<DateBox>(m, "TxtDate");
    date->setDateText(QStringLiteral("2081\u00F712\u00F715"));
    QVERIFY(ValidateDateBox(date));
    emit date->leaveChecked(true);
    QVERIFY(child<QLineEdit>(m, "TxtReportsOf")->text().endsWith(QStringLiteral("२०८१")));
    m->showReport();
    QCOMPARE(mFrame->previews().size(), 1);
    QCOMPARE(mFrame->previews().first()->layout().name, QStringLiteral("MonthlyReport"));
    QUrl opened;
    m->setSpreadsheetOpener([&](const QUrl &u) {
        opened = u;
        return true;
    });
    m->exportToSpreadsheet();
    QVERIFY(QFileInfo(opened.toLocalFile()).size() > 0);

    IncomeReportWindow *p = IncomeReportWindow::open(*mFrame, IncomeReportWindow::Form::Period);
    child<DateBox>(p, "TxtFrom")->setDateText(QStringLiteral("2081\u00F710\u00F701"));
    p->showReport();
    QCOMPARE(mFrame->previews().size(), 2);
    QCOMPARE(mFrame->previews().last()->layout().name, QStringLiteral("M_Report"));
}

void TestPeriodicWindows::accountSummaryList()
{
    MessageCatcher messages;
    AccountSummaryWindow *w = AccountSummaryWindow::open(*mFrame);
    w->printList();
    QTRY_COMPARE(messages.last(), QStringLiteral("Record not found"));
    child<DateBox>(w, "TxtDateFrom")->setDateText(QStringLiteral("2082\u00F702\u00F701"));
    w->showList();
    QTRY_COMPARE(messages.last(), QStringLiteral("Beginning date must be less then ending date."));
    QCOMPARE(w->listModel()->rowCount(), 0);
    child<DateBox>(w, "TxtDateFrom")->setDateText(QStringLiteral("2081\u00F710\u00F701"));
    w->showList();
    QVERIFY(w->listModel()->rowCount() > 10);
    w->printList();
    QCOMPARE(mFrame->previews().size(), 1);
    QCOMPARE(mFrame->previews().first()->layout().name, QStringLiteral("PReports"));
}

void TestPeriodicWindows::trialDetails()
{
    MessageCatcher messages;
    TrialDetailsWindow *w = TrialDetailsWindow::open(*mFrame);
    auto *beginning = child<DateBox>(w, "TxtBeginning");
    auto *ending = child<DateBox>(w, "TxtEnding");
    QVERIFY(!beginning->isEnabled() && !ending->isEnabled());
    child<QRadioButton>(w, "OpPeriodic")->setChecked(true);
    QVERIFY(beginning->isEnabled() && ending->isEnabled());
    w->preview();
    QTRY_COMPARE(messages.last(), QStringLiteral("Enter Beginning Date."));
    child<QRadioButton>(w, "OpAll")->setChecked(true);
    w->preview();
    QCOMPARE(mFrame->previews().size(), 1);
    QCOMPARE(mFrame->previews().first()->layout().name, QStringLiteral("TrialDetails"));
    QVERIFY(mFrame->session().previewFlag);
}

QTEST_MAIN(TestPeriodicWindows)
#include "tst_periodicwindows.moc"
