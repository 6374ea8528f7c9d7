/*
 * Looks for a pad movement that carries the voucher number; one such row is enough, so the search
 * stops there.
 */
#include "billpadlock.h"

#include <QSqlQuery>

namespace vorlanta {

bool BillPadLock::isLocked(const QSqlDatabase &db, qint64 voucherNo)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Vno FROM tblTransaction WHERE Vno = ? AND Vno IS NOT NULL "
                             "LIMIT 1"));
    q.addBindValue(voucherNo);
    return q.exec() && q.next() && !q.value(0).isNull();
}

} // namespace vorlanta
