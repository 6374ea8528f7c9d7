// `vorlanta-cli compact ENAME YEAR` and `vorlanta-cli query ENAME YEAR "SQL"`.

#include "cli.h"

#include "admin/bookcompaction.h"
#include "progressline.h"
#include "admin/queryanalyser.h"
#include "session/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorlanta::cli {

namespace {

// Gives both commands one message for a missing book, with the path that was tried. It tests only
// that the path exists, not that a readable book is there. The message is already reported when
// this returns false, so callers just return Failed.
bool bookExists(Context &ctx, const DataFolder &folder, const QString &eName, const QString &year)
{
    const QString path = folder.bookPath(eName, year);
    if (QFileInfo::exists(path)) return true;
    failure(ctx, QStringLiteral("no book for company '%1' and fiscal year '%2' (%3)")
                     .arg(eName, year, QDir::toNativeSeparators(path)));
    return false;
}

} // namespace

// Finds the book, asks BookCompaction where the old file will be kept, and hands both paths to
// compact(), which does the work and reports its stages back. Progress goes to standard error and
// the closing message to standard output.
int runCompact(Context &ctx)
{
    const QString usage = QStringLiteral("vorlanta-cli compact ENAME YEAR");
    if (wantsHelp(ctx.args)) {
        ctx.out << "usage: " << usage << "\n\n"
                << "Rewrites the book compactly and checks the copy (integrity, voucher lines\n"
                   "and their sums) before it replaces the book. The book as it was is kept\n"
                   "in Temp/Compaction/ENAME/YEAR/ of the data folder. A book another program\n"
                   "has open is left alone.\n";
        return Ok;
    }
    if (ctx.args.size() != 2)
        return usageError(ctx, QStringLiteral("compact needs ENAME and YEAR"), usage);
    const DataFolder folder(ctx.dataRoot());
    const QString eName = ctx.args.at(0), year = ctx.args.at(1);
    if (!bookExists(ctx, folder, eName, year)) return Failed;
    // Fixed before the work starts because it is needed twice: compact() gets it as a target and
    // the closing message names it.
    const QString safety = BookCompaction::safetyCopyPath(folder, eName, year);
    ProgressLine progress(ctx.err, QStringLiteral("Compacting"));
    // The callback holds `progress` by reference, so that object has to outlive the compact()
    // call.
    const Outcome o = BookCompaction::compact(folder.bookPath(eName, year), safety,
                                              [&progress](const QString &stage) {
                                                  progress.stage(stage);
                                              });
    // Has to come before any message: the progress line has no line break, so the next text would
    // otherwise continue on it.
    progress.finish();
    if (!o) return failure(ctx, o.message);
    ctx.out << BookCompaction::successMessage() << "\n"
            << "The book as it was: " << QDir::toNativeSeparators(safety) << "\n";
    return Ok;
}

// Takes the options out first, so that ENAME, YEAR and the statement remain, and settles the
// format before the book is touched. QueryAnalyser runs the statement; its result then goes to a
// spreadsheet file, a text file or standard output.
int runQuery(Context &ctx)
{
    QStringList args = ctx.args;
    const QString usage = QStringLiteral(
        "vorlanta-cli query ENAME YEAR \"SQL\" [--format text|csv|xlsx] [--output FILE]");
    if (wantsHelp(args)) {
        ctx.out << "usage: " << usage << "\n\n"
                << "Runs one statement that reads the book (SELECT, WITH, VALUES, EXPLAIN or a\n"
                   "reading PRAGMA) on a read-only connection and prints its rows. A statement\n"
                   "that would change the book is refused and the book stays as it was. In a\n"
                   "spreadsheet a field named DATE stays text and values starting with \"=\" are\n"
                   "left empty. xlsx needs --output.\n";
        return Ok;
    }
    QString format, output;
    bool hasFormat = false, hasOutput = false;
    if (!takeOption(ctx, args, QStringLiteral("--format"), &format, &hasFormat) ||
        !takeOption(ctx, args, QStringLiteral("--output"), &output, &hasOutput))
        return BadArguments;
    // The statement has to arrive as a single argument. Unquoted, the shell splits `SELECT 1` in
    // two, which makes four arguments, and the command is refused.
    if (args.size() != 3)
        return usageError(ctx, QStringLiteral("query needs ENAME, YEAR and one SQL statement"),
                          usage);
    if (!hasFormat) {
        // The extension is compared in lower case: `rows.XLSX` gives xlsx, `rows.txt` gives text.
        // Without --output the suffix is empty, which also gives text.
        const QString suffix = QFileInfo(output).suffix().toLower();
        format = (suffix == QLatin1String("csv") || suffix == QLatin1String("xlsx"))
                     ? suffix
                     : QStringLiteral("text");
    }
    // An explicit --format is compared as typed, so `CSV` is refused here.
    if (format != QLatin1String("text") && format != QLatin1String("csv") &&
        format != QLatin1String("xlsx"))
        return usageError(ctx, QStringLiteral("unknown format '%1'").arg(format), usage);
    // Only an explicit --format can fail this test; an xlsx derived from the extension already has
    // its file name.
    if (format == QLatin1String("xlsx") && !hasOutput)
        return usageError(ctx, QStringLiteral("--format xlsx needs --output FILE"), usage);

    const DataFolder folder(ctx.dataRoot());
    if (!bookExists(ctx, folder, args.at(0), args.at(1))) return Failed;
    QueryAnalyser analyser(folder.bookPath(args.at(0), args.at(1)));
    const Result<QueryResult> read = analyser.run(args.at(2));
    if (!read) return failure(ctx, read.outcome().message);
    const QueryResult &result = *read;

    // writeXlsx creates the file itself, so this format ends here; text and CSV share the way
    // below.
    if (format == QLatin1String("xlsx")) {
        const Outcome written = result.writeXlsx(output);
        return written ? Ok : failure(ctx, written.message);
    }
    const QString text = format == QLatin1String("csv") ? result.toCsv() : result.toText();
    if (!hasOutput) {
        ctx.out << text;
        return Ok;
    }
    // Opened only after the statement has succeeded, so a refused one leaves an earlier output
    // file as it was. After that the old content is replaced.
    QFile f(output);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0)
        return failure(ctx, QStringLiteral("cannot write ") + output);
    return Ok;
}

} // namespace vorlanta::cli
