/*
 * Ties two menu commands to the windows they open; registration only stores the openers, and each
 * one does nothing when the session has no book at the moment its command is run.
 */
#include "cashbookcommands.h"

#include "controlledgerwindow.h"
#include "dailyreportswindow.h"

#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/childwindow.h"

#include <QMdiSubWindow>

namespace vorlanta {

void registerCashBookWindows(CommandTable &table)
{
    table.setOpener(CommandId::DayBooks, [](Frame &f) {
        // Checked on each call, because the book can differ from the one at registration.
        if (!f.session().book) return;
        f.openChild(new DailyReportsWindow(f), ChildRole::Working);
    });
    table.setOpener(CommandId::BankCashBook, [](Frame &f) {
        if (!f.session().book) return;
        // The wide form opens maximised and stays so when its preview closes.
        if (QMdiSubWindow *sub = f.openChild(new ControlLedgerWindow(f), ChildRole::Plain))
            keepMaximised(sub);
    });
}

} // namespace vorlanta
