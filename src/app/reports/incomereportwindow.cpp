/*
 * Takes one date or a span of two and builds the income and expenditure report from it. The form
 * given at construction decides which widgets exist: the monthly one has the "Reports Of" line and
 * the export button, the period one a second date box. Members of the other form stay null, so
 * code that uses them must run for its own form only. showReport() serves both forms and ends in a
 * preview; exportToSpreadsheet() builds the monthly cells. Both build inside a ReportRun scope and
 * report failures after it has ended.
 */
#include "incomereportwindow.h"

#include "reportpreviewwindow.h"
#include "reportrun.h"

#include "finalaccounts/finalreportparams.h"
#include "reports/incomeexpenditurereport.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vorlanta {

namespace {

// The box selects its whole text on focus, so typing replaces the preset date.
DateBox *dateBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new DateBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFocusBehaviour(DateBox::OnFocus::SelectAll);
    box->setLeaveCheck(DateBox::OnLeave::Validate);
    box->setDateText(text);
    return box;
}

} // namespace

IncomeReportWindow::IncomeReportWindow(Frame &frame, Form form, QWidget *parent)
    : QWidget(parent), mFrame(frame), mForm(form)
{
    const bool monthly = form == Form::Monthly;
    setObjectName(monthly ? QStringLiteral("Monthly_Report") : QStringLiteral("MReport"));
    setWindowTitle(monthly ? QStringLiteral("Monthly Reports") : QStringLiteral("Periodic Reports"));
    // The preset is the session's working date, not the date of the computer's clock.
    const QString today = frame.session().workingDate;

    auto *formLayout = new QFormLayout;
    if (monthly) {
        mDate = dateBox(this, "TxtDate", today);
        mReportsOf = new QLineEdit(this);
        mReportsOf->setObjectName(QStringLiteral("TxtReportsOf"));
        mReportsOf->setReadOnly(true);
        // showMonth() fills this line, so Tab and clicks pass it by.
        mReportsOf->setFocusPolicy(Qt::NoFocus);
        mReportsOf->setFont(nepaliFont(font()));
        formLayout->addRow(QStringLiteral("Enter &Date:"), mDate);
        formLayout->addRow(QStringLiteral("Reports Of:"), mReportsOf);
        // A refused date leaves the line showing the month of the last accepted one.
        connect(mDate, &DateBox::leaveChecked, this, [this](bool valid) {
            if (valid) showMonth();
        });
        // The preset date was set before the connection above was made, so the first month has to
        // be filled in directly. Both mDate and mReportsOf must exist by now.
        showMonth();
    } else {
        mDate = dateBox(this, "TxtFrom", today);
        mTo = dateBox(this, "TxtTo", today);
        formLayout->addRow(QStringLiteral("Dated &from:"), mDate);
        formLayout->addRow(QStringLiteral("Dated &upto:"), mTo);
    }
    mStatus = new QLabel(this);
    mStatus->setObjectName(QStringLiteral("LblStatus"));

    mOk = new QPushButton(QStringLiteral("&OK"), this);
    mOk->setObjectName(QStringLiteral("CmdOK"));
    mCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    mCancel->setObjectName(QStringLiteral("CmdCancel"));
    // Cancel has to work while a date is half typed, so leaving a box for it skips the check.
    DateBox::exemptFromLeaveCheck(mCancel);
    connect(mOk, &QPushButton::clicked, this, &IncomeReportWindow::showReport);
    connect(mCancel, &QPushButton::clicked, this, &IncomeReportWindow::closeWindow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mStatus, 1);
    buttons->addWidget(mOk);
    if (monthly) {
        mExport = new QPushButton(this);
        mExport->setObjectName(QStringLiteral("CmdExcel"));
        mExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        mExport->setToolTip(QStringLiteral("Export to Excel"));
        connect(mExport, &QPushButton::clicked, this, &IncomeReportWindow::exportToSpreadsheet);
        buttons->addWidget(mExport);
    }
    buttons->addWidget(mCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formLayout);
    layout->addLayout(buttons);
    EntryBehaviour::setEnterMovesFocus(this);
}

// WA_DeleteOnClose is set here and not in the constructor: a window from open() deletes itself on
// closing, one constructed directly stays with its creator.
IncomeReportWindow *IncomeReportWindow::open(Frame &frame, Form form)
{
    auto *w = new IncomeReportWindow(frame, form);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) {
        // expandedTo() takes the larger value in each direction, so the width is at least 380 and
        // the height comes from the size hint.
        sub->resize(sub->sizeHint().expandedTo(QSize(380, 0)));
        // At 15 twips to the pixel, 5500 / 15 gives 367 and 2600 / 15 gives 173.
        sub->move(367, 173); // 5500 by 2600 twips
    }
    // The frame focuses the window itself, which takes no keys.
    w->mDate->setFocus();
    return w;
}

// For the monthly form only, since mReportsOf is null in the other one.
void IncomeReportWindow::showMonth()
{
    mReportsOf->setText(
        ShownText(IncomeExpenditureReport::reportsOf(storedDate(mDate->dateText()))));
}

void IncomeReportWindow::showReport()
{
    Session &session = mFrame.session();
    if (!session.book) return;
    const IncomeExpenditureReport report(*session.book, ReportHeadings::fromSession(session));
    Result<ReportTable> built = [&] {
        ReportRun run(mFrame.frameWidget());
        mStatus->setText(QStringLiteral("Preparing Report ..."));
        // setText() only schedules a repaint, and the build that follows can hold up the event
        // loop; repaint() draws the text at once.
        mStatus->repaint();
        Result<ReportTable> table = mForm == Form::Monthly
                                        ? report.monthly(mDate->dateText())
                                        : report.period(mDate->dateText(), mTo->dateText());
        mStatus->clear();
        return table;
    }();
    // By now the run has ended and the status text is cleared, so a message does not appear over a
    // "Preparing" label.
    if (!built) {
        showOutcome(this, built.outcome());
        return;
    }
    ReportPreviewWindow::open(mFrame, std::move(*built),
                              mForm == Form::Monthly ? QStringLiteral("MonthlyReport")
                                                     : QStringLiteral("M_Report"));
}

void IncomeReportWindow::exportToSpreadsheet()
{
    Session &session = mFrame.session();
    if (!session.book) return;
    // Declared outside the block because it is shown after ReportRun has ended, when the cells are
    // gone as well.
    Outcome outcome;
    {
        ReportRun run(mFrame.frameWidget());
        mStatus->setText(QStringLiteral("Preparing Report ..."));
        mStatus->repaint();
        const Result<ReportTable> cells =
            IncomeExpenditureReport(*session.book, ReportHeadings::fromSession(session))
                .monthly(mDate->dateText(), true);
        outcome = cells.outcome();
        // Only a successful build is exported; otherwise the build's own failure is what gets
        // shown at the end.
        if (outcome.ok) {
            mStatus->setText(QStringLiteral("Exporting to Excel..."));
            mStatus->repaint();
            outcome = ReportHandOff::exportCells(session.folder, *cells, mOpener);
        }
        mStatus->clear();
    }
    ReportHandOff::showOutcome(this, outcome);
}

// Inside the frame the parent is the sub-window, which has to close along with its content.
// Without one the widget closes itself.
void IncomeReportWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// Escape arrives here when the focused child has not used it, and it goes no further.
void IncomeReportWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorlanta
