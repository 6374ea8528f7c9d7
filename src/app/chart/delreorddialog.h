#pragma once

#include "chart/recorddeletion.h"
#include "prompter.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QRadioButton;

namespace vorlanta {

struct Session;

// "Delete Record" (DelReord keeps the old window's own spelling of that name): empties the
// book of its vouchers, or of its chart and vouchers. Closing it reloads the main window so
// that no open window keeps what was deleted.
class DelReordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DelReordDialog(Session &session, QWidget *parent = nullptr);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    // Runs when the window closes (the main window's reload).
    void setOnClosed(std::function<void()> onClosed) { mOnClosed = std::move(onClosed); }
    void chooseChartAndTransactions(bool on);
    // The button: deletes, or closes once something was deleted.
    void press();
    bool deleted() const { return mDeleted; }

    void done(int result) override;

private:
    Session &mSession;
    RecordDeletion mDeletion;
    Prompter mPrompter;
    std::function<void()> mOnClosed;
    QRadioButton *mChart = nullptr, *mTransactions = nullptr;
    QPushButton *mButton = nullptr;
    bool mDeleted = false;
    bool mClosing = false;
};

} // namespace vorlanta
