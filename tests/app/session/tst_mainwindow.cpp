/*
 * Drives the main window through its menus, keys, panel and status bar, and checks which commands
 * can be reached in which state. Each test first calls open(), which fills the session by hand,
 * builds the window and opens the sample book. Many tests then replace a command's opener with a
 * small lambda, so that the rule around the command is tested and not the real window behind it.
 * Modal dialogs are handled from timers, because the call that opens one returns only after it
 * closes. Message boxes are read and answered through MessageCatcher.
 */
#include "app/messagecatcher.h"
#include "support/outcomecheck.h"

#include "session/commandpanel.h"
#include "session/commandtable.h"
#include "session/mainwindow.h"
#include "session/quickentry.h"
#include "session/selectiondialog.h"

#include "session/appsettings.h"
#include "session/frametexts.h"
#include "session/session.h"
#include "text/legacytext.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void superGates_data();
    void superGates();
    void workingSetFollowsWorkingWindows();
    void previewHidesMenuBarSet();
    void closingChildReturnsToItsOpener();
    void childOpensNoSmallerThanItsLayout();
    void vocabulary();
    void selectingAgain();
    void statusBarAndExit();

private:
    void open(bool isSuper);
    // The menu is part of the lookup because a caption alone is ambiguous: "Ledger/Accounts"
    // stands under both "Windows" and "Open". Captions are given as the user reads them, with a
    // single ampersand.
    QAction *action(const QString &menu, const QString &caption) const
    {
        return mWindow->commands().action(menu, caption);
    }

    QTemporaryDir *mDir = nullptr;
    Session *mSession = nullptr;
    AppSettings *mSettings = nullptr;
    // Stays null until open() runs, which cleanup() relies on.
    MainWindow *mWindow = nullptr;
};

// The window is not built here, because each test first chooses in open() whether the user is a
// super user.
void TestMainWindow::init()
{
    mDir = new QTemporaryDir;
    mSession = new Session(mDir->path());
    QVERIFY_OK(mSession->folder.initialise());
    mSettings = new AppSettings(mSession->folder.root());
}

void TestMainWindow::cleanup()
{
    // This flag is what makes closing ask, as statusBarAndExit() shows.
    if (mWindow) mSession->mainWindowOpen = false; // no exit question while tearing down
    // The window was built on the session and the settings, so it has to go before them.
    delete mWindow;
    // The same test object serves the next test, and init() does not touch this pointer. Left as
    // it was, it would be deleted again if that test ended before open().
    mWindow = nullptr;
    delete mSettings;
    delete mSession;
    delete mDir;
}

// Sets the session fields directly, so neither the login nor the selection window has to run. They
// must be complete before openBook(), which needs the book folder.
void TestMainWindow::open(bool isSuper)
{
    mSession->userName = isSuper ? QStringLiteral("Administrator") : QStringLiteral("ram");
    mSession->isSuper = isSuper;
    mSession->companyEName = DataFolder::sampleCompanyEName();
    mSession->companyName = QStringLiteral("gd'gf ;+:yf");
    mSession->firstHeading = QStringLiteral("gd'gf ;+:yf");
    mSession->fiscalYear = mSession->folder.fiscalYearFolders(mSession->companyEName).value(0);
    mSession->workingDate = QStringLiteral("2081÷04÷01");
    mSession->bookFolder =
        mSession->folder.bookFolder(mSession->companyEName, mSession->fiscalYear);
    mWindow = new MainWindow(*mSession, *mSettings);
    mWindow->openBook();
    // Shortcuts fire only in the active window, so the tests that press Ctrl keys or F9 need the
    // frame to be active before they go on.
    QApplication::setActiveWindow(mWindow);
    QVERIFY(QTest::qWaitForWindowActive(mWindow));
    // openBook() has to leave both the book and the flag set. The question on closing depends on
    // the flag.
    QVERIFY(mSession->book);
    QVERIFY(mSession->mainWindowOpen);
}

void TestMainWindow::superGates_data()
{
    QTest::addColumn<bool>("isSuper");
    QTest::newRow("ordinary user") << false;
    QTest::newRow("super user") << true;
}

