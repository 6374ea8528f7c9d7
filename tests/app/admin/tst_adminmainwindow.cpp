// The administration commands of the main window: their windows, the super-user gate of the
// compaction and the compaction run from the desktop. With VORLANTA_SHOT_DIR set, the frame is
// saved as a picture with each window in it.

#include "app/messagecatcher.h"
#include "support/outcomecheck.h"

#include "admin/bookcompaction.h"
#include "session/appsettings.h"
#include "session/commandtable.h"
#include "session/mainwindow.h"
#include "session/session.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// Each test runs on a data folder of its own. init() prepares the folder, session and settings;
// the window is made later by open(), because the test first decides what kind of user is signed
// in.
class TestAdminMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowsOpenFromCommands_data();
    void windowsOpenFromCommands();
    void optionsFromTheKeyboard();
    void compaction_data();
    void compaction();

private:
    void open(bool isSuper);
    QWidget *activeChild() const;
    void shot(const QString &name);

    // The window holds on to the session and the settings, and the session works in the folder.
    // Members are destroyed in reverse order, so the declaration order keeps each one alive as
    // long as something uses it.
    std::unique_ptr<QTemporaryDir> mDir;
    std::unique_ptr<Session> mSession;
    std::unique_ptr<AppSettings> mSettings;
    std::unique_ptr<MainWindow> mWindow;
};

void TestAdminMainWindow::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    mSession = std::make_unique<Session>(mDir->path());
    QVERIFY_OK(mSession->folder.initialise());
    mSettings = std::make_unique<AppSettings>(mSession->folder.root());
}

// Runs after a failed test too, so the window may not exist yet. The resets go from the window
// down to the folder, so that the files are no longer in use when the directory is removed.
void TestAdminMainWindow::cleanup()
{
    if (mWindow) mSession->mainWindowOpen = false;
    mWindow.reset();
    mSettings.reset();
    mSession.reset();
    mDir.reset();
}

// Fills in what signing in would leave in the session, then builds the window and opens the book.
// The book folder is derived from the company and the fiscal year, so those two are set before it.
void TestAdminMainWindow::open(bool isSuper)
{
    mSession->userName = isSuper ? QStringLiteral("Administrator") : QStringLiteral("ram");
    mSession->isSuper = isSuper;
    mSession->companyEName = DataFolder::sampleCompanyEName();
    mSession->companyName = QStringLiteral("gd'gf ;+:yf");
    mSession->firstHeading = QStringLiteral("gd'gf ;+:yf");
    // The first fiscal year folder found for the sample company; value(0) gives an empty string
    // when there is none.
    mSession->fiscalYear = mSession->folder.fiscalYearFolders(mSession->companyEName).value(0);
    mSession->workingDate = QStringLiteral("2081\u00F704\u00F701");
    mSession->bookFolder =
        mSession->folder.bookFolder(mSession->companyEName, mSession->fiscalYear);
    mWindow = std::make_unique<MainWindow>(*mSession, *mSettings);
    mWindow->openBook();
    QVERIFY(mSession->book);
}

// The list comes in order of creation, so this is the newest child window, whether or not it has
// the focus. Null means that no child window is open, which the tests use to see that one has
// closed.
QWidget *TestAdminMainWindow::activeChild() const
{
    const auto *mdi = mWindow->findChild<QMdiArea *>();
    const QList<QMdiSubWindow *> subs = mdi ? mdi->subWindowList() : QList<QMdiSubWindow *>();
    return subs.isEmpty() ? nullptr : subs.last()->widget();
}

void TestAdminMainWindow::shot(const QString &name)
{
    const QString dir = qEnvironmentVariable("VORLANTA_SHOT_DIR");
    if (dir.isEmpty()) return;
    // Lets pending layout and paint events run first, so that the picture shows the finished
    // window.
    QCoreApplication::processEvents();
    mWindow->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The second column is the object name of the widget that the command must open, not its title.
void TestAdminMainWindow::windowsOpenFromCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("branch and counter") << int(CommandId::BranchCounter) << "Branches";
    QTest::newRow("set unit/room no") << int(CommandId::UnitLists) << "frmSetting";
    QTest::newRow("apply branch") << int(CommandId::ApplyBranch) << "Branch";
    QTest::newRow("options") << int(CommandId::Options) << "Options";
    QTest::newRow("query analyser") << int(CommandId::QueryAnalyser) << "frmQuery";
}

