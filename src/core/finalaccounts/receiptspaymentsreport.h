#pragma once

#include "finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;

// The receipts and payments statement: opening cash and bank, what was received and paid from
// the beginning date (to the end date when periodic), and closing cash and bank at the end
// date. Covers all branches.
class ReceiptsPaymentsReport
{
public:
    ReceiptsPaymentsReport(const Book &book, const FinalReportParams &params);

    // Ledger level: gross credits and debits per ledger and sub-ledger.
    Result<ReportTable> ShowRP1() const;
    // Account level: net figures per sub-ledger and account.
    Result<ReportTable> ShowRP() const;
    Result<ReportTable> build() const;

private:
    Result<ReportTable> show(bool ledgerLevel) const;

    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
