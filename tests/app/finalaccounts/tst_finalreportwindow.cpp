// The final reports window and the final accounts commands on the hand-worked fixture book,
// inside a small stand-in for the main window.

#include "app/messagecatcher.h"
#include "app/testframe.h"
#include "core/finalaccounts/finalfixture.h"
#include "support/outcomecheck.h"

#include "finalaccounts/finalcommands.h"
#include "finalaccounts/finalreportwindow.h"
#include "reports/reportpreviewwindow.h"

#include "calendar/datecheck.h"
#include "session/appsettings.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "widgets/datebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

namespace {

// The period used by several tests, in the stored date form with U+00F7 between year, month and
// day.
const QString kFrom = QStringLiteral("2081\u00F710\u00F701");
const QString kTo = QStringLiteral("2082\u00F703\u00F715");

// Returns the first row, from the top, whose text in the column begins with the given text, or -1
// if there is none. A prefix is enough, so a row may carry more text after its name.
int rowStartingWith(const QAbstractItemModel *m, int column, const QString &text)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, column).data().toString().startsWith(text)) return r;
    return -1;
}

} // namespace

// The fixture book is created once, but each test gets its own frame, session and window from init
// and gives them up in cleanup, so choices made in one window do not reach the next test.
class TestFinalReportWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTrialBalanceAndIncomeStatement();
    void optionLevelAndPeriodicSwitching();
    void beginningDateIsCheckedForReceiptsAndPayments();
    void printsThroughTheLayoutOfTheStatement();
    void rowPopUp();
    void previewCommandsAndVoucherChecks();
    void escapeCloses();

private:
    // Looks up a child of the window by object name. A missing or differently typed child ends the
    // whole run through qFatal, so callers use the result without a null check.
    template <typename T> T *find(const char *name) const
    {
        T *w = mWindow->findChild<T *>(QLatin1String(name));
        if (!w) qFatal("no %s", name);
        return w;
    }

    QTemporaryDir mDir;
    QString mBookPath;
    TestFrame *mFrame = nullptr;
    // Points to a window living inside mFrame and is not deleted through this pointer. It must not
    // be used once the frame's windows are closed.
    FinalReportWindow *mWindow = nullptr;
};

void TestFinalReportWindow::initTestCase()
{
    QVERIFY(mDir.isValid());
    mBookPath = mDir.filePath(QStringLiteral("Account.db"));
    QString error;
    QVERIFY2(fixture::createFixtureBook(mBookPath, &error), qPrintable(error));
}

// Runs before each test. The session takes its names and dates from fixture::params(), so later
// expectations can be compared with the same source.
void TestFinalReportWindow::init()
{
    mFrame = new TestFrame(mDir.path(), QSize(1000, 700));
    Session &s = mFrame->session();
    const FinalReportParams p = fixture::params();
    s.companyName = p.companyName;
    s.firstHeading = p.firstHeading;
    s.secondHeading = p.secondHeading;
    s.workingDate = p.workingDate;
    s.fiscalYear = p.fiscalYear;
    s.branchId = QStringLiteral("1");
    s.book = std::make_unique<Book>();
    QVERIFY_OK(s.book->open(mBookPath));
    // Goes through the command instead of constructing the window, because the command also
    // connects the row commands that rowPopUp relies on.
    FinalCommands::openFinalReports(*mFrame);
    QCOMPARE(mFrame->children<FinalReportWindow>().size(), 1);
    mWindow = mFrame->children<FinalReportWindow>().first();
    QVERIFY(!mFrame->workingSetOn);
}

// Runs after each test. The child windows are closed while their frame still exists, then the
// frame is deleted; both pointers are cleared so that no stale one reaches the next init.
void TestFinalReportWindow::cleanup()
{
    mFrame->closeAll();
    delete mFrame;
    mFrame = nullptr;
    mWindow = nullptr;
}

