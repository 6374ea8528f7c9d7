#pragma once

#include "finalaccounts/crossyearreport.h"
#include "reports/reporthandoff.h"
#include "session/childcommands.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QTableView;

namespace vorlanta {

class DateBox;
class Frame;
class ReportTableModel;

// "Academic Reports": a final statement over a period that runs from a day of the previous
// fiscal year into the current one (a school's academic year), from the two books of the
// company, in a list that prints and goes to a spreadsheet.
class AcademicReportsWindow : public QWidget, public ChildCommands
{
    Q_OBJECT
public:
    explicit AcademicReportsWindow(Frame &frame, QWidget *parent = nullptr);
    static AcademicReportsWindow *open(Frame &frame);

    // "Show": checks the choices in order, reads both books and fills the list.
    void showStatement();
    // "Print": the list in its print layout.
    void printStatement();
    // "Export to Ms Excel": the list on the clipboard and in a new workbook.
    void exportToExcel();

    ReportTableModel *listModel() const { return mModel; }
    void setSpreadsheetOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }
    bool canRunStandard(Standard command) const override;
    void runStandard(Standard command) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CrossYearReport::Params params() const;
    void focusField(const QString &name);
    void closeWindow();

    Frame &mFrame;
    QComboBox *mPreviousYear = nullptr;
    DateBox *mFrom = nullptr;
    QComboBox *mCurrentYear = nullptr;
    DateBox *mTo = nullptr;
    QButtonGroup *mStatement = nullptr;
    QComboBox *mLevel = nullptr;
    QPushButton *mShow = nullptr;
    QPushButton *mPrint = nullptr;
    QTableView *mList = nullptr;
    ReportTableModel *mModel = nullptr;
    CrossYearReport::Statement mShown = CrossYearReport::Statement::IncomeExpenditure;
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
