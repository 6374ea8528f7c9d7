/*
 * Ties the JournalVoucher command to VoucherEntryWindow::open(), called with the frame the opener
 * is given.
 */
#include "vouchercommands.h"

#include "voucherentrywindow.h"

#include "session/commandtable.h"

namespace vorlanta {

void registerVoucherWindows(CommandTable &table)
{
    table.setOpener(CommandId::JournalVoucher, [](Frame &f) { VoucherEntryWindow::open(f); });
}

} // namespace vorlanta
