#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

class QLabel;
class QProgressBar;
class QProgressDialog;
class QStatusBar;
class QWidget;

namespace vorlanta {

// The busy pointer for as long as the object lives.
struct BusyPointer
{
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Long work shown in the main window's status bar: a label and a progress bar (moving to and
// fro when the amount of work is not known), the busy pointer, and repaints while the work
// runs so the window never looks frozen. User input waits until the work is done.
class WorkProgress
{
public:
    // `near` is any widget of the window doing the work; `maximum` 0 means unknown.
    WorkProgress(QWidget *near, const QString &label, int maximum = 0);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    // Repaints a few times a second at most, whatever the rate of calls.
    void setValue(int value);
    void pulse();

private:
    void repaint(bool force);

    BusyPointer mBusy;
    QPointer<QStatusBar> mStatus;
    QLabel *mLabel = nullptr;
    QProgressBar *mBar = nullptr;
    QElapsedTimer mShown;
};

// Long work the user may stop: the busy pointer at once, and a progress window with Cancel that
// shows only once the work has run for `delayMs`, so quick work never flashes it. reached() has
// the shape of the core's progress callbacks (done of total, false to stop); a total of 0
// means the amount is not known yet.
class CancellableWork
{
public:
    CancellableWork(QWidget *parent, const QString &label, int delayMs = 500);
    ~CancellableWork();
    CancellableWork(const CancellableWork &) = delete;
    CancellableWork &operator=(const CancellableWork &) = delete;

    bool reached(qint64 done, qint64 total);
    bool cancelled() const;

private:
    BusyPointer mBusy;
    std::unique_ptr<QProgressDialog> mDialog;
    int mDelayMs;
    QElapsedTimer mStarted;
    QElapsedTimer mPainted;
};

} // namespace vorlanta
