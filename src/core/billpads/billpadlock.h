#pragma once

#include <QSqlDatabase>

namespace vorlanta {

// A voucher recorded as a bill collection in the pad register may not be saved again: the
// register's ranges would no longer match the voucher.
class BillPadLock
{
public:
    // True when a bill-pad movement (tblTransaction.Vno) refers to the voucher number.
    static bool isLocked(const QSqlDatabase &db, qint64 voucherNo);
};

} // namespace vorlanta