void TestAdminMainWindow::windowsOpenFromCommands()
{
    QFETCH(int, command);
    QFETCH(QString, window);
    // An ordinary user, so the rows also show that these commands do not need the super-user flag.
    open(false);
    CommandTable &table = mWindow->commands();
    QVERIFY(table.isAvailable(CommandId(command), false));
    table.trigger(CommandId(command));
    QWidget *child = activeChild();
    QVERIFY(child);
    QCOMPARE(child->objectName(), window);
    // A working window: the others wait until it closes.
    QVERIFY(!table.workingSetEnabled());
    shot(QStringLiteral("frame-") + window);
    QTest::keyClick(child, Qt::Key_Escape);
    // Closing may finish in a later turn of the event loop, so both checks are repeated until they
    // hold or time out.
    QTRY_VERIFY(!activeChild());
    QTRY_VERIFY(table.workingSetEnabled());
}

// Uses the Space key alone: ticking the box must enable the apply button, and pressing that must
// carry the option into the session and disable the button again.
void TestAdminMainWindow::optionsFromTheKeyboard()
{
    open(true);
    mWindow->commands().trigger(CommandId::Options);
    QWidget *w = activeChild();
    QVERIFY(w);
    auto *merge = w->findChild<QCheckBox *>(QStringLiteral("Check6"));
    auto *apply = w->findChild<QPushButton *>(QStringLiteral("apply"));
    merge->setFocus();
    QTest::keyClick(merge, Qt::Key_Space);
    QVERIFY(merge->isChecked() && apply->isEnabled());
    QTest::keyClick(apply, Qt::Key_Space);
    QVERIFY(mSession->options.mergeAllBranches);
    QVERIFY(!apply->isEnabled());
}

// The ordinary user is given the answer yes to show that it does not get past the refusal. The
// other two rows differ in the answer alone.
void TestAdminMainWindow::compaction_data()
{
    QTest::addColumn<bool>("isSuper");
    QTest::addColumn<bool>("yes");
    QTest::newRow("ordinary user") << false << true;
    QTest::newRow("super, no") << true << false;
    QTest::newRow("super, yes") << true << true;
}

void TestAdminMainWindow::compaction()
{
    QFETCH(bool, isSuper);
    QFETCH(bool, yes);
    open(isSuper);
    mWindow->commands().trigger(CommandId::Options); // a window the compaction closes
    MessageCatcher catcher;
    // The answer is set before the command runs, because the question comes up while trigger() is
    // still working.
    catcher.answerNext(yes ? QMessageBox::Yes : QMessageBox::No);
    const QString safety = BookCompaction::safetyCopyPath(
        mSession->folder, mSession->companyEName, mSession->fiscalYear);
    mWindow->commands().trigger(CommandId::CompactDatabase);
    if (!isSuper) {
        // Exactly one message, so the user is refused without being asked to confirm.
        QCOMPARE(catcher.texts(), QStringList{QStringLiteral("No Authority to Compact Database.")});
        QCOMPARE(catcher.lastIcon(), QMessageBox::Critical);
        // The options window is still there: a refusal comes before any window is closed.
        QVERIFY(activeChild());
        return;
    }
    // value() gives an empty string when no message came, so a missing question fails the check
    // instead of reading past the list.
    QVERIFY(catcher.texts().value(0).startsWith(
        QStringLiteral("If you are using this software as multi user. Close all Program.")));
    QVERIFY(catcher.texts().value(0).contains(QDir::toNativeSeparators(safety)));
    // After No there is no second message, and value(1) is then empty.
    QCOMPARE(catcher.texts().value(1),
             yes ? QStringLiteral("Compacting Database Successfully Completed.") : QString());
    // The safety copy is made when the compaction goes ahead, and a declined one leaves no file
    // behind.
    QCOMPARE(QFile::exists(safety), yes);
    // Either way the main window was opened again on the book.
    QVERIFY(mSession->book && mSession->book->isOpen());
    // The options window opened at the start is gone after No as well as after Yes, and with no
    // working window left the other commands are enabled again.
    QVERIFY(!activeChild());
    QVERIFY(mWindow->commands().workingSetEnabled());
}

// Supplies main() with the application object that widgets need. The moc file is included because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestAdminMainWindow)
#include "tst_adminmainwindow.moc"
