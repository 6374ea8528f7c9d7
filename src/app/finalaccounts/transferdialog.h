#pragma once

#include "finalaccounts/yearendtransfer.h"
#include "session/book.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

namespace vorlanta {

struct Session;

// The year-end transfer window: opens the two books of Session::transferFolders, shows the
// work to do on a progress bar and runs the transfer when Enter is pressed, with its stage
// in the status text. It closes itself after the transfer, whatever the outcome.
class TransferDialog : public QDialog
{
    Q_OBJECT
public:
    // statusSink receives the stage texts (shown form) for the main window's status bar.
    TransferDialog(Session &session, std::function<void(const QString &)> statusSink,
                   QWidget *parent = nullptr);
    ~TransferDialog() override;

    // Whether opening found both books and counted the work; the failure otherwise.
    const Outcome &opened() const { return mOpened; }
    // The transfer (what Enter starts). Messages go through `tell`.
    void start();
    void setTeller(std::function<void(const Outcome &)> tell) { mTell = std::move(tell); }
    bool transferred() const { return mTransferred; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Session &mSession;
    std::function<void(const QString &)> mStatus;
    std::function<void(const Outcome &)> mTell;
    Book mSource, mDestination;
    std::unique_ptr<YearEndTransfer> mTransfer;
    Outcome mOpened;
    QLabel *mLabel = nullptr;
    QProgressBar *mBar = nullptr;
    bool mRunning = false;
    bool mTransferred = false;
};

} // namespace vorlanta
