#pragma once

#include "reports/accountsummaryreport.h"
#include "reports/reporthandoff.h"
#include "session/childcommands.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QTableView;

namespace vorlanta {

class DateBox;
class Frame;
class ReportTableModel;

// "Periodic Report": the list of every sub-ledger (or account) with its opening balance,
// movements of the period and closing balance, in four sections; printed or copied to a
// spreadsheet.
class AccountSummaryWindow : public QWidget, public ChildCommands
{
    Q_OBJECT
public:
    explicit AccountSummaryWindow(Frame &frame, QWidget *parent = nullptr);
    static AccountSummaryWindow *open(Frame &frame);

    void showList();
    void printList();
    void exportToExcel();
    ReportTableModel *listModel() const { return mModel; }
    void setSpreadsheetOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }

    bool canRunStandard(Standard command) const override;
    void runStandard(Standard command) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closeWindow();

    Frame &mFrame;
    DateBox *mFrom = nullptr;
    DateBox *mTo = nullptr;
    QComboBox *mLevel = nullptr;
    QPushButton *mShow = nullptr;
    QPushButton *mPrint = nullptr;
    QTableView *mList = nullptr;
    ReportTableModel *mModel = nullptr;
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
