/*
 * The main frame: it holds child windows in an MDI area and ties menus, left panel, toolbar and
 * status bar to one session. chooseBook() lets the user select a book and runs the daily backup
 * dialog; reloadBook() then closes the children, reopens the book and refreshes the texts.
 * Children must close first because they work on the open book. openChild() counts the windows
 * that switch a command set off and restores the set when the last one is destroyed. When no child
 * is shown, the focus goes to the panel.
 */
#include "mainwindow.h"

#include "session/childcommands.h"
#include "session/commandpanel.h"
#include "session/commandtable.h"
#include "session/commandwindows.h"
#include "session/dailybackupdialog.h"
#include "session/selectiondialog.h"
#include "session/userdialog.h"
#include "widgets/accesskeys.h"
#include "widgets/appearance.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"
#include "widgets/workprogress.h"

#include "session/appsettings.h"
#include "session/bookopening.h"
#include "session/frametexts.h"
#include "session/session.h"
#include "vorlantaversion.h"
#include "text/legacytext.h"
#include "text/showntext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace vorlanta {

MainWindow::MainWindow(Session &session, AppSettings &settings, QWidget *parent)
    : QMainWindow(parent), mSession(session), mSettings(settings)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Vorlanta: Nepali Version"));

    mMdi = new QMdiArea(this);
    mMdi->setObjectName(QStringLiteral("mdiArea"));
    mMdi->setBackground(QColor(0xD9, 0xE1, 0xEC));
    mMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mMdi->setContextMenuPolicy(Qt::CustomContextMenu);
    // A closing window hands the focus back to the one it was opened from (a preview to its
    // statement), not to the first window opened, which may be one its opener keeps disabled.
    mMdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mMdi);
    connect(mMdi, &QMdiArea::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Only the empty frame: a child window's own clicks are its business.
        if (!mMdi->viewport()->childAt(pos)) popUpWindowsMenu(mMdi->viewport()->mapToGlobal(pos));
    });
    // Also emitted with no window when the last one goes, which turns the toolbar actions off and
    // gives the panel the focus.
    connect(mMdi, &QMdiArea::subWindowActivated, this, [this] {
        updateChildCommands();
        focusPanelWhenIdle();
    });

    mCommands = new CommandTable(session, *this, this);
    mCommands->build(menuBar(), this);

    // Print, export and copy go to the active child window.
    auto *standard = addToolBar(QStringLiteral("Standard"));
    standard->setObjectName(QStringLiteral("standardToolBar"));
    standard->setMovable(false);
    standard->setFloatable(false);
    standard->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The target is looked up at the moment of the click, and its ability is asked again, so an
    // action still enabled from an earlier state does nothing. ChildCommands is an interface
    // beside QWidget, hence the dynamic_cast; a child without it is passed over.
    auto route = [this](ChildCommands::Standard which) {
        QMdiSubWindow *active = mMdi->activeSubWindow();
        auto *child = active ? dynamic_cast<ChildCommands *>(active->widget()) : nullptr;
        if (child && child->canRunStandard(which)) child->runStandard(which);
    };
    mPrint = standard->addAction(QStringLiteral("Print"), this,
                                 [route] { route(ChildCommands::Standard::Print); });
    mPrint->setShortcut(QKeySequence::Print);
    mExport = standard->addAction(QStringLiteral("Export"), this,
                                  [route] { route(ChildCommands::Standard::Export); });
    mExport->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    mCopy = standard->addAction(QStringLiteral("Copy"), this,
                                [route] { route(ChildCommands::Standard::Copy); });
    mCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    // Possible only once the three actions exist; with no child open yet, they start disabled.
    updateChildCommands();

    mPanel = new CommandPanel(session, *mCommands, this);
    auto *dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("commandDock"));
    dock->setWidget(mPanel);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget in place of the title bar hides it; with no dock features either, the panel
    // stays fixed at the left.
    dock->setTitleBarWidget(new QWidget(dock));
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    connect(mPanel, &CommandPanel::companyInfoRequested, this, [this] { selectAgain(true); });
    connect(mPanel, &CommandPanel::windowsMenuRequested, this, &MainWindow::popUpWindowsMenu);
    connect(mCommands, &CommandTable::stateChanged, mPanel, &CommandPanel::refreshEntries);

    const QFont statusFont = [this] {
        QFont f = nepaliFont(font());
        f.setBold(true);
        return f;
    }();
    for (size_t i = 0; i < mStatus.size(); ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("statusPanel%1").arg(i + 1));
        label->setFont(statusFont);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(6, 0, 6, 0);
        // A label has no click signal, so eventFilter() catches the mouse release on it.
        label->installEventFilter(this);
        statusBar()->addWidget(label, i == 0 ? 3 : 1);
        mStatus[i] = label;
    }

    // Notes after work is done, and the typing mode of Nepali boxes with its switch.
    mMessage = new QLabel(this);
    mMessage->setObjectName(QStringLiteral("statusMessage"));
    mMessage->setContentsMargins(6, 0, 6, 0);
    mMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long note is cut at the room it has (its whole text is the tooltip) instead of pushing
    // the typing mode off the right end of the bar.
    mMessage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(mMessage, 4);
    mMessageTimer = new QTimer(this);
    mMessageTimer->setSingleShot(true);
    mMessageTimer->setInterval(20000);
    connect(mMessageTimer, &QTimer::timeout, mMessage, &QLabel::clear);
    auto *typing = new QToolButton(this);
    typing->setObjectName(QStringLiteral("typingMode"));
    typing->setAutoRaise(true);
    // Clicking the button must not take the focus from a Nepali box, because switchTypingMode()
    // reads the mode of the focused one.
    typing->setFocusPolicy(Qt::NoFocus);
    typing->setFont(nepaliFont(font()));
    typing->setToolTip(QStringLiteral("Typing mode of Nepali fields (F9 switches)"));
    connect(typing, &QToolButton::clicked, this, [this] { switchTypingMode(); });
    statusBar()->addPermanentWidget(typing);
    mTypingMode = typing;
    auto *switchKey = new QAction(this);
    switchKey->setShortcut(QKeySequence(Qt::Key_F9));
    switchKey->setShortcutContext(Qt::ApplicationShortcut);
    connect(switchKey, &QAction::triggered, this, [this] { switchTypingMode(); });
    addAction(switchKey);
    // The saved mode is applied before the first showTypingMode(), which displays the default when
    // no Nepali box has the focus.
    NepaliLineEdit::setLegacyKeyboardEverywhere(mSettings.legacyKeyboard());
    // A box's own menu may switch the mode too; the indicator catches up when the focus moves.
    connect(qApp, &QApplication::focusChanged, this, [this] { showTypingMode(); });
    showTypingMode();

    registerBuiltIns();
    registerCommandWindows(*mCommands);
    // Needs the status labels, the panel and the commands, so it runs at the end.
    refreshTexts();
}

