/*
 * Carries one book's closing figures into another as opening figures, with run() as the driver. It
 * counts the work if that has not been done, refuses a destination that has voucher lines, and
 * takes the net result from GPTrans() before any write. Inside one WriteTransaction it then copies
 * the chart, clears the opening fields, and applies balances, stock and the year's result in that
 * order, because each later step overwrites or adds to what the earlier ones left in Acc. The copy
 * steps share a running row count for the progress callback and a Summary that run() returns.
 */
#include "yearendtransfer.h"

#include "session/book.h"
#include "session/money.h"
#include "tradingresult.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace vorlanta {

namespace {

// The chart tables in the order they are replaced.
const char *const kChartTables[] = {"Default", "Ledger", "SubLedger", "Acc"};

// Table and column names cannot be bound as parameters, so they go into the SQL text as quoted
// identifiers. An embedded quote is doubled: a"b becomes "a""b".
QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

Outcome failed(const QSqlQuery &q)
{
    return Outcome::fromSqlError(q.lastError());
}

// Works for a table or a saved query alike. A source that does not exist makes exec() fail, which
// is how prepare() finds out that one is missing.
Result<qint64> countRows(const Book &book, const QString &source)
{
    QSqlQuery q(book.db());
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(source))) || !q.next())
        return Outcome::failure(sqlErrorText(q.lastError()), Outcome::Icon::Information);
    return q.value(0).toLongLong();
}

// Rolls the destination back unless committed. The transaction starts immediately so that
// a second writer waits instead of failing half-way.
class WriteTransaction
{
public:
    explicit WriteTransaction(const Book &book) : mBook(book) {}
    // Covers each early return in run() after begin(). A COMMIT that failed leaves mOpen true, so
    // that case is rolled back here too.
    ~WriteTransaction()
    {
        if (mOpen) QSqlQuery(mBook.db()).exec(QStringLiteral("ROLLBACK"));
    }
    Outcome begin()
    {
        QSqlQuery q(mBook.db());
        // mOpen follows the outcome of BEGIN, so a refused lock does not lead to a ROLLBACK of a
        // transaction that never started.
        mOpen = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        return mOpen ? Outcome::success() : failed(q);
    }
    Outcome commit()
    {
        QSqlQuery q(mBook.db());
        if (!q.exec(QStringLiteral("COMMIT"))) return failed(q);
        mOpen = false;
        return Outcome::success();
    }

private:
    const Book &mBook;
    bool mOpen = false;
};

} // namespace

YearEndTransfer::YearEndTransfer(Book &source, Book &destination)
    : mSource(source), mDestination(destination)
{
}

// Rounds to the nearest whole number, halves upwards for positive counts: 1 of 3 gives 33, 1 of 8
// (12.5) gives 13. A total of zero or less counts as finished and also avoids the division. The
// value is not clamped, so done must stay within total.
int YearEndTransfer::percent(qint64 done, qint64 total)
{
    if (total <= 0) return 100;
    return static_cast<int>(std::llround(static_cast<double>(done) * 100.0 / total));
}

QString YearEndTransfer::statusText(QStringView stage, int percent)
{
    const QString number = QString::number(percent);
    if (stage == kStageFund) return stage.toString() + number + QStringLiteral(" k|ltzt");
    return stage.toString() + number + QStringLiteral("k|ltzt") + QStringLiteral(" ;lsof]=");
}

// The amount keeps its sign and two decimals, so a deficit of 1234.5 shows as -1234.50.
QString YearEndTransfer::fundMissingMessage(double result)
{
    return QStringLiteral("Surplus/Deficit (Amount: ") +
           QString::number(roundPaisa(result), 'f', 2) +
           QStringLiteral(") not Transferred.\n\n>> Check Account head '") +
           kSavingsFund.toString() + QLatin1Char('\'');
}

Outcome YearEndTransfer::prepare()
{
    // Starts from zero so that a second call counts afresh instead of adding to the last total.
    mWork = 0;
    if (!mSource.isOpen() || !mDestination.isOpen())
        return Outcome::failure(QStringLiteral("The account books are not open."),
                                Outcome::Icon::Information);
    // Canonical paths resolve links and relative parts, so one file reached by two spellings is
    // still recognised as the same book.
    if (QFileInfo(mSource.path()).canonicalFilePath() ==
        QFileInfo(mDestination.path()).canonicalFilePath())
        return Outcome::failure(
            QStringLiteral("The records from same source to same distination will not be "
                           "transferred."),
            Outcome::Icon::Critical, {}, QStringLiteral("Process Error..."));
    QStringList sources;
    for (const char *table : kChartTables)
        sources << QString::fromLatin1(table);
    // carryBalances() and carryStock() advance the running count once per row of these two, so
    // they must be part of the total for progress to end at 100 percent.
    sources << QStringLiteral("Transfer_Ac") << QStringLiteral("Transfer_Stock");
    for (const QString &source : sources) {
        const Result<qint64> n = countRows(mSource, source);
        if (!n) return n.outcome();
        mWork += *n;
    }
    return Outcome::success();
}

