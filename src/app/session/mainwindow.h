#pragma once

#include "session/frame.h"

#include <QMainWindow>
#include <array>

class QAbstractButton;
class QAction;
class QLabel;
class QTimer;
class QMdiArea;

namespace vorlanta {

class AppSettings;
class CommandPanel;
class CommandTable;
struct Session;

// The frame of the program: menus, the command panel at the left, child windows in the middle
// and the status bar with company, fiscal year and working date.
class MainWindow : public QMainWindow, public Frame
{
    Q_OBJECT
public:
    MainWindow(Session &session, AppSettings &settings, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The selection window, then the day's backup. False when the selection was cancelled.
    bool chooseBook();
    // Shows the frame maximised and opens the session's book.
    void openBook();

    CommandTable &commands() { return *mCommands; }
    CommandPanel *panel() const { return mPanel; }
    QMdiArea *mdiArea() const { return mMdi; }
    std::array<QLabel *, 3> statusPanels() const { return mStatus; }
    QLabel *statusMessage() const { return mMessage; }
    QAbstractButton *typingModeSwitch() const { return mTypingMode; }
    void showStatusMessage(const QString &text) override;
    // F9: Devanagari from the input method, or the old font's keyboard, in every Nepali box.
    void switchTypingMode();

    // Frame
    Session &session() override { return mSession; }
    AppSettings &settings() override { return mSettings; }
    QWidget *frameWidget() override { return this; }
    QMdiSubWindow *openChild(QWidget *child, ChildRole role) override;
    void setWorkingSetEnabled(bool on) override;
    void setMenuBarSetVisible(bool on) override;
    void reloadBook() override;
    bool closeChildren() override;
    void updateChildCommands() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void registerBuiltIns();
    void refreshTexts();
    void selectAgain(bool fromPanel);
    void askExit(const QString &question);
    void showHelp();
    void popUpWindowsMenu(const QPoint &globalPos);
    void focusPanelWhenIdle();
    void showTypingMode();

    Session &mSession;
    AppSettings &mSettings;
    CommandTable *mCommands = nullptr;
    CommandPanel *mPanel = nullptr;
    QMdiArea *mMdi = nullptr;
    std::array<QLabel *, 3> mStatus{};
    QLabel *mMessage = nullptr;
    QAbstractButton *mTypingMode = nullptr;
    QTimer *mMessageTimer = nullptr;
    QAction *mPrint = nullptr;
    QAction *mExport = nullptr;
    QAction *mCopy = nullptr;
    int mWorkingOpen = 0;
    int mPreviewsOpen = 0;
    bool mExitConfirmed = false;
    bool mShuttingDown = false;
};

} // namespace vorlanta
