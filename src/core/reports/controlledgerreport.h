#pragma once

#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QString>

namespace vorlanta {

class Book;

// The bank and cash book in the columnar form number 5 (the "Control Ledger", layout
// "BankCash"): one row per voucher of a date range with its net effect on cash, on the bank
// (with the cheque number and a running bank balance), on budget expenditure heads (by the
// account's head number), on advances and on every other head; an opening row with the bank
// balance brought forward and a totals row. Every branch counts.
//
// Columns (17): date, voucher number, narration; cash Dr, Cr; bank Dr, Cr, cheque number,
// balance; budget head numbers, budget amounts; advance given, returned; miscellaneous head
// number (always blank), Dr, Cr; remarks (blank). A voucher with several budget lines shows
// them one under the other inside the same two cells, and an advance in the same voucher adds
// its amount as one more line there, under a blank head number.
class ControlLedgerReport
{
public:
    struct Params
    {
        QString from; // "yyyy÷mm÷dd", both ends included
        QString to;
        ReportHeadings headings;
    };

    // Column indexes.
    enum Column
    {
        Date,
        VoucherNo,
        Narration,
        CashDr,
        CashCr,
        BankDr,
        BankCr,
        ChequeNo,
        BankBalance,
        BudgetHead,
        BudgetAmount,
        AdvanceGiven,
        AdvanceReturned,
        MiscHead,
        MiscDr,
        MiscCr,
        Remarks,
        ColumnCount
    };

    explicit ControlLedgerReport(const Book &book) : mBook(book) {}

    // The ledger of the dates. Refuses an empty date ("Enter Beginning Date.", "Enter Ending
    // Date.") and a beginning after the ending ("Beginning date must be less then ending date."),
    // each with the field to focus ("from" or "to").
    Result<ReportTable> build(const Params &params);
    // The last running balance of the last build.
    double bankBalance() const { return mBankBalance; }

    // Headings and columns without rows.
    static ReportTable emptyTable(const Params &params);

    static QString layoutName() { return QStringLiteral("BankCash"); }
    // The form's own title and the date line of its print ("ldltM F b]lv T ;Dd").
    static QString printTitle() { return QStringLiteral("a}+s gubL lstfa"); }
    static QString dateLine(const QString &from, const QString &to);

private:
    const Book &mBook;
    double mBankBalance = 0;
};

} // namespace vorlanta