void TestFinalReportWindow::showsTrialBalanceAndIncomeStatement()
{
    QVERIFY(find<QRadioButton>("OpTrial")->isChecked());
    QCOMPARE(find<DateBox>("TxtDate")->dateText(), fixture::params().workingDate);
    // The model is fetched once and kept: the window refills this same model, so m also shows the
    // headers and rows of the statement chosen later.
    const QAbstractItemModel *m = find<QTableView>("List")->model();
    // Opening the window builds nothing; the rows come only with "Show".
    QCOMPARE(m->rowCount(), 0);

    find<QPushButton>("CmdShow")->click();
    QVERIFY(m->rowCount() > 10);
    // Devanagari names, amounts in their columns, right-aligned; group rows light red.
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("खाता विवरण"));
    const int group = rowStartingWith(m, 1, QStringLiteral("चालु सम्पति"));
    QVERIFY(group >= 0);
    QCOMPARE(m->index(group, 3).data().toString(), QStringLiteral("51449.75")); // debit
    // The role holds combined alignment flags, so the right-align bit is masked out instead of
    // comparing the whole value.
    QVERIFY(m->index(group, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    QCOMPARE(m->index(group, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
             QColor(255, 128, 128));
    QVERIFY(m->index(group, 1).data(Qt::FontRole).value<QFont>().bold());
    // The row after a group row is its first account. It carries a code, here 0001, is not bold,
    // and has its amount in parentheses in column 2, while the group's total stands in column 3.
    QCOMPARE(m->index(group + 1, 0).data().toString(), QStringLiteral("0001"));
    QCOMPARE(m->index(group + 1, 2).data().toString(), QStringLiteral("(27700.25)"));
    QVERIFY(!m->index(group + 1, 1).data(Qt::FontRole).value<QFont>().bold());

    // Choosing another statement empties the list at once and changes the headers, so rows of the
    // old statement never stand under the new columns.
    find<QRadioButton>("OpPL")->click();
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("अनुसुचि"));
    find<QPushButton>("CmdShow")->click();
    QVERIFY(rowStartingWith(m, 1, QStringLiteral("आम्दानी विवरण")) >= 0);
    const int interest = rowStartingWith(m, 1, QStringLiteral("ब्याज आम्दानी"));
    QVERIFY(interest >= 0);
    QCOMPARE(m->index(interest, 4).data().toString(), QStringLiteral("22200.25"));
}

// Follows the settings through the controls: which levels a statement offers, what a change does
// to a list already built, and when the end date can be edited.
void TestFinalReportWindow::optionLevelAndPeriodicSwitching()
{
    MessageCatcher messages;
    auto *level = find<QComboBox>("TxtOption");
    auto *periodic = find<QCheckBox>("ChPeriodic");
    auto *end = find<DateBox>("TxtDate");
    const QAbstractItemModel *m = find<QTableView>("List")->model();
    QCOMPARE(level->count(), 2);
    QCOMPARE(level->itemText(1), LegacyToUnicode(QStringLiteral(";xfos vftfdf")));

    // Changing the level drops the list, so "&Print" has nothing to print.
    find<QPushButton>("CmdShow")->click();
    QVERIFY(m->rowCount() > 0);
    // Entry 1 is the account level, as settings() confirms two lines below.
    level->setCurrentIndex(1);
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(mWindow->settings().level(), FinalReportParams::Level::Account);
    find<QPushButton>("CmdPrint")->click();
    QTRY_COMPARE(messages.last(), QStringLiteral("Record not found."));
    QCOMPARE(messages.lastIcon(), QMessageBox::Information);
    find<QPushButton>("CmdShow")->click();
    // At the account level the first row is already an account, so it is read by position. The
    // text is compared whole, with the bracketed number at its end.
    QCOMPARE(m->index(0, 1).data().toString(), QStringLiteral("बैंक खाता  (२)"));

    // The balance sheet has a single level. The account level chosen before cannot stay, and
    // settings() must fall back to Ledger with the shortened list.
    find<QRadioButton>("OpBS")->click();
    QCOMPARE(level->count(), 1);
    QCOMPARE(mWindow->settings().level(), FinalReportParams::Level::Ledger);

    // The end date is locked until the periodic box is ticked, and locked again when the tick is
    // removed.
    QVERIFY(!end->isEnabled());
    periodic->click();
    QVERIFY(end->isEnabled());
    QVERIFY(mWindow->settings().periodic());
    periodic->click();
    QVERIFY(!end->isEnabled());
}

// Tries an empty, an impossible and a valid beginning date in turn. The messages are cleared
// between the cases because the complete list of texts is compared each time.
void TestFinalReportWindow::beginningDateIsCheckedForReceiptsAndPayments()
{
    MessageCatcher messages;
    auto *from = find<DateBox>("TxtDateFrom");
    const QAbstractItemModel *m = find<QTableView>("List")->model();
    // The focus check below needs a window on the screen: without an active window
    // QApplication::focusWidget() returns null.
    mFrame->frameWidget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mFrame->frameWidget()));

    find<QRadioButton>("OpRP")->click();
    // Choosing this statement moves the focus straight to the beginning date it requires.
    QCOMPARE(QApplication::focusWidget(), from);

    from->setDateText(from->emptyText());
    find<QPushButton>("CmdShow")->click();
    QTRY_COMPARE(messages.texts(), QStringList{QStringLiteral("Select Initial date.")});
    QCOMPARE(m->rowCount(), 0);

    messages.clear();
    // Month 13 has the form of a date but is out of range. It gives two messages, first the reason
    // from the date check and then the general request, where the empty date gave the second
    // alone.
    from->setDateText(QStringLiteral("2081\u00F713\u00F701"));
    find<QPushButton>("CmdShow")->click();
    QTRY_COMPARE(messages.texts(), (QStringList{DateCheckMessage(DateBadMonth),
                                                QStringLiteral("Select Initial date.")}));
    QCOMPARE(m->rowCount(), 0);

    messages.clear();
    from->setDateText(kFrom);
    find<QPushButton>("CmdShow")->click();
    QVERIFY(m->rowCount() > 0);
    QVERIFY(messages.texts().isEmpty());
}

