#pragma once

#include "session/outcome.h"

#include <QSqlDatabase>
#include <QString>

namespace vorlanta {

// "Delete Transaction": the two ways of taking a saved voucher out of the balances. Each is
// one transaction, so a failure leaves the voucher exactly as it was.
class VoucherDeletion
{
public:
    enum class Choice
    {
        ReplaceZeroValues, // keep the lines, with every amount and quantity 0
        DeleteVoucher      // remove every line of the voucher
    };

    // The question asked before the choice is applied.
    static QString question(Choice choice);

    // Applies the choice to voucher `voucherNo`. On success the outcome carries the message
    // to show ("Zero Value replaced in the selected Voucher." or "All records of selected
    // Voucher are deleted.").
    static Outcome apply(const QSqlDatabase &db, qint64 voucherNo, Choice choice);
};

} // namespace vorlanta
