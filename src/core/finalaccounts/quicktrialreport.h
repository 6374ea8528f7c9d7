#pragma once

#include "finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;
class ChartSnapshot;
class MasterTotals;

// The two quick two-column trial balances of the main window: "Current Trial" (one row per
// account with a balance) and "Ledger Trial" (one row per sub-ledger with lines). Both cover
// every date and, unless branches are merged, only the session's branch.
class QuickTrialReport
{
public:
    QuickTrialReport(const Book &book, const FinalReportParams &params);

    // Layout Trial_Balance; fields sn, acname, Debit, Credit.
    Result<ReportTable> currentTrial() const;
    // Layout Ledger_Trial1; fields sn, code, acname, Debit, Credit.
    Result<ReportTable> ledgerTrial() const;

private:
    // The chart and every account's totals, in the branch the report asks for.
    Outcome load(ChartSnapshot &chart, MasterTotals &totals) const;
    // Headings, title (when given), date caption and serial column both quick trials start
    // from.
    ReportTable startTable(const QString &name, const QString &title = {}) const;

    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
