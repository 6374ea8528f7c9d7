/*
 * Opens a source and a destination book and transfers from one to the other when Enter is pressed.
 * The constructor opens the books, counts the work and leaves the result in mOpened, which callers
 * must check before exec because a failure still yields a dialog. start runs the transfer inside
 * the key handler, with a callback that feeds the bar, the status sink and the event loop. It
 * closes both books before the final messages, then ends the dialog with accept or reject.
 */
#include "transferdialog.h"

#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace vorlanta {

TransferDialog::TransferDialog(Session &session, std::function<void(const QString &)> statusSink,
                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mSession(session),
      mStatus(std::move(statusSink))
{
    setObjectName(QStringLiteral("Transfer"));
    setWindowTitle(QStringLiteral("Transfer"));
    QPointer<QWidget> self(this);
    mTell = [self](const Outcome &o) { showMessage(self, o.message, o.icon); };
    mLabel = new QLabel(QStringLiteral("Press Enter Key to Start"));
    mLabel->setObjectName(QStringLiteral("label"));
    mLabel->setAlignment(Qt::AlignCenter);
    QFont f = mLabel->font();
    f.setBold(true);
    mLabel->setFont(f);
    mBar = new QProgressBar;
    mBar->setObjectName(QStringLiteral("progress"));
    mBar->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
    layout->addWidget(mBar);
    setStyleSheet(QStringLiteral("TransferDialog { border: 2px outset palette(mid); }"));

    const auto &folders = mSession.transferFolders;
    Outcome opened = mSource.open(folders[1] + QStringLiteral("/Account.db"));
    if (opened) opened = mDestination.open(folders[3] + QStringLiteral("/Account.db"));
    if (!opened) {
        mOpened = Outcome::failure(opened.message, Outcome::Icon::Information);
        return;
    }
    mTransfer = std::make_unique<YearEndTransfer>(mSource, mDestination);
    mOpened = mTransfer->prepare();
    if (!mOpened) return;
    // The bar counts in int, so larger work is capped: 3,000,000,000 becomes 2,147,483,647.
    mBar->setRange(0, static_cast<int>(std::min<qint64>(mTransfer->workCount(), INT_MAX)));
    mBar->setValue(0);
    if (mStatus) mStatus(QStringLiteral("Status"));
}

TransferDialog::~TransferDialog() = default;

void TransferDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        start();
        return;
    }
    // The transfer cannot be left half-way; before it starts Esc closes the window.
    if (mRunning) return;
    QDialog::keyPressEvent(event);
}

void TransferDialog::start()
{
    // Does nothing during a run, after a successful one, or when a book failed to open and
    // mTransfer is null.
    if (mRunning || mTransferred || !mTransfer) return;
    mRunning = true;
    mLabel->setText(QStringLiteral("Stating..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer shown;
    shown.start();
    const auto transferred =
        mTransfer->run([&](QStringView stage, qint64 done, qint64 total) {
            // Repainting for every row of a big chart would cost more than the copy.
            if (shown.elapsed() < 50 && done < total) return;
            // Reached when 50 ms have passed or the work is complete: 500 of 1000 after 20 ms is
            // dropped, 1000 of 1000 is drawn.
            shown.restart();
            mBar->setValue(static_cast<int>(std::min<qint64>(done, mBar->maximum())));
            if (mStatus)
                mStatus(ShownText(
                    YearEndTransfer::statusText(stage, YearEndTransfer::percent(done, total))));
            // Lets the window repaint during the run while keys and clicks are held back, so a
            // second Enter is not handled in here.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    QApplication::restoreOverrideCursor();
    mRunning = false;
    mSource.close();
    mDestination.close();
    if (!transferred) {
        mLabel->setText(QStringLiteral("Press Enter Key to Start"));
        mTell(transferred.outcome());
        reject();
        return;
    }
    mTransferred = true;
    mBar->setValue(mBar->maximum());
    // The Outcomes from here on carry ok as false although the transfer worked; the default teller
    // uses only message and icon, and mTransferred records the success.
    if (!transferred->warning.isEmpty())
        mTell(Outcome{false, transferred->warning, Outcome::Icon::None, {}, {}, {}});
    mLabel->setText(QStringLiteral("Completed..."));
    mTell(Outcome{false, QStringLiteral("Information Successfully Transferred."),
                  Outcome::Icon::Information, {}, {}, {}});
    accept();
}

} // namespace vorlanta
