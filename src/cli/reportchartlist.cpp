#include "reportregistry.h"

#include "chart/chartlistreport.h"
#include "reports/reporttable.h"

namespace vorlanta::cli {

int buildChartListReport(ReportRequest &request, ReportTable &table)
{
    if (!request.options.isEmpty())
        return usageError(request.ctx, QStringLiteral("chart-list takes no options: %1")
                                           .arg(request.options.join(QLatin1Char(' '))));
    const Outcome o = ChartListReport::build(request.book, request.headings, &table);
    return o ? Ok : failure(request.ctx, o.message);
}

} // namespace vorlanta::cli
