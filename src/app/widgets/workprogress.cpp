#include "workprogress.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QProgressDialog>
#include <QStatusBar>

#include <algorithm>

namespace vorlanta {

namespace {
constexpr qint64 kRepaintMs = 100;

QStatusBar *statusBarNear(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *main = qobject_cast<QMainWindow *>(w)) return main->statusBar();
    }
    return nullptr;
}
} // namespace

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

WorkProgress::WorkProgress(QWidget *near, const QString &label, int maximum)
    : mStatus(statusBarNear(near))
{
    if (mStatus) {
        mLabel = new QLabel(label);
        mLabel->setObjectName(QStringLiteral("workLabel"));
        mBar = new QProgressBar;
        mBar->setObjectName(QStringLiteral("workProgress"));
        mBar->setRange(0, maximum);
        mBar->setMaximumWidth(220);
        mStatus->addWidget(mLabel);
        mStatus->addWidget(mBar);
    }
    mShown.start();
    repaint(true);
}

WorkProgress::~WorkProgress()
{
    // Deleted, not taken out with removeWidget(): in Qt 6.4 that hides the widget after the one
    // it takes out, which after the bar is the typing-mode indicator at the end of the bar. The
    // status bar lets go of a child that is deleted.
    delete mLabel;
    delete mBar;
}

void WorkProgress::setValue(int value)
{
    if (mBar) mBar->setValue(value);
    repaint(false);
}

void WorkProgress::pulse()
{
    repaint(false);
}

void WorkProgress::repaint(bool force)
{
    if (!force && mShown.elapsed() < kRepaintMs) return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mShown.restart();
}

CancellableWork::CancellableWork(QWidget *parent, const QString &label, int delayMs)
    : mDialog(std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, 0, parent)),
      mDelayMs(delayMs)
{
    mDialog->setObjectName(QStringLiteral("workProgressDialog"));
    if (parent) mDialog->setWindowTitle(parent->window()->windowTitle());
    mDialog->setWindowModality(Qt::WindowModal);
    mDialog->setMinimumDuration(delayMs);
    mDialog->setAutoReset(false);
    mStarted.start();
    mPainted.start();
}

CancellableWork::~CancellableWork()
{
    mDialog->reset();
}

bool CancellableWork::reached(qint64 done, qint64 total)
{
    if (total > 0) {
        if (mDialog->maximum() != int(total)) mDialog->setMaximum(int(total));
        mDialog->setValue(int(std::clamp<qint64>(done, 0, total)));
    }
    // The window comes once the work has run for the delay; while it shows, it is repainted
    // and takes a press of Cancel a few times a second, whatever the rate of calls.
    if (!mDialog->isVisible()) {
        if (mStarted.elapsed() < mDelayMs || mDialog->wasCanceled()) return !mDialog->wasCanceled();
        mDialog->show();
    }
    if (mPainted.elapsed() >= kRepaintMs) {
        QCoreApplication::processEvents();
        mPainted.restart();
    }
    return !mDialog->wasCanceled();
}

bool CancellableWork::cancelled() const
{
    return mDialog->wasCanceled();
}

} // namespace vorlanta
