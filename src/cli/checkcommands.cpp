/*
 * Checks a book for vouchers whose debits and credits differ and turns the result into an exit
 * code. runCheck() deals with help and the sub-command name, then checkVouchers() opens the book
 * and runs one of two checks over it. Progress goes to standard error and the findings to standard
 * output, so the findings can be redirected alone.
 */
#include "cli.h"
#include "progressline.h"

#include "finalaccounts/voucherbalancecheck.h"
#include "session/book.h"

namespace vorlanta::cli {

namespace {

const char *const kUsage = "vorlanta-cli check vouchers ENAME YEAR [--by-number]";

int checkVouchers(Context &ctx, QStringList args)
{
    // args is a copy, so taking the flag out does not touch the caller's list. What remains must
    // be company and year.
    const bool byNumber = takeFlag(args, QStringLiteral("--by-number"));
    if (args.size() != 2)
        return usageError(ctx, QStringLiteral("check vouchers needs a company and a fiscal year"),
                          QString::fromLatin1(kUsage));
    Book book;
    if (!openBook(ctx, args.at(0), args.at(1), book)) return Failed;
    ProgressLine line(ctx.err, QStringLiteral("Checking vouchers"));
    const auto shown = [&line](const QString &caption) { line.show(caption); };
    const VoucherBalanceCheck::Result r =
        byNumber ? VoucherBalanceCheck::VoucherBalanceChecking(book, shown)
                 : VoucherBalanceCheck::BalanceChecking(book, shown);
    line.finish();
    // The messages are printed before the outcome is tested, so whatever was gathered before a
    // failure still reaches the user.
    for (const VoucherBalanceCheck::Message &m : r.messages)
        ctx.out << m.text << "\n";
    if (!r.outcome.ok) return failure(ctx, r.outcome.message);
    // Wrong vouchers give Failed although the check itself ran through, which lets a script test
    // the book by the exit code.
    return r.wrong == 0 ? Ok : Failed;
}

} // namespace

int runCheck(Context &ctx)
{
    QStringList args = ctx.args;
    // Help is looked for in first place only. With "vouchers --help" the sub-command is taken off
    // first and its own, longer help is printed below.
    if (!args.isEmpty() &&
        (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h"))) {
        ctx.out << "usage: " << kUsage << "\n\n"
                << "Sub-commands:\n"
                   "  vouchers   report the vouchers whose debits and credits differ\n";
        return Ok;
    }
    if (args.isEmpty())
        return usageError(ctx, QStringLiteral("check needs a sub-command"),
                          QString::fromLatin1(kUsage));
    const QString sub = args.takeFirst();
    if (sub != QLatin1String("vouchers"))
        return usageError(ctx, QStringLiteral("unknown check '%1'").arg(sub),
                          QString::fromLatin1(kUsage));
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kUsage << "\n\n"
                << "Walks every voucher of the book and prints one line for each whose debit\n"
                   "and credit sums differ at two decimals, then the summary. Vouchers are\n"
                   "told apart by number and serial number (\"Balance Checking\"), or by number\n"
                   "alone with --by-number (\"Voucher Balance Checking\"). Exits with 1 when a\n"
                   "wrong voucher was found.\n";
        return Ok;
    }
    return checkVouchers(ctx, args);
}

} // namespace vorlanta::cli
