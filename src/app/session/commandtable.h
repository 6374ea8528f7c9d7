#pragma once

#include "session/commandid.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vorlanta {

class Frame;
struct Session;

// The command vocabulary of the main window: its menus (five in the menu bar and two pop-ups),
// shortcuts and enablement. Each entry leads to a CommandId; what a command does is its opener,
// registered once. A command without an opener stays visible and disabled. The table also
// carries the two command sets that windows switch: the working set and the menu-bar set.
class CommandTable : public QObject
{
    Q_OBJECT
public:
    using Opener = std::function<void(Frame &)>;

    CommandTable(Session &session, Frame &frame, QObject *parent = nullptr);

    // Fills the menu bar and creates the pop-up menus. Actions with shortcuts are also added to
    // shortcutHost so that entries of hidden groups still answer their keys.
    void build(QMenuBar *bar, QWidget *shortcutHost);

    void setOpener(CommandId id, Opener opener);
    bool hasOpener(CommandId id) const { return mOpeners.contains(id); }

    // Runs a command chosen by the user: the refusal for users without super rights where the
    // command has one, else its opener. Does nothing for a command that cannot run now.
    void trigger(CommandId id);
    // Whether the command can be chosen now (opener or refusal, open book, working set).
    bool isAvailable(CommandId id, bool inWorkingSet) const;
    // The message a user without super rights gets for this command; empty when none.
    static QString refusalFor(CommandId id);

    void setWorkingSetEnabled(bool on);
    bool workingSetEnabled() const { return mWorkingSetOn; }
    void setMenuBarSetVisible(bool on);
    bool menuBarSetVisible() const { return mMenuBarSetVisible; }
    // Recomputes every entry's state (after a login, a book opened, an opener registered).
    void refresh();

    // "Open", "Insert", "Tools", "Help", "Windows", "Voucher Entry", "Report", "AcStatement".
    QMenu *menu(const QString &name) const { return mMenus.value(name); }
    // The actions of a command; an entry's caption finds one action (tests, panel).
    QList<QAction *> actionsFor(CommandId id) const;
    QAction *action(const QString &menuName, const QString &caption) const;

    // Steps that "Refresh" runs after the book was reopened (recomputing the chart's types).
    void addAfterRefresh(std::function<void(Frame &)> step) { mAfterRefresh << std::move(step); }
    void runAfterRefresh();

signals:
    // Enablement or visibility of commands changed.
    void stateChanged();

private:
    struct Item
    {
        QAction *action = nullptr;
        CommandId id = CommandId::None;
        bool working = false; // member of the working set
        bool submenu = false;
        bool inMenuBarSet = false; // under "Open", "Insert", "Tools" or "Windows"
    };
    enum Flag
    {
        Hidden = 1,
        Working = 2,
        HiddenGroup = 4
    };

    QAction *add(QMenu *menu, const QString &caption, CommandId id, const QString &shortcut = {},
                 int flags = 0, bool inWorkingGroup = false);
    QMenu *addSubmenu(QMenu *parent, const QString &caption, int flags = 0,
                      bool inWorkingGroup = false);
    bool itemEnabled(const Item &item) const;

    Session &mSession;
    Frame &mFrame;
    QWidget *mShortcutHost = nullptr;
    QHash<CommandId, Opener> mOpeners;
    QList<std::function<void(Frame &)>> mAfterRefresh;
    QList<Item> mItems;
    QHash<QString, QMenu *> mMenus;
    QList<QMenu *> mMenuBarSet;
    bool mWorkingSetOn = true;
    bool mMenuBarSetVisible = true;
    bool mBuildingMenuBarSet = false;
};

} // namespace vorlanta
