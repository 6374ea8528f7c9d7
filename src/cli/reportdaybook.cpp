// `report day-book ENAME YEAR --date D [--form details|summary|cash]`: the day book of one day,
// under the book's own branch rule.

#include "reportregistry.h"

#include "finalaccounts/finalreportparams.h"
#include "reports/daybookreport.h"
#include "reports/reporttable.h"

namespace vorlanta::cli {

// Takes the two options, reads the branch rule from the book, and passes both to DayBookReport
// together with the headings. The caller's table is replaced only after a successful build.
int buildDayBookReport(ReportRequest &request, ReportTable &table)
{
    QStringList &args = request.options;
    DayBookReport::Params p;
    QString formName;
    bool hasDate = false, hasForm = false;
    if (!takeDateOption(request.ctx, args, QStringLiteral("--date"), &p.date, &hasDate) ||
        !takeOption(request.ctx, args, QStringLiteral("--form"), &formName, &hasForm))
        return BadArguments;
    if (!args.isEmpty())
        return usageError(request.ctx, QStringLiteral("day-book: unknown option %1")
                                           .arg(args.join(QLatin1Char(' '))));
    // There is no default day: a missing date is refused, not replaced by today.
    if (!hasDate) return usageError(request.ctx, QStringLiteral("day-book needs --date D"));
    // Without --form the default form of the parameters stays.
    if (hasForm) {
        const std::optional<DayBookReport::Form> form = DayBookReport::formFromName(formName);
        if (!form)
            return usageError(request.ctx, QStringLiteral("--form is details, summary or cash"));
        p.form = *form;
    }
    // Used here only for its branch rule. It has to be read from the book before branchFilter() is
    // asked, else the filter would not reflect the book's setting.
    FinalReportParams rule;
    if (const Outcome o = rule.readBranchRule(request.book); !o)
        return failure(request.ctx, o.message);
    p.branch = rule.branchFilter();
    p.headings = request.headings;
    Result<ReportTable> built = DayBookReport(request.book).build(p);
    if (!built) return failure(request.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

} // namespace vorlanta::cli
