/*
 * Ties five commands to the windows they open. Each opener looks for an open book when the command
 * runs, not when it is registered, so a command given without a book does nothing.
 */
#include "periodiccommands.h"

#include "accountsummarywindow.h"
#include "incomereportwindow.h"
#include "periodicreportswindow.h"
#include "trialdetailswindow.h"

#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"

namespace vorlanta {

void registerPeriodicWindows(CommandTable &table)
{
    table.setOpener(CommandId::PeriodicFinalStatements, [](Frame &frame) {
        if (frame.session().book) PeriodicReportsWindow::open(frame);
    });
    // This command and SummaryReports share one window class and differ only in the form passed:
    // Monthly here, Period there.
    table.setOpener(CommandId::BranchWiseReports, [](Frame &frame) {
        if (frame.session().book) IncomeReportWindow::open(frame, IncomeReportWindow::Form::Monthly);
    });
    table.setOpener(CommandId::SummaryReports, [](Frame &frame) {
        if (frame.session().book) IncomeReportWindow::open(frame, IncomeReportWindow::Form::Period);
    });
    table.setOpener(CommandId::PeriodicAccountSummary, [](Frame &frame) {
        if (frame.session().book) AccountSummaryWindow::open(frame);
    });
    table.setOpener(CommandId::TrialDetails, [](Frame &frame) {
        if (frame.session().book) TrialDetailsWindow::open(frame);
    });
}

} // namespace vorlanta
