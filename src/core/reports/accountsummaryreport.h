#pragma once

#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;

// The periodic account summary ("Periodic Report"): in four sections (assets, capital and
// liabilities, income, expenditure) every sub-ledger under its ledger group, or every account
// under its sub-ledger, with its opening balance before the period, its debits and credits
// within it and its closing balance. All branches count. The figures come from one pass over
// Master.
class AccountSummaryReport
{
public:
    enum class Level
    {
        Ledger,   // rows are sub-ledgers under their ledger groups
        SubLedger // rows are accounts under their sub-ledgers
    };

    AccountSummaryReport(const Book &book, const ReportHeadings &headings);

    // Lines before `from` make the opening, lines from..to the movements. A beginning date
    // after the ending date is refused (it would count lines after the end as opening).
    Result<ReportTable> build(const QString &from, const QString &to, Level level) const;

    // The list as it is printed ("PReports"): its six fields under the print's own headings,
    // without the serial column, which is empty on every row.
    static ReportTable printForm(const ReportTable &list);

    // Column fields: sn, Remarks, Opening, Dr, Cr, Bal, Status.
    static constexpr int kRemarks = 1;
    static constexpr int kOpening = 2;
    static constexpr int kDebit = 3;
    static constexpr int kCredit = 4;
    static constexpr int kBalance = 5;
    static constexpr int kStatus = 6;

private:
    const Book &mBook;
    ReportHeadings mHeadings;
};

} // namespace vorlanta
