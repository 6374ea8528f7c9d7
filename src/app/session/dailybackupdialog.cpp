/*
 * Makes the day's copy of the chosen book before it is opened and shows a bar while the copy runs.
 * finish() closes at once when the day's backup exists; otherwise it starts a timer and a worker
 * thread side by side. step() moves the bar, copyDone() takes the worker's result on the dialog's
 * own thread, and maybeClose() accepts once the copy is done and the bar is full. A failed copy
 * closes the dialog earlier, after its message. mCopying marks the time in which closing is
 * refused.
 */
#include "dailybackupdialog.h"

#include "widgets/messages.h"

#include "session/dailybackup.h"
#include "session/session.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlanta {

DailyBackupDialog::DailyBackupDialog(Session &session, QWidget *parent, int stepMs,
                                     const QDate &today)
    : QDialog(parent), mSession(session), mToday(today)
{
    setObjectName(QStringLiteral("DailyBackupDialog"));
    setWindowTitle(QStringLiteral("Creating Backup ..."));

    // The label shows rich text, so names are escaped or a "<" or "&" in them would be read as
    // markup. The three-argument arg() fills the places in one pass, so a "%2" inside a company
    // name stays as it is.
    auto *book = new QLabel(this);
    book->setObjectName(QStringLiteral("book"));
    book->setText(QStringLiteral("<b>%1</b><br>Fiscal year %2, %3")
                      .arg(session.companyEName.toHtmlEscaped(), session.fiscalYear.toHtmlEscaped(),
                           session.workingDate.toHtmlEscaped()));
    auto *hint = new QLabel(
        QStringLiteral("Finish opens the book. The first book opened today is copied to the "
                       "backup folder first."),
        this);
    hint->setWordWrap(true);
    hint->setEnabled(false);
    mLabel = new QLabel(QStringLiteral("Creating Backup..."), this);
    mLabel->setObjectName(QStringLiteral("creatingLabel"));
    mLabel->hide();
    mProgress = new QProgressBar(this);
    mProgress->setObjectName(QStringLiteral("progress"));
    mProgress->setRange(0, 100);
    mProgress->setValue(0);
    mProgress->setTextVisible(false);
    mProgress->hide();
    mFinish = new QPushButton(QStringLiteral("Finish"), this);
    mFinish->setObjectName(QStringLiteral("finishButton"));
    mFinish->setDefault(true);
    connect(mFinish, &QPushButton::clicked, this, &DailyBackupDialog::finish);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mFinish);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(book);
    layout->addWidget(hint);
    layout->addWidget(mLabel);
    layout->addWidget(mProgress);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(380);
    // The copy's label and bar take the place kept for them: the window never changes size.
    for (QWidget *w : {static_cast<QWidget *>(mLabel), static_cast<QWidget *>(mProgress),
                       static_cast<QWidget *>(mFinish)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    mTimer = new QTimer(this);
    mTimer->setInterval(stepMs);
    connect(mTimer, &QTimer::timeout, this, &DailyBackupDialog::step);
    mFinish->setFocus();
}

DailyBackupDialog::~DailyBackupDialog()
{
    // The worker's code uses this object, and a QThread must not be deleted while it runs, so the
    // destructor blocks until the copy has ended. mWorker is null when no copy was started.
    if (mWorker) {
        mWorker->wait();
        delete mWorker;
    }
}

void DailyBackupDialog::finish()
{
    if (mCopying) return;
    mFinish->hide();
    // Cleared first, so an existing backup and a failed copy both leave it false; maybeClose()
    // sets it to the copy's result.
    mSession.backupMade = false;
    if (QFileInfo::exists(DailyBackupPath(mSession.folder, mSession.companyEName,
                                          mSession.fiscalYear, mToday))) {
        accept();
        return;
    }
    mCopying = true;
    mLabel->show();
    mProgress->show();
    mTimer->start();
    // Taken by value, so the worker thread reads nothing from mSession while the window is using
    // it.
    const DataFolder folder = mSession.folder;
    const QString eName = mSession.companyEName;
    const QString year = mSession.fiscalYear;
    const QDate today = mToday;
    mWorker = QThread::create([this, folder, eName, year, today] {
        const Result<bool> made = MakeDailyBackup(folder, eName, year, today);
        // Queued, so copyDone() runs on the dialog's thread, the one that may touch widgets.
        QMetaObject::invokeMethod(
            this, [this, made] { copyDone(made.outcome(), made.valueOr(false)); },
            Qt::QueuedConnection);
    });
    mWorker->start();
}

// One tick is one percent: at the default 100 ms the bar needs about 10 seconds. A copy that ends
// at 40 leaves 60 ticks, about 6 seconds, before the window closes.
void DailyBackupDialog::step()
{
    // The bar waits at its last step for a copy that takes longer than the animation.
    if (mProgress->value() < (mCopied ? 100 : 99)) mProgress->setValue(mProgress->value() + 1);
    maybeClose();
}

void DailyBackupDialog::copyDone(const Outcome &outcome, bool made)
{
    mCopied = true;
    mMade = made;
    if (!outcome) {
        // The book still opens; the failure is reported and the next opening today tries again.
        mTimer->stop();
        // The timer is stopped before this, so no tick can reach maybeClose() during the message,
        // and mCopying is still true, so reject() does nothing meanwhile.
        showOutcome(this, outcome);
        mCopying = false;
        accept();
        return;
    }
    maybeClose();
}

void DailyBackupDialog::maybeClose()
{
    // The bar cannot pass 99 before mCopied is set, so the closing call comes from a tick of
    // step(). The mCopying test keeps accept() from running a second time.
    if (!mCopied || mProgress->value() < 100 || !mCopying) return;
    mTimer->stop();
    mCopying = false;
    mSession.backupMade = mMade;
    mLabel->hide();
    mProgress->hide();
    accept();
}

void DailyBackupDialog::reject()
{
    // Closing the window is Finish: the copy must be complete before the book is opened.
    if (!mCopying) finish();
}

} // namespace vorlanta
