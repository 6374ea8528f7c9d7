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
    for (const QChar c : date) {
        if (!c.isDigit() && c != QChar(0x00F7)) return false;
    }
    return true;
}

} // namespace

double StockValue(const Book &book, const DateWindow &window, QString *error)
{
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
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        if (error) *error = sqlErrorText(q.lastError());
        return 0;
    }
    return q.value(0).toDouble();
}

TradingResult::TradingResult(Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

bool TradingResult::redefineClosingStock(const QString &endDate, QString *error)
{
    const QString end = storedDate(endDate);
    if (!isSafeDate(end)) {
        if (error) *error = QStringLiteral("Invalid date: ") + endDate;
        return false;
    }
    QStringList where;
    if (!end.isEmpty()) where << QStringLiteral("Master.date <= '%1'").arg(end);
    if (const auto bid = mParams.branchFilter())
        where << QStringLiteral("Master.Bid = %1").arg(*bid);
    where << QStringLiteral("Acc.stock <> 0");
    const QString sql =
        QStringLiteral("SELECT total(Master.pqty) AS SumOfpqty, total(Master.sqty) AS SumOfsqty, "
                       "total(Master.pqty) - total(Master.sqty) AS Stock, Acc.Prate AS pRate, "
                       "(total(Master.pqty) - total(Master.sqty)) * Acc.Prate AS StockAmt "
                       "FROM Acc INNER JOIN Master ON Acc.accode = Master.code WHERE %1 "
                       "GROUP BY Acc.Prate")
            .arg(where.join(QStringLiteral(" AND ")));
    const Outcome defined = defineConnectionQuery(mBook, QStringLiteral("Closing Stock"), sql);
    if (!defined && error) *error = defined.message;
    return defined.ok;
}

double TradingResult::GetStock(QString *error) const
{
    QSqlQuery q(mBook.db());
    if (!q.exec(QStringLiteral("SELECT total(StockAmt) FROM [Closing Stock]"))) {
        if (error) *error = sqlErrorText(q.lastError());
        return 0;
    }
    return q.next() ? q.value(0).toDouble() : 0.0;
}

const QList<TradingResult::Movement> *TradingResult::movements(const QString &endDate,
                                                               QString *error)
{
    const QString end = storedDate(endDate);
    if (mLoadedFor && *mLoadedFor == end) return &mMovements;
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
    q.prepare(sql);
    if (!end.isEmpty()) q.addBindValue(end);
    if (bid) q.addBindValue(*bid);
    if (!q.exec()) {
        if (error) *error = sqlErrorText(q.lastError());
        return nullptr;
    }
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
    return &mMovements;
}

LineSums TradingResult::stockSums(const QList<Movement> &m, const QString &vtype,
                                  bool balanceSheetOnly) const
{
    LineSums s;
    for (const Movement &x : m) {
        if (x.stock && x.vtype == vtype && (!balanceSheetOnly || x.type == QLatin1String("BS")))
            s += x.sums;
    }
    return s;
}

QList<LineSums> TradingResult::tradingRows(const QList<Movement> &m) const
{
    QMap<std::pair<QString, QString>, LineSums> rows;
    for (const Movement &x : m) {
        if (x.type == QLatin1String("TR")) rows[{x.name, x.vtype}] += x.sums;
    }
    return rows.values();
}

double TradingResult::GrossProfitUpTo(const QString &endDate, QString *error)
{
    if (!redefineClosingStock(endDate, error)) return 0;
    const QList<Movement> *m = movements(endDate, error);
    if (!m) return 0;
    double d = 0;
    const LineSums opening = stockSums(*m, kOpening, true);
    d += std::abs(opening.debit - opening.credit);
    for (const QString &v : {kPurchase, kDistribution, kClaim, kSalesReturn})
        d += stockSums(*m, v, true).debit;
    for (const LineSums &row : tradingRows(*m)) {
        if (roundPaisa(row.debit - row.credit) > 0) d += row.debit - row.credit;
    }
    return GrossProfitFromDebit(d, endDate, error);
}

double TradingResult::GrossProfitFromDebit(double debit, const QString &endDate, QString *error)
{
    const QList<Movement> *m = movements(endDate, error);
    if (!m) return 0;
    double c = GetStock(error);
    for (const QString &v : {kSales, kDistribution, kClaim, kPurchaseReturn})
        c += stockSums(*m, v, false).credit;
    for (const LineSums &row : tradingRows(*m)) {
        if (roundPaisa(row.debit - row.credit) <= 0) c += row.credit - row.debit;
    }
    return c - debit;
}

double TradingResult::GrossProfitAllDates(QString *error)
{
    if (!redefineClosingStock({}, error)) return 0;
    const QList<Movement> *m = movements({}, error);
    if (!m) return 0;
    auto balance = [&](const QString &vtype) {
        const LineSums s = stockSums(*m, vtype, true);
        return std::abs(s.debit - s.credit);
    };
    double d = balance(kOpening) + balance(kPurchase) - balance(kPurchaseReturn);
    for (const LineSums &row : tradingRows(*m)) {
        if (roundPaisa(row.debit - row.credit) > 0) d += row.debit - row.credit;
    }
    return GetProfit(d, error);
}

double TradingResult::GetProfit(double debitSide, QString *error)
{
    const QList<Movement> *m = movements({}, error);
    if (!m) return 0;
    double c = GetStock(error);
    // Sales and their returns are read from the first stock group in type order (the old
    // query grouped by stock flag, account type and voucher type and took the first row).
    auto firstStockGroup = [&](const QString &vtype) {
        QMap<QString, LineSums> byType;
        for (const Movement &x : *m) {
            if (x.stock && x.vtype == vtype) byType[x.type] += x.sums;
        }
        if (byType.isEmpty()) return 0.0;
        const LineSums s = byType.first();
        return std::abs(s.debit - s.credit);
    };
    c += firstStockGroup(kSales);
    c -= firstStockGroup(kSalesReturn);
    for (const LineSums &row : tradingRows(*m)) {
        if (roundPaisa(row.debit - row.credit) <= 0) c += row.credit - row.debit;
    }
    return c - debitSide;
}

double TradingResult::AddPurchaseReturns(double amount, const QString &endDate, QString *error)
{
    const QList<Movement> *m = movements(endDate, error);
    return m ? amount + stockSums(*m, kPurchaseReturn, false).credit : amount;
}

double TradingResult::AddSalesReturns(double amount, const QString &endDate, QString *error)
{
    const QList<Movement> *m = movements(endDate, error);
    return m ? amount + stockSums(*m, kSalesReturn, false).debit : amount;
}

} // namespace vorlanta
