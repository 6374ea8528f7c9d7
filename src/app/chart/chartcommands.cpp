#include "chartcommands.h"

#include "delreorddialog.h"
#include "ledgeracwindow.h"
#include "mergeacdialog.h"
#include "openingbalancewindow.h"

#include "chart/chartlistreport.h"
#include "reports/reportheadings.h"
#include "reports/reportpreviewwindow.h"
#include "session/book.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/messages.h"

namespace vorlanta {

void registerChartWindows(CommandTable &table)
{
    table.setOpener(CommandId::AccountEditor, [](Frame &f) { LedgerAcWindow::open(f); });
    table.setOpener(CommandId::OpeningBalance, [](Frame &f) { OpeningBalanceWindow::open(f); });
    table.setOpener(CommandId::AccountsConfigurationReport, [](Frame &f) {
        Session &session = f.session();
        if (!session.book) return;
        ReportTable report;
        const Outcome built =
            ChartListReport::build(*session.book, ReportHeadings::fromSession(session), &report);
        if (!built) {
            showOutcome(f.frameWidget(), built);
            return;
        }
        ReportPreviewWindow::open(f, std::move(report), ChartListReport::layoutName());
    });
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