// Credits less debits is positive for income. With closing stock 500, trading accounts at -300 and
// the other 'PL' accounts at -50, trading is 200, income less expenditure -50 and the result 150.
Result<YearEndTransfer::NetResult> YearEndTransfer::GPTrans()
{
    // Closing stock over every line of every branch.
    FinalReportParams all;
    all.mergeAllBranches = true;
    TradingResult stock(mSource, all);
    if (Outcome o = stock.redefineClosingStock({}); !o) return o;
    const Result<double> closing = stock.GetStock();
    if (!closing) return closing.outcome();

    // The gross result as the income statement and the balance sheet take it: the closing stock
    // plus what the stock and trading accounts earned less what they cost, opening stock
    // included; summing a sale's cash line among the costs carried a result no statement showed.
    // Income less expenditure is every other 'PL' account, read from the lines, never from a
    // saved query another report may have redefined.
    QSqlQuery q(mSource.db());
    q.setForwardOnly(true);
    // The CASE tests stock and 'TR' first, so a 'PL' account with a stock flag counts once, on the
    // trading side. The same expression in GROUP BY yields at most two rows.
    if (!q.exec(QStringLiteral(
            "SELECT CASE WHEN Acc.stock <> 0 OR Acc.actype = 'TR' THEN 1 ELSE 0 END, "
            "COALESCE(SUM(Master.credit), 0) - COALESCE(SUM(Master.debit), 0) "
            "FROM Acc INNER JOIN Master ON Acc.accode = Master.code "
            "WHERE Acc.stock <> 0 OR Acc.actype IN ('TR', 'PL') "
            "GROUP BY CASE WHEN Acc.stock <> 0 OR Acc.actype = 'TR' THEN 1 ELSE 0 END")))
        return failed(q);
    // Trading starts from the closing stock and the other side from zero. A side without lines
    // returns no row, and its starting value stands.
    double g = *closing;
    double p = 0;
    while (q.next())
        (q.value(0).toInt() != 0 ? g : p) += q.value(1).toDouble();
    // Both parts are rounded before they are added, so the result agrees with the two figures
    // shown beside it.
    g = roundPaisa(g);
    p = roundPaisa(p);
    return NetResult{g, p, roundPaisa(g + p)};
}

Result<YearEndTransfer::Summary> YearEndTransfer::run(const Progress &progress)
{
    Summary r;
    // A zero count means prepare() has not counted anything yet. A caller that has already
    // prepared keeps its count and is not made to wait for a second one.
    if (mWork == 0) {
        if (const Outcome o = prepare(); !o) return o;
    }
    {
        QSqlQuery q(mDestination.db());
        if (!q.exec(QStringLiteral("SELECT 1 FROM Master LIMIT 1"))) return failed(q);
        if (q.next())
            return Outcome::failure(QStringLiteral("Opening Balance or transaction found.\n"
                                                   "Opening Balance will not be transferred."),
                                    Outcome::Icon::Critical);
    }
    // The result is read from the source before the destination is touched.
    const Result<NetResult> net = GPTrans();
    // Keeps the message but raises the icon to Critical, since the transfer cannot go on without
    // the result.
    if (!net) return Outcome::failure(net.outcome().message, Outcome::Icon::Critical);
    r.trading = net->trading;
    r.incomeExpenditure = net->incomeExpenditure;
    r.result = net->result;

    // From here on, a return before commit() succeeds undoes the destination through the
    // destructor of tx.
    WriteTransaction tx(mDestination);
    if (Outcome o = tx.begin(); !o) return o;
    qint64 done = 0;
    if (Outcome o = copyChart(done, r, progress); !o) return o;
    {
        // The copied Acc rows bring the old year's opening amounts, rates and quantities with
        // them. Without this reset, an account absent from Transfer_Ac and Transfer_Stock would
        // keep them in the new year.
        QSqlQuery q(mDestination.db());
        if (!q.exec(QStringLiteral("UPDATE Acc SET Unit = '...', Prate = 0, Srate = 0, qty = 0, "
                                   "Opening_Dr = 0, Opening_Cr = 0")))
            return failed(q);
    }
    // Balances go before stock because carryStock() overwrites both opening columns. The result
    // goes last because carryResult() adds to whatever opening the fund has by then.
    if (Outcome o = carryBalances(done, r, progress); !o) return o;
    if (Outcome o = carryStock(done, r, progress); !o) return o;
    if (progress) progress(kStageFund, done, mWork);
    if (Outcome o = carryResult(r); !o) return o;
    {
        // The totals are read before the commit, so a failure here still rolls the whole transfer
        // back.
        QSqlQuery q(mDestination.db());
        if (!q.exec(QStringLiteral("SELECT COALESCE(SUM(Opening_Dr), 0), "
                                   "COALESCE(SUM(Opening_Cr), 0) FROM Acc")) ||
            !q.next())
            return failed(q);
        r.openingDebit = roundPaisa(q.value(0).toDouble());
        r.openingCredit = roundPaisa(q.value(1).toDouble());
    }
    if (Outcome o = tx.commit(); !o) return o;
    return r;
}

