#pragma once

#include "finalreportparams.h"
#include "session/result.h"

namespace vorlanta {

class Book;

// Balances of one sub-ledger or one ledger for windows that need a single figure (the account
// summary, the statements of one group): one small query per figure. A statement that lists
// many groups sums them all at once with MasterTotals and GroupTotals instead.
// Balances are credit minus debit; the period rule follows the group's own type.
class GroupBalances
{
public:
    GroupBalances(const Book &book, const FinalReportParams &params);

    // Balance of every account of the sub-ledger; 0 when there are no lines.
    Result<double> GetSubBal(qint64 subCode) const;
    // Balance of every account of every sub-ledger of the ledger.
    Result<double> GetlBal(qint64 lCode) const;
    // Accounts of the sub-ledger whose balance over all dates is not zero: the count
    // GroupTotals::accountsWithBalance gives for a window, by one query.
    Result<qint64> accountsWithBalance(qint64 subCode) const;

private:
    Result<double> balance(const QString &typeSql, const QString &linesSql, qint64 code) const;

    const Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
