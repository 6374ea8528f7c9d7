#pragma once

#include "finalaccounts/crossyearreport.h"
#include "reports/reportlistwindow.h"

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
class AcademicReportsWindow : public ReportListWindow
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

private:
    void printListed() override { printStatement(); }
    void exportListed() override { exportToExcel(); }
    CrossYearReport::Params params() const;
    void focusField(const QString &name);

    QComboBox *mPreviousYear = nullptr;
    DateBox *mFrom = nullptr;
    QComboBox *mCurrentYear = nullptr;
    DateBox *mTo = nullptr;
    QButtonGroup *mStatement = nullptr;
    QComboBox *mLevel = nullptr;
    QPushButton *mShow = nullptr;
    QPushButton *mPrint = nullptr;
    QTableView *mList = nullptr;
    CrossYearReport::Statement mShown = CrossYearReport::Statement::IncomeExpenditure;
};

} // namespace vorlanta
