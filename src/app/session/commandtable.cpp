/*
 * Builds the main window's menus and decides, entry by entry, which commands can be chosen.
 * build() turns each entry into an action paired with a CommandId in mItems, and refresh() walks
 * that list whenever the openers, the working set or the menu-bar set change here. A chosen action
 * ends in trigger(), which repeats the tests by id, because a command can also be called without
 * passing through an enabled action. The rules read the shared session (open book, super rights),
 * so refresh() has to be called from outside after those change.
 */
#include "commandtable.h"

#include "session/frame.h"
#include "widgets/messages.h"

#include "session/session.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vorlanta {

namespace {
// An id that is not listed falls to the default and needs an open book, so a new command is held
// back until one is open unless it is added here.
bool needsBook(CommandId id)
{
    switch (id) {
    case CommandId::CompanySelection:
    case CommandId::UserAuthority:
    case CommandId::ExitFromOpen:
    case CommandId::ExitFromWindows:
    case CommandId::Help:
        return false;
    default:
        return true;
    }
}

// Commands that stay available while a working window is open: choosing another book (it
// closes the windows first, asking about unsaved work), the user list, exit and help. Every
// other command opens a working window or writes to the book, wherever its entry sits, so that
// no second working window opens beside the one in use.
bool outsideWorkingSet(CommandId id)
{
    // A new id falls to the default and is blocked while a working window is open. CompactDatabase
    // shows that this list is separate from needsBook(): it stays reachable beside a working
    // window, yet still needs an open book.
    switch (id) {
    case CommandId::CompanySelection:
    case CommandId::CompactDatabase: // closes the windows first, as choosing a book does
    case CommandId::UserAuthority:
    case CommandId::ExitFromOpen:
    case CommandId::ExitFromWindows:
    case CommandId::Help:
        return true;
    default:
        return false;
    }
}

// Turns a menu caption into the text the user sees. The doubled ampersand is parked as \x01 first,
// because removing the single ones would otherwise take it too: "Company && Transaction Date"
// becomes "Company & Transaction Date", while "&Open" becomes "Open". Object names and the search
// in action() both use this form.
QString plainCaption(QString caption)
{
    caption.replace(QLatin1String("&&"), QLatin1String("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}
} // namespace

// Both references are kept and used by later calls, so the session and the frame must outlive the
// table.
CommandTable::CommandTable(Session &session, Frame &frame, QObject *parent)
    : QObject(parent), mSession(session), mFrame(frame)
{
}

// A non-empty text is also what marks a command as reserved for super users: isAvailable() and
// trigger() both test for it. Adding a case here therefore restricts the command as well as
// wording the message.
QString CommandTable::refusalFor(CommandId id)
{
    switch (id) {
    case CommandId::AccountTransfer:
        return QStringLiteral("No Authority to Transfer Accounts.");
    case CommandId::CompactDatabase:
        return QStringLiteral("No Authority to Compact Database.");
    case CommandId::DeleteRecords:
        return QStringLiteral("No Authority to delete records.");
    default:
        return {};
    }
}

// Creates one entry and records it for refresh(). Membership of the working set is not inherited
// from the menu, so each entry inside a working submenu must pass inWorkingGroup itself. The
// menu-bar flag comes from mBuildingMenuBarSet, which build() has to set before it adds the entry.
QAction *CommandTable::add(QMenu *menu, const QString &caption, CommandId id,
                           const QString &shortcut, int flags, bool inWorkingGroup)
{
    auto *a = menu->addAction(caption);
    a->setObjectName(plainCaption(caption));
    if (flags & Hidden) {
        // Hidden entries exist for completeness; nothing a user can reach, not even a key.
        a->setVisible(false);
    } else if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        if (mShortcutHost) mShortcutHost->addAction(a);
    }
    // The action carries only its id, so entries in different menus that share an id run the same
    // opener.
    connect(a, &QAction::triggered, this, [this, id] { trigger(id); });
    mItems.append(Item{a, id, inWorkingGroup || (flags & Working), false, mBuildingMenuBarSet});
    return a;
}

// Hidden and HiddenGroup hide the submenu alike; neither touches its entries. Entries added to it
// without Hidden keep their shortcuts.
QMenu *CommandTable::addSubmenu(QMenu *parent, const QString &caption, int flags,
                                bool inWorkingGroup)
{
    QMenu *m = parent->addMenu(caption);
    m->setObjectName(plainCaption(caption));
    if (flags & (Hidden | HiddenGroup)) m->menuAction()->setVisible(false);
    // The id None is only a filler here: itemEnabled() treats a submenu by its flags and never
    // asks isAvailable() about it.
    mItems.append(Item{m->menuAction(), CommandId::None, inWorkingGroup || (flags & Working), true,
                       mBuildingMenuBarSet});
    return m;
}

void CommandTable::build(QMenuBar *bar, QWidget *shortcutHost)
{
    mShortcutHost = shortcutHost;
    // Starts a menu of the bar and sets the flag that add() and addSubmenu() copy into the items
    // that follow, so a menu must be filled before the next one is started. Help is left out of
    // the set, which keeps F1 working while the other four menus are hidden.
    auto top = [&](const QString &caption, const QString &name) {
        mBuildingMenuBarSet = name != QLatin1String("Help");
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(name);
        mMenus.insert(name, m);
        return m;
    };

    QMenu *open = top(QStringLiteral("&Open"), QStringLiteral("Open"));
    add(open, QStringLiteral("Ledger/Accounts"), CommandId::AccountEditor);
    add(open, QStringLiteral("Inventory/Accounts"), CommandId::None, {}, Hidden);
    add(open, QStringLiteral("Company && Transaction Date"), CommandId::CompanySelection);
    open->addSeparator();
    QMenu *info = addSubmenu(open, QStringLiteral("Info Setting"));
    add(info, QStringLiteral("Set Unit/RoomNo"), CommandId::UnitLists);
    add(info, QStringLiteral("Branch && Counter"), CommandId::BranchCounter);
    add(open, QStringLiteral("Apply Branch"), CommandId::ApplyBranch);
    open->addSeparator();
    add(open, QStringLiteral("Exit Windows ?"), CommandId::ExitFromOpen);

    QMenu *insert = top(QStringLiteral("&Insert"), QStringLiteral("Insert"));
    add(insert, QStringLiteral("Opening Balance"), CommandId::OpeningBalance);
    add(insert, QStringLiteral("Budget/Limitation"), CommandId::OpeningBalance, {}, Hidden);

    QMenu *tools = top(QStringLiteral("&Tools"), QStringLiteral("Tools"));
    add(tools, QStringLiteral("Voucher Balance Checking"), CommandId::VoucherBalanceCheck);
    add(tools, QStringLiteral("Account Transfer"), CommandId::AccountTransfer);
    add(tools, QStringLiteral("Account Configuration Checking"), CommandId::None);
    tools->addSeparator();
    add(tools, QStringLiteral("User && Authority"), CommandId::UserAuthority);
    add(tools, QStringLiteral("Merge Transaction"), CommandId::MergeTransaction);
    add(tools, QStringLiteral("Options"), CommandId::Options);
    tools->addSeparator();
    add(tools, QStringLiteral("Compact and Repair Database"), CommandId::CompactDatabase);

    QMenu *help = top(QStringLiteral("&Help"), QStringLiteral("Help"));
    add(help, QStringLiteral("Vorlanta Help"), CommandId::Help, QStringLiteral("F1"));

    QMenu *windows = top(QStringLiteral("&Windows"), QStringLiteral("Windows"));
    // The same command as in "Open", but only this entry carries the key: Qt treats one shortcut
    // on two active actions as ambiguous and triggers neither. The Working flag also disables this
    // entry with the working set, whatever its id allows.
    add(windows, QStringLiteral("Ledger/Accounts"), CommandId::AccountEditor,
        QStringLiteral("Ctrl+L"), Working);
    add(windows, QStringLiteral("Inventory/Accounts"), CommandId::None, QStringLiteral("Ctrl+A"),
        Hidden | Working);
    QMenu *voucher = addSubmenu(windows, QStringLiteral("Voucher Entry"), Working);
    // Registered under its own name although it is a submenu, so that menu() and action() can
    // start from it directly.
    mMenus.insert(QStringLiteral("Voucher Entry"), voucher);
    add(voucher, QStringLiteral("Journal Voucher"), CommandId::JournalVoucher,
        QStringLiteral("Ctrl+G"), 0, true);
    add(voucher, QStringLiteral("Sales/Purchase Voucher"), CommandId::None,
        QStringLiteral("Ctrl+I"), Hidden, true);
    add(windows, QStringLiteral("Opening Balance"), CommandId::OpeningBalance,
        QStringLiteral("Ctrl+O"), Working);
    add(windows, QStringLiteral("Budget/Limitation"), CommandId::OpeningBalance,
        QStringLiteral("Ctrl+B"), Hidden);

    QMenu *reports = addSubmenu(windows, QStringLiteral("Reports"), Working);
    add(reports, QStringLiteral("Final Reports"), CommandId::FinalReports, {}, 0, true);
    add(reports, QStringLiteral("Bank Cash Book"), CommandId::BankCashBook, {}, 0, true);
    // Only the group is hidden. Its entries are added without Hidden, so Ctrl+Q, Ctrl+U, Ctrl+W
    // and Ctrl+Y still reach them through the shortcut host.
    QMenu *trials = addSubmenu(reports, QStringLiteral("Trial Balances"), HiddenGroup, true);
    add(trials, QStringLiteral("Current Trial"), CommandId::CurrentTrial, QStringLiteral("Ctrl+Q"),
        0, true);
    add(trials, QStringLiteral("Trial in details"), CommandId::TrialDetails,
        QStringLiteral("Ctrl+U"), 0, true);
    add(trials, QStringLiteral("Periodic Trial"), CommandId::PeriodicAccountSummary,
        QStringLiteral("Ctrl+W"), 0, true);
    add(trials, QStringLiteral("Ledger Trial"), CommandId::LedgerTrial, QStringLiteral("Ctrl+Y"), 0,
        true);
    add(reports, QStringLiteral("Trading A/C"), CommandId::None, {}, Hidden | Working, true);
    QMenu *income =
        addSubmenu(reports, QStringLiteral("Income && Expenditure A/C"), HiddenGroup, true);
    for (const char *level : {"In Group Ledger", "In Ledger", "In Subledger", "In Accounts"})
        add(income, QString::fromLatin1(level), CommandId::None, {}, 0, true);
    QMenu *sheet = addSubmenu(reports, QStringLiteral("Balance Sheet"), HiddenGroup, true);
    add(sheet, QStringLiteral("In Accounts"), CommandId::BalanceSheetAccounts,
        QStringLiteral("Ctrl+J"), 0, true);
    add(sheet, QStringLiteral("In Subledger"), CommandId::None, {}, 0, true);
    add(sheet, QStringLiteral("In Ledger"), CommandId::BalanceSheetLedgers,
        QStringLiteral("Ctrl+K"), 0, true);
    add(sheet, QStringLiteral("In Group Ledger"), CommandId::None, {}, 0, true);
    add(reports, QStringLiteral("Account Reports"), CommandId::None, QStringLiteral("Ctrl+E"),
        Hidden, true);
    add(reports, QStringLiteral("Budget Comparison"), CommandId::BudgetComparison,
        QStringLiteral("Ctrl+D"), 0, true);
    add(reports, QStringLiteral("Voucher Printing"), CommandId::VoucherPrinting,
        QStringLiteral("Ctrl+V"), 0, true);
    add(reports, QStringLiteral("Accounts Configuration Report"),
        CommandId::AccountsConfigurationReport, {}, 0, true);
    add(reports, QStringLiteral("Inventory Reports"), CommandId::None, QStringLiteral("Ctrl+N"),
        Hidden, true);
    windows->addSeparator();
    add(windows, QStringLiteral("Refresh"), CommandId::Refresh, QStringLiteral("F5"), Working);
    add(windows, QStringLiteral("Balance Checking"), CommandId::BalanceChecking,
        QStringLiteral("F12"), Working);
    windows->addSeparator();
    // Left out of the working set, unlike Refresh and Balance Checking above, so that the user can
    // still exit while a working window is open.
    add(windows, QStringLiteral("Exit Windows ?"), CommandId::ExitFromWindows,
        QStringLiteral("Ctrl+X"));

    // Pop-up menus of the quick-access entries; never in the menu bar.
    mBuildingMenuBarSet = false;
    // The bar is the parent and so owns the menu, but the menu is not added to it and appears only
    // where someone pops it up. Its entries carry neither the working nor the menu-bar flag; they
    // are judged by their id alone and survive the hiding of the menu-bar set.
    auto *report = new QMenu(QStringLiteral("Report"), bar);
    report->setObjectName(QStringLiteral("Report"));
    mMenus.insert(QStringLiteral("Report"), report);
    add(report, QStringLiteral("Periodic Reports"), CommandId::PeriodicAccountSummary);
    add(report, QStringLiteral("Academic Reports"), CommandId::AcademicReports);
    add(report, QStringLiteral("Final Reports"), CommandId::FinalReports);
    QMenu *rTrial = addSubmenu(report, QStringLiteral("Trial Balance"), Hidden);
    add(rTrial, QStringLiteral("Current Trial"), CommandId::CurrentTrial);
    add(rTrial, QStringLiteral("Trial in details"), CommandId::TrialDetails);
    add(rTrial, QStringLiteral("Periodic Trial"), CommandId::PeriodicAccountSummary);
    add(rTrial, QStringLiteral("Ledger Trial"), CommandId::LedgerTrial);
    addSubmenu(report, QStringLiteral("Trading A/C"), Hidden);
    QMenu *rIncome = addSubmenu(report, QStringLiteral("Income && Expenditure A/C"), Hidden);
    for (const char *level : {"In Group Ledger", "In Ledger", "In Subledger", "In Accounts"})
        add(rIncome, QString::fromLatin1(level), CommandId::None);
    QMenu *rSheet = addSubmenu(report, QStringLiteral("Balance Sheet"), Hidden);
    add(rSheet, QStringLiteral("In Accounts"), CommandId::BalanceSheetAccounts);
    add(rSheet, QStringLiteral("In Subledger"), CommandId::None);
    add(rSheet, QStringLiteral("In Ledger"), CommandId::BalanceSheetLedgers);
    add(rSheet, QStringLiteral("In Group Ledger"), CommandId::None);

    auto *statement = new QMenu(QStringLiteral("AcStatement"), bar);
    statement->setObjectName(QStringLiteral("AcStatement"));
    mMenus.insert(QStringLiteral("AcStatement"), statement);
    add(statement, QStringLiteral("Account Reports"), CommandId::AccountBalances);
    add(statement, QStringLiteral("Account Statements"), CommandId::AccountStatements);
    add(statement, QStringLiteral("Group Ledger Statement"), CommandId::GroupLedgerStatement);
    add(statement, QStringLiteral("Inventory Statement"), CommandId::None, {}, Hidden);
    QMenu *monthly = addSubmenu(statement, QStringLiteral("Monthly Statement"));
    add(monthly, QStringLiteral("Summary Reports"), CommandId::SummaryReports);
    add(monthly, QStringLiteral("Branch Wise Reports"), CommandId::BranchWiseReports);
    statement->addSeparator();
    add(statement, QStringLiteral("Query Analyser"), CommandId::QueryAnalyser);
    add(statement, QStringLiteral("Periodic Reports"), CommandId::PeriodicFinalStatements);
    add(statement, QStringLiteral("Day Books"), CommandId::DayBooks);

    // The menus that setMenuBarSetVisible() shows and hides. They must be the same ones whose
    // items were flagged by top(), or entries would stay disabled in a visible menu or keep their
    // keys in a hidden one.
    mMenuBarSet = {open, insert, tools, windows};
    refresh();
}

// A second opener for the same id replaces the first. Entries are recomputed at once, so the order
// of registration and build() does not matter for their state.
void CommandTable::setOpener(CommandId id, Opener opener)
{
    mOpeners.insert(id, std::move(opener));
    refresh();
}

// Applies the tests from the broadest to the narrowest. With the working set off, CompanySelection
// passes from the "Open" menu because it is outside the set, AccountEditor fails, and an entry
// flagged as working fails whatever its id.
bool CommandTable::isAvailable(CommandId id, bool inWorkingSet) const
{
    // Entries without a command stay disabled even if an opener were registered under None.
    if (id == CommandId::None) return false;
    if ((inWorkingSet || !outsideWorkingSet(id)) && !mWorkingSetOn) return false;
    if (needsBook(id) && !mSession.book) return false;
    if (id == CommandId::UserAuthority && !mSession.isSuper) return false;
    // Users without super rights still reach the command to hear why they may not.
    return mOpeners.contains(id) || (!refusalFor(id).isEmpty() && !mSession.isSuper);
}

bool CommandTable::itemEnabled(const Item &item) const
{
    // Keys of a hidden menu are as gone as its entries.
    if (item.inMenuBarSet && !mMenuBarSetVisible) return false;
    // A submenu does not look at its entries: it can be opened even when all of them are disabled.
    if (item.submenu) return !item.working || mWorkingSetOn;
    return isAvailable(item.id, item.working);
}

// Listeners are told only after every action has its new state, so they may read the actions in
// their slot.
void CommandTable::refresh()
{
    for (const Item &item : std::as_const(mItems))
        item.action->setEnabled(itemEnabled(item));
    emit stateChanged();
}

// Steps run in the order they were added, and one step cannot stop those after it.
void CommandTable::runAfterRefresh()
{
    for (const auto &step : std::as_const(mAfterRefresh))
        step(mFrame);
}

// Entry point for the menu actions and for callers that hold only an id. It does not know which
// entry was used, so the working flag of a single entry plays no part here; only the id decides.
void CommandTable::trigger(CommandId id)
{
    const auto opener = mOpeners.constFind(id);
    const QString refusal = refusalFor(id);
    // Comes before the opener is tested, so the user hears the refusal even where no opener is
    // registered. Super users skip it and go on to the opener.
    if (!refusal.isEmpty() && !mSession.isSuper) {
        showMessage(mFrame.frameWidget(), refusal, Outcome::Icon::Critical);
        return;
    }
    if (opener == mOpeners.constEnd() || (needsBook(id) && !mSession.book)) return;
    if (!mWorkingSetOn && !outsideWorkingSet(id)) return; // a key of the panel, say
    if (id == CommandId::UserAuthority && !mSession.isSuper) return;
    // Has to be set before the opener runs, so that the opener finds the mode in the session.
    // Other commands leave the mode as it was.
    if (id == CommandId::AccountBalances) mSession.callerMode = CallerMode::AccountBalance;
    // Without the copy, a call of setOpener() from inside the opener could destroy the function
    // being executed or leave the iterator dangling.
    const Opener run = *opener; // the opener may replace the table's openers while it runs
    run(mFrame);
}

void CommandTable::setWorkingSetEnabled(bool on)
{
    mWorkingSetOn = on;
    refresh();
}

// Hiding a menu does not silence its shortcuts, since those actions also belong to the shortcut
// host. The refresh that follows disables them through itemEnabled(), and a disabled action
// ignores its key.
void CommandTable::setMenuBarSetVisible(bool on)
{
    mMenuBarSetVisible = on;
    for (QMenu *m : std::as_const(mMenuBarSet))
        m->menuAction()->setVisible(on);
    refresh();
}

// One command can have several entries, hidden ones included, returned in the order they were
// built: OpeningBalance yields four, two under "Insert" and two under "Windows".
QList<QAction *> CommandTable::actionsFor(CommandId id) const
{
    QList<QAction *> list;
    for (const Item &item : mItems) {
        if (!item.submenu && item.id == id) list << item.action;
    }
    return list;
}

// The caption must be in its plain form, with single ampersands. The first match wins: under
// "Windows", "In Accounts" finds the entry of "Income & Expenditure A/C", which is built before
// "Balance Sheet". To reach another one, take it by its id through actionsFor(). An unknown menu
// name or caption gives null.
QAction *CommandTable::action(const QString &menuName, const QString &caption) const
{
    const QMenu *m = mMenus.value(menuName);
    if (!m) return nullptr;
    // Depth-first through the submenus, so "Windows" finds "Journal Voucher" as well.
    std::function<QAction *(const QMenu *)> find = [&](const QMenu *menu) -> QAction * {
        // A submenu's own caption is compared before its entries are searched, so the name of a
        // submenu returns the action that opens it.
        for (QAction *a : menu->actions()) {
            if (plainCaption(a->text()) == caption) return a;
            if (a->menu())
                if (QAction *inner = find(a->menu())) return inner;
        }
        return nullptr;
    };
    return find(m);
}

} // namespace vorlanta
