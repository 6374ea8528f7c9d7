/*
 * Moves a book's six switches between the Options table, the BookOptions fields and the running
 * session. flags and fromFlags turn the fields into an array and back, which lets read and write
 * loop over the columns. apply chains the steps: write to the book, read back, then hand the
 * values to the session.
 */
#include "bookoptions.h"

#include "chart/booktransaction.h"
#include "session/book.h"
#include "session/session.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

std::array<bool, 6> BookOptions::flags() const
{
    // The order here is op1 to op6 and must agree with fromFlags, captions and both SQL
    // statements. Swapping two entries in one place would silently exchange two switches.
    return {budgetRestriction, balanceRestriction, automaticBackup,
            budgeting,         inventory,          mergeAllBranches};
}

BookOptions BookOptions::fromFlags(const std::array<bool, 6> &f)
{
    return {f[0], f[1], f[2], f[3], f[4], f[5]};
}

const std::array<QString, 6> &BookOptions::captions()
{
    static const std::array<QString, 6> c = {
        QStringLiteral("Check Budget Restriction"),
        QStringLiteral("Check Account Balance Restriction"),
        QStringLiteral("Automatic Backup System"),
        QStringLiteral("Budgeting System"),
        QStringLiteral("Use Inventory Accounting"),
        QStringLiteral("Merge All Branches"),
    };
    return c;
}

Result<BookOptions> BookOptions::read(const Book &book)
{
    QSqlQuery q(book.db());
    if (!q.exec(QStringLiteral(
            "SELECT op1, op2, op3, op4, op5, op6 FROM Options ORDER BY rowid LIMIT 1")))
        return Outcome::fromSqlError(q.lastError());
    if (q.next()) {
        std::array<bool, 6> f{};
        // Any non-zero number counts as on, and a NULL column reads as 0, so it is off.
        for (int i = 0; i < 6; ++i)
            f[static_cast<size_t>(i)] = q.value(i).toInt() != 0;
        return fromFlags(f);
    }
    return BookOptions{};
}

Outcome BookOptions::write(Book &book) const
{
    BookTransaction tx(book.db());
    QSqlQuery q(book.db());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Options")) || !q.next())
        return Outcome::fromSqlError(q.lastError());
    const bool hasRow = q.value(0).toInt() > 0;
    // The UPDATE has no WHERE, so stray extra rows receive the same values as the first. Both
    // statements list the columns in the same order, so one binding loop serves either.
    q.prepare(hasRow ? QStringLiteral("UPDATE Options SET op1 = ?, op2 = ?, op3 = ?, op4 = ?, "
                                      "op5 = ?, op6 = ?")
                     : QStringLiteral("INSERT INTO Options (op1, op2, op3, op4, op5, op6) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"));
    for (bool f : flags())
        q.addBindValue(f ? 1 : 0);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    if (!tx.commit()) return Outcome::fromSqlError(book.db().lastError());
    return Outcome::success();
}

Outcome BookOptions::apply(Session &session) const
{
    if (!session.book) return Outcome::failure(QStringLiteral("No book is open."));
    if (const Outcome o = write(*session.book); !o) return o;
    // The session takes what the book now holds, not this object's values. If writing or reading
    // fails, session.options keeps its earlier state.
    const Result<BookOptions> stored = read(*session.book);
    if (!stored) return stored.outcome();
    session.options = *stored;
    return Outcome::success();
}

} // namespace vorlanta
