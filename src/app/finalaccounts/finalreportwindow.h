#pragma once

#include "finalaccounts/finalreportsettings.h"
#include "reports/reporthandoff.h"
#include "session/childcommands.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTableView;
class QAction;

namespace vorlanta {

class DateBox;
class ReportTableModel;
class Frame;

// "Final Reports": the four final statements of the open book at a chosen level and date, in
// a list that prints, goes to a spreadsheet, and opens the summary or statement of a row.
class FinalReportWindow : public QWidget, public ChildCommands
{
    Q_OBJECT
public:
    // Opens the accounts summary of a sub-ledger code, or the ledger statement of an account.
    using RowOpener = std::function<void(qint64 code, const FinalReportSettings &settings)>;

    explicit FinalReportWindow(Frame &frame, QWidget *parent = nullptr);

    // Until a window is given, its pop-up entry stays disabled.
    void setSummaryOpener(RowOpener opener) { mSummaryOpener = std::move(opener); }
    void setStatementOpener(RowOpener opener) { mStatementOpener = std::move(opener); }

    const FinalReportSettings &settings() const { return mSettings; }
    ReportTableModel *listModel() const { return mModel; }
    // How "Export to Excel" opens the spreadsheet it writes (tests replace it).
    void setSpreadsheetOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }

    // The commands of the window's buttons and menus.
    void showStatement();
    void printStatement();
    void exportToExcel();
    // The pop-up of a row; null when the row has none. The caller owns the menu.
    QMenu *rowMenu(int row);

    bool canRunStandard(Standard command) const override;
    void runStandard(Standard command) override;

private:
    void chooseStatement(FinalReportSettings::Statement statement);
    void chooseLevel(int index);
    void fillLevels();
    void setPeriodic(bool on);
    void readDates();
    void refreshList();

    Frame &mFrame;
    FinalReportSettings mSettings;
    ReportTableModel *mModel = nullptr;
    QRadioButton *mOpTrial = nullptr;
    QRadioButton *mOpPL = nullptr;
    QRadioButton *mOpBS = nullptr;
    QRadioButton *mOpRP = nullptr;
    QComboBox *mLevel = nullptr;
    QCheckBox *mPeriodic = nullptr;
    DateBox *mFrom = nullptr;
    DateBox *mTo = nullptr;
    QPushButton *mShow = nullptr;
    QPushButton *mPrint = nullptr;
    QTableView *mList = nullptr;
    RowOpener mSummaryOpener;
    RowOpener mStatementOpener;
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
    bool mFilling = false;
};

} // namespace vorlanta
