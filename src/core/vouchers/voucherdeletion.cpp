/*
 * Takes a voucher out of the balances with a single statement on Master, either zeroing its
 * amounts or deleting its rows. Every return before the commit reports a failure, and the success
 * message is built after it.
 */
#include "voucherdeletion.h"

#include "session/failuretext.h"
#include "session/writetransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

QString VoucherDeletion::question(Choice choice)
{
    return choice == Choice::ReplaceZeroValues
               ? QStringLiteral("Are you sure to replace zero value in selected ?")
               : QStringLiteral("Are you sure to delete the Voucher No ?");
}

Outcome VoucherDeletion::apply(const QSqlDatabase &db, qint64 voucherNo, Choice choice)
{
    // A copied QSqlDatabase refers to the same connection; the copy gives the transaction a handle
    // that is not const.
    QSqlDatabase d = db;
    WriteTransaction tx(d);
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(d);
    q.prepare(choice == Choice::ReplaceZeroValues
                  ? QStringLiteral("UPDATE Master SET pqty = 0, sqty = 0, debit = 0, credit = 0, "
                                   "rate = 0 WHERE voucher_no = ?")
                  : QStringLiteral("DELETE FROM Master WHERE voucher_no = ?"));
    // Both statements have the voucher number as their one parameter, so a single bind serves
    // either choice.
    q.addBindValue(voucherNo);
    if (!q.exec()) return sqlFailure(q.lastError(), d.databaseName());
    if (!tx.commit()) return tx.failure();
    Outcome done;
    done.message = choice == Choice::ReplaceZeroValues
                       ? QStringLiteral("Zero Value replaced in the selected Voucher.")
                       : QStringLiteral("All records of selected Voucher are deleted.");
    done.icon = Outcome::Icon::Information;
    return done;
}

} // namespace vorlanta
