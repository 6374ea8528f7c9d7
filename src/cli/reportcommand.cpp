// `vorlanta-cli report NAME ENAME YEAR [options] [--format FORMAT] [--output FILE]`
//
// Adding a report:
//   1. write its builder in src/cli/reportNAME.cpp: parse request.options, call the core
//      *Report builder with request.book and request.headings, fill the ReportTable;
//   2. declare the builder in reportregistry.h;
//   3. add one line to kReports below: name, option synopsis, summary, print layout (its page
//      setup decides the PDF paper), builder.
// The writers, the company headings and --format/--output come for free.

#include "cli.h"
#include "reportregistry.h"

#include "reports/output/csvwriter.h"
#include "reports/output/htmlwriter.h"
#include "reports/output/pdfwriter.h"
#include "reports/output/reportfonts.h"
#include "reports/output/spreadsheetwriter.h"
#include "reports/output/textwriter.h"
#include "reports/reportlayout.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "session/companyregister.h"
#include "session/datafolder.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace vorlanta::cli {

namespace {

// One report as the command line knows it: the texts that help prints, the layout that decides the
// paper, and the function that fills the table.
struct ReportEntry
{
    // Matched exactly against the first argument of the command.
    const char *name;
    // Empty when the report has no options, but not null, since printHelp reads its first
    // character.
    const char *options; // synopsis of the report's own options
    const char *summary;
    const char *layout; // print layout: its page setup gives the PDF paper
    // Returns Ok with the table filled, or an exit code that runReport passes on without a message
    // of its own. A builder therefore has to report its error itself.
    ReportBuilder build;
};

// Options of the four statements of the final reports window.
const char *const kFinalOptions =
    "[--level ledger|account] [--periodic] [--from D] [--to D] [--date D]";

// runReport finds the builder here and printHelp lists the rows in this order. Reports may share a
// layout, as several do with FReportBS, because only its page setup is used here.
const ReportEntry kReports[] = {
    {"chart-list", "", "Accounts Configuration Report: accounts under their sub-ledgers",
     "AccountStructure", buildChartListReport},
    {"trial-balance", kFinalOptions, "trial balance of the final reports window", "FReports",
     buildTrialBalanceReport},
    {"income-statement", kFinalOptions, "income and expenditure statement", "FReportBS",
     buildIncomeStatementReport},
    {"balance-sheet", kFinalOptions, "balance sheet, ledgers with their sub-ledgers",
     "FReportBS", buildBalanceSheetReport},
    {"receipts-payments", kFinalOptions, "receipts and payments from the beginning date",
     "FReportBS", buildReceiptsPaymentsReport},
    {"balance-sheet-2col", "--level account|subledger|ledger|group [--date D]",
     "two-column balance sheet of one chart level", "balancesheet1",
     buildBalanceSheet2ColReport},
    {"current-trial", "[--date D]", "quick trial balance, one row per account",
     "Trial_Balance", buildCurrentTrialReport},
    {"ledger-trial", "[--date D]", "quick trial balance, one row per sub-ledger",
     "Ledger_Trial1", buildLedgerTrialReport},
    {"budget", "[--date D]", "budget against actuals of the accounts under budget control",
     "Comparisions", buildBudgetReport},
    {"opening-balances", "[--stock-only] [--date D]",
     "opening balance statement of the entered opening amounts", "OpeningBal",
     buildOpeningBalancesReport},
    {"cross-year",
     "CURYEAR --from D --to D --statement trial|income|balance|receipts --level ledger|subledger",
     "a statement from D in YEAR's book to D in CURYEAR's book", "FReportBS",
     buildCrossYearReport},
    {"periodic",
     "--statement trial|profit-loss|balance-sheet|schedule --level group|ledger|subledger|account"
     " --to D [--group NAME]",
     "final statements as of the ending date", "Trial_Balance", buildPeriodicReport},
    {"monthly", "--month D [--cells]",
     "income and expenditure of a month by branch against the budget", "MonthlyReport",
     buildMonthlyReport},
    {"period-income", "--from D --to D", "income and expenditure of a period against the budget",
     "M_Report", buildPeriodIncomeReport},
    {"account-summary", "--from D --to D [--level ledger|subledger]",
     "opening, movements and closing balance of each group over a period", "PReports",
     buildAccountSummaryReport},
    {"trial-details", "[--to D | --from D --to D]",
     "accounts with their sums and balances under their sub-ledgers", "TrialDetails",
     buildTrialDetailsReport},
    {"voucher", "VNO", "the printed voucher of serial number VNO", "Voucher_Print",
     buildVoucherReport},
    {"voucher-register", "--from VNO --to VNO | --date D | --all",
     "voucher register: lines grouped by voucher with their sums", "Multi_report",
     buildVoucherRegisterReport},
    {"statement", "--account NAME|CODE [--from D] [--to D]",
     "ledger statement of one account with its running balance", "AcLedger1",
     buildStatementReport},
    {"group-statement", "--accounts A,B,... [--from D] [--to D] [--period-only] [--spreadsheet]",
     "ledger statements of several accounts one after another", "GLedger",
     buildGroupStatementReport},
    {"period-statement", "--account NAME|CODE --from D --to D",
     "period statement of one account with its brought-forward line", "AcLedger",
     buildPeriodStatementReport},
    {"account-balances",
     "[--group CODE | --ledger CODE | --subledger CODE | --all-accounts] [--opening-only] "
     "[--date D]",
     "balances of a chart level with their opening balances", "Ac_Balance",
     buildAccountBalancesReport},
    {"accounts-summary", "--subledger NAME|CODE [--to D] [--date D]",
     "accounts of a sub-ledger: opening, debits, credits and balance", "Ac_Bal",
     buildAccountsSummaryReport},
    {"day-book", "--date D [--form details|summary|cash]",
     "day book of one day: cash brought forward, receipts, payments, closing cash", "DayBook",
     buildDayBookReport},
    {"control-ledger", "--from D --to D",
     "bank and cash book, form 5: each voucher's cash, bank, budget, advances", "BankCash",
     buildControlLedgerReport},
};

// Serves both as the values --format accepts and as the file extensions that are recognised, so a
// name added here counts for both. Each name also needs its branch in runReport, else it is
// written as text.
const QStringList kFormats = {QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("html"),
                              QStringLiteral("xlsx"), QStringLiteral("pdf")};

// One text for the help and for the usage errors, so the two cannot drift apart.
QString usage()
{
    return QStringLiteral("vorlanta-cli report NAME ENAME YEAR [options] "
                          "[--format text|csv|html|xlsx|pdf] [--output FILE]");
}

void printHelp(QTextStream &out)
{
    out << "usage: " << usage() << "\n\n"
        << "Builds a report of the book of company ENAME, fiscal year YEAR, and writes it as\n"
           "text (the default), CSV, HTML, XLSX or PDF. Text formats go to standard output\n"
           "unless --output is given; xlsx and pdf need --output. Without --format the\n"
           "format follows the extension of --output.\n\nReports:\n";
    for (const ReportEntry &r : kReports) {
        // Summaries start at column 27 in both forms: 2 for the indent, 24 for the padded synopsis
        // and 1 space. `current-trial [--date D]` is exactly 24 characters long and still fits on
        // one line.
        QString synopsis = QString::fromLatin1(r.name);
        // Without this test a report with no options would get a trailing space.
        if (*r.options) synopsis += QLatin1Char(' ') + QString::fromLatin1(r.options);
        // A long synopsis takes its own line, the summary goes under it.
        if (synopsis.size() > 24)
            out << "  " << synopsis << "\n" << QString(27, QLatin1Char(' ')) << r.summary << "\n";
        else
            out << "  " << synopsis.leftJustified(24) << ' ' << r.summary << "\n";
    }
    out << QStringLiteral("\nDates D are Bikram Sambat dates, 2081/04/01 or 2081\u00F704\u00F701. "
                          "--date is the\nworking date of the headings (today when not given); "
                          "--from and --to start at it,\nas the date boxes of the final reports "
                          "window do.\n");
}

} // namespace

