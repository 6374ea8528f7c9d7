#pragma once

#include "session/outcome.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

namespace vorlanta {

struct Session;

// "Creating Backup ...": Finish makes the day's backup of the chosen book when none exists
// for the day, shows its progress and closes; then the book may be opened. The copy runs on a
// worker thread so the window stays alive on a large book.
class DailyBackupDialog : public QDialog
{
    Q_OBJECT
public:
    DailyBackupDialog(Session &session, QWidget *parent = nullptr, int stepMs = 100,
                      const QDate &today = QDate::currentDate());
    ~DailyBackupDialog() override;

public slots:
    void finish();
    void reject() override;

private:
    void step();
    void copyDone(const Outcome &outcome, bool made);
    void maybeClose();

    Session &mSession;
    QDate mToday;
    QPushButton *mFinish = nullptr;
    QLabel *mLabel = nullptr;
    QProgressBar *mProgress = nullptr;
    QTimer *mTimer = nullptr;
    QThread *mWorker = nullptr;
    bool mCopying = false;
    bool mCopied = false;
    bool mMade = false;
};

} // namespace vorlanta
