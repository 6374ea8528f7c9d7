// The final accounts on the command line: the four statements of the final reports window,
// the two-column balance sheet, the quick trial balances and the budget comparison.

#include "reportregistry.h"

#include "calendar/bscalendar.h"
#include "calendar/datecheck.h"
#include "finalaccounts/balancesheetreport.h"
#include "finalaccounts/budgetcomparisonreport.h"
#include "finalaccounts/finalstatements.h"
#include "finalaccounts/quicktrialreport.h"
#include "reports/reporttable.h"
#include "session/book.h"

namespace vorlanta::cli {

namespace {

bool takeDate(ReportRequest &r, const QString &option, QString *date)
{
    return takeDateOption(r.ctx, r.options, option, date);
}

// --date (the working date of the headings, today when not given), the branch rule of the
// book and the company headings; every option of `allowed` is taken out of the request.
bool commonParams(ReportRequest &r, FinalReportParams *p)
{
    p->workingDate = BsToday();
    if (!takeDate(r, QStringLiteral("--date"), &p->workingDate)) return false;
    p->from = p->to = p->workingDate;
    p->companyName = r.headings.companyName;
    p->firstHeading = r.headings.firstHeading;
    p->secondHeading = r.headings.secondHeading;
    p->fiscalYear = r.year;
    QString error;
    if (!p->readBranchRule(r.book, &error)) {
        failure(r.ctx, error);
        return false;
    }
    return true;
}

bool noMoreOptions(ReportRequest &r)
{
    if (r.options.isEmpty()) return true;
    usageError(r.ctx, QStringLiteral("unknown option %1").arg(r.options.join(QLatin1Char(' '))));
    return false;
}

int finalStatement(ReportRequest &r, ReportTable &table, FinalStatements::Statement statement)
{
    FinalReportParams p;
    if (!commonParams(r, &p)) return BadArguments;
    QString level;
    bool hasLevel = false;
    if (!takeOption(r.ctx, r.options, QStringLiteral("--level"), &level, &hasLevel))
        return BadArguments;
    if (hasLevel && level != QLatin1String("ledger") && level != QLatin1String("account"))
        return usageError(r.ctx, QStringLiteral("--level is ledger or account"));
    p.level = level == QLatin1String("account") ? FinalReportParams::Level::Account
                                                : FinalReportParams::Level::Ledger;
    p.periodic = takeFlag(r.options, QStringLiteral("--periodic"));
    if (!takeDate(r, QStringLiteral("--from"), &p.from) ||
        !takeDate(r, QStringLiteral("--to"), &p.to) || !noMoreOptions(r))
        return BadArguments;
    const Outcome o = FinalStatements::show(r.book, statement, p, table);
    if (!o.ok) return o.field.isEmpty() ? failure(r.ctx, o.message) : usageError(r.ctx, o.message);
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

int buildBalanceSheet2ColReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    if (!commonParams(request, &p)) return BadArguments;
    QString levelText;
    bool hasLevel = false;
    if (!takeOption(request.ctx, request.options, QStringLiteral("--level"), &levelText, &hasLevel))
        return BadArguments;
    BalanceSheetReport::Level level;
    if (!hasLevel || !BalanceSheetReport::levelFromName(levelText, &level))
        return usageError(request.ctx,
                          QStringLiteral("--level is account, subledger, ledger or group"));
    if (!noMoreOptions(request)) return BadArguments;
    const Outcome o = BalanceSheetReport(request.book, p).build(level, table);
    return o.ok ? Ok : failure(request.ctx, o.message);
}

int buildCurrentTrialReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    if (!commonParams(request, &p) || !noMoreOptions(request)) return BadArguments;
    const Outcome o = QuickTrialReport(request.book, p).currentTrial(table);
    return o.ok ? Ok : failure(request.ctx, o.message);
}

int buildLedgerTrialReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    if (!commonParams(request, &p) || !noMoreOptions(request)) return BadArguments;
    const Outcome o = QuickTrialReport(request.book, p).ledgerTrial(table);
    return o.ok ? Ok : failure(request.ctx, o.message);
}

int buildBudgetReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    if (!commonParams(request, &p) || !noMoreOptions(request)) return BadArguments;
    const Outcome o = BudgetComparisonReport(request.book, p).build(table);
    return o.ok ? Ok : failure(request.ctx, o.message);
}

} // namespace vorlanta::cli
