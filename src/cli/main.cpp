/*
 * Runs one subcommand of the command line tool and returns its exit code. The process environment
 * and the Qt application object come first, then the global --data option is taken out, and the
 * next argument is looked up in a table of commands. The chosen function gets a Context with the
 * remaining arguments and both output streams. XDG_RUNTIME_DIR and QT_QPA_PLATFORM have to be set
 * before the application object is constructed, because Qt reads them while it starts.
 */
#include "cli.h"
#include "vorlantaversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace vorlanta::cli;

namespace {

struct Command
{
    // Compared exactly, upper and lower case told apart, with the first argument left after
    // --data.
    const char *name;
    // Finds its own arguments in Context::args, without the command name; what it returns becomes
    // the exit code of the process.
    int (*run)(Context &);
    const char *summary;
};

// Both the lookup in main and the usage text read this table, so a row here is enough to make a
// command callable and listed. Help shows the rows in this order.
const Command kCommands[] = {
    {"init", runInit, "create or complete the data folder"},
    {"legacy", runLegacy, "convert Nepali text between the stored form and Unicode"},
    {"calendar", runCalendar, "Bikram Sambat calendar tools"},
    {"words", runWords, "an amount in Nepali words"},
    {"company", runCompany, "add a company"},
    {"year", runYear, "add a fiscal year to a company"},
    {"year-end", runYearEnd, "carry a closed year into the next year's book"},
    {"chart", runChart, "print a book's chart of accounts"},
    {"import", runImport, "import accounts, vouchers or opening balances from CSV"},
    {"demo", runDemo, "fill a book with a demo chart and vouchers"},
    {"report", runReport, "print a report as text, CSV, HTML, XLSX or PDF"},
    {"check", runCheck, "check a book"},
    {"service-account", runServiceAccount, "set or remove the service login (hash only)"},
    {"branch", runBranch, "list, add, rename, delete or apply a book's branches"},
    {"list", runList, "show or edit a book's units, room numbers, locations or counters"},
    {"option", runOption, "show or set a book's option switches"},
    {"compact", runCompact, "rewrite a book compactly, keeping the old file in Temp/"},
    {"query", runQuery, "run a reading SQL statement on a book (read-only)"},
};

void printUsage(QTextStream &s)
{
    s << "usage: vorlanta-cli [--data DIR] COMMAND [ARGS...]\n"
         "       vorlanta-cli --version\n\n"
         "The data folder is --data DIR, else $VORLANTA_DATA, else the application data "
         "folder.\n\nCommands:\n";
    // Names are padded to 17 columns: "service-account" has 15 characters and so keeps two spaces
    // before its summary. A name of 17 or more would run into it.
    for (const Command &c : kCommands)
        s << "  " << QString::fromLatin1(c.name).leftJustified(17) << c.summary << "\n";
    s << "\nRun 'vorlanta-cli COMMAND --help' for the arguments of a command.\n";
    s.flush();
}

} // namespace

// PDF reports lay text out with Qt's font machinery, which needs a GUI application; the
// command line never shows a window, so it runs on the offscreen platform. Other output
// starts without it: loading the platform and the fonts cost a tenth of a second or more on
// every report.
static bool needsGui(int argc, char *argv[])
{
    // Reads the raw argv because no application object exists yet. Both signs may stand anywhere:
    // `report trial-balance X 2081 --output tb.PDF` sets the two of them. A needless true only
    // costs start-up time, as the GUI application runs the other commands as well.
    bool report = false, pdf = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "report") report = true;
        const QByteArray next = i + 1 < argc ? QByteArray(argv[i + 1]) : QByteArray();
        if (arg == "--format" && next.toLower() == "pdf") pdf = true;
        if (arg == "--output" && next.toLower().endsWith(".pdf")) pdf = true;
    }
    return report && pdf;
}

// Without a login session (cron, root shells, CI) the runtime folder is unset and Qt warns on
// every run; a private folder of our own, as Qt would pick, keeps the output clean.
static void ensureRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString dir = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(getuid());
    // When the folder cannot be made the variable stays as it was, and the program still starts.
    if (!QDir().mkpath(dir)) return;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

int main(int argc, char *argv[])
{
    ensureRuntimeDir();
    // Held through the base class so that the rest of main is the same for both kinds; the virtual
    // destructor ends the right one.
    std::unique_ptr<QCoreApplication> gui;
    if (needsGui(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        gui = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        gui = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication &app = *gui;
    // Qt derives its per-application standard folders from this name, so changing it would move
    // them.
    QCoreApplication::setApplicationName(QStringLiteral("vorlanta"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);

    // Qt has already removed the options it handles itself; mid(1) drops the program name.
    QStringList args = app.arguments().mid(1);
    Context ctx{{}, {}, out, err};
    // Taken out first so that the command name leads the list: `--data /srv/books check` leaves
    // `check`.
    if (!takeOption(ctx, args, QStringLiteral("--data"), &ctx.dataOption)) return BadArguments;
    if (args.isEmpty()) {
        // A missing command is an error, so the usage goes to standard error; help that was asked
        // for goes to standard output with Ok.
        printUsage(err);
        return BadArguments;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        printUsage(out);
        return Ok;
    }
    if (name == QLatin1String("--version")) {
        out << "vorlanta-cli " << VORLANTA_VERSION << "\n";
        return Ok;
    }
    for (const Command &c : kCommands) {
        if (name == QLatin1String(c.name)) {
            ctx.args = args;
            const int rc = c.run(ctx);
            // Both streams buffer. The result is flushed before the messages, so on a shared
            // terminal the remaining result text comes first.
            out.flush();
            err.flush();
            return rc;
        }
    }
    err << "vorlanta-cli: unknown command '" << name << "'\n";
    printUsage(err);
    return BadArguments;
}
