/*
 * Sets up the data folder and then fills a demo company's book for the current fiscal year if that
 * book does not exist yet.
 */
#include "booksession.h"
#include "cli.h"

#include "calendar/bscalendar.h"
#include "session/datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace vorlanta::cli {

namespace {
// The company that shows a living book on the first start.
const char *const kDemoCompany = "Demo";
const qint64 kDemoVouchers = 2000;
} // namespace

int runInit(Context &ctx)
{
    const QString usage = QStringLiteral("vorlanta-cli [--data DIR] init");
    if (wantsHelp(ctx.args)) {
        ctx.out << "usage: " << usage
                << "\n\nCreates the data folder, or completes it: user store, company register,\n"
                   "template book, the sample company, the folders Data, Temp and Photo, and\n"
                   "the company \"Demo\" with a filled book of the current fiscal year.\n";
        return Ok;
    }
    if (!ctx.args.isEmpty())
        return usageError(ctx, QStringLiteral("init takes no arguments"), usage);
    DataFolder folder(ctx.dataRoot());
    // Comes first because the demo book is placed inside this folder; a failure ends the command
    // before the demo is tried.
    if (const Outcome made = folder.initialise(); !made) return failure(ctx, made.message);
    const QString demo = QString::fromLatin1(kDemoCompany);
    const QString year = FiscalYearOf(BsToday());
    // The book file alone decides. A second run in the same fiscal year finds it and leaves its
    // contents untouched, yet still reports the folder as ready.
    if (!QFileInfo::exists(folder.bookPath(demo, year))) {
        if (!buildDemoBook(ctx, demo, year, kDemoVouchers, 1, true)) return Failed;
        ctx.out << "Demo company \"" << demo << "\" filled for fiscal year " << year << ".\n";
    }
    ctx.out << "Data folder ready: " << QDir::toNativeSeparators(folder.root()) << "\n";
    return Ok;
}

} // namespace vorlanta::cli
