#pragma once

#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QString>

namespace vorlanta {

class Book;

// The income and expenditure accounts against their budgets: the monthly report (one month,
// up to three branches side by side, each with the month and the amount up to its end) and
// the period report (the amount of a span of dates beside the account's total). Income
// accounts are the 'PL' accounts under the income primary group, expenditure accounts those
// under the expenditure group; amounts are signed nets (income credit minus debit,
// expenditure debit minus credit), so a refund lowers the month it falls in. Each run reads
// the lines once and keeps no sums between runs.
class IncomeExpenditureReport
{
public:
    IncomeExpenditureReport(const Book &book, const ReportHeadings &headings);

    // "Monthly Reports": date is any day of the month (stored or typed form). The preview
    // layout's record, or with cells the twelve fields of the spreadsheet export (rule rows
    // blank, balances as numbers with their side in Status).
    Result<ReportTable> monthly(const QString &date, bool cells = false) const;
    // "Periodic Reports" of the monthly statements: lines dated from..to.
    Result<ReportTable> period(const QString &from, const QString &to) const;

    // Baishakh .. Chaitra for "01".."12" (stored Nepali); empty for anything else.
    static QString NepaliMonthName(const QString &month);
    // ">fj)F, 2068" for 2068÷04÷15: what "Reports Of" shows.
    static QString reportsOf(const QString &date);

private:
    const Book &mBook;
    ReportHeadings mHeadings;
};

} // namespace vorlanta
