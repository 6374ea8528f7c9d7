/*
 * Values the closing stock and derives the gross trading result by setting a credit side (closing
 * stock, sales, trading accounts in credit) against a debit side (opening, purchases, trading
 * accounts in debit). One grouped read of Acc and Master fills mMovements, and the profit and
 * returns methods pick their figures from it in memory. The closing stock takes another path:
 * redefineClosingStock saves a query in the book and GetStock totals whatever that query last
 * described. GrossProfitUpTo and GrossProfitAllDates rebuild it first, while GrossProfitFromDebit
 * and GetProfit use it as it stands.
 */
#include "tradingresult.h"

#include "session/connectionquery.h"
#include "session/book.h"
#include "session/money.h"
#include "session/outcome.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

// Voucher types as stored in Master.vtype. stockSums compares them exactly, so a difference in
// case or spacing makes a line drop out of the sums.
const QString kOpening = QStringLiteral("Opening Balance");
const QString kPurchase = QStringLiteral("Purchase");
const QString kPurchaseReturn = QStringLiteral("Purchase Return");
const QString kSales = QStringLiteral("Sales");
const QString kSalesReturn = QStringLiteral("Sales Return");
const QString kDistribution = QStringLiteral("Distribution");
const QString kClaim = QStringLiteral("Claim");

// Dates reach the saved query's text only in their stored form, which holds digits and the
// separator alone; anything else is refused rather than spliced into SQL.
bool isSafeDate(const QString &date)
{
    // An empty string passes, and redefineClosingStock then leaves the date condition out.
    for (const QChar c : date) {
        if (!c.isDigit() && c != QChar(0x00F7)) return false;
    }
    return true;
}

} // namespace

Result<double> StockValue(const Book &book, const DateWindow &window)
{
    // Each line contributes (bought - sold) * rate: 10 in and 4 out at 25 give 150. The inner
    // COALESCEs keep a line with one empty quantity in the sum, and the outer one turns "no lines"
    // into 0. There is no branch condition here, unlike in redefineClosingStock.
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM((COALESCE(Master.pqty, 0) - COALESCE(Master.sqty, 0)) * "
        "COALESCE(Acc.Prate, 0)), 0) FROM Acc INNER JOIN Master ON Acc.accode = Master.code "
        "WHERE Acc.stock <> 0");
    QVariantList binds;
    if (!window.from.isEmpty()) {
        sql += QStringLiteral(" AND Master.date >= ?");
        binds << window.from;
    }
    if (!window.to.isEmpty()) {
        sql += window.toExclusive ? QStringLiteral(" AND Master.date < ?")
                                  : QStringLiteral(" AND Master.date <= ?");
        binds << window.to;
    }
    QSqlQuery q(book.db());
    if (!q.prepare(sql)) return Outcome::fromSqlError(q.lastError());
    // Values are bound by position, so binds must be filled in the order in which the conditions
    // are appended.
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) return Outcome::fromSqlError(q.lastError());
    return q.value(0).toDouble();
}