void TestFinalReportWindow::printsThroughTheLayoutOfTheStatement()
{
    find<DateBox>("TxtDate")->setDateText(kTo); // disabled, still dates the print
    find<QPushButton>("CmdShow")->click();
    find<QPushButton>("CmdPrint")->click();
    QList<ReportPreviewWindow *> previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews.first()->layout().name, QStringLiteral("FReports"));
    // The caption is compared in its stored legacy text, the prefix followed by the date set
    // above.
    QCOMPARE(previews.first()->table().caption(QStringLiteral("lbldate")).stored,
             QStringLiteral("ldltM ") + kTo);
    QVERIFY(previews.first()->pageCount() >= 1);
    QVERIFY(mFrame->menusShown); // these layouts leave the menus alone

    find<QRadioButton>("OpPL")->click();
    find<QCheckBox>("ChPeriodic")->click();
    find<DateBox>("TxtDateFrom")->setDateText(kFrom);
    find<QPushButton>("CmdShow")->click();
    find<QPushButton>("CmdPrint")->click();
    // The first preview is still open, so the list is read again and now holds two; last() is the
    // one just printed. The periodic statement uses another layout and a caption of its own.
    previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 2);
    QCOMPARE(previews.last()->layout().name, QStringLiteral("FReportBS"));
    QCOMPARE(previews.last()->table().caption(QStringLiteral("lblcap")).stored,
             QStringLiteral("cfo ljj/)F -cfjlws_"));
}