MainWindow::~MainWindow()
{
    // Child windows go first, while the counters they update still exist.
    mShuttingDown = true;
    qDeleteAll(mMdi->subWindowList());
}

void MainWindow::registerBuiltIns()
{
    mCommands->setOpener(CommandId::CompanySelection, [this](Frame &) { selectAgain(false); });
    mCommands->setOpener(CommandId::UserAuthority, [this](Frame &) {
        // Other users get no message; the command simply does nothing.
        if (!mSession.isSuper) return;
        UserDialog users(mSession, this);
        users.exec();
    });
    mCommands->setOpener(CommandId::Refresh, [this](Frame &) {
        reloadBook();
        // reloadBook() releases the book before opening it again, so it may be null here.
        if (mSession.book) mCommands->runAfterRefresh();
    });
    mCommands->setOpener(CommandId::ExitFromOpen, [this](Frame &) {
        askExit(QStringLiteral("Are you sure to Exit From Vorlanta ?"));
    });
    mCommands->setOpener(CommandId::ExitFromWindows, [this](Frame &) {
        askExit(QStringLiteral("Are you sure to Exit Vorlanta ?"));
    });
    mCommands->setOpener(CommandId::Help, [this](Frame &) { showHelp(); });
}

// Returns false when the selection is cancelled, and then no backup is attempted. Before the frame
// is first shown the dialogs get no parent. The backup dialog's result is not needed: its reject()
// leads to finish(), so it ends accepted.
bool MainWindow::chooseBook()
{
    QWidget *parent = isVisible() ? this : nullptr;
    SelectionDialog selection(mSession, mSettings, parent);
    if (selection.exec() != QDialog::Accepted) return false;
    DailyBackupDialog backup(mSession, parent);
    backup.exec();
    return true;
}