// Runs once for each kind of user. There are two ways to hold a command back: it is disabled, like
// "User & Authority", or it stays enabled and answers an ordinary user with a refusal, like
// "Account Transfer".
void TestMainWindow::superGates()
{
    QFETCH(bool, isSuper);
    open(isSuper);
    MessageCatcher catcher;
    QCOMPARE(action(QStringLiteral("Tools"), QStringLiteral("User & Authority"))->isEnabled(),
             isSuper);

    // Ctrl+Delete on the panel: super users get the "Delete Record" window.
    QString opened;
    // For a super user the key press below opens a modal dialog and does not return until it
    // closes. The timer runs inside that dialog, notes its title and rejects it. For an ordinary
    // user only a message box appears, which the timer skips, so the title stays empty.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            dialog && !qobject_cast<QMessageBox *>(dialog)) {
            opened = dialog->windowTitle();
            dialog->reject();
        }
    });
    // Has to be running before the key press, since nothing after it would run while the dialog is
    // up.
    closer.start();
    QuickEntry *entry = mWindow->panel()->entries().first();
    // The key is handled through the panel's entries, so one of them gets the focus first.
    entry->setFocus();
    QTest::keyClick(entry, Qt::Key_Delete, Qt::ControlModifier);
    closer.stop();
    QCOMPARE(opened, isSuper ? QStringLiteral("Delete Record") : QString());
    QCOMPARE(catcher.texts(), isSuper
                                  ? QStringList()
                                  : QStringList{QStringLiteral("No Authority to delete records.")});
    if (!isSuper) QCOMPARE(catcher.lastIcon(), QMessageBox::Critical);

    // Super-only tools: ordinary users reach them to hear the refusal; super users find them
    // disabled until their windows exist. (The compaction's gate is tested with its window.)
    // (Account Transfer and the compaction now have their windows; see below.)
    const QList<QPair<QString, QString>> gated;
    for (const auto &[caption, refusal] : gated) {
        QAction *a = action(QStringLiteral("Tools"), caption);
        QCOMPARE(a->isEnabled(), !isSuper);
        catcher.clear();
        a->trigger();
        QCOMPARE(catcher.last(), isSuper ? QString() : refusal);
    }

    // With a window registered the super user gets it and others still get the refusal.
    QVERIFY(action(QStringLiteral("Tools"), QStringLiteral("Account Transfer"))->isEnabled());
    // The counter shows whether the opener was reached. For an ordinary user the refusal comes
    // before it, so the count stays 0 and one message is caught. For a super user it is 1 with no
    // message.
    int transfers = 0;
    mWindow->commands().setOpener(CommandId::AccountTransfer,
                                  [&transfers](Frame &) { ++transfers; });
    catcher.clear();
    action(QStringLiteral("Tools"), QStringLiteral("Account Transfer"))->trigger();
    QCOMPARE(transfers, isSuper ? 1 : 0);
    QCOMPARE(catcher.texts().size(), isSuper ? 0 : 1);
}

