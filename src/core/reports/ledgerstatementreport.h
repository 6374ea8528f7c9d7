#pragma once

#include "accountlookup.h"
#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <functional>

namespace vorlanta {

class Book;

// What an account statement is built for.
struct StatementParams
{
    qint64 code = 0;
    QString from; // beginning date, stored form; both ends are included
    QString to;   // ending date
    ReportHeadings headings;

    // The checks of "&Show" and "Preview", in their order: an account, both dates, and the
    // beginning not after the end. Fields: "account", "from", "to".
    Outcome check() const;
};

// The running ledger statement of one account: the list of the "Statement" window, its
// printed form and the period statement of the account balances. Lines are read in two
// queries: the brought-forward sums in one aggregate, the period lines in one ordered read.
//
// The brought-forward row is left out for income and expenditure ("PL") accounts, which start
// each period from zero as the trial balance of the same dates counts them; it carries the net
// of every earlier line otherwise, and the closing total includes it, so the total row always
// equals the sum of the rows above it.
class LedgerStatementReport
{
public:
    // Columns of the list.
    enum Column
    {
        VoucherColumn,
        DateColumn,
        ParticularsColumn,
        DebitColumn,
        CreditColumn,
        BalanceColumn,
        SideColumn
    };

    LedgerStatementReport(const Book &book, const StatementParams &params);

    // Called once with the rows read so far when reading the lines has taken longer than
    // `afterMs`, so a window can show the first rows while the rest is read. The list that
    // build() returns is complete either way.
    using FirstRows = std::function<void(const ReportTable &firstRows)>;
    void setFirstRows(FirstRows firstRows, int afterMs = 100)
    {
        mFirstRows = std::move(firstRows);
        mFirstRowsAfterMs = afterMs;
    }

    // The list: brought forward, the period lines with their running balance, a rule, the
    // total row and a rule.
    Result<ReportTable> build();
    // The account the last build found for the code (its name heads the printed form).
    const StatementAccount &account() const { return mAccount; }
    // The printed statement of a list: its rows up to the closing rule, with the sums of the
    // debit and credit columns at the foot (the numbers, not their shown text).
    static ReportTable printForm(const ReportTable &list, const StatementAccount &account,
                                 const StatementParams &params);
    // The voucher of a list row (0 for the brought-forward, total and rule rows).
    static qint64 voucherOfRow(const ReportTable &list, int row);

    // The period statement: a brought-forward record with the net of the earlier lines, then
    // one record per line with its narration, bill and cheque numbers.
    Result<ReportTable> periodStatement() const;

    // The number of a voucher's serial ("B0003" is 3): its series letters are dropped.
    static qint64 serialNumber(const QString &vno);
    static qint64 serialNumber(QByteArrayView vnoUtf8);

private:
    struct Opening
    {
        bool present = false;
        double debit = 0;
        double credit = 0;
    };
    Result<Opening> readOpening(const StatementAccount &account) const;

    const Book &mBook;
    StatementParams mParams;
    FirstRows mFirstRows;
    int mFirstRowsAfterMs = 100;
    StatementAccount mAccount;
};

} // namespace vorlanta