void MainWindow::openBook()
{
    if (!isVisible()) {
        // Without a window manager nothing maximises the frame; the screen's size does.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        showMaximized();
    }
    reloadBook();
}

void MainWindow::reloadBook()
{
    // A child that refuses to close keeps the present book open, and nothing else is changed.
    if (!closeChildren()) return;
    Outcome opened;
    {
        // Reopening a big book and refreshing every text takes a quarter of a second.
        BusyPointer busy;
        // The old book is released before the new one is opened, so a failed opening cannot leave
        // the former book in use. While mainWindowOpen is false, closeEvent() asks no question.
        mSession.mainWindowOpen = false;
        mSession.book.reset();
        opened = openSessionBook(mSession);
        // Closed children are deleted later, from the event loop, so their destroyed handlers run
        // after this reset. Their qMax() then turns 0 - 1 into 0 instead of leaving a negative
        // count that would upset the next window.
        mWorkingOpen = 0;
        mPreviewsOpen = 0;
        mCommands->setWorkingSetEnabled(true);
        mCommands->setMenuBarSetVisible(true);
        refreshTexts();
    }
    // Outside the block, so the busy pointer is gone before a message can appear.
    showOutcome(this, opened);
    focusPanelWhenIdle();
}

void MainWindow::refreshTexts()
{
    setWindowTitle(QStringLiteral("Vorlanta: Nepali Version"));
    const auto texts = StatusPanelTexts(mSession);
    const bool chosen = !mSession.bookFolder.isEmpty();
    // Labels and texts are matched by position, so both must keep the same order and length.
    // Before a book is chosen the labels stay empty.
    for (size_t i = 0; i < mStatus.size(); ++i)
        mStatus[i]->setText(chosen ? ShownText(texts[i]) : QString());
    mPanel->refreshTexts();
    mCommands->refresh();
}

void MainWindow::selectAgain(bool fromPanel)
{
    // Windows on the open book close first; the new choice reopens the frame on its own book.
    if (!closeChildren()) return;
    // Set before chooseBook(), because the selection dialog it creates works on this same session.
    if (fromPanel) mSession.callerMode = CallerMode::CompanyInfo;
    if (chooseBook())
        reloadBook();
    else
        refreshTexts();
}

bool MainWindow::closeChildren()
{
    mMdi->closeAllSubWindows();
    // A closed window can stay in the list, hidden, until it is deleted, so visibility and not the
    // length of the list tells whether one refused to close.
    const auto windows = mMdi->subWindowList();
    return std::none_of(windows.begin(), windows.end(),
                        [](const QMdiSubWindow *w) { return w->isVisible(); });
}

