/*
 * Reads and sets the branch a book is entered at. The choice comes from the register tblBranch,
 * and its code and name are copied into the book's own Branch table, from which applied reads them
 * without consulting the register.
 */
#include "branchsetting.h"

#include "chart/booktransaction.h"
#include "session/book.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

std::optional<BranchSetting::Applied> BranchSetting::applied() const
{
    QSqlQuery q(mBook.db());
    // A failed query, an empty table and a row with a NULL name all read as no branch.
    if (!q.exec(QStringLiteral("SELECT sn, Name FROM Branch ORDER BY rowid LIMIT 1")) ||
        !q.next() || q.value(1).isNull())
        return std::nullopt;
    return Applied{q.value(0).toLongLong(), q.value(1).toString()};
}

Outcome BranchSetting::apply(std::optional<qint64> sn)
{
    if (!sn) return Outcome::failure(nothingChosen());
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT Name FROM tblBranch WHERE sn = ?"));
    q.addBindValue(*sn);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    if (!q.next()) return Outcome::failure(notRegistered());
    // The name is fetched before the old row is deleted, so an unregistered code leaves Branch
    // untouched.
    const QString name = q.value(0).toString();

    // The book keeps exactly one row: a book that has none (or stray extra ones) ends with one.
    BookTransaction tx(mBook.db());
    if (!q.exec(QStringLiteral("DELETE FROM Branch"))) return Outcome::fromSqlError(q.lastError());
    q.prepare(QStringLiteral("INSERT INTO Branch (sn, Name) VALUES (?, ?)"));
    q.addBindValue(*sn);
    q.addBindValue(name);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    if (!tx.commit()) return Outcome::fromSqlError(mBook.db().lastError());
    return Outcome::success();
}

} // namespace vorlanta