// While a working window is open, the commands that would start other work are disabled wherever
// they appear: in the menus, in the pop-ups and on the panel. They come back once it has closed.
void TestMainWindow::workingSetFollowsWorkingWindows()
{
    open(true);
    // Becomes null when the widget is destroyed, so it shows both that the key opened the window
    // and that closing really deleted it.
    QPointer<QWidget> child;
    // A bare widget is enough, because the role passed to openChild() is what disables the
    // commands, not what the window contains.
    mWindow->commands().setOpener(CommandId::AccountEditor, [&child](Frame &frame) {
        child = new QWidget;
        frame.openChild(child, ChildRole::Working);
    });
    // An opener that does nothing still gives the command a window, so its enabled state can
    // follow the rule.
    mWindow->commands().setOpener(CommandId::JournalVoucher, [](Frame &) {});
    const QStringList working = {
        QStringLiteral("Ledger/Accounts"), QStringLiteral("Voucher Entry"),
        QStringLiteral("Opening Balance"), QStringLiteral("Reports"),
        QStringLiteral("Refresh"),         QStringLiteral("Journal Voucher")};
    // Checked beforehand, so that the disabled state found later is known to come from the working
    // window.
    QVERIFY(action(QStringLiteral("Windows"), QStringLiteral("Ledger/Accounts"))->isEnabled());
    QVERIFY(action(QStringLiteral("Windows"), QStringLiteral("Journal Voucher"))->isEnabled());

    QTest::keyClick(mWindow, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(child);
    QCOMPARE(mWindow->mdiArea()->subWindowList().size(), 1);
    for (const QString &caption : working)
        QVERIFY2(!action(QStringLiteral("Windows"), caption)->isEnabled(), qPrintable(caption));
    // Leaving the program is not part of the set and stays possible.
    QVERIFY(action(QStringLiteral("Windows"), QStringLiteral("Exit Windows ?"))->isEnabled());
    // The same commands under the other menus and pop-ups follow the same rule.
    for (const auto &[menu, caption] : QList<QPair<QString, QString>>{
             {QStringLiteral("Open"), QStringLiteral("Ledger/Accounts")},
             {QStringLiteral("Insert"), QStringLiteral("Opening Balance")},
             {QStringLiteral("Tools"), QStringLiteral("Merge Transaction")},
             {QStringLiteral("Report"), QStringLiteral("Final Reports")},
             {QStringLiteral("AcStatement"), QStringLiteral("Account Statements")}})
        QVERIFY2(!action(menu, caption)->isEnabled(), qPrintable(menu + QLatin1Char('>') + caption));
    QVERIFY(action(QStringLiteral("Open"), QStringLiteral("Company & Transaction Date"))->isEnabled());
    // The panel has its own entries, which have to follow along with the menus.
    QVERIFY(!mWindow->panel()->entries().at(1)->isEnabled()); // " Ledgers/Accounts Info."
    // A second working window cannot be opened by its key either.
    QTest::keyClick(mWindow, Qt::Key_L, Qt::ControlModifier);
    // Still one window, because the shortcut of a disabled action does not fire.
    QCOMPARE(mWindow->mdiArea()->subWindowList().size(), 1);

    mWindow->mdiArea()->closeAllSubWindows();
    // Closed sub-windows are deleted later from the event loop, so the test has to wait for it.
    QTRY_VERIFY(!child);
    for (const QString &caption : {QStringLiteral("Ledger/Accounts"), QStringLiteral("Reports"),
                                   QStringLiteral("Refresh"), QStringLiteral("Journal Voucher")})
        QVERIFY2(action(QStringLiteral("Windows"), caption)->isEnabled(), qPrintable(caption));
    QVERIFY(mWindow->panel()->entries().at(1)->isEnabled());
}

// A preview goes further than a working window: it takes four titles off the menu bar instead of
// only disabling commands. "Help" stays.
void TestMainWindow::previewHidesMenuBarSet()
{
    open(true);
    const QStringList set = {QStringLiteral("Open"), QStringLiteral("Insert"),
                             QStringLiteral("Tools"), QStringLiteral("Windows")};
    auto *preview = new QWidget;
    // The frame's sub-window takes over the widget and deletes it on closing. The guard tells when
    // that has happened.
    QPointer<QWidget> guard(preview);
    mWindow->openChild(preview, ChildRole::Preview);
    // menuAction() is the title shown in the menu bar, so its visibility is what the user sees of
    // the menu.
    for (const QString &name : set)
        QVERIFY(!mWindow->commands().menu(name)->menuAction()->isVisible());
    QVERIFY(mWindow->commands().menu(QStringLiteral("Help"))->menuAction()->isVisible());
    // Keys of the hidden menus rest with them.
    QVERIFY(!action(QStringLiteral("Windows"), QStringLiteral("Refresh"))->isEnabled());

    mWindow->mdiArea()->closeAllSubWindows();
    QTRY_VERIFY(!guard);
    for (const QString &name : set)
        QVERIFY(mWindow->commands().menu(name)->menuAction()->isVisible());
    QVERIFY(action(QStringLiteral("Windows"), QStringLiteral("Refresh"))->isEnabled());
}

// Three windows are needed, because with only two there would be a single candidate to return to
// and a wrong choice would go unnoticed.
void TestMainWindow::closingChildReturnsToItsOpener()
{
    // Final reports, then a statement from it (which keeps the final reports disabled), then
    // its preview: closing the preview goes back to the statement, not to the first window.
    open(true);
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
    auto *final = new QWidget;
    QMdiSubWindow *finalSub = mWindow->openChild(final, ChildRole::Plain);
    auto *statement = new QWidget;
    QMdiSubWindow *statementSub = mWindow->openChild(statement, ChildRole::Plain);
    final->setEnabled(false);
    auto *preview = new QWidget;
    // Closing deletes the sub-window, so it is held in a QPointer that the wait below can watch.
    QPointer<QMdiSubWindow> previewSub = mWindow->openChild(preview, ChildRole::Preview);
    // Opening a child also makes it the active one, which is the starting point for the return.
    QCOMPARE(mWindow->mdiArea()->activeSubWindow(), previewSub.data());
    previewSub->close();
    QTRY_VERIFY(!previewSub);
    QCOMPARE(mWindow->mdiArea()->activeSubWindow(), statementSub);
    // Closing the statement gives the final reports back.
    final->setEnabled(true);
    // Closed only after the final reports are enabled again, so that they can become active.
    statementSub->close();
    QTRY_COMPARE(mWindow->mdiArea()->activeSubWindow(), finalSub);
}

void TestMainWindow::childOpensNoSmallerThanItsLayout()
{
    // A window that chose a size too small for its widgets in the font on screen opens at
    // the size they need ("Selected Period Only" of the group statement read "Selected Perio").
    open(true);
    // Makes the frame wide enough not to limit the child itself.
    mWindow->resize(1300, 760);
    auto *child = new QWidget;
    auto *row = new QHBoxLayout(child);
    auto *box = new QCheckBox(QStringLiteral("Selected Period Only"), child);
    row->addWidget(new QLineEdit(child));
    row->addWidget(box);
    row->addWidget(new QPushButton(QStringLiteral("Send to Excel"), child));
    // Asks for 40 pixels less than the layout needs. If the minimum were 400, the child would ask
    // for 360 and would have to open at 400 or more.
    child->resize(child->minimumSizeHint().width() - 40, 120);
    mWindow->openChild(child, ChildRole::Plain);
    // Only the side that is too small grows, and the height that was asked for is kept.
    QCOMPARE(child->height(), 120);
    // Measures the check box itself, since a layout short of room squeezes its widgets and cuts
    // off the caption.
    QVERIFY(box->width() >= box->sizeHint().width());
}

// Separates the commands that are offered from those that exist but are not shown, and checks that
// a hidden group can still be used from the keyboard.
void TestMainWindow::vocabulary()
{
    open(true);
    for (const auto &[menu, caption] : QList<QPair<QString, QString>>{
             {QStringLiteral("Report"), QStringLiteral("Academic Reports")},
             {QStringLiteral("Windows"), QStringLiteral("Bank Cash Book")},
             {QStringLiteral("AcStatement"), QStringLiteral("Day Books")}})
        QVERIFY2(action(menu, caption)->isEnabled(), qPrintable(caption));
    // action() still has to find these commands. They are part of the table and are merely
    // invisible.
    for (const auto &[menu, caption] : QList<QPair<QString, QString>>{
             {QStringLiteral("Open"), QStringLiteral("Inventory/Accounts")},
             {QStringLiteral("Windows"), QStringLiteral("Sales/Purchase Voucher")},
             {QStringLiteral("Windows"), QStringLiteral("Budget/Limitation")},
             {QStringLiteral("AcStatement"), QStringLiteral("Inventory Statement")}})
        QVERIFY2(!action(menu, caption)->isVisible(), qPrintable(caption));
    QVERIFY(
        action(QStringLiteral("Open"), QStringLiteral("Company & Transaction Date"))->isEnabled());

    // The hidden trial-balance group still answers its keys.
    QMenu *windows = mWindow->commands().menu(QStringLiteral("Windows"));
    QAction *trials = nullptr;
    for (QAction *a : windows->findChild<QMenu *>(QStringLiteral("Reports"))->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("Trial Balances")) trials = a;
    // The first half makes sure that the entry was found before its visibility is asked for.
    QVERIFY(trials && !trials->isVisible());
    // Hiding this group leaves its shortcuts alive, unlike a preview, which also disables the
    // commands of the menus it hides. Ctrl+Q must therefore reach the opener exactly once.
    int currentTrial = 0;
    mWindow->commands().setOpener(CommandId::CurrentTrial, [&](Frame &) { ++currentTrial; });
    QTest::keyClick(mWindow, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(currentTrial, 1);

    // Account Reports of the statements menu tells its window who called it.
    mWindow->commands().setOpener(CommandId::AccountBalances, [](Frame &) {});
    action(QStringLiteral("AcStatement"), QStringLiteral("Account Reports"))->trigger();
    // The opener above does nothing, so the session still holds the mode that the command set for
    // the window.
    QCOMPARE(mSession->callerMode, CallerMode::AccountBalance);
}

// The selection window opens in two ways, and its buttons depend on which one was used. Both
// rounds run in the same main window, so the first must not leave its caller mode behind for the
// second.
void TestMainWindow::selectingAgain()
{
    open(true);
    // " Company Info." of the panel hands the selection window its caller: no "Company" and
    // "Fiscal Year" there. The menu's "Company && Transaction Date" keeps them.
    for (bool fromPanel : {true, false}) {
        // All start as false, so a selection window that never appears fails at the check of
        // "seen" below.
        bool seen = false, companyOn = false, yearOn = false;
        QString tabOrder;
        // Queued before the window is opened, because opening blocks until it closes. The call
        // runs inside the window's own event loop, so every look at the window has to happen here
        // and end with reject().
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<SelectionDialog *>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            companyOn =
                dialog->findChild<QPushButton *>(QStringLiteral("companyButton"))->isEnabled();
            yearOn =
                dialog->findChild<QPushButton *>(QStringLiteral("fiscalYearButton"))->isEnabled();
            // From the company list Tab goes on to the year, then to the date.
            QApplication::processEvents();
            QStringList order;
            // Notes the name of the focused widget, then presses Tab and asks again, three times
            // in all. The loop ends early if nothing has the focus, and the comparison below then
            // fails.
            for (int i = 0; i < 3 && QApplication::focusWidget(); ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            tabOrder = order.join(QLatin1Char(' '));
            dialog->reject();
        });
        if (fromPanel)
            emit mWindow->panel()->companyInfoRequested();
        else
            action(QStringLiteral("Open"), QStringLiteral("Company & Transaction Date"))->trigger();
        QVERIFY(seen);
        // From the panel both buttons are off, from the menu both are on. The Tab order is the
        // same either way.
        QCOMPARE(companyOn, !fromPanel);
        QCOMPARE(yearOn, !fromPanel);
        QCOMPARE(tabOrder, QStringLiteral("companyList fiscalYear currentDate"));
        // Closing the selection window ends the hand-off.
        QCOMPARE(mSession->callerMode, CallerMode::None);
    }
}

// Goes through the frame from its texts to its closing. The closing comes last because it ends
// with the window closed.
void TestMainWindow::statusBarAndExit()
{
    open(false);
    // The texts come in the old font's encoding and the panels show Unicode, so each one is
    // converted before it is compared with the panel at the same index.
    const auto texts = StatusPanelTexts(*mSession);
    const auto panels = mWindow->statusPanels();
    for (size_t i = 0; i < panels.size(); ++i) {
        QCOMPARE(panels[i]->text(), LegacyToUnicode(texts[i]));
        QVERIFY(panels[i]->font().bold());
    }
    QCOMPARE(mWindow->windowTitle(), QStringLiteral("Vorlanta: Nepali Version"));
    QCOMPARE(mWindow->panel()->findChild<QLabel *>(QStringLiteral("login"))->text(),
             QStringLiteral("ram"));
    QCOMPARE(mWindow->panel()->findChild<QLabel *>(QStringLiteral("branch"))->text(),
             LegacyToUnicode(QStringLiteral("sfof{no nf]* ePsf] %}g")));

    // F9 switches the typing mode of the Nepali boxes: the indicator and a note follow, and the
    // choice is remembered for the next start.
    auto *typing = mWindow->typingModeSwitch();
    auto *note = mWindow->findChild<QLabel *>(QStringLiteral("statusMessage"));
    QCOMPARE(typing->text(), QStringLiteral("Typing: देवनागरी  [F9]"));
    // Each press turns the mode over: the first goes from Devanagari to the old keyboard, the
    // second goes back.
    QTest::keyClick(mWindow, Qt::Key_F9);
    QCOMPARE(typing->text(), QStringLiteral("Typing: old keyboard  [F9]"));
    QCOMPARE(note->text(), QStringLiteral("Nepali fields now take the old font's keyboard."));
    // A newly built AppSettings reads the stored value, so this shows that the choice was saved
    // and not just changed in memory.
    QVERIFY(AppSettings(mSession->folder.root()).legacyKeyboard());
    QTest::keyClick(mWindow, Qt::Key_F9);
    QCOMPARE(typing->text(), QStringLiteral("Typing: देवनागरी  [F9]"));
    QVERIFY(!AppSettings(mSession->folder.root()).legacyKeyboard());

    MessageCatcher catcher;
    QTest::mouseClick(panels[1], Qt::LeftButton);
    QCOMPARE(catcher.last(), QStringLiteral("This is Status Bar to display Office Name, Fiscal "
                                            "Year and Current Date."));

    // With a book open, closing asks; No keeps the frame.
    catcher.answerNext(QMessageBox::No);
    QVERIFY(!mWindow->close());
    QCOMPARE(catcher.last(), QStringLiteral("Are you sure to Exit From Vorlanta?"));
    // One queued answer serves one question, so the menu command needs its own. It also asks in
    // slightly different words than closing the frame does.
    catcher.answerNext(QMessageBox::No);
    action(QStringLiteral("Windows"), QStringLiteral("Exit Windows ?"))->trigger();
    QCOMPARE(catcher.last(), QStringLiteral("Are you sure to Exit Vorlanta ?"));
    QVERIFY(mWindow->isVisible());
    // Without a book open the frame closes without a question.
    mSession->mainWindowOpen = false;
    // Forgets the earlier questions, so that the empty list below speaks for this close alone.
    catcher.clear();
    QVERIFY(mWindow->close());
    QVERIFY(catcher.texts().isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
