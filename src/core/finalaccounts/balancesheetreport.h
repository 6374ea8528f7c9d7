#pragma once

#include "finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <optional>

namespace vorlanta {

class Book;

// The balance sheet in its two forms: the list of the final reports window (ledgers with their
// sub-ledgers, closed with the accumulated result) and the two-column report of one chart
// level over every line of the book, closed with the year's net result.
class BalanceSheetReport
{
public:
    enum class Level
    {
        Account,
        Subledger,
        Ledger,
        Group
    };

    BalanceSheetReport(Book &book, const FinalReportParams &params);

    // The list of the final reports window. Covers all branches. Stock and trading accounts
    // stand as the closing stock and, through the gross result, in the accumulated result, so
    // that its result is the two-column balance sheet's.
    Result<ReportTable> ShowBSLedger() const;

    // Credit minus debit of the 'BS' accounts of the surplus and deficit sub-ledger.
    Result<double> GetPL() const;
    // Every 'PL' account's credit minus debit plus GetPL: the accumulated surplus (positive)
    // or deficit (negative).
    Result<double> GetProfitBS() const;

    // The two-column report at one level (the branch rule applies). Redefines the saved
    // queries "pl_ac", "Acc_Temp" and "Closing Stock". Fails with "Record Not Found." when
    // there is nothing to show.
    Result<ReportTable> build(Level level);

    // "Account", "Subledger", "Ledger", "Group".
    static QString levelName(Level level);
    static std::optional<Level> levelFromName(const QString &name);

private:
    Book &mBook;
    FinalReportParams mParams;
};

} // namespace vorlanta
