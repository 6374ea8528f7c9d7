/*
 * Empties a book's tables inside one transaction, for either voucher lines alone or the chart as
 * well; the permission check and the question text are separate static helpers that run does not
 * call.
 */
#include "recorddeletion.h"

#include "booktransaction.h"
#include "session/book.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

Outcome RecordDeletion::authority(bool isSuper)
{
    if (isSuper) return Outcome::success();
    return Outcome::failure(QStringLiteral("No Authority to delete records."),
                            Outcome::Icon::Critical);
}

QString RecordDeletion::question(Scope scope)
{
    return scope == Scope::TransactionsOnly
               ? QStringLiteral("Are you sure to delete all Transactions ?")
               : QStringLiteral("Are you sure to delete all Ledgers, Accounts and Transactions ?");
}

Outcome RecordDeletion::run(Scope scope)
{
    // The book has no relations to carry a deletion down the chart, so every level is
    // deleted explicitly, voucher lines first.
    QStringList statements = {QStringLiteral("DELETE FROM Master")};
    // These follow the voucher lines from the bottom of the chart up: accounts, sub-ledgers,
    // ledgers, then groups. The brackets are needed because DEFAULT is an SQL keyword.
    if (scope == Scope::ChartAndTransactions)
        statements << QStringLiteral("DELETE FROM Acc") << QStringLiteral("DELETE FROM SubLedger")
                   << QStringLiteral("DELETE FROM Ledger")
                   << QStringLiteral("DELETE FROM [Default]");
    BookTransaction tx(mBook.db());
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(mBook.db());
    for (const QString &s : statements) {
        // Returning here skips the commit, so the deletions already executed are not made
        // permanent.
        if (!q.exec(s)) return Outcome::fromSqlError(q.lastError());
    }
    if (!tx.commit()) return tx.failure();
    return Outcome::success();
}

} // namespace vorlanta
