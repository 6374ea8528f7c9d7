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
    Outcome ShowPLLedger(ReportTable &out) const;
    // Sub-ledgers with their accounts.
    Outcome ShowPLAc(ReportTable &out) const;
    Outcome build(ReportTable &out) const;

    // Credit minus debit of every 'PL' account (the period in a periodic report): positive a
    // surplus, negative a deficit.
    Result<double> GetProfitPL() const;

private:
    Outcome show(bool ledgerLevel, ReportTable &out) const;

    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
