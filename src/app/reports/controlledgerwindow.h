#pragma once

#include "reports/reporthandoff.h"
#include "reports/reporttable.h"
#include "session/childcommands.h"

#include <QWidget>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vorlanta {

class DateBox;
class Frame;
class ReportTableModel;

// "Control Ledger": the bank and cash book of form 5 for a date range in a grid under its two
// rows of merged headings, printed on Legal landscape or handed to a spreadsheet or a web page.
class ControlLedgerWindow : public QWidget, public ChildCommands
{
    Q_OBJECT
public:
    explicit ControlLedgerWindow(Frame &frame, QWidget *parent = nullptr);

    // "&Show": rebuilds the grid for the two dates (a refused range keeps the grid and says why).
    bool showLedger();
    // "&Preview": the grid through the form's print layout.
    void preview();
    // "Export Data": the grid on the clipboard and in the spreadsheet program.
    void exportData();
    // The grid as a web page in the browser.
    void exportWebPage();

    const ReportTable &table() const { return mTable; }
    QTableView *grid() const { return mGrid; }
    // How exports open what they write (tests replace it).
    void setOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }

    bool canRunStandard(Standard command) const override;
    void runStandard(Standard command) override;

private:
    void fillHeadings();
    void fitMultiLineRows();
    void closeWindow();

    Frame &mFrame;
    ReportTable mTable;
    DateBox *mFrom = nullptr;
    DateBox *mTo = nullptr;
    QPushButton *mShow = nullptr;
    QPushButton *mPreview = nullptr;
    QTableView *mHeadings = nullptr;
    QStandardItemModel *mHeadingModel = nullptr;
    QTableView *mGrid = nullptr;
    ReportTableModel *mModel = nullptr;
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
