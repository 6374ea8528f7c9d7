#pragma once

#include "finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;

// The trial balance of the final reports window, at ledger level (ledgers with their
// sub-ledgers) and at account level (sub-ledgers with their accounts). Covers all branches.
class TrialBalanceReport
{
public:
    TrialBalanceReport(const Book &book, const FinalReportParams &params);

    Result<ReportTable> ShowTrialLedger() const;
    Result<ReportTable> ShowTrialAc() const;
    // The level of the parameters.
    Result<ReportTable> build() const;

private:
    Result<ReportTable> show(bool ledgerLevel) const;

    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
