/*
 * Prints a book's chart of accounts as tab-separated lines on standard output. The arguments are
 * checked before the book is opened, and openBook() upgrades and seeds it, so the rows read here
 * already include the default chart.
 */
#include "cli.h"

#include "chart/chartstore.h"
#include "session/book.h"
#include "text/legacytext.h"

namespace vorlanta::cli {

namespace {
const char *const kUsage = "vorlanta-cli chart ENAME YEAR [--unicode]";
}

int runChart(Context &ctx)
{
    QStringList args = ctx.args;
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kUsage << "\n\n"
                << "Prints the chart of accounts of a company's book for a fiscal year, one\n"
                   "tab-separated line per item: level (1 primary group, 2 ledger group,\n"
                   "3 sub-ledger, 4 account), code, parent code (empty for primary groups),\n"
                   "name, type (BS, PL or TR) and stock flag (True or False), ordered by level\n"
                   "and code. Names are printed in the stored form, or as Devanagari with\n"
                   "--unicode. The book is opened as the desktop opens it, so a book that\n"
                   "lacks the default chart receives it first.\n";
        return Ok;
    }
    // The flag is taken out before the count, so it may stand anywhere among the arguments and the
    // two that remain are company and year.
    const bool unicode = takeFlag(args, QStringLiteral("--unicode"));
    if (args.size() != 2)
        return usageError(ctx, QStringLiteral("chart needs a company and a fiscal year"),
                          QString::fromLatin1(kUsage));
    Book book;
    if (!openBook(ctx, args.at(0), args.at(1), book)) return Failed;
    const QChar tab = QLatin1Char('\t');
    for (const ChartRow &r : ChartStore(book).rows()) {
        // A primary group gets an empty parent field rather than none, so each line keeps six
        // columns: level 1 with code 5 starts with 1, tab, 5, tab, tab and then the name.
        ctx.out << static_cast<int>(r.level) << tab << r.code << tab
                << (r.level == ChartLevel::PrimaryGroup ? QString() : QString::number(r.parentCode))
                << tab << (unicode ? LegacyToUnicode(r.name) : r.name) << tab << r.type << tab
                << (r.stock ? "True" : "False") << '\n';
    }
    return Ok;
}

} // namespace vorlanta::cli
