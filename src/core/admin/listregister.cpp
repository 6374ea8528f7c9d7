/*
 * Keeps the book's short name lists, one table for each Kind, behind a common set of operations.
 * Rows are numbered by sn, and rename and remove look the row up first, then ask the voucher lines
 * in Master whether it is in use. Branches take their own path: their number is limited, they
 * carry a head flag, voucher lines refer to them by code, and their codes come from
 * nextBranchCode. The other kinds are matched in vouchers by name.
 */
#include "listregister.h"

#include "chart/booktransaction.h"
#include "session/book.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {
// The largest branch code ever given, so that a deleted branch's code is not given again.
const char *const kIssuedTable = "tblBranchIssued";
} // namespace

QString ListRow::line() const
{
    // The code is padded to three digits, so code 7 named Main gives "007", a tab and "Main".
    // Longer codes are not cut.
    return QStringLiteral("%1\t%2").arg(sn, 3, 10, QLatin1Char('0')).arg(name);
}

ListRegister::ListRegister(Book &book, Kind kind) : mBook(book), mKind(kind) {}

QString ListRegister::tableName(Kind kind)
{
    switch (kind) {
    case Kind::Branch: return QStringLiteral("tblBranch");
    case Kind::Counter: return QStringLiteral("tblCounter");
    case Kind::Unit: return QStringLiteral("tblUnit");
    case Kind::Room: return QStringLiteral("tblGodam");
    case Kind::Location: return QStringLiteral("tbllocation");
    }
    return {};
}

QString ListRegister::fullMessage()
{
    return QStringLiteral("Only 3 Branch Names can be managed.");
}

QString ListRegister::renameRefusal()
{
    return QStringLiteral("This Name can not be changed because related Name found in "
                          "transaction.\nYou are recommended to create new Name instead of "
                          "changing.");
}

QString ListRegister::deleteRefusal()
{
    return QStringLiteral(
        "This Name can not be deleted because related Name found in transaction.");
}

Result<QList<ListRow>> ListRegister::rows() const
{
    QList<ListRow> out;
    QSqlQuery q(mBook.db());
    const bool branch = mKind == Kind::Branch;
    // Only tblBranch has its Head column read. The other lists select a constant 0 in its place,
    // so one loop can read three columns for every kind and head comes out false.
    const QString sql = branch ? QStringLiteral("SELECT sn, name, Head FROM tblBranch ORDER BY sn")
                               : QStringLiteral("SELECT sn, name, 0 FROM %1 ORDER BY sn")
                                     .arg(tableName(mKind));
    if (!q.exec(sql)) return Outcome::fromSqlError(q.lastError());
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt() != 0});
    return out;
}

std::optional<ListRow> ListRegister::row(qint64 sn) const
{
    // A failed read and an unknown code both give nullopt, so callers cannot tell them apart.
    const Result<QList<ListRow>> all = rows();
    if (!all) return std::nullopt;
    for (const ListRow &r : *all) {
        if (r.sn == sn) return r;
    }
    return std::nullopt;
}

Outcome ListRegister::canAdd() const
{
    // Only branches are limited in number.
    if (mKind != Kind::Branch) return Outcome::success();
    QSqlQuery q(mBook.db());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM tblBranch")) || !q.next())
        return Outcome::fromSqlError(q.lastError());
    // Rows present now are counted, not codes ever given, so deleting a branch makes room for
    // another.
    if (q.value(0).toInt() >= MaxBranches)
        return Outcome::failure(fullMessage(), Outcome::Icon::Critical);
    return Outcome::success();
}

Result<qint64> ListRegister::nextBranchCode() const
{
    // Codes in the register, on voucher lines, in the book's own branch row and the largest
    // ever given: the next code is above all of them.
    QString sql = QStringLiteral(
        "SELECT max(COALESCE((SELECT max(sn) FROM tblBranch), 0), "
        "COALESCE((SELECT max(Bid) FROM Master), 0), COALESCE((SELECT max(sn) FROM Branch), 0)");
    // The table is created by the first branch added through add, and naming it before then would
    // make the whole query fail.
    if (mBook.tableExists(QString::fromLatin1(kIssuedTable)))
        sql += QStringLiteral(", COALESCE((SELECT max(sn) FROM %1), 0)").arg(kIssuedTable);
    sql += QLatin1Char(')');
    QSqlQuery q(mBook.db());
    if (!q.exec(sql) || !q.next()) return Outcome::fromSqlError(q.lastError());
    // With 2 as the highest code in the register, 3 on voucher lines, 2 in Branch and 4 as the
    // last one issued, the new code is 5.
    return q.value(0).toLongLong() + 1;
}

