#pragma once

#include "finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;

// Budget against actuals for every account under budget control: the debit budget beside the
// actual credits (income budgets), the credit budget beside the actual debits (expenditure
// budgets), and what is left of each. All dates, all branches.
class BudgetComparisonReport
{
public:
    BudgetComparisonReport(const Book &book, const FinalReportParams &params);

    // Layout Comparisions; fields sn, AcName, Budget_Dr, Exp_Cr, Balance_Inc, Budget_Cr,
    // Exp_Dr, Balance_Exp. "Record Not Found." when no account is under budget control.
    Result<ReportTable> build() const;

private:
    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
