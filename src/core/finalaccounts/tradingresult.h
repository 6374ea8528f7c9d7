#pragma once

#include "finalreportparams.h"
#include "mastertotals.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

class Book;

// The stock on hand valued at purchase rates: every stock account's purchased less sold
// quantity times its rate, over the lines of the window (all lines when it is empty).
double StockValue(const Book &book, const DateWindow &window, QString *error = nullptr);

// Closing stock and the gross (trading) result. The closing stock is valued per purchase rate
// in the saved query "Closing Stock", which stays in the book with its last definition for
// later readers. Unless all branches are merged, only the session's branch counts.
class TradingResult
{
public:
    TradingResult(Book &book, const FinalReportParams &params);

    // Rebuilds "Closing Stock" over the lines up to endDate (empty: every line).
    bool redefineClosingStock(const QString &endDate, QString *error = nullptr);
    // Total value of "Closing Stock" as last rebuilt; 0 when it has no rows.
    double GetStock(QString *error = nullptr) const;

    // Gross result up to and including endDate (rebuilds "Closing Stock" for it).
    double GrossProfitUpTo(const QString &endDate, QString *error = nullptr);
    // The credit side up to endDate minus the given debit side.
    double GrossProfitFromDebit(double debit, const QString &endDate, QString *error = nullptr);
    // Gross result over every line (rebuilds "Closing Stock" over every line); returns are taken
    // off their own side and distribution and claims do not count.
    double GrossProfitAllDates(QString *error = nullptr);
    // The all-dates credit side minus the given debit side.
    double GetProfit(double debitSide, QString *error = nullptr);

    // The amount plus the credits of stock lines of type 'Purchase Return' (respectively the
    // debits of 'Sales Return' lines) up to endDate.
    double AddPurchaseReturns(double amount, const QString &endDate, QString *error = nullptr);
    double AddSalesReturns(double amount, const QString &endDate, QString *error = nullptr);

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
    const QList<Movement> *movements(const QString &endDate, QString *error);
    LineSums stockSums(const QList<Movement> &m, const QString &vtype, bool balanceSheetOnly) const;
    // Trading ('TR') accounts by name and voucher type.
    QList<LineSums> tradingRows(const QList<Movement> &m) const;

    Book &mBook;
    FinalReportParams mParams;
    std::optional<QString> mLoadedFor;
    QList<Movement> mMovements;
};

} // namespace vorlanta
