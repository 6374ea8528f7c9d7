#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QTimer;

namespace vorlanta {

class CommandTable;
class QuickEntry;
struct Session;

// The panel docked at the left of the main window: the quick-access entries, today's week day,
// the branch of the book, "Date:" and "Login:". It sees its keys before its entries do:
// Ctrl+C (company and date), Ctrl+Delete (deletion of records) and the context-menu key.
class CommandPanel : public QFrame
{
    Q_OBJECT
public:
    CommandPanel(Session &session, CommandTable &commands, QWidget *parent = nullptr);

    // Week day, branch, date and login as they are now.
    void refreshTexts();
    // Entries follow the state of their commands.
    void refreshEntries();
    QList<QuickEntry *> entries() const { return mEntries; }
    // Puts the focus on the highlighted entry (else the first), so that the arrow keys and the
    // panel's keys work as soon as no child window holds the focus.
    void takeFocus();

signals:
    // " Company Info." or Ctrl+C.
    void companyInfoRequested();
    void windowsMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QuickEntry *addEntry(const QString &caption, const QString &hint, bool popup);
    void highlight(QuickEntry *entry);
    void popUp(const QString &menuName, QuickEntry *entry);

    Session &mSession;
    CommandTable &mCommands;
    QList<QuickEntry *> mEntries;
    QuickEntry *mLedgers = nullptr;
    QuickEntry *mVouchers = nullptr;
    QuickEntry *mOpening = nullptr;
    QuickEntry *mFinal = nullptr;
    QLabel *mWeekDay = nullptr;
    QLabel *mBranch = nullptr;
    QLabel *mDate = nullptr;
    QLabel *mLogin = nullptr;
    QTimer *mClock = nullptr;
};

} // namespace vorlanta
