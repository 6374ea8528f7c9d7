#pragma once

#include "finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;

// The income and expenditure statement of the final reports window: an income section and an
// expenditure section, closed with the year's result. Covers all branches.
class IncomeStatementReport
{
public:
    IncomeStatementReport(const Book &book, const FinalReportParams &params);

    // Ledgers with their sub-ledgers.
    Result<ReportTable> ShowPLLedger() const;
    // Sub-ledgers with their accounts.
    Result<ReportTable> ShowPLAc() const;
    Result<ReportTable> build() const;

    // Credit minus debit of every 'PL' account (the period in a periodic report): positive a
    // surplus, negative a deficit.
    Result<double> GetProfitPL() const;

private:
    Result<ReportTable> show(bool ledgerLevel) const;

    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
