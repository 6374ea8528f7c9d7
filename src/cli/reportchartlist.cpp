/*
 * Fills the table of the `chart-list` report from the request's book and headings; it refuses
 * leftover options and touches the caller's table only when the build succeeded.
 */
#include "reportregistry.h"

#include "chart/chartlistreport.h"
#include "reports/reporttable.h"

namespace vorlanta::cli {

int buildChartListReport(ReportRequest &request, ReportTable &table)
{
    if (!request.options.isEmpty())
        return usageError(request.ctx, QStringLiteral("chart-list takes no options: %1")
                                           .arg(request.options.join(QLatin1Char(' '))));
    Result<ReportTable> built = ChartListReport::build(request.book, request.headings);
    if (!built) return failure(request.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

} // namespace vorlanta::cli