QMdiSubWindow *MainWindow::openChild(QWidget *child, ChildRole role)
{
    // A window that chose its size keeps it (as far as the area allows); adding it to the area
    // would otherwise shrink it to its size hint.
    const bool sized = child->testAttribute(Qt::WA_Resized);
    // Never below what its widgets need in the font on screen, or their texts are cut.
    const QSize wanted = child->size().expandedTo(child->minimumSizeHint());
    QMdiSubWindow *sub = mMdi->addSubWindow(child);
    // The handlers below wait for destruction. A window that was merely hidden on closing would
    // keep its command set switched off.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (role == ChildRole::Working) {
        // A count and not a flag: with two working windows open, closing one leaves 1 and the set
        // stays off; closing the other gives 0 and turns it on.
        ++mWorkingOpen;
        mCommands->setWorkingSetEnabled(false);
        connect(sub, &QObject::destroyed, this, [this] {
            if (mShuttingDown) return;
            mWorkingOpen = qMax(0, mWorkingOpen - 1);
            if (mWorkingOpen == 0) mCommands->setWorkingSetEnabled(true);
        });
    } else if (role == ChildRole::Preview) {
        // Counted apart from the working windows, since a preview hides menus and leaves the
        // working set alone.
        ++mPreviewsOpen;
        mCommands->setMenuBarSetVisible(false);
        connect(sub, &QObject::destroyed, this, [this] {
            if (mShuttingDown) return;
            mPreviewsOpen = qMax(0, mPreviewsOpen - 1);
            if (mPreviewsOpen == 0) mCommands->setMenuBarSetVisible(true);
        });
    }
    sub->show();
    const QSize area = mMdi->viewport()->size();
    if (sized) {
        // What the title bar and borders add to the child. If they take 8 by 30, a child that
        // wants 600 by 400 gets a window of 608 by 430, cut to the area if that is smaller.
        const QSize decoration = sub->size() - child->size();
        sub->resize((wanted + decoration).boundedTo(area));
    }
    // Alt+letter reaches every command of the child; the frame's visible menu titles keep
    // theirs.
    QSet<QChar> frameKeys;
    // A title hidden at this moment reserves no letter, so the role must already have been applied
    // above.
    for (const QAction *a : menuBar()->actions()) {
        if (a->isVisible() && !AccessKeyOf(a->text()).isNull()) frameKeys << AccessKeyOf(a->text());
    }
    AssignAccessKeys(child, frameKeys);
    // The whole window on the screen: the area's cascade would push a later one past its edge.
    sub->resize(sub->size().boundedTo(area));
    // In an area 1000 wide, a window 700 wide at x 400 moves to 300. qMax() keeps the upper bound
    // from falling below 0 when a window's minimum size exceeds the area.
    sub->move(qBound(0, sub->x(), qMax(0, area.width() - sub->width())),
              qBound(0, sub->y(), qMax(0, area.height() - sub->height())));
    child->setFocus();
    updateChildCommands();
    return sub;
}

void MainWindow::showStatusMessage(const QString &text)
{
    mMessage->setText(text);
    mMessage->setToolTip(text);
    // Restarts the 20 seconds: a note that follows another after 15 seconds gets its full time
    // instead of being cleared 5 seconds later.
    mMessageTimer->start();
}

// A focused Nepali box may have a mode of its own, so its mode is shown first; without one, the
// default is shown.
void MainWindow::showTypingMode()
{
    const auto *box = qobject_cast<const NepaliLineEdit *>(QApplication::focusWidget());
    const bool legacy = box ? box->legacyKeyboard() : NepaliLineEdit::legacyKeyboardDefault();
    mTypingMode->setText(NepaliLineEdit::typingModeText(legacy) + QStringLiteral("  [F9]"));
}

void MainWindow::switchTypingMode()
{
    const auto *box = qobject_cast<const NepaliLineEdit *>(QApplication::focusWidget());
    // The new mode is the opposite of what the focused box uses, not of the default, so F9 changes
    // what the user sees even after the box was switched by its own menu. It then applies
    // everywhere.
    const bool now = !(box ? box->legacyKeyboard() : NepaliLineEdit::legacyKeyboardDefault());
    NepaliLineEdit::setLegacyKeyboardEverywhere(now);
    // A mode that cannot be stored is reported but stays in force for the running program.
    if (const Outcome o = mSettings.setLegacyKeyboard(now); !o) showOutcome(this, o);
    showTypingMode();
    showStatusMessage(now ? QStringLiteral("Nepali fields now take the old font's keyboard.")
                          : QStringLiteral("Nepali fields now take Devanagari from the input "
                                           "method."));
}