Outcome YearEndTransfer::copyChart(qint64 &done, Summary &r, const Progress &progress)
{
    QSqlQuery del(mDestination.db());
    QSqlQuery ins(mDestination.db());
    for (const char *t : kChartTables) {
        const QString table = QString::fromLatin1(t);
        // Columns are copied by name where both books have them, so a book made before a
        // column was added still transfers.
        const QSqlRecord from = mSource.db().record(table);
        const QSqlRecord to = mDestination.db().record(table);
        QStringList columns;
        // A column known only to the source is dropped. One known only to the destination is left
        // out of the INSERT and takes its default.
        for (int i = 0; i < from.count(); ++i) {
            if (to.contains(from.fieldName(i))) columns << from.fieldName(i);
        }
        if (columns.isEmpty())
            return Outcome::failure(QStringLiteral("The table %1 is missing.").arg(table),
                                    Outcome::Icon::Critical);
        if (!del.exec(QStringLiteral("DELETE FROM %1").arg(quoted(table)))) return failed(del);

        QStringList quotedColumns;
        for (const QString &c : columns)
            quotedColumns << quoted(c);
        const QString list = quotedColumns.join(QStringLiteral(", "));
        QSqlQuery src(mSource.db());
        src.setForwardOnly(true);
        if (!src.exec(QStringLiteral("SELECT %1 FROM %2").arg(list, quoted(table))))
            return failed(src);
        // One placeholder per shared column, so three columns give "?, ?, ?". The statement is
        // prepared once per table, and each row rebinds the same positions.
        if (!ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoted(table), list,
                                  QStringList(columns.size(), QStringLiteral("?"))
                                      .join(QStringLiteral(", ")))))
            return failed(ins);
        while (src.next()) {
            for (int i = 0; i < columns.size(); ++i)
                ins.bindValue(i, src.value(i));
            if (!ins.exec()) return failed(ins);
            ++r.chartRows;
            if (table == QLatin1String("Acc")) ++r.accounts;
            ++done;
            if (progress) progress(kStageChart, done, mWork);
        }
        // next() returns false at the end and on a read error alike. Without this check a broken
        // read would pass for a complete table and be committed.
        if (src.lastError().isValid()) return failed(src);
    }
    return Outcome::success();
}

// The side comes from Status alone: "Dr" fills Opening_Dr, and any other text fills Opening_Cr.
// The amount is therefore stored without its sign, so -120 with "Cr" becomes Opening_Cr 120. The
// opposite column keeps the zero set by the reset in run().
Outcome YearEndTransfer::carryBalances(qint64 &done, Summary &r, const Progress &progress)
{
    QSqlQuery src(mSource.db());
    src.setForwardOnly(true);
    if (!src.exec(QStringLiteral("SELECT Accode, Balance, Status FROM Transfer_Ac")))
        return failed(src);
    QSqlQuery dr(mDestination.db());
    QSqlQuery cr(mDestination.db());
    if (!dr.prepare(QStringLiteral("UPDATE Acc SET Opening_Dr = ? WHERE accode = ?")))
        return failed(dr);
    if (!cr.prepare(QStringLiteral("UPDATE Acc SET Opening_Cr = ? WHERE accode = ?")))
        return failed(cr);
    while (src.next()) {
        QSqlQuery &u = src.value(2).toString() == QLatin1String("Dr") ? dr : cr;
        u.bindValue(0, roundPaisa(std::abs(src.value(1).toDouble())));
        u.bindValue(1, src.value(0));
        if (!u.exec()) return failed(u);
        // No affected row means the destination has no account with that code. That is not an
        // error: the row is left out of the count of balances but still advances progress.
        if (u.numRowsAffected() > 0) ++r.balances;
        ++done;
        if (progress) progress(kStageBalances, done, mWork);
    }
    return src.lastError().isValid() ? failed(src) : Outcome::success();
}

