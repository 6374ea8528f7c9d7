/*
 * Sums debits and credits per voucher in the database and reports the vouchers whose two sums
 * differ. Both public checks hand a callback to forEachVoucher, which reads the lines without a
 * number first and then the numbered ones range by range; the callback counts, compares and
 * collects messages. finished() then decides whether the closing message may be added or the run
 * ended early. The progress and stop callbacks are optional and run in the course of the read,
 * before the check returns.
 */
#include "voucherbalancecheck.h"

#include "session/book.h"
#include "session/money.h"
#include "session/result.h"

#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace vorlanta {

namespace {

const QString kCaption = QStringLiteral("Checking Voucher No:  ");

// Vouchers read a range of numbers at a time on the voucher-number index, in the order a
// GROUP BY over the whole table gives (lines without a number first): the first vouchers are
// checked, and shown, at once instead of after a sort of every line of the book.
constexpr qint64 kRange = 2000;

// Totals of one group. The serial is filled only when grouping by serial, and the number is 0 for
// lines that have none.
struct VoucherSum
{
    double debit = 0;
    double credit = 0;
    qint64 number = 0;
    QString serial;
};

Outcome failure(const QSqlError &error)
{
    return Outcome::failure(sqlErrorText(error), Outcome::Icon::Information);
}

enum class Reading
{
    Done,
    Stopped // `reached` stopped it
};

Result<Reading> forEachVoucher(const Book &book, bool bySerial,
                               const std::function<void(const VoucherSum &)> &each,
                               const VoucherBalanceCheck::Reached &reached)
{
    // The same list serves as selected columns and as grouping. With the serial included, one
    // number carrying two serials makes two groups, and each has to balance by itself.
    const QString columns = bySerial ? QStringLiteral("voucher_no, Vno") : QStringLiteral("voucher_no");
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    // Runs whatever q was last prepared with, so it serves both the unnumbered lines and, with new
    // bounds, each range.
    const auto read = [&]() {
        if (!q.exec()) return failure(q.lastError());
        while (q.next()) {
            VoucherSum v{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toLongLong(),
                         bySerial ? q.value(3).toString() : QString()};
            each(v);
        }
        return Outcome::success();
    };
    // BETWEEN does not match NULL, so these lines need their own query. It runs before `reached`
    // is first asked and cannot be stopped.
    if (!q.prepare(QStringLiteral("SELECT total(debit), total(credit), %1 FROM Master "
                                  "WHERE voucher_no IS NULL GROUP BY %1")
                       .arg(columns)))
        return failure(q.lastError());
    if (Outcome o = read(); !o) return o;
    QSqlQuery bounds(book.db());
    if (!bounds.exec(QStringLiteral("SELECT min(voucher_no), max(voucher_no) FROM Master")) ||
        !bounds.next())
        return failure(bounds.lastError());
    // min() is NULL when no line has a number; there are no ranges to read then.
    if (bounds.value(0).isNull()) return Reading::Done;
    const qint64 first = bounds.value(0).toLongLong(), last = bounds.value(1).toLongLong();
    if (!q.prepare(QStringLiteral("SELECT total(debit), total(credit), %1 FROM Master "
                                  "WHERE voucher_no BETWEEN ? AND ? GROUP BY %1")
                       .arg(columns)))
        return failure(q.lastError());
    const qint64 total = last - first + 1;
    // Numbers 1 to 4500 are read as 1-2000, 2001-4000 and 4001-4500. Ranges are cut by voucher
    // number, so the lines of one voucher never fall into two of them and its sums are complete.
    for (qint64 from = first; from <= last; from += kRange) {
        // Asked before each range, so a stop takes effect between ranges. Progress is measured in
        // numbers, gaps included: 0, 2000, then 4000 of 4500.
        if (reached && !reached(from - first, total)) return Reading::Stopped;
        q.bindValue(0, from);
        q.bindValue(1, std::min(last, from + kRange - 1));
        if (Outcome o = read(); !o) return o;
        if (from > last - kRange) break; // no overflow past the last number
    }
    // The answer is ignored, since nothing is left to stop.
    if (reached) reached(total, total);
    return Reading::Done;
}

// A stopped check gives the main window its caption back; a failed one keeps the messages so
// far and reports the database error.
bool finished(const Result<Reading> &read, VoucherBalanceCheck::Result &r,
              const VoucherBalanceCheck::Progress &progress)
{
    if (read && *read == Reading::Done) return true;
    // A result that holds a value other than Done can only be Stopped; one without a value carries
    // the database error.
    r.stopped = bool(read);
    if (!r.stopped) r.outcome = read.outcome();
    if (r.stopped && progress) progress(VoucherBalanceCheck::mainCaption());
    return false;
}

} // namespace

QString VoucherBalanceCheck::serialText(const QString &vno)
{
    // "7" and " 7 " become "0007" and "12345" stays whole, as four is a minimum width. Text that
    // is no number, or empty, comes back untrimmed.
    bool numeric = false;
    const qint64 n = vno.trimmed().toLongLong(&numeric);
    return numeric ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : vno;
}

VoucherBalanceCheck::Result VoucherBalanceCheck::VoucherBalanceChecking(const Book &book,
                                                                        const Progress &progress,
                                                                        const Reached &reached)
{
    Result r;
    // The callback writes to r by reference, so messages gathered before a stop or an error are
    // kept.
    const auto read = forEachVoucher(
        book, false,
        [&](const VoucherSum &v) {
            if (progress)
                progress(kCaption + QStringLiteral("%1").arg(v.number, 5, 10, QLatin1Char('0')));
            ++r.examined;
            if (!sameAmount(v.debit, v.credit)) {
                ++r.wrong;
                r.messages.append(
                    {QStringLiteral("Wrong Voucher Found.  ") + QString::number(v.number),
                     Outcome::Icon::None});
            }
        },
        reached);
    if (!finished(read, r, progress)) return r;
    // Reached only after a complete run, so this message tells a finished check from a stopped or
    // failed one.
    r.messages.append({QStringLiteral("Balance Checking Completed."), Outcome::Icon::Information});
    if (progress) progress(mainCaption());
    return r;
}

VoucherBalanceCheck::Result VoucherBalanceCheck::BalanceChecking(const Book &book,
                                                                 const Progress &progress,
                                                                 const Reached &reached)
{
    Result r;
    const auto read = forEachVoucher(
        book, true,
        [&](const VoucherSum &v) {
            // Grouping uses the stored serial and padding comes afterwards, for display only.
            const QString serial = serialText(v.serial);
            if (progress) progress(kCaption + serial);
            ++r.examined;
            if (!sameAmount(v.debit, v.credit)) {
                ++r.wrong;
                r.messages.append({QStringLiteral("Reports:\n\nWrong Voucher Found.  ") + serial,
                                   Outcome::Icon::None});
            }
        },
        reached);
    if (!finished(read, r, progress)) return r;
    // Examined counts pairs of number and serial, so it can exceed the count of distinct voucher
    // numbers.
    r.messages.append({QStringLiteral("Reports:\n\n> Total No of Voucher Found: \t%1\n"
                                      "> Total Wrong Voucher Found. \t%2\n\n"
                                      "Balance Checking Completed.")
                           .arg(r.examined)
                           .arg(r.wrong),
                       Outcome::Icon::Information});
    if (progress) progress(mainCaption());
    return r;
}

} // namespace vorlanta