Result<qint64> ListRegister::add(const QString &name, bool head)
{
    if (const Outcome o = canAdd(); !o) return o;
    // Longer names are cut to MaxNameLength without a message. rename cuts the same way, so both
    // store names of the same greatest length.
    const QString stored = name.left(MaxNameLength);
    BookTransaction tx(mBook.db());
    QSqlQuery q(mBook.db());
    qint64 sn = 0;
    if (mKind == Kind::Branch) {
        // The code is worked out after the transaction object is made, and is recorded as issued
        // and used for the new branch before the one commit below.
        const Result<qint64> next = nextBranchCode();
        if (!next) return next.outcome();
        sn = *next;
        // The old row is cleared so that the table holds a single number, the latest code. That
        // code is above the former one, because nextBranchCode took the former one into account.
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (sn INTEGER)").arg(kIssuedTable)) ||
            !q.exec(QStringLiteral("DELETE FROM %1").arg(kIssuedTable)))
            return Outcome::fromSqlError(q.lastError());
        q.prepare(QStringLiteral("INSERT INTO %1 (sn) VALUES (?)").arg(kIssuedTable));
        q.addBindValue(sn);
        if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        q.prepare(QStringLiteral("INSERT INTO tblBranch (sn, Name, Head) VALUES (?, ?, ?)"));
        q.addBindValue(sn);
        q.addBindValue(stored);
        q.addBindValue(head ? 1 : 0);
    } else {
        const QString table = tableName(mKind);
        sn = mBook.nextNumber(table, QStringLiteral("sn"));
        q.prepare(QStringLiteral("INSERT INTO %1 (sn, name) VALUES (?, ?)").arg(table));
        q.addBindValue(sn);
        q.addBindValue(stored);
    }
    // Runs the insert prepared in either branch above. The new code is returned only once the
    // commit has succeeded.
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    if (!tx.commit()) return Outcome::fromSqlError(mBook.db().lastError());
    return sn;
}

Result<bool> ListRegister::nameInVouchers(const QString &name) const
{
    QSqlQuery q(mBook.db());
    // One matching line settles the question, so the search stops there.
    q.prepare(QStringLiteral("SELECT 1 FROM Master WHERE Unit = ? LIMIT 1"));
    q.addBindValue(name);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return q.next();
}

Result<bool> ListRegister::branchInVouchers(qint64 sn) const
{
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT 1 FROM Master WHERE Bid = ? LIMIT 1"));
    q.addBindValue(sn);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return q.next();
}

Outcome ListRegister::rename(qint64 sn, const QString &name, bool head)
{
    const std::optional<ListRow> old = row(sn);
    if (!old) return Outcome::failure(QStringLiteral("Select a name from the list."));
    // Voucher lines hold these names as text, so renaming a used one would leave the lines with a
    // name the list no longer has. Branch lines hold the code, which a rename does not change, so
    // branches skip this test.
    if (mKind != Kind::Branch) {
        // The name being replaced is the one looked for, not the new one.
        const Result<bool> used = nameInVouchers(old->name);
        if (!used) return used.outcome();
        if (*used) return Outcome::failure(renameRefusal(), Outcome::Icon::Critical);
    }
    QSqlQuery q(mBook.db());
    if (mKind == Kind::Branch) {
        q.prepare(QStringLiteral("UPDATE tblBranch SET Name = ?, Head = ? WHERE sn = ?"));
        q.addBindValue(name.left(MaxNameLength));
        q.addBindValue(head ? 1 : 0);
    } else {
        // A table name cannot be a bound value, so it is put into the text. It comes from the
        // fixed names in tableName.
        q.prepare(QStringLiteral("UPDATE %1 SET name = ? WHERE sn = ?").arg(tableName(mKind)));
        q.addBindValue(name.left(MaxNameLength));
    }
    // sn is the last placeholder in both statements, so it is bound here, after the values that
    // differ.
    q.addBindValue(sn);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return Outcome::success();
}

Outcome ListRegister::remove(qint64 sn)
{
    const std::optional<ListRow> old = row(sn);
    if (!old) return Outcome::failure(QStringLiteral("Select a name from the list."));
    // A branch is used by the lines entered at it; a lookup name by the lines that carry it as
    // their unit.
    const Result<bool> used =
        mKind == Kind::Branch ? branchInVouchers(sn) : nameInVouchers(old->name);
    if (!used) return used.outcome();
    if (*used) return Outcome::failure(deleteRefusal(), Outcome::Icon::Critical);
    QSqlQuery q(mBook.db());
    // Only the list row goes; the issued code stays recorded. If branch 3 was the latest one added
    // and is deleted, the next branch still gets 4.
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE sn = ?").arg(tableName(mKind)));
    q.addBindValue(sn);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return Outcome::success();
}

} // namespace vorlanta
