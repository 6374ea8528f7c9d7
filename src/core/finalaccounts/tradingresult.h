#pragma once

#include "finalreportparams.h"
#include "mastertotals.h"
#include "session/result.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

class Book;

// The stock on hand valued at purchase rates: every stock account's purchased less sold
// quantity times its rate, over the lines of the window (all lines when it is empty).
Result<double> StockValue(const Book &book, const DateWindow &window);

// Closing stock and the gross (trading) result. The closing stock is valued per purchase rate
// in the saved query "Closing Stock", which stays in the book with its last definition for
// later readers. Unless all branches are merged, only the session's branch counts.
class TradingResult
{
public:
    TradingResult(Book &book, const FinalReportParams &params);

    // Rebuilds "Closing Stock" over the lines up to endDate (empty: every line).
    Outcome redefineClosingStock(const QString &endDate);
    // Total value of "Closing Stock" as last rebuilt; 0 when it has no rows.
    Result<double> GetStock() const;

    // Gross result up to and including endDate (rebuilds "Closing Stock" for it).
    Result<double> GrossProfitUpTo(const QString &endDate);
    // The credit side up to endDate minus the given debit side.
    Result<double> GrossProfitFromDebit(double debit, const QString &endDate);
    // Gross result over every line (rebuilds "Closing Stock" over every line); returns are taken
    // off their own side and distribution and claims do not count.
    Result<double> GrossProfitAllDates();
    // The all-dates credit side minus the given debit side.
    Result<double> GetProfit(double debitSide);

    // The amount plus the credits of stock lines of type 'Purchase Return' (respectively the
    // debits of 'Sales Return' lines) up to endDate.
    Result<double> AddPurchaseReturns(double amount, const QString &endDate);
    Result<double> AddSalesReturns(double amount, const QString &endDate);

private:
    // Sums of one account over the lines of one voucher type.
    struct Movement
    {
        QString name;
        bool stock = false;
        QString type; // ACTYPE
        QString vtype;
        LineSums sums;
    };
    // Reads mMovements for endDate unless they are already read for it.
    Outcome loadMovements(const QString &endDate);
    LineSums stockSums(const QList<Movement> &m, const QString &vtype, bool balanceSheetOnly) const;
    // Trading ('TR') accounts by name and voucher type.
    QList<LineSums> tradingRows(const QList<Movement> &m) const;

    Book &mBook;
    FinalReportParams mParams;
    std::optional<QString> mLoadedFor;
    QList<Movement> mMovements;
};

} // namespace vorlanta
