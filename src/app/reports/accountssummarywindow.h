#pragma once

#include "reports/accountssummaryreport.h"
#include "reportlistwindow.h"

class QLabel;
class QMenu;
class QTableView;

namespace vorlanta {

class Frame;
class ReportTableModel;

// "Accounts Summary Report": the accounts of one sub-ledger with their openings, debits,
// credits and balances; prints, goes to a spreadsheet and opens an account's statement.
class AccountsSummaryWindow : public ReportListWindow
{
    Q_OBJECT
public:
    explicit AccountsSummaryWindow(Frame &frame, QWidget *parent = nullptr);

    // Opens the window filled for a sub-ledger (whole book, or up to the ending date).
    static AccountsSummaryWindow *open(Frame &frame, qint64 subCode, bool periodic,
                                       const QString &endDate);

    // Builds the list; false with the message shown when it cannot.
    bool FillAccountsSummary(bool periodic, const QString &endDate, qint64 subCode);

    QTableView *list() const { return mList; }

    void selectRow(int row) override;
    void openStatement(); // Enter or double click on a row
    void exportToExcel();
    void printPreview();
    QMenu *rowMenu(int row) override;

private:
    void openRow() override { openStatement(); }
    void printListed() override { printPreview(); }
    void exportListed() override { exportToExcel(); }

    QLabel *mSchedule = nullptr;
    QLabel *mName = nullptr;
    QTableView *mList = nullptr;
    qint64 mCode = 0;
};

} // namespace vorlanta
