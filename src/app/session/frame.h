#pragma once

class QMdiSubWindow;
class QString;
class QWidget;

namespace vorlanta {

struct Session;
class AppSettings;

// How a child window takes part in the main window's command sets.
enum class ChildRole
{
    Plain,   // nothing is switched
    Working, // the working set of commands is off while it is open
    Preview, // the menus "Open", "Insert", "Tools" and "Windows" are hidden while it is shown
};

// What the main window offers to the windows it opens: the session, the installation
// settings, a place for child windows and the command sets.
class Frame
{
public:
    virtual ~Frame() = default;

    virtual Session &session() = 0;
    virtual AppSettings &settings() = 0;
    // Parent for modal dialogs and message boxes.
    virtual QWidget *frameWidget() = 0;

    // Shows the widget as a child window of the frame (deleted when closed) and applies its role
    // until it closes.
    virtual QMdiSubWindow *openChild(QWidget *child, ChildRole role) = 0;
    // For a window that switches the sets itself (a report that is built before it shows).
    virtual void setWorkingSetEnabled(bool on) = 0;
    virtual void setMenuBarSetVisible(bool on) = 0;
    // Reopens the book with the current session (after a change of branch, compaction, ...).
    virtual void reloadBook() = 0;
    // Closes every child window (before the book is closed under them); false when one stayed.
    virtual bool closeChildren() { return true; }
    // A child's print/export/copy abilities changed (see ChildCommands).
    virtual void updateChildCommands() = 0;
    // A short note in the status bar after work is done ("Voucher A0002 saved in ...").
    virtual void showStatusMessage(const QString &text) { (void)text; }
};

} // namespace vorlanta
