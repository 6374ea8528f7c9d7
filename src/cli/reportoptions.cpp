/*
 * Shared option reading for the report builders. The helpers take their options out of the
 * request's own list, so noMoreOptions has to run last, when anything still there is unknown. A
 * helper that returns false leaves the caller only a code to return.
 */
#include "reportoptions.h"

#include "calendar/bscalendar.h"
#include "cli.h"
#include "finalaccounts/finalreportparams.h"
#include "session/book.h"
#include "session/outcome.h"

namespace vorlanta::cli {

bool takeReportDate(ReportRequest &r, const QString &option, QString *date, bool *present)
{
    return takeDateOption(r.ctx, r.options, option, date, present);
}

bool takeBookParams(ReportRequest &r, FinalReportParams *p)
{
    p->workingDate = BsToday();
    if (!takeReportDate(r, QStringLiteral("--date"), &p->workingDate)) return false;
    // The period starts as the single working day: with --date 2081/05/10 all three dates are
    // 2081/05/10.
    p->from = p->to = p->workingDate;
    p->companyName = r.headings.companyName;
    p->firstHeading = r.headings.firstHeading;
    p->secondHeading = r.headings.secondHeading;
    p->fiscalYear = r.year;
    if (const Outcome o = p->readBranchRule(r.book); !o) {
        failure(r.ctx, o.message);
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

int reportOutcome(ReportRequest &r, const Outcome &o)
{
    if (o.ok) return Ok;
    return o.field.isEmpty() ? failure(r.ctx, o.message) : usageError(r.ctx, o.message);
}

int reportOutcome(ReportRequest &r, Result<ReportTable> built, ReportTable &table)
{
    // A failed build leaves the caller's table as it was.
    if (built) table = std::move(*built);
    return reportOutcome(r, built.outcome());
}

} // namespace vorlanta::cli
