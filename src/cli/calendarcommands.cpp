/*
 * Converts and computes Bikram Sambat dates from the command line. runCalendar() answers help
 * first, then picks the subcommand by the first argument, checks the argument count, reads the
 * dates and prints one result line. Bad input of any kind ends with a message and BadArguments,
 * and nothing is written to standard output then.
 */
#include "cli.h"

#include "calendar/bscalendar.h"
#include "calendar/datereading.h"

namespace vorlanta::cli {

namespace {

const QString kUsage =
    QStringLiteral("vorlanta-cli calendar to-bs YYYY/MM/DD | to-ad YYYY÷MM÷DD | days DATE DATE | "
                   "add DATE N | today");

const char *const kHelp =
    "usage: vorlanta-cli calendar SUBCOMMAND ARGS\n"
    "\n"
    "Bikram Sambat (BS) calendar tools. BS dates are written YYYY÷MM÷DD; YYYY/MM/DD and\n"
    "YYYY-MM-DD work too. The calendar covers BS 1500÷01÷01 to 5000÷12÷31\n"
    "(AD 1443/04/05 to 4944/05/31).\n"
    "\n"
    "  to-bs YYYY/MM/DD   the BS date of a Gregorian (AD) date (YYYY-MM-DD works too)\n"
    "  to-ad YYYY÷MM÷DD   the AD date of a BS date, printed YYYY/MM/DD\n"
    "  days DATE DATE     days between two BS dates (never negative)\n"
    "  add DATE N         the BS date N days after DATE (N may be negative)\n"
    "  today              today's BS date\n";

// A BS date argument, read strictly: a real day of the table.
bool parseBsDate(Context &ctx, const QString &text, QString *date)
{
    // On refusal the message is already printed and *date keeps its old value, so callers just
    // return BadArguments.
    const Result<QString> r = ReadBsDate(text);
    if (!r) {
        usageError(ctx, r.outcome().message);
        return false;
    }
    *date = *r;
    return true;
}

// The count includes the subcommand itself, which is why the message subtracts one: to-bs passes 2
// and the user reads "takes 1 argument(s)". Ok is 0, so callers can write "if (rc) return rc" and
// go on when the count fits. args must not be empty, because the message uses args.first().
int expectArgs(Context &ctx, const QStringList &args, int count)
{
    if (args.size() == count) return Ok;
    return usageError(
        ctx, QStringLiteral("'calendar %1' takes %2 argument(s)").arg(args.first()).arg(count - 1),
        kUsage);
}

} // namespace

int runCalendar(Context &ctx)
{
    const QStringList &args = ctx.args;
    if (wantsHelp(args)) {
        ctx.out << kHelp;
        return Ok;
    }
    if (args.isEmpty())
        return usageError(ctx, QStringLiteral("'calendar' needs a subcommand"), kUsage);

    const QString sub = args.first();
    if (sub == QLatin1String("to-bs")) {
        if (const int rc = expectArgs(ctx, args, 2)) return rc;
        // The single M and d take one or two digits, so 2024/4/5 and 2024/04/05 give the same
        // date. The dash form is tried when the slash form fails.
        QDate ad = QDate::fromString(args.at(1), QStringLiteral("yyyy/M/d"));
        if (!ad.isValid()) ad = QDate::fromString(args.at(1), QStringLiteral("yyyy-M-d"));
        if (!ad.isValid())
            return usageError(
                ctx, QStringLiteral("'%1' is not a date (expected YYYY/MM/DD)").arg(args.at(1)));
        const QString bs = AdToBs(ad);
        // A valid Gregorian date can still lie outside the BS table; AdToBs() reports that with an
        // empty string.
        if (bs.isEmpty())
            return usageError(ctx, QStringLiteral("%1 is outside the calendar (1443/04/05 to "
                                                  "4944/05/31)")
                                       .arg(args.at(1)));
        ctx.out << bs << Qt::endl;
        return Ok;
    }
    if (sub == QLatin1String("to-ad")) {
        if (const int rc = expectArgs(ctx, args, 2)) return rc;
        QString bs;
        if (!parseBsDate(ctx, args.at(1), &bs)) return BadArguments;
        ctx.out << BsToAd(bs) << Qt::endl;
        return Ok;
    }
    if (sub == QLatin1String("days")) {
        if (const int rc = expectArgs(ctx, args, 3)) return rc;
        QString a, b;
        // The second date is not read when the first is refused, so one message is printed at
        // most.
        if (!parseBsDate(ctx, args.at(1), &a) || !parseBsDate(ctx, args.at(2), &b))
            return BadArguments;
        ctx.out << BsDaysBetween(a, b) << Qt::endl;
        return Ok;
    }
    if (sub == QLatin1String("add")) {
        if (const int rc = expectArgs(ctx, args, 3)) return rc;
        QString date;
        if (!parseBsDate(ctx, args.at(1), &date)) return BadArguments;
        bool ok = false;
        // n is signed, so "-30" steps back thirty days. The ok flag is needed because toInt() also
        // returns 0 for text that is no number.
        const qint32 n = args.at(2).toInt(&ok);
        if (!ok)
            return usageError(ctx,
                              QStringLiteral("'%1' is not a whole number of days").arg(args.at(2)));
        const QString result = BsAddDays(date, n);
        if (result.isEmpty())
            return usageError(ctx, QStringLiteral("the result is outside the calendar"));
        ctx.out << result << Qt::endl;
        return Ok;
    }
    if (sub == QLatin1String("today")) {
        if (const int rc = expectArgs(ctx, args, 1)) return rc;
        ctx.out << BsToday() << Qt::endl;
        return Ok;
    }
    return usageError(ctx, QStringLiteral("unknown calendar subcommand '%1'").arg(sub), kUsage);
}

} // namespace vorlanta::cli
