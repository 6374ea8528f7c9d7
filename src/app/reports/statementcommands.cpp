/*
 * Ties menu commands and the final reports window to the statement windows they open, through
 * callbacks. Each callback holds the frame by reference, so the frame must outlive the command
 * table and the windows given here.
 */
#include "statementcommands.h"

#include "accountbalancewindow.h"
#include "accountssummarywindow.h"
#include "groupstatementwindow.h"
#include "statementwindow.h"

#include "finalaccounts/finalreportwindow.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "widgets/childwindow.h"

#include <QPointer>

namespace vorlanta {

void registerStatementWindows(CommandTable &table)
{
    table.setOpener(CommandId::AccountStatements, [](Frame &f) { StatementWindow::open(f); });
    table.setOpener(CommandId::GroupLedgerStatement,
                    [](Frame &f) { GroupStatementWindow::open(f); });
    table.setOpener(CommandId::AccountBalances, [](Frame &f) { AccountBalanceWindow::open(f); });
}

void connectFinalReportRows(Frame &frame, FinalReportWindow &window)
{
    // The guarded pointer turns null when the final reports window is destroyed, so a statement
    // that outlives it touches nothing.
    QPointer<FinalReportWindow> final(&window);
    window.setStatementOpener([&frame, final](qint64 code, const FinalReportSettings &) {
        StatementWindow *statement =
            StatementWindow::openForAccount(frame, code, ReturnTo::FinalReports);
        if (!final) return;
        final->setEnabled(false);
        // Disabling comes after the statement is open, and its closed signal is what enables the
        // window again.
        QObject::connect(statement, &StatementWindow::closed, final, [final] {
            if (final) enableAndRefocus(final);
        });
    });
    window.setSummaryOpener([&frame](qint64 code, const FinalReportSettings &settings) {
        AccountsSummaryWindow::open(frame, code, settings.periodic(), settings.endDate());
    });
}

} // namespace vorlanta
