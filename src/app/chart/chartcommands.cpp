/*
 * Connects chart commands to what they open. Each opener receives the frame when its command runs;
 * the editor and opening balance open as windows, the report shows its outcome, and merging and
 * deleting run modal dialogs that block until closed.
 */
#include "chartcommands.h"

#include "delreorddialog.h"
#include "ledgeracwindow.h"
#include "mergeacdialog.h"
#include "openingbalancewindow.h"

#include "reports/chartlistpreview.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "widgets/messages.h"

namespace vorlanta {

void registerChartWindows(CommandTable &table)
{
    table.setOpener(CommandId::AccountEditor, [](Frame &f) { LedgerAcWindow::open(f); });
    table.setOpener(CommandId::OpeningBalance, [](Frame &f) { OpeningBalanceWindow::open(f); });
    table.setOpener(CommandId::AccountsConfigurationReport,
                    [](Frame &f) { showOutcome(f.frameWidget(), ShowChartListReport(f)); });
    table.setOpener(CommandId::MergeTransaction, [](Frame &f) {
        MergeAcDialog dialog(f.session(), f.frameWidget());
        dialog.exec();
    });
    table.setOpener(CommandId::DeleteRecords, [](Frame &f) {
        {
            DelReordDialog dialog(f.session(), f.frameWidget());
            dialog.exec();
        }
        // Every open window is dropped, whether or not something was deleted.
        f.reloadBook();
    });
}

} // namespace vorlanta
