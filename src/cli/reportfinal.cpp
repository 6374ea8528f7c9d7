// The final accounts on the command line: the four statements of the final reports window,
// the two-column balance sheet, the quick trial balances and the budget comparison.

#include "reportoptions.h"

#include "calendar/bscalendar.h"
#include "finalaccounts/balancesheetreport.h"
#include "finalaccounts/budgetcomparisonreport.h"
#include "finalaccounts/finalstatements.h"
#include "finalaccounts/quicktrialreport.h"
#include "reports/reporttable.h"
#include "session/book.h"

namespace vorlanta::cli {

namespace {

// The built table into `table`, or the builder's message.
int taken(ReportRequest &r, Result<ReportTable> built, ReportTable &table)
{
    // On failure the message is reported and `table` stays as it was.
    if (!built) return failure(r.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

// Common path of the four statements, which differ only in `statement`. Options are taken one
// after another and the leftovers refused before any figures are read; then the statement is built
// and its print headings are set.
int finalStatement(ReportRequest &r, ReportTable &table, FinalStatements::Statement statement)
{
    FinalReportParams p;
    if (!takeBookParams(r, &p)) return BadArguments;
    QString level;
    bool hasLevel = false;
    if (!takeOption(r.ctx, r.options, QStringLiteral("--level"), &level, &hasLevel))
        return BadArguments;
    // Checked only when given, because a missing option leaves the text empty and that would fail
    // both comparisons.
    if (hasLevel && level != QLatin1String("ledger") && level != QLatin1String("account"))
        return usageError(r.ctx, QStringLiteral("--level is ledger or account"));
    // Anything but `account` means ledger, which makes ledger the default when --level is missing.
    p.level = level == QLatin1String("account") ? FinalReportParams::Level::Account
                                                : FinalReportParams::Level::Ledger;
    p.periodic = takeFlag(r.options, QStringLiteral("--periodic"));
    // noMoreOptions comes last: whatever the calls before it did not take is unknown to this
    // report. Earlier, it would refuse valid options.
    if (!takeReportDate(r, QStringLiteral("--from"), &p.from) ||
        !takeReportDate(r, QStringLiteral("--to"), &p.to) || !noMoreOptions(r))
        return BadArguments;
    if (const int rc = reportOutcome(r, FinalStatements::show(r.book, statement, p), table);
        rc != Ok)
        return rc;
    // Works on the finished table, so it has to follow reportOutcome, which fills `table` from the
    // built one.
    FinalStatements::setPrintHeadings(table, statement, p);
    return Ok;
}

} // namespace

int buildTrialBalanceReport(ReportRequest &request, ReportTable &table)
{
    return finalStatement(request, table, FinalStatements::Statement::Trial);
}

int buildIncomeStatementReport(ReportRequest &request, ReportTable &table)
{
    return finalStatement(request, table, FinalStatements::Statement::IncomeExpenditure);
}

int buildBalanceSheetReport(ReportRequest &request, ReportTable &table)
{
    return finalStatement(request, table, FinalStatements::Statement::BalanceSheet);
}

int buildReceiptsPaymentsReport(ReportRequest &request, ReportTable &table)
{
    return finalStatement(request, table, FinalStatements::Statement::ReceiptsPayments);
}

// Unlike the four statements above, this report has no default level, so --level must be given.
int buildBalanceSheet2ColReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    if (!takeBookParams(request, &p)) return BadArguments;
    QString levelText;
    bool hasLevel = false;
    if (!takeOption(request.ctx, request.options, QStringLiteral("--level"), &levelText, &hasLevel))
        return BadArguments;
    // A missing option and an unknown name both end as nullopt, so one message covers both cases.
    const auto level = hasLevel ? BalanceSheetReport::levelFromName(levelText) : std::nullopt;
    if (!level)
        return usageError(request.ctx,
                          QStringLiteral("--level is account, subledger, ledger or group"));
    if (!noMoreOptions(request)) return BadArguments;
    return taken(request, BalanceSheetReport(request.book, p).build(*level), table);
}

// Takes no options of its own: what takeBookParams leaves over is refused. The ledger trial and
// the budget below follow the same pattern with another builder.
int buildCurrentTrialReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    if (!takeBookParams(request, &p) || !noMoreOptions(request)) return BadArguments;
    return taken(request, QuickTrialReport(request.book, p).currentTrial(), table);
}

int buildLedgerTrialReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    if (!takeBookParams(request, &p) || !noMoreOptions(request)) return BadArguments;
    return taken(request, QuickTrialReport(request.book, p).ledgerTrial(), table);
}

// Refuses leftover options before the comparison is built, so a mistyped option does not yield a
// report that silently ignores it.
int buildBudgetReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    if (!takeBookParams(request, &p) || !noMoreOptions(request)) return BadArguments;
    return taken(request, BudgetComparisonReport(request.book, p).build(), table);
}

} // namespace vorlanta::cli
