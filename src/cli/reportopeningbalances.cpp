/*
 * Turns the options left after the year into parameters for OpeningBalanceReport, builds the
 * report and moves the result into the caller's table. Options are taken out of a local copy of
 * the list, so whatever remains there is unknown and is refused before the report is built.
 */
#include "reportregistry.h"

#include "calendar/bscalendar.h"
#include "chart/openingbalancereport.h"
#include "reports/reporttable.h"

namespace vorlanta::cli {

// `report opening-balances ENAME YEAR [--stock-only] [--date D]`: the opening balance
// statement of the entered opening amounts, dated D (today by default).
int buildOpeningBalancesReport(ReportRequest &request, ReportTable &table)
{
    QStringList args = request.options;
    QString date;
    bool hasDate = false;
    if (!takeDateOption(request.ctx, args, QStringLiteral("--date"), &date, &hasDate))
        return BadArguments;
    OpeningBalanceReport::Params p;
    p.stockOnly = takeFlag(args, QStringLiteral("--stock-only"));
    if (!args.isEmpty())
        return usageError(
            request.ctx,
            QStringLiteral("opening-balances: unknown option %1").arg(args.join(QLatin1Char(' '))));
    // Filled in only once the options have passed; hasDate, not an empty string, tells that no
    // date was given.
    if (!hasDate) date = BsToday();
    p.date = date;
    p.companyName = request.headings.companyName;
    p.firstHeading = request.headings.firstHeading;
    p.secondHeading = request.headings.secondHeading;
    Result<ReportTable> built = OpeningBalanceReport(request.book).build(p);
    if (!built) return failure(request.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

} // namespace vorlanta::cli
