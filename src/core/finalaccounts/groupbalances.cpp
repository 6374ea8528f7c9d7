/*
 * Reads one balance per call straight from the database and keeps nothing between calls. The two
 * balance lookups share one private routine: it reads the group's type, lets the report parameters
 * turn that type into a date window, and then totals the matching Master lines inside the window.
 * Counting the accounts with a balance bypasses that routine and applies no window.
 */
#include "groupbalances.h"

#include "session/book.h"
#include "session/money.h"
#include "session/outcome.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

GroupBalances::GroupBalances(const Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

Result<double> GroupBalances::balance(const QString &typeSql, const QString &linesSql,
                                      qint64 code) const
{
    QSqlQuery q(mBook.db());
    if (!q.prepare(typeSql)) return Outcome::fromSqlError(q.lastError());
    q.addBindValue(code);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    const QString type = q.next() ? q.value(0).toString() : QString();
    const DateWindow w = mParams.forType(type);

    // Placeholders are positional, so values are bound in the order the text gains them: code,
    // start, end. An open end adds neither a condition nor a value.
    QString sql = linesSql;
    if (!w.from.isEmpty()) sql += QStringLiteral(" AND Master.date >= ?");
    if (!w.to.isEmpty()) sql += QStringLiteral(" AND Master.date <= ?");
    if (!q.prepare(sql)) return Outcome::fromSqlError(q.lastError());
    q.addBindValue(code);
    if (!w.from.isEmpty()) q.addBindValue(w.from);
    if (!w.to.isEmpty()) q.addBindValue(w.to);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // Column 0 is the debit and column 1 the credit, so debits of 300 and credits of 500 give 200.
    return q.next() ? q.value(1).toDouble() - q.value(0).toDouble() : 0.0;
}

Result<double> GroupBalances::GetSubBal(qint64 subCode) const
{
    return balance(QStringLiteral("SELECT type FROM SubLedger WHERE subcode = ?"),
                   QStringLiteral("SELECT total(Master.debit), total(Master.credit) FROM Acc "
                                  "INNER JOIN Master ON Acc.accode = Master.code "
                                  "WHERE Acc.subcode = ?"),
                   subCode);
}

Result<double> GroupBalances::GetlBal(qint64 lCode) const
{
    // The ledger's own type sets the window for its sub-ledgers, whatever their types.
    return balance(QStringLiteral("SELECT type FROM Ledger WHERE Lcode = ?"),
                   QStringLiteral("SELECT total(Master.debit), total(Master.credit) FROM "
                                  "(SubLedger INNER JOIN Acc ON SubLedger.subcode = Acc.subcode) "
                                  "INNER JOIN Master ON Acc.accode = Master.code "
                                  "WHERE SubLedger.lcode = ?"),
                   lCode);
}

Result<qint64> GroupBalances::accountsWithBalance(qint64 subCode) const
{
    // Each row is one account, so counting rows counts accounts. Rounding drops floating-point
    // residue: a difference of 0.004 is no balance, 0.01 is one.
    QSqlQuery q(mBook.db());
    if (!q.prepare(
            QStringLiteral("SELECT Acc.accode FROM Acc INNER JOIN Master "
                           "ON Acc.accode = Master.code WHERE Acc.subcode = ? "
                           "GROUP BY Acc.accode "
                           "HAVING round(total(Master.debit) - total(Master.credit), 2) <> 0")))
        return Outcome::fromSqlError(q.lastError());
    q.addBindValue(subCode);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    qint64 n = 0;
    while (q.next())
        ++n;
    return n;
}

} // namespace vorlanta
