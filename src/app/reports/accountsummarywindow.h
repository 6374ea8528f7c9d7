#pragma once

#include "reports/accountsummaryreport.h"
#include "reportlistwindow.h"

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
class AccountSummaryWindow : public ReportListWindow
{
    Q_OBJECT
public:
    explicit AccountSummaryWindow(Frame &frame, QWidget *parent = nullptr);
    static AccountSummaryWindow *open(Frame &frame);

    void showList();
    void printList();
    void exportToExcel();
private:
    void printListed() override { printList(); }
    void exportListed() override { exportToExcel(); }

    DateBox *mFrom = nullptr;
    DateBox *mTo = nullptr;
    QComboBox *mLevel = nullptr;
    QPushButton *mShow = nullptr;
    QPushButton *mPrint = nullptr;
    QTableView *mList = nullptr;
};

} // namespace vorlanta
