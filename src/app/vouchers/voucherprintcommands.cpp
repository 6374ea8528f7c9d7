/*
 * Ties the voucher printing command to its dialog, which opens only while the frame's session has
 * a book.
 */
#include "voucherprintcommands.h"

#include "reportprintdialog.h"

#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"

namespace vorlanta {

void registerVoucherPrinting(CommandTable &table)
{
    table.setOpener(CommandId::VoucherPrinting, [](Frame &frame) {
        if (frame.session().book) ReportPrintDialog::open(frame);
    });
}

} // namespace vorlanta