// Splits the arguments into the common options, the three names and the report's own options, then
// lets the chosen builder fill a ReportTable and one writer put it out. Builders hardly need to
// know the format, and writers do not know the report. The common arguments are checked before the
// register or the book is opened.
int runReport(Context &ctx)
{
    QStringList args = ctx.args;
    if (wantsHelp(args)) {
        printHelp(ctx.out);
        return Ok;
    }
    QString format, output;
    bool hasFormat = false, hasOutput = false;
    // Both have to be gone before the rest is handed on: builders refuse what they do not know,
    // and these two would count as unknown.
    if (!takeOption(ctx, args, QStringLiteral("--format"), &format, &hasFormat) ||
        !takeOption(ctx, args, QStringLiteral("--output"), &output, &hasOutput))
        return BadArguments;
    // More than three is fine here; the surplus belongs to the report, and its builder checks it.
    if (args.size() < 3)
        return usageError(ctx, QStringLiteral("report needs NAME, ENAME and YEAR"), usage());

    const QString name = args.takeFirst();
    const ReportEntry *entry = nullptr;
    // The loop does not stop at a match, so of two rows with the same name the later would win.
    // Names in the table have to be unique.
    for (const ReportEntry &r : kReports) {
        if (name == QLatin1String(r.name)) entry = &r;
    }
    if (!entry)
        return usageError(
            ctx, QStringLiteral("unknown report '%1' (see 'report --help')").arg(name), usage());
    // Once ENAME and YEAR are taken, `args` holds nothing but the report's own options. For
    // `cross-year X 2080 2081 --from D` that is `2081 --from D`.
    const QString eName = args.takeFirst();
    const QString year = args.takeFirst();

    if (!hasFormat) {
        // `tb.XLSX` gives xlsx, since the suffix is lowered first. `tb.txt` has no format of that
        // name and gives text, and so does a missing --output with its empty suffix.
        const QString suffix = QFileInfo(output).suffix().toLower();
        format = kFormats.contains(suffix) ? suffix : QStringLiteral("text");
    }
    // Only an explicit --format can fail this, as the derived value is one of the list. It is
    // compared as typed, so `PDF` is refused.
    if (!kFormats.contains(format))
        return usageError(ctx, QStringLiteral("unknown format '%1'").arg(format), usage());
    const bool binary = format == QLatin1String("xlsx") || format == QLatin1String("pdf");
    // A format derived from the extension comes with its file, so this concerns an explicit
    // --format xlsx or pdf.
    if (binary && !hasOutput)
        return usageError(ctx, QStringLiteral("--format %1 needs --output FILE").arg(format),
                          usage());

    // The register is read before the book because the headings of the report come from the
    // company's record. A company without a record is refused even when a book file for it exists.
    const DataFolder folder(ctx.dataRoot());
    CompanyRegister reg(folder);
    if (const Outcome opened = reg.open(); !opened) return failure(ctx, opened.message);
    const std::optional<CompanyRecord> company = reg.company(eName);
    if (!company) return failure(ctx, QStringLiteral("no company '%1' in the register").arg(eName));

    // Declared before the request and kept to the end of the function, because the builder reads
    // from it through the request.
    Book book;
    if (!openBook(ctx, eName, year, book)) return Failed;
    // The values go by position: context, book, headings, ENAME, YEAR, the report's options, and
    // whether the output is PDF. A change of order in ReportRequest has to be followed here.
    ReportRequest request{ctx,  book, ReportHeadings::fromCompany(*company), eName,
                          year, args, format == QLatin1String("pdf")};
    ReportTable table;
    // The builder has already reported what went wrong, so its code is returned as it is; the
    // table is used only after Ok.
    if (const int rc = entry->build(request, table); rc != Ok) return rc;

    // Each branch that writes a file leaves its result here, and the last line turns it into the
    // exit code.
    Outcome written;
    if (format == QLatin1String("xlsx")) {
        written = SpreadsheetWriter::write(table, output);
    } else if (format == QLatin1String("pdf")) {
        // Qt's font classes need a QGuiApplication. main creates one only when it sees the report
        // command together with a PDF format or file name, so a run that got here without one ends
        // with a message.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return failure(ctx, QStringLiteral("PDF output needs the graphical libraries"));
        const std::optional<ReportLayout> layout =
            ReportLayout::byName(QString::fromLatin1(entry->layout));
        // A layout name that is not found does not stop the report; the page is then A4 portrait.
        const PageFormat page = PageFormat::forSetup(
            layout ? layout->pageSetup : ReportLayout::PageSetup::A4Portrait, false);
        written = PdfWriter::write(table, output, page);
    } else {
        // The whole text is made in memory, which is what standard output needs; for a file the
        // writers below make and write their own.
        const QString text = format == QLatin1String("csv")    ? CsvWriter::toCsv(table)
                             : format == QLatin1String("html") ? HtmlWriter::toHtml(table)
                                                               : TextWriter::toText(table);
        if (!hasOutput) {
            ctx.out << text;
            // Printing to standard output ends here, so `written` below speaks of files only.
            ctx.out.flush();
            return Ok;
        }
        written = format == QLatin1String("csv")    ? CsvWriter::write(table, output)
                  : format == QLatin1String("html") ? HtmlWriter::write(table, output)
                                                    : TextWriter::write(table, output);
    }
    return written ? Ok : failure(ctx, written.message);
}

} // namespace vorlanta::cli
