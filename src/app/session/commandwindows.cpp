#include "commandwindows.h"

#include "admin/admincommands.h"
#include "chart/chartcommands.h"
#include "finalaccounts/finalcommands.h"
#include "finalaccounts/yearendcommands.h"
#include "reports/statementcommands.h"
#include "reports/cashbookcommands.h"
#include "reports/periodiccommands.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "vouchers/vouchercommands.h"
#include "vouchers/voucherprintcommands.h"
#include "widgets/messages.h"

#include "chart/chartstore.h"
#include "session/session.h"
#include "widgets/workprogress.h"

namespace vorlanta {

void registerCommandWindows(CommandTable &table)
{
    // "Refresh" reopens the book, then gives every chart row and voucher line its type again.
    table.addAfterRefresh([](Frame &frame) {
        if (!frame.session().book) return;
        ChartStore chart(*frame.session().book);
        Outcome refreshed;
        {
            // Every voucher line of a big book is rewritten: a quarter of a second.
            BusyPointer busy;
            refreshed = chart.refreshTypes();
        }
        showOutcome(frame.frameWidget(), refreshed);
    });
    registerChartWindows(table);

    FinalCommands::registerIn(table);
    YearEndCommands::registerIn(table);
    registerVoucherWindows(table);
    registerVoucherPrinting(table);
    registerStatementWindows(table);
    registerAdminWindows(table);
    registerCashBookWindows(table);
    registerPeriodicWindows(table);
}

} // namespace vorlanta