TradingResult::TradingResult(Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

Outcome TradingResult::redefineClosingStock(const QString &endDate)
{
    // The definition is handed over as text with no bound values, so date and branch are written
    // into it; that is why the date is checked first.
    const QString end = storedDate(endDate);
    if (!isSafeDate(end)) return Outcome::failure(QStringLiteral("Invalid date: ") + endDate);
    QStringList where;
    if (!end.isEmpty()) where << QStringLiteral("Master.date <= '%1'").arg(end);
    if (const auto bid = mParams.branchFilter())
        where << QStringLiteral("Master.Bid = %1").arg(*bid);
    where << QStringLiteral("Acc.stock <> 0");
    // Accounts with the same rate share a row: stocks of 6 and 3 at 25 become one row with Stock 9
    // and StockAmt 225. GetStock's total is the same as if they were kept apart.
    const QString sql =
        QStringLiteral("SELECT total(Master.pqty) AS SumOfpqty, total(Master.sqty) AS SumOfsqty, "
                       "total(Master.pqty) - total(Master.sqty) AS Stock, Acc.Prate AS pRate, "
                       "(total(Master.pqty) - total(Master.sqty)) * Acc.Prate AS StockAmt "
                       "FROM Acc INNER JOIN Master ON Acc.accode = Master.code WHERE %1 "
                       "GROUP BY Acc.Prate")
            .arg(where.join(QStringLiteral(" AND ")));
    return defineConnectionQuery(mBook, QStringLiteral("Closing Stock"), sql);
}

Result<double> TradingResult::GetStock() const
{
    QSqlQuery q(mBook.db());
    if (!q.exec(QStringLiteral("SELECT total(StockAmt) FROM [Closing Stock]")))
        return Outcome::fromSqlError(q.lastError());
    // total() yields 0.0 when there are no rows or only NULL amounts, so an empty stock is a plain
    // zero and not an error.
    return q.next() ? q.value(0).toDouble() : 0.0;
}

Outcome TradingResult::loadMovements(const QString &endDate)
{
    const QString end = storedDate(endDate);
    // mLoadedFor is optional so that "never read" differs from "read for the empty date", which
    // means all lines. Lines written to Master after a read are not seen while the same date is
    // asked for.
    if (mLoadedFor && *mLoadedFor == end) return Outcome::success();
    // Only stock and trading accounts count, so the index on code finds their lines.
    QString sql = QStringLiteral(
        "SELECT Acc.name, Acc.stock, Acc.actype, Master.vtype, total(Master.debit), "
        "total(Master.credit) FROM Acc INNER JOIN Master ON Acc.accode = Master.code "
        "WHERE (Acc.stock <> 0 OR Acc.actype = 'TR')");
    if (!end.isEmpty()) sql += QStringLiteral(" AND Master.date <= ?");
    const auto bid = mParams.branchFilter();
    if (bid) sql += QStringLiteral(" AND Master.Bid = ?");
    sql += QStringLiteral(" GROUP BY Acc.accode, Master.vtype");
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return Outcome::fromSqlError(q.lastError());
    if (!end.isEmpty()) q.addBindValue(end);
    if (bid) q.addBindValue(*bid);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // The old rows go only once the new query has run, so after a failed query mMovements and
    // mLoadedFor still describe the same date.
    mMovements.clear();
    while (q.next()) {
        Movement m;
        m.name = q.value(0).toString();
        m.stock = q.value(1).toInt() != 0;
        m.type = q.value(2).toString();
        m.vtype = q.value(3).toString();
        m.sums = {q.value(4).toDouble(), q.value(5).toDouble()};
        mMovements.append(m);
    }
    mLoadedFor = end;
    return Outcome::success();
}

LineSums TradingResult::stockSums(const QList<Movement> &m, const QString &vtype,
                                  bool balanceSheetOnly) const
{
    LineSums s;
    for (const Movement &x : m) {
        // With balanceSheetOnly, stock accounts of types other than 'BS' are left out; without it,
        // the stock flag alone decides.
        if (x.stock && x.vtype == vtype && (!balanceSheetOnly || x.type == QLatin1String("BS")))
            s += x.sums;
    }
    return s;
}

QList<LineSums> TradingResult::tradingRows(const QList<Movement> &m) const
{
    // Accounts sharing a name and voucher type are netted before a side is chosen: debit 100 on
    // one and credit 130 on the other make a single row with 30 in credit.
    QMap<std::pair<QString, QString>, LineSums> rows;
    for (const Movement &x : m) {
        if (x.type == QLatin1String("TR")) rows[{x.name, x.vtype}] += x.sums;
    }
    return rows.values();
}

Result<double> TradingResult::GrossProfitUpTo(const QString &endDate)
{
    // This must come before GrossProfitFromDebit below, which reads "Closing Stock" without
    // rebuilding it.
    if (Outcome o = redefineClosingStock(endDate); !o) return o;
    if (Outcome o = loadMovements(endDate); !o) return o;
    const QList<Movement> &m = mMovements;
    double d = 0;
    const LineSums opening = stockSums(m, kOpening, true);
    // The opening balance counts as a net figure whichever side it was entered on; the voucher
    // types below add their gross debits.
    d += std::abs(opening.debit - opening.credit);
    for (const QString &v : {kPurchase, kDistribution, kClaim, kSalesReturn})
        d += stockSums(m, v, true).debit;
    for (const LineSums &row : tradingRows(m)) {
        // The test is the exact opposite of the one on the credit side, so a trading row counts
        // once, on one side or the other. A row that rounds to zero goes to the credit side.
        if (roundPaisa(row.debit - row.credit) > 0) d += row.debit - row.credit;
    }
    // The date is the same, so the movements are not read again and both sides rest on the same
    // rows.
    return GrossProfitFromDebit(d, endDate);
}

Result<double> TradingResult::GrossProfitFromDebit(double debit, const QString &endDate)
{
    // "Closing Stock" must already be defined for the same endDate, or stock and movements would
    // cover different periods.
    if (Outcome o = loadMovements(endDate); !o) return o;
    const Result<double> stock = GetStock();
    if (!stock) return stock.outcome();
    double c = *stock;
    for (const QString &v : {kSales, kDistribution, kClaim, kPurchaseReturn})
        c += stockSums(mMovements, v, false).credit;
    for (const LineSums &row : tradingRows(mMovements)) {
        if (roundPaisa(row.debit - row.credit) <= 0) c += row.credit - row.debit;
    }
    // With stock 500, sales credits 900 and a debit side of 1000 the result is 400; a negative
    // result is a gross loss.
    return c - debit;
}

Result<double> TradingResult::GrossProfitAllDates()
{
    if (Outcome o = redefineClosingStock({}); !o) return o;
    if (Outcome o = loadMovements({}); !o) return o;
    // The absolute net lets purchases and returns be added or subtracted without regard to the
    // side they were entered on.
    auto balance = [&](const QString &vtype) {
        const LineSums s = stockSums(mMovements, vtype, true);
        return std::abs(s.debit - s.credit);
    };
    // Opening 200, purchases 1000 and purchase returns 50 give 1150 before the trading rows.
    double d = balance(kOpening) + balance(kPurchase) - balance(kPurchaseReturn);
    for (const LineSums &row : tradingRows(mMovements)) {
        if (roundPaisa(row.debit - row.credit) > 0) d += row.debit - row.credit;
    }
    return GetProfit(d);
}

Result<double> TradingResult::GetProfit(double debitSide)
{
    // Switches the cached movements to all dates; a later call for an end date reads them again.
    if (Outcome o = loadMovements({}); !o) return o;
    const Result<double> stock = GetStock();
    if (!stock) return stock.outcome();
    double c = *stock;
    // Sales and their returns are read from the first stock group in type order (the old
    // query grouped by stock flag, account type and voucher type and took the first row).
    auto firstStockGroup = [&](const QString &vtype) {
        // QMap keeps its keys sorted, so first() is the lowest account type. With sales under both
        // 'BS' and 'PL', only the 'BS' sums count.
        QMap<QString, LineSums> byType;
        for (const Movement &x : mMovements) {
            if (x.stock && x.vtype == vtype) byType[x.type] += x.sums;
        }
        // first() may not be called on an empty map; no such lines means nothing to add.
        if (byType.isEmpty()) return 0.0;
        const LineSums s = byType.first();
        return std::abs(s.debit - s.credit);
    };
    c += firstStockGroup(kSales);
    c -= firstStockGroup(kSalesReturn);
    for (const LineSums &row : tradingRows(mMovements)) {
        if (roundPaisa(row.debit - row.credit) <= 0) c += row.credit - row.debit;
    }
    return c - debitSide;
}

Result<double> TradingResult::AddPurchaseReturns(double amount, const QString &endDate)
{
    if (Outcome o = loadMovements(endDate); !o) return o;
    // Takes stock accounts of any type and leaves "Closing Stock" untouched.
    return amount + stockSums(mMovements, kPurchaseReturn, false).credit;
}

Result<double> TradingResult::AddSalesReturns(double amount, const QString &endDate)
{
    if (Outcome o = loadMovements(endDate); !o) return o;
    return amount + stockSums(mMovements, kSalesReturn, false).debit;
}

} // namespace vorlanta
