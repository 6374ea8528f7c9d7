/*
 * Turns date windows into running sums that one grouped query over Master can deliver, and answers
 * later requests from memory. Callers first register their windows, and the opening voucher type
 * if they need one, then load, and then ask for sums by account code and window index. Each window
 * is kept as a pair of bounds, and its figure is the upper running sum less the lower one. The
 * group totals hold no figures of their own: they walk the chart and add up the loaded account
 * sums on each call.
 */
#include "mastertotals.h"

#include "chartsnapshot.h"
#include "session/money.h"

#include "session/book.h"
#include "session/outcome.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vorlanta {

int MasterTotals::boundIndex(const QString &date, bool inclusive, bool sides)
{
    for (qsizetype i = 0; i < mBounds.size(); ++i) {
        Bound &b = mBounds[i];
        if (b.date == date && b.inclusive == inclusive) {
            // A shared bound is only ever widened: once a window needs debit and credit apart,
            // both stay apart, and the balance still comes out right for the others.
            b.sides = b.sides || sides;
            return static_cast<int>(i);
        }
    }
    mBounds.append({date, inclusive, sides});
    return static_cast<int>(mBounds.size() - 1);
}

int MasterTotals::addWindow(const DateWindow &window, Need need)
{
    const bool sides = need == Need::Sides;
    // The bounds are registered before the search for an equal window, so asking again with
    // Need::Sides widens the bounds of a window first added for its balance. The lower bound is
    // exclusive, which keeps lines dated on the start day inside the window.
    const int upper = window.to.isEmpty() ? -1 : boundIndex(window.to, !window.toExclusive, sides);
    const int lower = window.from.isEmpty() ? -2 : boundIndex(window.from, false, sides);
    const qsizetype i = mWindows.indexOf(window);
    if (i >= 0) return static_cast<int>(i);
    mWindows.append(window);
    mWindowBounds.append({upper, lower});
    return static_cast<int>(mWindows.size() - 1);
}

Outcome MasterTotals::load(const Book &book, std::optional<int> branch)
{
    // Dates are bound, never spliced into the text.
    QString select = QStringLiteral("SELECT code, count(*), total(debit), total(credit)");
    QVariantList binds;
    const bool first = !mFirstType.isEmpty();
    const QString date =
        first ? QStringLiteral("(CASE WHEN vtype = ? THEN '' ELSE date END)") : QStringLiteral("date");
    // Values are collected in the order their placeholders appear: within each conditional sum the
    // voucher type, if set, precedes the date. A CASE that does not match gives null, which
    // total() ignores.
    for (const Bound &b : mBounds) {
        const QString op = b.inclusive ? QStringLiteral("<=") : QStringLiteral("<");
        if (b.sides) {
            select += QStringLiteral(", total(CASE WHEN %2 %1 ? THEN debit END), "
                                     "total(CASE WHEN %2 %1 ? THEN credit END)")
                          .arg(op, date);
            if (first) binds << mFirstType;
            binds << b.date;
            if (first) binds << mFirstType;
            binds << b.date;
        } else {
            select += QStringLiteral(", total(CASE WHEN %2 %1 ? THEN credit - debit END)")
                          .arg(op, date);
            if (first) binds << mFirstType;
            binds << b.date;
        }
    }
    select += QStringLiteral(" FROM Master");
    if (branch) {
        select += QStringLiteral(" WHERE Bid = ?");
        // The branch condition is last in the text, so its value is appended last.
        binds << *branch;
    }
    select += QStringLiteral(" GROUP BY code");

    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    if (!q.prepare(select)) return Outcome::fromSqlError(q.lastError());
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // Earlier rows are dropped only after the query has run, so a failure up to here leaves the
    // previous totals in place.
    mRows.clear();
    const int n = static_cast<int>(mBounds.size());
    while (q.next()) {
        Row row;
        row.lines = q.value(1).toLongLong();
        row.all = {q.value(2).toDouble(), q.value(3).toDouble()};
        row.prefixes.resize(n);
        // Columns 0 to 3 are code, count, debit and credit. The running sums follow, two columns
        // or one per bound, and must be read in the same order as they were selected.
        int column = 4;
        for (int i = 0; i < n; ++i) {
            if (mBounds.at(i).sides) {
                row.prefixes[i].debit = q.value(column++).toDouble();
                row.prefixes[i].credit = q.value(column++).toDouble();
            } else {
                // The balance alone, kept as a credit so that balance() reads it.
                row.prefixes[i].credit = q.value(column++).toDouble();
            }
        }
        mRows.insert(q.value(0).toLongLong(), row);
    }
    return Outcome::success();
}

LineSums MasterTotals::prefix(const Row &row, int bound) const
{
    if (bound == -1) return row.all;
    if (bound == -2) return {};
    // The list is as long as the bounds known at load, so a window that brings a new bound needs
    // another load before it is read.
    return row.prefixes.at(bound);
}

LineSums MasterTotals::sums(qint64 code, int window) const
{
    const auto it = mRows.constFind(code);
    if (it == mRows.constEnd() || window < 0 || window >= mWindowBounds.size()) return {};
    const auto [upper, lower] = mWindowBounds.at(window);
    const LineSums u = prefix(*it, upper);
    const LineSums l = prefix(*it, lower);
    // An open end uses the full debit and credit even in a balance window. With debits of 30 and
    // credits of 100 in total and a balance of 20 before the start, the result is debit 30 and
    // credit 80: balance 50, which is 70 less 20.
    return {u.debit - l.debit, u.credit - l.credit};
}

qint64 MasterTotals::lineCount(qint64 code) const
{
    const auto it = mRows.constFind(code);
    return it == mRows.constEnd() ? 0 : it->lines;
}

LineSums GroupTotals::subLedger(const ChartGroup &subLedger, int window) const
{
    LineSums sum;
    for (const ChartAccount *a : mChart.accountsOf(subLedger.code))
        sum += mTotals.sums(a->code, window);
    return sum;
}

LineSums GroupTotals::ledger(const ChartGroup &ledger, int window) const
{
    LineSums sum;
    for (const ChartGroup *s : mChart.subLedgersOf(ledger.code))
        sum += subLedger(*s, window);
    return sum;
}

qint64 GroupTotals::accountsWithBalance(const ChartGroup &subLedger, int window) const
{
    qint64 n = 0;
    // Each account is tested by itself, so balances of 50 and -50 count as two although the
    // sub-ledger's sum is zero.
    for (const ChartAccount *a : mChart.accountsOf(subLedger.code))
        n += isZeroAmount(mTotals.sums(a->code, window).balance()) ? 0 : 1;
    return n;
}

} // namespace vorlanta
