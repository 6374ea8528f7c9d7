#pragma once

#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vorlanta {

class Book;

// The day book of one day (layout "DayBook"): the cash brought forward, what came in, what went
// out and the cash carried to the next day, in one of three forms.
//
// The cash account is every account under the sub-ledger "gub vftf" (नगद खाता). Every other
// line of the day, outside stock and the opening voucher, lands in exactly one group: its
// credits among the receipts, its debits among the expenses (under "vr{", खर्च) or the cash
// payments and bank deposits (everything else). So the closing cash of every form is the cash
// account's balance at the end of the day, which is the next day's brought-forward.
class DayBookReport
{
public:
    enum class Form
    {
        Details, // "Details ": every line of the day in its group
        Summary, // the group totals, with credit sales as a memo line
        CashOnly // the cash account's own lines, received and paid
    };

    struct Params
    {
        Form form = Form::Details;
        QString date;               // "yyyy÷mm÷dd"
        std::optional<int> branch;  // only this branch's lines; all branches when empty
        ReportHeadings headings;    // lblcomname, lblcomm, lblfund
    };

    explicit DayBookReport(const Book &book) : mBook(book) {}

    // The day's book (columns SN, Particulars, Amount, Dr). Fails only on a database error ("No
    // Record Found." when nothing at all is written, which the always-present blank rows rule
    // out).
    Result<ReportTable> build(const Params &params);
    // The closing cash of the last build, positive on the debit side.
    double closing() const { return mClosing; }

    // Every date that has voucher lines, in date order ("Select Date").
    static Result<QStringList> dates(const Book &book);

    static QString layoutName() { return QStringLiteral("DayBook"); }
    // The form named on the command line: details, summary or cash.
    static std::optional<Form> formFromName(const QString &name);

private:
    const Book &mBook;
    double mClosing = 0;
};

} // namespace vorlanta
