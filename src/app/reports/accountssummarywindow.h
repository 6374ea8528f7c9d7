#pragma once

#include "reports/accountssummaryreport.h"
#include "reports/reporthandoff.h"
#include "session/childcommands.h"

#include <QWidget>

class QLabel;
class QMenu;
class QTableView;

namespace vorlanta {

class Frame;
class ReportTableModel;

// "Accounts Summary Report": the accounts of one sub-ledger with their openings, debits,
// credits and balances; prints, goes to a spreadsheet and opens an account's statement.
class AccountsSummaryWindow : public QWidget, public ChildCommands
{
    Q_OBJECT
public:
    explicit AccountsSummaryWindow(Frame &frame, QWidget *parent = nullptr);

    // Opens the window filled for a sub-ledger (whole book, or up to the ending date).
    static AccountsSummaryWindow *open(Frame &frame, qint64 subCode, bool periodic,
                                       const QString &endDate);

    // Builds the list; false with the message shown when it cannot.
    bool FillAccountsSummary(bool periodic, const QString &endDate, qint64 subCode);

    ReportTableModel *listModel() const { return mModel; }
    QTableView *list() const { return mList; }
    void setSpreadsheetOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }

    void selectRow(int row);
    void openStatement();
    void exportToExcel();
    void printPreview();
    QMenu *rowMenu();

    bool canRunStandard(Standard command) const override;
    void runStandard(Standard command) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Frame &mFrame;
    QLabel *mSchedule = nullptr;
    QLabel *mName = nullptr;
    QTableView *mList = nullptr;
    ReportTableModel *mModel = nullptr;
    qint64 mCode = 0;
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