Outcome YearEndTransfer::carryStock(qint64 &done, Summary &r, const Progress &progress)
{
    QSqlQuery src(mSource.db());
    src.setForwardOnly(true);
    if (!src.exec(QStringLiteral(
            "SELECT Accode, BigUnit, prate, srate, StockBalance, Balance FROM Transfer_Stock")))
        return failed(src);
    // The stock's value replaces whatever closing balance the account carried; a value below
    // zero (more out than in) stands on the credit side, as opening amounts are never negative.
    QSqlQuery u(mDestination.db());
    if (!u.prepare(QStringLiteral("UPDATE Acc SET Unit = ?, Prate = ?, Srate = ?, qty = ?, "
                                  "Opening_Dr = ?, Opening_Cr = ? WHERE accode = ?")))
        return failed(u);
    while (src.next()) {
        const double value = roundPaisa(src.value(5).toDouble());
        // A missing unit falls back to the same "..." that the reset in run() gives to accounts
        // without stock.
        u.bindValue(0, src.value(1).isNull() ? QStringLiteral("...") : src.value(1).toString());
        u.bindValue(1, src.value(2).toDouble());
        u.bindValue(2, src.value(3).toDouble());
        u.bindValue(3, src.value(4).toDouble());
        // A value of 75 gives debit 75 and credit 0, and -75 gives debit 0 and credit 75. Zero
        // clears both sides, including a balance set by carryBalances().
        u.bindValue(4, value > 0 ? value : 0.0);
        u.bindValue(5, value < 0 ? -value : 0.0);
        u.bindValue(6, src.value(0));
        if (!u.exec()) return failed(u);
        if (u.numRowsAffected() > 0) ++r.stockItems;
        ++done;
        if (progress) progress(kStageBalances, done, mWork);
    }
    return src.lastError().isValid() ? failed(src) : Outcome::success();
}

// A missing fund account does not fail the transfer. The warning is set, fundCode stays empty and
// run() still commits, with the result left out of the opening amounts.
Outcome YearEndTransfer::carryResult(Summary &r)
{
    QSqlQuery q(mDestination.db());
    // If several accounts bear the name, the lowest code receives the result, so the choice is the
    // same on each run.
    if (!q.prepare(QStringLiteral("SELECT accode FROM Acc WHERE name = ? ORDER BY accode LIMIT 1")))
        return failed(q);
    q.addBindValue(kSavingsFund.toString());
    if (!q.exec()) return failed(q);
    if (!q.next()) {
        r.warning = fundMissingMessage(r.result);
        return Outcome::success();
    }
    r.fundCode = q.value(0).toLongLong();
    // The result joins the balance the fund already carries, and the sum stays on one side:
    // an opening amount has a debit or a credit, never both.
    QSqlQuery u(mDestination.db());
    // SQL evaluates both assignments against the row's old values, so the second does not see the
    // first. A fund with credit 1000 and a result of -1500 nets to -500, which is stored as debit
    // 500 and credit 0.
    if (!u.prepare(QStringLiteral(
            "UPDATE Acc SET Opening_Dr = CASE WHEN round(Opening_Cr - Opening_Dr + ?, 2) < 0 "
            "THEN round(Opening_Dr - Opening_Cr - ?, 2) ELSE 0 END, "
            "Opening_Cr = CASE WHEN round(Opening_Cr - Opening_Dr + ?, 2) >= 0 "
            "THEN round(Opening_Cr - Opening_Dr + ?, 2) ELSE 0 END WHERE accode = ?")))
        return failed(u);
    // The four placeholders in the CASE expressions all take the result, and the account code must
    // come fifth, for the WHERE.
    for (int i = 0; i < 4; ++i)
        u.addBindValue(r.result);
    u.addBindValue(*r.fundCode);
    return u.exec() ? Outcome::success() : failed(u);
}

} // namespace vorlanta
