#pragma once

#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;

// The accounts summary of one sub-ledger: every account with a balance, its opening balance,
// its debits and credits without the opening, and its balance, with a totals row. One grouped
// read covers all the accounts.
//
// A periodic summary stops at its ending date for every line, opening lines included, so its
// figures agree with the statements and the trial balance of the same date.
class AccountsSummaryReport
{
public:
    enum Column
    {
        CodeColumn,
        NameColumn,
        OpeningColumn,
        DebitColumn,
        CreditColumn,
        BalanceColumn,
        SideColumn
    };

    struct Params
    {
        qint64 subCode = 0;
        bool periodic = false;
        QString to; // ending date of a periodic summary
        ReportHeadings headings;
        QString workingDate;
    };

    AccountsSummaryReport(const Book &book, const Params &params);

    // The list with its totals row between rules; headings name the sub-ledger and its
    // schedule.
    Result<ReportTable> build() const;
    // The account code of a list row, 0 for the rule and totals rows.
    static qint64 codeOfRow(const ReportTable &list, int row);

private:
    const Book &mBook;
    Params mParams;
};

} // namespace vorlanta
