// The statements of a chosen day or period on the command line: the periodic final
// statements, the monthly and period income and expenditure reports, the periodic account
// summary and the trial details.

#include "reportoptions.h"

#include "calendar/bscalendar.h"
#include "calendar/datereading.h"
#include "finalaccounts/finalreportparams.h"
#include "reports/accountsummaryreport.h"
#include "reports/incomeexpenditurereport.h"
#include "reports/periodicstatementreport.h"
#include "reports/reporttable.h"
#include "reports/trialdetailsreport.h"
#include "session/book.h"
#include "text/legacytext.h"

namespace vorlanta::cli {

namespace {

// A chart name as typed: Devanagari is turned into the stored form, stored text is kept.
QString storedName(const QString &typed)
{
    // One character of the Devanagari block is enough to convert the whole text. An empty string
    // has none and comes back empty.
    for (const QChar c : typed) {
        if (c.unicode() >= 0x0900 && c.unicode() <= 0x097F) return UnicodeToLegacy(typed);
    }
    return typed;
}

} // namespace

// Takes the book parameters first, with --date among them, then the report's own options.
// noMoreOptions ends the chain, so an unknown option is refused before the values are checked, and
// the report is built only when every check has passed.
int buildPeriodicReport(ReportRequest &request, ReportTable &table)
{
    using R = PeriodicStatementReport;
    R::Params p;
    if (!takeBookParams(request, &p.book)) return BadArguments;
    QString statement, level, group;
    bool hasStatement = false, hasLevel = false, hasGroup = false, hasTo = false;
    if (!takeOption(request.ctx, request.options, QStringLiteral("--statement"), &statement,
                    &hasStatement) ||
        !takeOption(request.ctx, request.options, QStringLiteral("--level"), &level, &hasLevel) ||
        !takeOption(request.ctx, request.options, QStringLiteral("--group"), &group, &hasGroup) ||
        !takeReportDate(request, QStringLiteral("--to"), &p.endDate, &hasTo) || !noMoreOptions(request))
        return BadArguments;
    // The position in each list is cast to the enum below, so the order here must stay that of
    // R::Statement and R::Level: "balance-sheet" has index 2 and becomes the Statement with value
    // 2.
    const QStringList statements = {QStringLiteral("trial"), QStringLiteral("profit-loss"),
                                    QStringLiteral("balance-sheet"), QStringLiteral("schedule")};
    const QStringList levels = {QStringLiteral("group"), QStringLiteral("ledger"),
                                QStringLiteral("subledger"), QStringLiteral("account")};
    // Tested before the cast, because indexOf gives -1 for an unknown word and that would become a
    // meaningless enum value.
    if (!hasStatement || !statements.contains(statement))
        return usageError(request.ctx,
                          QStringLiteral("--statement is trial, profit-loss, balance-sheet or "
                                         "schedule"));
    if (!hasLevel || !levels.contains(level))
        return usageError(request.ctx,
                          QStringLiteral("--level is group, ledger, subledger or account"));
    if (!hasTo) return usageError(request.ctx, QStringLiteral("--to D is needed"));
    p.statement = R::Statement(statements.indexOf(statement));
    p.level = R::Level(levels.indexOf(level));
    // A group name is required for a schedule and refused for the other statements, so that it is
    // not silently ignored.
    if (p.statement == R::Statement::Schedule && !hasGroup)
        return usageError(request.ctx, QStringLiteral("a schedule needs --group NAME"));
    if (p.statement != R::Statement::Schedule && hasGroup)
        return usageError(request.ctx, QStringLiteral("--group is only for a schedule"));
    p.scheduleName = storedName(group);
    return reportOutcome(request, R(request.book, p).build(), table);
}

// Takes --month as plain text instead of through takeReportDate, since a month without its day is
// accepted too. Only the length is tested: "2081/12" has seven characters and becomes
// "2081/12/01", while a text of another length goes to ReadBsDate unchanged.
int buildMonthlyReport(ReportRequest &request, ReportTable &table)
{
    QString month;
    bool hasMonth = false;
    if (!takeOption(request.ctx, request.options, QStringLiteral("--month"), &month, &hasMonth))
        return BadArguments;
    const bool cells = takeFlag(request.options, QStringLiteral("--cells"));
    if (!noMoreOptions(request)) return BadArguments;
    if (!hasMonth) return usageError(request.ctx, QStringLiteral("--month D is needed"));
    // A month alone ("2081/12") stands for its first day.
    const Result<QString> date =
        ReadBsDate(month.size() == 7 ? month + QStringLiteral("/01") : month);
    // ReadBsDate gets only the text, so the option's name is put in front of its message here.
    if (!date) return usageError(request.ctx, QStringLiteral("--month: ") + date.outcome().message);
    return reportOutcome(
        request, IncomeExpenditureReport(request.book, request.headings).monthly(*date, cells),
        table);
}

int buildPeriodIncomeReport(ReportRequest &request, ReportTable &table)
{
    QString from, to;
    bool hasFrom = false, hasTo = false;
    if (!takeReportDate(request, QStringLiteral("--from"), &from, &hasFrom) ||
        !takeReportDate(request, QStringLiteral("--to"), &to, &hasTo) || !noMoreOptions(request))
        return BadArguments;
    // Tested together, so one date alone is refused just as none is.
    if (!hasFrom || !hasTo) return usageError(request.ctx, QStringLiteral("--from D and --to D are needed"));
    return reportOutcome(
        request, IncomeExpenditureReport(request.book, request.headings).period(from, to), table);
}

int buildAccountSummaryReport(ReportRequest &request, ReportTable &table)
{
    QString from, to, level;
    bool hasFrom = false, hasTo = false, hasLevel = false;
    if (!takeReportDate(request, QStringLiteral("--from"), &from, &hasFrom) ||
        !takeReportDate(request, QStringLiteral("--to"), &to, &hasTo) ||
        !takeOption(request.ctx, request.options, QStringLiteral("--level"), &level, &hasLevel) ||
        !noMoreOptions(request))
        return BadArguments;
    if (!hasFrom || !hasTo)
        return usageError(request.ctx, QStringLiteral("--from D and --to D are needed"));
    // An absent --level leaves the text empty, which fails the "subledger" comparison below and so
    // gives the ledger level.
    if (hasLevel && level != QLatin1String("ledger") && level != QLatin1String("subledger"))
        return usageError(request.ctx, QStringLiteral("--level is ledger or subledger"));
    const auto l = level == QLatin1String("subledger") ? AccountSummaryReport::Level::SubLedger
                                                       : AccountSummaryReport::Level::Ledger;
    // The code is kept because the print form is made from the finished table: it replaces the
    // list only when the build succeeded and the report goes to paper.
    const int rc = reportOutcome(
        request, AccountSummaryReport(request.book, request.headings).build(from, to, l), table);
    if (rc == Ok && request.printed) table = AccountSummaryReport::printForm(table);
    return rc;
}

int buildTrialDetailsReport(ReportRequest &request, ReportTable &table)
{
    FinalReportParams p;
    // This takes --date for the headings. The period itself is read separately below and handed to
    // build, while p.from and p.to stay at the working date.
    if (!takeBookParams(request, &p)) return BadArguments;
    QString from, to;
    bool hasFrom = false, hasTo = false;
    if (!takeReportDate(request, QStringLiteral("--from"), &from, &hasFrom) ||
        !takeReportDate(request, QStringLiteral("--to"), &to, &hasTo) || !noMoreOptions(request))
        return BadArguments;
    if (hasFrom && !hasTo)
        return usageError(request.ctx, QStringLiteral("--from needs --to"));
    using S = TrialDetailsReport::Scope;
    // Two flags give three scopes: both dates mean Periodic, --to alone means UpTo, neither means
    // All. A lone --from was refused above, so hasFrom here implies hasTo.
    const S scope = hasFrom ? S::Periodic : hasTo ? S::UpTo : S::All;
    return reportOutcome(request, TrialDetailsReport(request.book, p).build(scope, from, to),
                         table);
}

} // namespace vorlanta::cli
