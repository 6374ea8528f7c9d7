#pragma once

#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QString>

namespace vorlanta {

class Book;

// The opening balance statement: for each balance-sheet sub-ledger with accounts whose
// entered opening amounts do not cancel, a heading with the sub-ledger's balance, one line per
// such account (the balance on its debit or credit side) and a separator; the report footer
// sums the two columns ("Stock Only": one total of every balance).
class OpeningBalanceReport
{
public:
    struct Params
    {
        bool stockOnly = false;
        // "Look In": a sub-ledger name restricts the statement to it; empty or ";a}" is all.
        QString lookIn;
        QString date; // "yyyy÷mm÷dd", printed in the title
        QString companyName;
        QString firstHeading;
        QString secondHeading;
    };

    explicit OpeningBalanceReport(Book &book) : mBook(book) {}

    // The statement; "No Record Found." when no account has an opening balance.
    Result<ReportTable> build(const Params &params) const;

    static QString layoutName() { return QStringLiteral("OpeningBal"); }
    // The title as the layout prints it for the date.
    static QString title(bool stockOnly, const QString &date);
    // The quantity of a stock account in its units: "12 kg / 3 g".
    static QString quantityText(double qty, const QString &bigUnit, const QString &smallUnit,
                                double smallUnitNo);

private:
    Book &mBook;
};

} // namespace vorlanta
