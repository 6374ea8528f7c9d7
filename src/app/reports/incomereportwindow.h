#pragma once

#include "reports/reporthandoff.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlanta {

class DateBox;
class Frame;

// The two windows of the monthly statements: "Monthly Reports" (one month by branch, printed
// or written to a spreadsheet) and the period form "Periodic Reports" (a span of dates).
class IncomeReportWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Form
    {
        Monthly,
        Period
    };

    IncomeReportWindow(Frame &frame, Form form, QWidget *parent = nullptr);
    static IncomeReportWindow *open(Frame &frame, Form form);

    // "OK": builds the report and opens its preview.
    void showReport();
    // The picture button of the monthly form: the report's cells in a spreadsheet.
    void exportToSpreadsheet();
    void setSpreadsheetOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showMonth();
    void closeWindow();

    Frame &mFrame;
    Form mForm;
    DateBox *mDate = nullptr; // the month, or the beginning of the period
    DateBox *mTo = nullptr;
    QLineEdit *mReportsOf = nullptr;
    QLabel *mStatus = nullptr;
    QPushButton *mOk = nullptr;
    QPushButton *mExport = nullptr;
    QPushButton *mCancel = nullptr;
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
