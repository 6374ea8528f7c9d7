#pragma once

#include "finalaccounts/finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;

// "Trial Details": every account with its debit and credit sums and its debit or credit
// balance, grouped under its sub-ledger, for the whole book, up to a date, or for a period.
// The branch rule of the book applies. Accounts whose sums are equal are left out.
class TrialDetailsReport
{
public:
    enum class Scope
    {
        All,    // every line; the date boxes are not read
        UpTo,   // lines up to the ending date
        Periodic // lines from the beginning to the ending date
    };

    // params: branch rule, headings and working date of the open book.
    TrialDetailsReport(const Book &book, const FinalReportParams &params);

    // Checks the dates in the window's order, then builds.
    Result<ReportTable> build(Scope scope, const QString &beginning, const QString &ending) const;

private:
    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
