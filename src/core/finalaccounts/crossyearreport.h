#pragma once

#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

class Book;

// Final statements over a period that crosses the fiscal-year boundary (an academic year):
// the lines of the previous year's book from the beginning date on, with the lines of the
// current year's book up to the end date. Accounts of the two books are matched by name.
class CrossYearReport
{
public:
    enum class Statement
    {
        Trial,             // OpTrial
        IncomeExpenditure, // OpIncome
        BalanceSheet,      // OpBS
        ReceiptsPayments   // OpRP
    };
    enum class Level
    {
        Ledger,   // ledgers with their sub-ledgers
        SubLedger // sub-ledgers with their accounts
    };

    struct Params
    {
        QString previousYear;
        QString from; // beginning date, in the previous year's book
        QString currentYear;
        QString to; // end date, in the current year's book
        std::optional<Level> level;
        Statement statement = Statement::IncomeExpenditure;
        // Headings (stored Nepali forms).
        QString companyName;
        QString firstHeading;
    };

    // The checks of "Show" in order; the same year on both sides is refused, as its lines
    // would be counted twice.
    static Outcome check(const Params &params);

    CrossYearReport(const Book &previous, const Book &current, const Params &params);
    Result<ReportTable> build() const;

    // The option's caption (stored Nepali form).
    static QString caption(Statement statement);
    static QString levelName(Level level);
    // "FReports" for the trial balance, "FReportBS" for the others.
    static QString printLayout(Statement statement);
    // Company headings, the date line and the caption line of the print.
    void setPrintHeadings(ReportTable &table) const;

    // One grouped row of the combined lines.
    struct Row
    {
        QString group;    // primary group
        QString ledger;
        QString subLedger;
        QString account;
        QString actype;
        double debit = 0;
        double credit = 0;
        bool traded = false;   // a stock or trading account
        double stockValue = 0; // quantity in less quantity out at the purchase rate
    };

private:
    // The grouped lines dated `condition` date; withOpening false leaves out the opening
    // voucher's lines.
    Result<QList<Row>> readRows(const Book &book, const QString &condition, const QString &date,
                                bool withOpening) const;
    void trial(const QList<Row> &rows, ReportTable &out) const;
    void statement(const QList<Row> &rows, ReportTable &out) const;
    Outcome receipts(const QList<Row> &rows, ReportTable &out) const;

    const Book &mPrevious;
    const Book &mCurrent;
    Params mParams;
};

} // namespace vorlanta
