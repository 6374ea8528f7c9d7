#pragma once

#include "reports/reporttable.h"
#include "session/outcome.h"
#include "voucherregisterreport.h"

#include <QString>
#include <QStringList>

namespace vorlanta {

struct Session;

// The "Print Voucher" window without widgets: its report options, the voucher list, and the
// preview each option builds. The voucher window prints through printShown().
class VoucherPrinting
{
public:
    enum class Option
    {
        None, // the window opens with no option chosen
        SelectedVoucher,
        RangeOfNumbers, // "Voucher_No From" .. "To"
        OnDate,         // "Voucher_No On"
        AllVouchers
    };

    // What "Print Preview" produced.
    struct Preview
    {
        bool shown = false; // false: nothing to show (see outcome for a message)
        Outcome outcome;
        QString layout;
        ReportTable table;
    };

    explicit VoucherPrinting(Session &session);

    // Opening the window: redefines "Balance_Checking". The window lists the serials of the
    // branch (of the book when branches are merged) a batch at a time.
    Outcome open();

    // "Print Preview" with the window's inputs. Inputs an option needs but lacks (no voucher
    // chosen, an empty range box, a date that is not valid) make it do nothing.
    // The register hears `progress` as VoucherRegisterReport::build describes; a cancelled
    // preview is not shown and carries no message.
    Preview preview(Option option, const QString &chosenSerial, const QString &from,
                    const QString &to, const QString &date,
                    const VoucherRegisterReport::Progress &progress = {}) const;

    // "&Print" of the voucher window: the voucher with this internal number.
    static Preview printShown(const Session &session, qint64 voucherNo);

private:
    Session &mSession;
};

} // namespace vorlanta
