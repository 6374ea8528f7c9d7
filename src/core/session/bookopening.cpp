/*
 * Turns the book folder named by the session into an open book and fills the session from it. The
 * connection comes first, then the schema upgrade and the chart, so the later reads of branch,
 * options and voucher dates run on upgraded tables. The first failure ends the sequence and is
 * returned, while what was already stored in the session stays there.
 */
#include "bookopening.h"

#include "admin/bookoptions.h"

#include "chart/defaultchart.h"
#include "session.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

Outcome openSessionBook(Session &session)
{
    auto book = std::make_unique<Book>();
    if (const Outcome opened = book->open(session.bookFolder + QStringLiteral("/Account.db"));
        !opened)
        return opened;
    // The session takes the new book only after it has opened, so a failed open leaves the
    // previous one in place.
    session.book = std::move(book);
    session.mainWindowOpen = true;
    Book &b = *session.book;
    if (const Outcome upgraded = b.upgradeSchema(); !upgraded) return upgraded;
    if (!session.chartChecked) {
        if (const Outcome seeded = seedDefaultChart(b); !seeded)
            return Outcome::failure(seeded.message, Outcome::Icon::Critical);
    }

    QSqlQuery q(b.db());
    session.branchId.clear();
    session.branchName.clear();
    if (!q.exec(QStringLiteral("SELECT sn, Name FROM Branch ORDER BY rowid LIMIT 1")))
        return Outcome::fromSqlError(q.lastError());
    if (q.next() && !q.value(1).isNull()) {
        session.branchId = q.value(0).toString();
        session.branchName = q.value(1).toString();
    }
    const Result<BookOptions> options = BookOptions::read(b);
    if (!options) return options.outcome();
    session.options = *options;
    session.chartChecked = true;
    if (!q.exec(QStringLiteral("SELECT min(date), max(date) FROM Master")))
        return Outcome::fromSqlError(q.lastError());
    // An aggregate over an empty Master still returns one row, with NULL values, so next() alone
    // would not show that there are no vouchers.
    if (q.next() && !q.value(0).isNull()) {
        session.firstVoucherDate = q.value(0).toString();
        session.lastVoucherDate = q.value(1).toString();
    }
    return Outcome::success();
}

} // namespace vorlanta
