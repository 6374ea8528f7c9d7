#pragma once

#include "finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"

namespace vorlanta {

class Book;

// The trial balance of the final reports window, at ledger level (ledgers with their
// sub-ledgers) and at account level (sub-ledgers with their accounts). Covers all branches.
class TrialBalanceReport
{
public:
    TrialBalanceReport(const Book &book, const FinalReportParams &params);

    Outcome ShowTrialLedger(ReportTable &out) const;
    Outcome ShowTrialAc(ReportTable &out) const;
    // The level of the parameters.
    Outcome build(ReportTable &out) const;

private:
    Outcome show(bool ledgerLevel, ReportTable &out) const;

    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
