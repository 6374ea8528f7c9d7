// `report control-ledger ENAME YEAR --from D --to D`: the columnar bank and cash book (form 5)
// of a date range, every branch counted.

#include "reportoptions.h"
#include "reportregistry.h"

#include "reports/controlledgerreport.h"
#include "reports/reporttable.h"

namespace vorlanta::cli {

int buildControlLedgerReport(ReportRequest &request, ReportTable &table)
{
    QStringList &args = request.options;
    ControlLedgerReport::Params p;
    for (const QString &option : {QStringLiteral("--from"), QStringLiteral("--to")}) {
        bool present = false;
        if (!takeDateOption(request.ctx, args, option,
                            option == QLatin1String("--from") ? &p.from : &p.to, &present))
            return BadArguments;
        if (!present)
            return usageError(request.ctx,
                              QStringLiteral("control-ledger needs %1 D").arg(option));
    }
    if (!args.isEmpty())
        return usageError(request.ctx, QStringLiteral("control-ledger: unknown option %1")
                                           .arg(args.join(QLatin1Char(' '))));
    p.headings = request.headings;
    return reportOutcome(request, ControlLedgerReport(request.book).build(p), table);
}

} // namespace vorlanta::cli
