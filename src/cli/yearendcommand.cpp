/*
 * Carries one fiscal year's closing figures into another book and prints a summary. The arguments
 * fill an AccountTransfer::Choice, whose checks run before either book is opened. Both books are
 * then opened and upgraded, the destination is checked, and YearEndTransfer goes through prepare
 * and run in that order. Progress and the warning go to the error stream, so the output stream
 * carries only the summary.
 */
#include "cli.h"
#include "progressline.h"

#include "chart/accounttransfer.h"
#include "finalaccounts/finalreportparams.h"
#include "finalaccounts/yearendtransfer.h"
#include "session/book.h"
#include "session/datafolder.h"
#include "session/money.h"
#include "text/legacytext.h"

#include <QDir>
#include <QFileInfo>

namespace vorlanta::cli {

namespace {

const char *const kUsage =
    "vorlanta-cli year-end ENAME FROMYEAR TOYEAR [--to-company ENAME2] [--date D]";

// Opens one book for the transfer. It reports its own failure through ctx, so the caller only has
// to return Failed and must not print a second message.
bool openPlain(Context &ctx, const DataFolder &folder, const QString &eName, const QString &year,
               Book &book)
{
    const QString path = folder.bookPath(eName, year);
    // Tested before opening so that a mistyped company or year is answered with the path that was
    // looked for.
    if (!QFileInfo::exists(path)) {
        failure(ctx, QStringLiteral("no book for company '%1' and fiscal year '%2' (%3)")
                         .arg(eName, year, QDir::toNativeSeparators(path)));
        return false;
    }
    Outcome opened = book.open(path);
    // The upgrade is tried only on a book that opened, and the single test below then reports
    // whichever of the two steps failed. It runs on the source as well as the destination.
    if (opened) opened = book.upgradeSchema();
    if (!opened) {
        failure(ctx, opened.message);
        return false;
    }
    return true;
}

} // namespace

int runYearEnd(Context &ctx)
{
    QStringList args = ctx.args;
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kUsage << "\n\n"
                << "Carries the fiscal year FROMYEAR of company ENAME into the empty book of\n"
                   "TOYEAR (of ENAME2 with --to-company): the chart is copied, every account\n"
                   "starts with its closing balance and closing stock as opening amounts, and\n"
                   "the year's surplus or deficit is added to the savings fund account. The\n"
                   "destination must hold no voucher line; it is written in one transaction,\n"
                   "so an interruption leaves it as it was. --date is the transfer date (a\n"
                   "Bikram Sambat date, checked like a date box). Prints what was carried;\n"
                   "the opening amounts are then applied in the new book's opening balance\n"
                   "window.\n";
        return Ok;
    }
    AccountTransfer::Choice choice;
    bool hasDate = false;
    // Options are taken out of args first, so that the count below sees only the three positional
    // values. hasDate records whether --date was given, which keeps a missing date apart from an
    // empty one.
    if (!takeOption(ctx, args, QStringLiteral("--to-company"), &choice.destinationCompany) ||
        !takeOption(ctx, args, QStringLiteral("--date"), &choice.date, &hasDate))
        return BadArguments;
    if (args.size() != 3)
        return usageError(ctx, QStringLiteral("year-end needs ENAME, FROMYEAR and TOYEAR"),
                          QString::fromLatin1(kUsage));
    choice.sourceCompany = args.at(0);
    choice.sourceYear = args.at(1);
    choice.destinationYear = args.at(2);
    // Without --to-company the year is carried within the same company.
    if (choice.destinationCompany.isEmpty()) choice.destinationCompany = choice.sourceCompany;
    if (hasDate) {
        // The date is brought to its stored form before the check, and that form is also what the
        // transfer choice holds and the summary prints.
        choice.date = storedDate(choice.date);
        if (const Outcome o = AccountTransfer::checkDate(choice.date); !o)
            return usageError(ctx, o.message, QString::fromLatin1(kUsage));
    }
    // Source and destination are compared while they are still only names, before any file is
    // touched.
    if (const Outcome o = AccountTransfer::checkDifferent(choice); !o)
        return failure(ctx, o.message);

    const DataFolder folder(ctx.dataRoot());
    Book source, destination;
    // The source comes first, so if it cannot be opened the destination is not opened or upgraded.
    if (!openPlain(ctx, folder, choice.sourceCompany, choice.sourceYear, source) ||
        !openPlain(ctx, folder, choice.destinationCompany, choice.destinationYear, destination))
        return Failed;
    // Here the destination is the book being started, so it is the one that must be empty.
    if (const Outcome o = AccountTransfer::checkOpenBook(destination); !o)
        return failure(ctx, o.message);

    YearEndTransfer transfer(source, destination);
    if (const Outcome o = transfer.prepare(); !o) return failure(ctx, o.message);
    ProgressLine progress(ctx.err, QStringLiteral("Year end"));
    // The callback runs with a stage and a done/total pair. The status text is in the legacy font
    // form, so it is converted before it reaches the terminal.
    const auto transferred = transfer.run([&](QStringView stage, qint64 done, qint64 total) {
        progress.show(LegacyToUnicode(
            YearEndTransfer::statusText(stage, YearEndTransfer::percent(done, total))));
    });
    // The progress line is ended before the result is examined, so that a failure message does not
    // land on the same line.
    progress.finish();
    if (!transferred) return failure(ctx, transferred.outcome().message);
    const YearEndTransfer::Summary &r = *transferred;

    ctx.out << "Transferred " << choice.sourceCompany << " " << choice.sourceYear << " to "
            << choice.destinationCompany << " " << choice.destinationYear << "\n"
            << "Chart rows copied: " << r.chartRows << " (accounts " << r.accounts << ")\n"
            << "Accounts with a closing balance: " << r.balances << "\n"
            << "Stock items: " << r.stockItems << "\n"
            << "Trading result: " << formatAmount(r.trading) << "\n"
            << "Income less expenditure: " << formatAmount(r.incomeExpenditure) << "\n";
    // A result of exactly zero counts as a surplus. The sign is put into words here and the
    // amounts below are printed without it.
    const QString kind = r.result < 0 ? QStringLiteral("deficit") : QStringLiteral("surplus");
    // fundCode is set when the result went to an account. A result of -1500 then prints as a
    // deficit of 1500 added as opening debit, and 1500 as a surplus added as opening credit.
    if (r.fundCode) {
        ctx.out << "Result: " << kind << " " << formatAmount(std::abs(r.result)) << " added to "
                << LegacyToUnicode(YearEndTransfer::kSavingsFund.toString()) << " (account "
                << *r.fundCode << ") as opening " << (r.result < 0 ? "debit" : "credit") << "\n";
    } else {
        ctx.out << "Result: " << kind << " " << formatAmount(std::abs(r.result))
                << " not carried\n";
    }
    ctx.out << "Opening totals: debit " << formatAmount(r.openingDebit) << ", credit "
            << formatAmount(r.openingCredit) << "\n";
    if (hasDate) ctx.out << "Working date: " << choice.date << "\n";
    // A warning does not change the exit code, since the transfer has already succeeded. The
    // fund's name inside it is in the legacy font form, so just that part is swapped for its
    // Unicode spelling.
    if (!r.warning.isEmpty()) {
        const QString fund = YearEndTransfer::kSavingsFund.toString();
        ctx.err << QString(r.warning).replace(fund, LegacyToUnicode(fund)) << Qt::endl;
    }
    return Ok;
}

} // namespace vorlanta::cli