void TestFinalReportWindow::rowPopUp()
{
    find<QPushButton>("CmdShow")->click();
    const QAbstractItemModel *m = find<QTableView>("List")->model();
    const int group = rowStartingWith(m, 1, QStringLiteral("चालु सम्पति"));
    // Group rows have no menu, and rowMenu answers null for them. Only the account row below gets
    // one.
    QVERIFY(!mWindow->rowMenu(group));
    // The caller owns the returned menu, hence the unique_ptr here and the reset for each later
    // one.
    std::unique_ptr<QMenu> menu(mWindow->rowMenu(group + 1));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Summary Report"));
    // The command opens the window with its row commands connected.
    QVERIFY(menu->actions().at(0)->isEnabled());
    // An empty function takes the command away: the menu stays, but its first entry is disabled.
    // The menu is built anew after each change of the opener.
    mWindow->setSummaryOpener({});
    menu.reset(mWindow->rowMenu(group + 1));
    QVERIFY(!menu->actions().at(0)->isEnabled());

    qint64 opened = 0;
    mWindow->setSummaryOpener([&](qint64 code, const FinalReportSettings &) { opened = code; });
    menu.reset(mWindow->rowMenu(group + 1));
    QVERIFY(menu->actions().at(0)->isEnabled());
    QVERIFY(!menu->actions().at(1)->isEnabled()); // statements belong to the account level
    menu->actions().at(0)->trigger();
    // The row group + 1 shows code 0001, so the opener must receive the number 1; opened starts at
    // 0, which would reveal a call that did not happen.
    QCOMPARE(opened, 1);
}

void TestFinalReportWindow::previewCommandsAndVoucherChecks()
{
    // This closes the window made by init, so mWindow must not be used in the rest of this test.
    mFrame->closeAll();
    // Switched on by hand because init left it off; only then can the check after the command show
    // that the command turned it off.
    mFrame->workingSetOn = true;
    MessageCatcher messages;

    FinalCommands::currentTrial(*mFrame);
    QList<ReportPreviewWindow *> previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews.first()->layout().name, QStringLiteral("Trial_Balance"));
    QVERIFY(!mFrame->workingSetOn);
    QVERIFY(!mFrame->menusShown); // the command sets the preview flag first
    mFrame->closeAll();
    // The flag comes back after the last preview has closed. The check waits, since this may need
    // a turn of the event loop.
    QTRY_VERIFY(mFrame->workingSetOn);

    // Set back by hand, so that the check after the next two commands shows their own effect and
    // not that of the trial balance.
    mFrame->menusShown = true;
    FinalCommands::balanceSheet(*mFrame, BalanceSheetReport::Level::Ledger);
    FinalCommands::budgetComparison(*mFrame);
    previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 2);
    QCOMPARE(previews.at(0)->layout().name, QStringLiteral("balancesheet1"));
    QCOMPARE(previews.at(1)->layout().name, QStringLiteral("Comparisions"));
    QVERIFY(!mFrame->menusShown);
    QVERIFY(messages.texts().isEmpty());

    FinalCommands::voucherBalanceCheck(*mFrame, true);
    QTRY_VERIFY(!messages.texts().isEmpty());
    // Only the beginning and the end of the report are fixed; the counts between them are left
    // open.
    QVERIFY(messages.last().endsWith(QStringLiteral("Balance Checking Completed.")));
    QVERIFY(
        messages.last().startsWith(QStringLiteral("Reports:\n\n> Total No of Voucher Found: \t")));
    QCOMPARE(mFrame->frameWidget()->windowTitle(), QStringLiteral("Vorlanta: Nepali Version"));
}

void TestFinalReportWindow::escapeCloses()
{
    mFrame->frameWidget()->show();
    QVERIFY(QTest::qWaitForWindowActive(mFrame->frameWidget()));
    // An open drop-down takes the first Escape; the next one closes the window.
    auto *level = find<QComboBox>("TxtOption");
    // The popup is opened from a focused box and waited for, since a key sent before the list is
    // visible would reach the window instead.
    level->setFocus();
    level->showPopup();
    QTRY_VERIFY(level->view()->isVisible());
    // The key goes to the list view, which holds the keyboard while the drop-down is open. The
    // next one is sent to the box itself, so it can travel on to the window.
    QTest::keyClick(level->view(), Qt::Key_Escape);
    QTRY_VERIFY(!level->view()->isVisible());
    QCOMPARE(mFrame->children<FinalReportWindow>().size(), 1);
    QTest::keyClick(level, Qt::Key_Escape);
    QTRY_VERIFY(mFrame->area().subWindowList().isEmpty());
    // The window has closed, so the pointer is dropped; cleanup works on the frame alone and
    // accepts an area that is already empty.
    mWindow = nullptr;
}

QTEST_MAIN(TestFinalReportWindow)
#include "tst_finalreportwindow.moc"