void MainWindow::focusPanelWhenIdle()
{
    // Queued: a closing child is still in the list while its activation changes.
    QTimer::singleShot(0, this, [this] {
        if (!mPanel || mShuttingDown) return;
        const auto windows = mMdi->subWindowList();
        // A minimised window does not count as shown, so when only such windows are left the
        // keyboard goes to the panel.
        const bool childShown = std::any_of(windows.begin(), windows.end(), [](QMdiSubWindow *w) {
            return w->isVisible() && !w->isMinimized();
        });
        if (!childShown) mPanel->takeFocus();
    });
}

// Goes past the count kept by openChild(), so a caller that turns the set off must turn it on
// again itself. The same holds for setMenuBarSetVisible().
void MainWindow::setWorkingSetEnabled(bool on)
{
    mCommands->setWorkingSetEnabled(on);
}

void MainWindow::setMenuBarSetVisible(bool on)
{
    mCommands->setMenuBarSetVisible(on);
}

// Runs when a child is activated or opened, and children call it when their abilities change. With
// no active child, or one without ChildCommands, all three actions are off.
void MainWindow::updateChildCommands()
{
    QMdiSubWindow *active = mMdi->activeSubWindow();
    auto *child = active ? dynamic_cast<ChildCommands *>(active->widget()) : nullptr;
    mPrint->setEnabled(child && child->canRunStandard(ChildCommands::Standard::Print));
    mExport->setEnabled(child && child->canRunStandard(ChildCommands::Standard::Export));
    mCopy->setEnabled(child && child->canRunStandard(ChildCommands::Standard::Copy));
}

void MainWindow::askExit(const QString &question)
{
    if (!askYesNo(this, question)) return;
    // Keeps closeEvent() from asking a second time. If a child then refuses to close, close()
    // returns false and the flag is cleared, so the next attempt asks again.
    mExitConfirmed = true;
    if (!close()) mExitConfirmed = false;
}

void MainWindow::showHelp()
{
    QMessageBox::about(
        this, QStringLiteral("Vorlanta Help"),
        QStringLiteral("<h3>Vorlanta %1</h3><p>Double-entry bookkeeping in the Bikram Sambat "
                       "calendar, with Nepali headings.</p>"
                       "<p>Ctrl+C on the panel chooses another company, year or date; "
                       "Ctrl+L opens the accounts, Ctrl+G a journal voucher; F5 refreshes the "
                       "book.</p>")
            .arg(QStringLiteral(VORLANTA_VERSION)));
}

void MainWindow::popUpWindowsMenu(const QPoint &globalPos)
{
    // The menu may not exist, and while a preview hides the menus it must not come up through a
    // right click or the panel either.
    if (QMenu *windows = mCommands->menu(QStringLiteral("Windows"));
        windows && mCommands->menuBarSetVisible())
        windows->popup(globalPos);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!mExitConfirmed && mSession.mainWindowOpen &&
        !askYesNo(this, QStringLiteral("Are you sure to Exit From Vorlanta?"))) {
        event->ignore();
        return;
    }
    // Comes after the question, so a user who answers No keeps the child windows. A child that
    // refuses to close keeps the frame open too.
    if (!closeChildren()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible() &&
        windowState() == Qt::WindowNoState) {
        // The frame lives maximised; a restore puts it back.
        QTimer::singleShot(0, this, [this] {
            // Tested again because the call is queued and the state may have changed since.
            if (windowState() == Qt::WindowNoState) showMaximized();
        });
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // The event also comes when the window loses activation, hence the isActiveWindow() test.
        // The session may have changed while another window was in front, so the texts are read
        // anew.
        refreshTexts();
        focusPanelWhenIdle();
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        std::find(mStatus.begin(), mStatus.end(), watched) != mStatus.end()) {
        showMessage(this,
                    QStringLiteral("This is Status Bar to display Office Name, Fiscal Year and "
                                   "Current Date."),
                    Outcome::Icon::Information);
        // The release has been dealt with and goes no further; other events take the normal path.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace vorlanta
