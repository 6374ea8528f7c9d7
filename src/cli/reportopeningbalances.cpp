#include "reportregistry.h"

#include "calendar/bscalendar.h"
#include "calendar/datecheck.h"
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
    if (!takeOption(request.ctx, args, QStringLiteral("--date"), &date, &hasDate))
        return BadArguments;
    OpeningBalanceReport::Params p;
    p.stockOnly = takeFlag(args, QStringLiteral("--stock-only"));
    if (!args.isEmpty())
        return usageError(
            request.ctx,
            QStringLiteral("opening-balances: unknown option %1").arg(args.join(QLatin1Char(' '))));
    if (!hasDate) date = BsToday();
    date.replace(QLatin1Char('/'), kBsSeparator).replace(QLatin1Char('-'), kBsSeparator);
    if (!ValidateDateBox(date).valid)
        return usageError(request.ctx, QStringLiteral("--date: not a valid date: %1").arg(date));
    p.date = date;
    p.companyName = request.headings.companyName;
    p.firstHeading = request.headings.firstHeading;
    p.secondHeading = request.headings.secondHeading;
    const Outcome o = OpeningBalanceReport(request.book).build(p, table);
    return o ? Ok : failure(request.ctx, o.message);
}

} // namespace vorlanta::cli
