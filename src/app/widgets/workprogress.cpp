#include "workprogress.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>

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
    if (mStatus) {
        mStatus->removeWidget(mLabel);
        mStatus->removeWidget(mBar);
    }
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

} // namespace vorlanta
