/*
 * Builds four statements of a book up to an ending date: trial balance, income and expenditure,
 * balance sheet, and the schedule of one named group. The first three share loadFigures, which
 * sums the accounts, groups them at the chosen chart level and splits them by account type;
 * netResult draws on the same figures. The schedule takes another path, a grouped query over
 * Master that also yields the opening sums. build checks the parameters, picks the path and
 * returns either a finished table or the failure. Amounts are signed inside and lose their sign
 * when placed in a debit or credit column.
 */
#include "periodicstatementreport.h"

#include "finalaccounts/chartsnapshot.h"
#include "finalaccounts/mastertotals.h"
#include "finalaccounts/tradingresult.h"
#include "reportnames.h"
#include "session/book.h"
#include "session/money.h"
#include "text/legacytext.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <optional>

namespace vorlanta {

using namespace reportnames;

namespace {

// The vtype that marks opening lines in Master; the schedule binds it into its query, so it has to
// match the stored text exactly.
const QString kOpeningType = QStringLiteral("Opening Balance");

// Keeps a saved query's definition and puts it back when the report is done, so that a
// statement cut at some date and branch never stays behind for later readers.
class KeepSavedQuery
{
public:
    // The definition is read here, so the guard must be made before anything rewrites the query.
    // It holds a reference, so the book has to outlive it.
    KeepSavedQuery(Book &book, const QString &name)
        : mBook(book), mName(name), mDefinition(book.queryDefinition(name))
    {
    }
    // Runs on every way out of the scope, an early return after a failure included.
    ~KeepSavedQuery() { mBook.restoreQuery(mName, mDefinition); }

private:
    Book &mBook;
    QString mName;
    QString mDefinition;
};

// The chart row an account is grouped under at a level; nothing when the chart has no row
// there (the account then reaches no row of that level).
struct LevelKey
{
    qint64 code = 0;
    QString name;
};

// Climbs from the account through subledger and ledger to the primary group and stops at the level
// asked for. A missing parent on the way gives nothing.
std::optional<LevelKey> levelKey(const ChartSnapshot &chart, const ChartAccount &a,
                                 PeriodicStatementReport::Level level)
{
    using L = PeriodicStatementReport::Level;
    // Needs no parent in the chart, so an account without a subledger still shows at this level
    // though it drops out of the others.
    if (level == L::Account) return LevelKey{a.code, a.name};
    const ChartGroup *s = chart.subLedgerOf(a);
    if (!s) return std::nullopt;
    if (level == L::SubLedger) return LevelKey{s->code, s->name};
    const ChartGroup *l = chart.ledger(s->parent);
    if (!l) return std::nullopt;
    if (level == L::Ledger) return LevelKey{l->code, l->name};
    const ChartGroup *g = chart.primaryGroup(l->parent);
    if (!g) return std::nullopt;
    return LevelKey{g->code, g->name};
}

// An amount with its side, "500.00 qm]=" (credit when positive); the amount keeps the digits
// of the amount columns.
ReportCell sideCell(double opening)
{
    // The sign goes into the mark alone: 500 and -500 print the same digits, the first with the
    // credit mark, the second with the debit mark. An opening that rounds to zero gets the debit
    // mark.
    return ReportCell::text(
        formatPlain(std::abs(opening)) + QLatin1Char(' ') +
        LegacyToUnicode((roundPaisa(opening) > 0 ? kCreditMark : kDebitMark).toString()));
}

// "ldltM <date> ;Ddsf]": the date line of a statement up to a day.
QString upToLine(const QString &end)
{
    // The result is still in the legacy encoding; callers pass it through ReportCell::nepali or
    // LegacyToUnicode.
    return kDatePrefix.toString() + end + kUpToSuffix.toString();
}

QString pageFooter()
{
    return LegacyToUnicode(kPageWord.toString()) + QStringLiteral(" %p");
}

ReportColumn amountColumn(const QString &field, QStringView title, int width = 16)
{
    ReportColumn c = ReportColumn::of(field, ReportCell::nepali(title.toString()),
                                      ReportCell::Kind::Amount, width);
    c.sum = true;
    return c;
}

} // namespace

// What one pass over the accounts yields for the three statements. An account counted in pl or bs
// is counted in all as well.
struct PeriodicStatementReport::Figures
{
    QList<Row> all; // every account's lines at the level (trial balance)
    QList<Row> pl;  // income and expenditure accounts
    QList<Row> bs;  // balance-sheet accounts other than stock
    // A positive value is a surplus, a negative one a deficit.
    double gross = 0;
    double closingStock = 0;
};

PeriodicStatementReport::PeriodicStatementReport(Book &book, const Params &params)
    : mBook(book), mParams(params)
{
    // An empty date box ("====÷==÷==" or "0000÷00÷00") is no date.
    const bool empty = params.endDate.contains(QLatin1Char('=')) ||
                       params.endDate.startsWith(QLatin1String("0000"));
    // A blank box thus ends as an empty string, which build answers by asking for the date.
    mParams.endDate = empty ? QString() : storedDate(params.endDate);
    mParams.book = params.book.normalised();
}

QString PeriodicStatementReport::layoutName(Statement statement)
{
    switch (statement) {
    case Statement::Trial:
        return QStringLiteral("Trial_Balance");
    case Statement::ProfitLoss:
        return QStringLiteral("PLac");
    case Statement::BalanceSheet:
        return QStringLiteral("balancesheet1");
    case Statement::Schedule:
        return QStringLiteral("Ac_Balance");
    }
    // Reached just for a value outside the enum, since the cases above return.
    return {};
}

QStringList PeriodicStatementReport::statementNames()
{
    return {QStringLiteral("Trial Balance"), QStringLiteral("Profit & Loss Account"),
            QStringLiteral("Balance Sheet"), QStringLiteral("Schedules")};
}

QStringList PeriodicStatementReport::levelNames()
{
    return {QStringLiteral("Group Ledger"), QStringLiteral("Main Ledger"),
            QStringLiteral("Subledger"), QStringLiteral("Account")};
}

Result<QStringList> PeriodicStatementReport::scheduleNames(const Book &book, Level level)
{
    // Level::Account reads SubLedger too, matching schedule(), which lists the accounts of a
    // subledger for both levels. The brackets are needed because DEFAULT is an SQL keyword.
    const QString table = level == Level::Group    ? QStringLiteral("[Default]")
                          : level == Level::Ledger ? QStringLiteral("Ledger")
                                                   : QStringLiteral("SubLedger");
    QSqlQuery q(book.db());
    if (!q.exec(QStringLiteral("SELECT name FROM %1 ORDER BY name").arg(table)))
        return Outcome::failure(sqlErrorText(q.lastError()), Outcome::Icon::Critical);
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

Result<PeriodicStatementReport::Figures> PeriodicStatementReport::loadFigures()
{
    Figures f;
    // The gross result rebuilds "Closing Stock" for the ending date; the book keeps the
    // definition it had.
    {
        // The braces end the guard's life early: the definition is back in place before the chart
        // and the totals are loaded.
        KeepSavedQuery keep(mBook, QStringLiteral("Closing Stock"));
        TradingResult trading(mBook, mParams.book);
        const Result<double> gross = trading.GrossProfitUpTo(mParams.endDate);
        // A failed gross result is carried over into stock and GetStock is not called, so the one
        // check below covers both calls.
        const Result<double> stock = gross ? trading.GetStock() : gross;
        if (!stock) return Outcome::failure(stock.outcome().message, Outcome::Icon::Critical);
        f.gross = *gross;
        f.closingStock = *stock;
    }

    ChartSnapshot chart;
    MasterTotals totals;
    // The window is registered before the totals are loaded, and its index later picks the
    // matching sums. It has no start date, so opening lines count too.
    const int upTo = totals.addWindow(DateWindow{{}, mParams.endDate});
    if (Outcome o = chart.load(mBook); !o) return o;
    if (Outcome o = totals.load(mBook, mParams.book.branchFilter()); !o) return o;

    // One test for every level: the account's own type decides its side, so a group row
    // sums the same accounts whatever level the statement is drawn at.
    QMap<qint64, Row> all, pl, bs;
    // Accounts with the same key add up in one row. Rows are found by code, so two groups with the
    // same name stay apart.
    auto add = [](QMap<qint64, Row> &rows, const LevelKey &key, const LineSums &s) {
        Row &r = rows[key.code];
        r.code = key.code;
        r.name = key.name;
        r.debit += s.debit;
        r.credit += s.credit;
    };
    for (const ChartAccount &a : chart.accounts()) {
        if (!totals.hasLines(a.code)) continue;
        const auto key = levelKey(chart, a, mParams.level);
        if (!key) continue;
        const LineSums s = totals.sums(a.code, upTo);
        add(all, *key, s);
        // An account of neither type shows in the trial balance alone. Stock accounts stay out of
        // bs because the balance sheet adds closing stock as a row of its own, and having both
        // would count it twice.
        if (a.type == QLatin1String("PL")) add(pl, *key, s);
        if (a.type == QLatin1String("BS") && !a.stock) add(bs, *key, s);
    }
    // Rows whose sums differ, the largest debit sum first, ties by the largest credit sum.
    auto ordered = [](const QMap<qint64, Row> &rows) {
        QList<Row> list;
        for (const Row &r : rows) {
            // A row with debit 700 and credit 700 is left out although it had movement; it would
            // add nothing to a net result.
            if (!isZeroAmount(r.debit - r.credit)) list.append(r);
        }
        // Debits 900, 500, 500 with credits 0, 100, 300 come out as 900/0, 500/300, 500/100. Rows
        // equal in both sums stay in code order, because the map yields them so and the sort is
        // stable.
        std::stable_sort(list.begin(), list.end(), [](const Row &a, const Row &b) {
            if (!sameAmount(a.debit, b.debit)) return a.debit > b.debit;
            return roundPaisa(a.credit) > roundPaisa(b.credit);
        });
        return list;
    };
    f.all = ordered(all);
    f.pl = ordered(pl);
    f.bs = ordered(bs);
    return f;
}

Result<double> PeriodicStatementReport::netResult()
{
    const auto f = loadFigures();
    if (!f) return f.outcome();
    // Income raises the result and expenditure lowers it: a gross of 1000, a credit row of 500 and
    // a debit row of 300 give 1200. The sum is returned unrounded.
    double n = f->gross;
    for (const Row &r : f->pl)
        n += r.credit - r.debit;
    return n;
}

Result<ReportTable> PeriodicStatementReport::build()
{
    if (mParams.endDate.isEmpty())
        return Outcome::failure(QStringLiteral("Enter Ending Date."), Outcome::Icon::Information,
                                QStringLiteral("TxtDate"));
    if (mParams.statement == Statement::Schedule && mParams.scheduleName.isEmpty())
        return Outcome::failure(QStringLiteral("Select Schedule Name from the list."),
                                Outcome::Icon::Information, QStringLiteral("TxtSchedule"));
    ReportTable table;
    // Answered before loadFigures, so a schedule does not wait for the trading result and cannot
    // fail because of it.
    if (mParams.statement == Statement::Schedule) {
        if (Outcome o = schedule(table); !o) return o;
        return table;
    }

    const auto f = loadFigures();
    if (!f) return f.outcome();
    // Starts as a failure, so a value the switch does not handle is reported instead of giving an
    // empty table.
    Outcome built = Outcome::failure(QStringLiteral("Unknown statement"));
    switch (mParams.statement) {
    case Statement::Trial:
        built = trial(*f, table);
        break;
    case Statement::ProfitLoss:
        built = profitLoss(*f, table);
        break;
    case Statement::BalanceSheet:
        built = balanceSheet(*f, table);
        break;
    // Already answered above; listed so that the switch covers the enum.
    case Statement::Schedule:
        break;
    }
    if (!built) return built;
    return table;
}

void PeriodicStatementReport::setHeadings(ReportTable &out) const
{
    const FinalReportParams &p = mParams.book;
    out.setStandardHeadings(p.companyName, p.firstHeading, p.secondHeading);
}

Outcome PeriodicStatementReport::trial(const Figures &f, ReportTable &out) const
{
    if (f.all.isEmpty())
        return Outcome::failure(QStringLiteral("Record not Found."), Outcome::Icon::Information);
    // Filled as a local table and moved into out at the end, as in the other statements, so a
    // failure leaves the caller's table as it was.
    ReportTable t;
    t.setName(QStringLiteral("periodic-trial"));
    setHeadings(t);
    t.setTitle(ReportCell::nepali(kTrialTitle.toString()));
    t.setCaption(QStringLiteral("lblDate"),
                 ReportCell::nepali(upToLine(mParams.endDate)), 3);
    t.addColumn(QStringLiteral("sn"), ReportCell::nepali(kColSerial.toString()),
                ReportCell::Kind::Integer, 8);
    t.addColumn(QStringLiteral("acname"), ReportCell::nepali(kColHead.toString()),
                ReportCell::Kind::Text, 40);
    t.addColumn(amountColumn(QStringLiteral("Debit"), kColDebit));
    t.addColumn(amountColumn(QStringLiteral("Credit"), kColCredit));
    qint64 sn = 0;
    for (const Row &r : f.all) {
        // Tells the share done before this row, since sn rises further down: four rows report 0,
        // 0.25, 0.5 and 0.75.
        if (mProgress) mProgress(double(sn) / double(f.all.size()), r.name);
        const double b = roundPaisa(r.debit - r.credit);
        // The net balance goes to one column: debit 700 and credit 200 show 500 under debit, the
        // reverse shows 500 under credit and 0 under debit.
        t.addDetail({ReportCell::integer(++sn), ReportCell::nepali(r.name),
                     ReportCell::amount(b > 0 ? b : 0), ReportCell::amount(b > 0 ? 0 : -b)});
    }
    t.addReportFooter(ReportCell::nepali(kGrandTotal.toString()));
    t.setPageFooter(pageFooter());
    out = std::move(t);
    return Outcome::success();
}

namespace {

// Two lists of (text, amount) laid side by side row by row.
struct SideEntry
{
    QString text;
    double amount = 0;
    // False keeps the entry's row but leaves its two cells empty, which shifts the entries after
    // it down by one.
    bool present = true;
};

// Entries are paired by position alone, so the two halves of a row have no relation. The shorter
// side ends in default cells.
void addTwoColumns(ReportTable &t, const QList<SideEntry> &left, const QList<SideEntry> &right)
{
    const qsizetype n = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < n; ++i) {
        QList<ReportCell> cells(4);
        if (i < left.size() && left.at(i).present) {
            cells[0] = ReportCell::nepali(left.at(i).text);
            cells[1] = ReportCell::amount(roundPaisa(left.at(i).amount));
        }
        if (i < right.size() && right.at(i).present) {
            cells[2] = ReportCell::nepali(right.at(i).text);
            cells[3] = ReportCell::amount(roundPaisa(right.at(i).amount));
        }
        t.addDetail(cells);
    }
}

} // namespace

Outcome PeriodicStatementReport::profitLoss(const Figures &f, ReportTable &out) const
{
    const double g = roundPaisa(f.gross);
    // A gross result without accounts still makes a statement; the report is empty when both are
    // missing.
    if (f.pl.isEmpty() && g == 0)
        return Outcome::failure(QStringLiteral("Record not found."), Outcome::Icon::Information);

    QList<SideEntry> left, right;
    // Adds up the rounded amounts as printed, so both sides end equal. With gross 1000, income 500
    // and expenditure 300, n is 1200: the left side is 300 + 1200, the right side 1000 + 500, both
    // 1500.
    double n = g;
    if (g < 0) left.append({kGrossDeficit.toString(), -g});
    // A gross result of exactly zero still gets its surplus row, with amount 0.
    if (g >= 0)
        right.append({kGrossSurplus.toString(), g});
    else
        right.append({{}, 0, false}); // the credit items start on the second row
    for (const Row &r : f.pl) {
        const double b = roundPaisa(r.credit - r.debit);
        n += b;
        if (b > 0)
            right.append({r.name, b});
        else
            left.append({r.name, -b});
    }
    n = roundPaisa(n);
    // The balancing row goes on the side that is short: a surplus on the left, a deficit on the
    // right, and no row when n is zero.
    if (n > 0) left.append({kNetSurplusCarried.toString(), n});
    if (n < 0) right.append({kNetDeficitCarried.toString(), -n});

    ReportTable t;
    t.setName(QStringLiteral("periodic-profit-loss"));
    setHeadings(t);
    t.setTitle(ReportCell::nepali(kIncomeTitle.toString()));
    t.setCaption(QStringLiteral("lbldate"),
                 ReportCell::nepali(upToLine(mParams.endDate)), 3);
    // Neighbouring columns get the same group text, which the text writer merges into one caption
    // centred over both.
    auto particular = [](const QString &field, QStringView side) {
        ReportColumn c = ReportColumn::of(field, ReportCell::nepali(kColParticular.toString()),
                                          ReportCell::Kind::Text, 34);
        c.group = ReportCell::nepali(side.toString());
        return c;
    };
    auto amount = [](const QString &field, QStringView side) {
        ReportColumn c = amountColumn(field, kColAmount);
        c.group = ReportCell::nepali(side.toString());
        return c;
    };
    t.addColumn(particular(QStringLiteral("Particular"), kDebitSide));
    t.addColumn(amount(QStringLiteral("Amount"), kDebitSide));
    t.addColumn(particular(QStringLiteral("Particular1"), kCreditSide));
    t.addColumn(amount(QStringLiteral("Amount1"), kCreditSide));
    addTwoColumns(t, left, right);
    t.addReportFooter(ReportCell::nepali(kTotal.toString()));
    // pageFooter is Unicode already, so the legacy date line has to be converted before the two
    // are joined.
    t.setPageFooter(LegacyToUnicode(upToLine(mParams.endDate)) +
                    QStringLiteral("    ") + pageFooter());
    out = std::move(t);
    return Outcome::success();
}

Outcome PeriodicStatementReport::balanceSheet(const Figures &f, ReportTable &out) const
{
    // The surplus or deficit is the one the income and expenditure statement of the same
    // level and date shows.
    double n = f.gross;
    // Rows are rounded before they are added, as in profitLoss; adding raw sums could leave the
    // two statements a paisa apart.
    for (const Row &r : f.pl)
        n += roundPaisa(r.credit - r.debit);
    n = roundPaisa(n);
    const double stock = roundPaisa(f.closingStock);

    QList<SideEntry> left, right;
    for (const Row &r : f.bs) {
        // Taken the other way round than in profitLoss: debit balances are assets on the right,
        // credit balances stand on the left.
        const double b = roundPaisa(r.debit - r.credit);
        if (b > 0)
            right.append({r.name, b});
        else
            left.append({r.name, -b});
    }
    // The result and the stock close the gap between the sides. Capital 1000, cash 900, closing
    // stock 300 and a surplus of 200 give 1000 + 200 on the left and 900 + 300 on the right.
    if (n < 0) right.append({kNetDeficit.toString(), -n});
    if (stock != 0) right.append({kClosingStock.toString(), stock});
    if (n > 0) left.append({kNetSurplus.toString(), n});
    if (left.isEmpty() && right.isEmpty())
        return Outcome::failure(QStringLiteral("Record Not Found."), Outcome::Icon::Information);

    const FinalReportParams &p = mParams.book;
    ReportTable t;
    t.setName(QStringLiteral("periodic-balance-sheet"));
    // The captions are set one by one because the third line carries the fiscal year, where
    // setHeadings would put the second heading.
    t.setCaption(ReportTable::companyNameLabel(), ReportCell::nepali(p.companyName), 1);
    t.setCaption(QStringLiteral("lbladds"), ReportCell::nepali(p.firstHeading), 2);
    t.setCaption(QStringLiteral("lblfyear"),
                 ReportCell::nepali(kFiscalYearPrefix.toString() + p.fiscalYearText()), 3);
    t.setTitle(ReportCell::nepali(kBalanceSheetTitle.toString()));
    t.setCaption(QStringLiteral("lbldate"),
                 ReportCell::nepali(upToLine(mParams.endDate)), 3,
                 Qt::AlignRight);
    t.addColumn(QStringLiteral("particular"), ReportCell::nepali(kColCapital.toString()),
                ReportCell::Kind::Text, 34);
    t.addColumn(amountColumn(QStringLiteral("amount"), kColAmount));
    t.addColumn(QStringLiteral("particular1"), ReportCell::nepali(kColAssets.toString()),
                ReportCell::Kind::Text, 34);
    t.addColumn(amountColumn(QStringLiteral("amount1"), kColAmount));
    addTwoColumns(t, left, right);
    t.addReportFooter(ReportCell::nepali(kSheetTotal.toString()));
    t.setPageFooter(pageFooter());
    out = std::move(t);
    return Outcome::success();
}

// The query gives sums by account and the chart tells which accounts belong to which member; the
// two meet by account code in byAccount. Members are sorted by name, and their printed rows are
// totalled by hand for the last line.
Outcome PeriodicStatementReport::schedule(ReportTable &out) const
{
    // Every account's sums up to the ending date and its opening lines, in one grouped read.
    QString sql = QStringLiteral(
        "SELECT code, count(*), total(debit), total(credit), "
        "total(CASE WHEN vtype = ? THEN credit - debit END) FROM Master WHERE date <= ?");
    const auto bid = mParams.book.branchFilter();
    if (bid) sql += QStringLiteral(" AND Bid = ?");
    sql += QStringLiteral(" GROUP BY code");
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    q.prepare(sql);
    // Values bind by position: the opening type, the ending date, then the branch. The branch is
    // bound under the same condition that appended its clause; the two must stay in step.
    q.addBindValue(kOpeningType);
    q.addBindValue(mParams.endDate);
    if (bid) q.addBindValue(*bid);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // total() gives 0.0 rather than NULL when there is nothing to add, so the values are read
    // without a null check.
    struct Sums
    {
        qint64 lines = 0;
        double debit = 0;
        double credit = 0;
        // Credit minus debit, so an opening on the credit side is positive.
        double opening = 0;
    };
    QHash<qint64, Sums> byAccount;
    while (q.next())
        byAccount.insert(q.value(0).toLongLong(),
                         {q.value(1).toLongLong(), q.value(2).toDouble(), q.value(3).toDouble(),
                          q.value(4).toDouble()});

    ChartSnapshot chart;
    if (Outcome o = chart.load(mBook); !o) return o;

    // The members of the named group one level down, each with the accounts it sums.
    struct Member
    {
        qint64 code = 0;
        QString name;
        // These point into chart, which has to stay alive and unchanged while members is in use.
        QList<const ChartAccount *> accounts;
    };
    QList<Member> members;
    const QString &s = mParams.scheduleName;
    auto accountsOfLedger = [&](qint64 lcode) {
        QList<const ChartAccount *> list;
        for (const ChartGroup *sub : chart.subLedgersOf(lcode))
            list += chart.accountsOf(sub->code);
        return list;
    };
    switch (mParams.level) {
    case Level::Group:
        for (const ChartGroup &g : chart.primaryGroups()) {
            // Matched by name without stopping at the first hit, so groups sharing the name all
            // contribute their members.
            if (g.name != s) continue;
            for (const ChartGroup *l : chart.ledgersOf(g.code)) {
                // Members flagged as stock are left out, here and at the other levels.
                if (!l->stock) members.append({l->code, l->name, accountsOfLedger(l->code)});
            }
        }
        break;
    case Level::Ledger:
        for (const ChartGroup &l : chart.ledgers()) {
            if (l.name != s) continue;
            for (const ChartGroup *sub : chart.subLedgersOf(l.code)) {
                if (!sub->stock) members.append({sub->code, sub->name, chart.accountsOf(sub->code)});
            }
        }
        break;
    // Both levels do the same: the chosen name is a subledger's, and the members are its accounts,
    // one account to a member.
    case Level::SubLedger:
    case Level::Account:
        for (const ChartGroup &sub : chart.subLedgers()) {
            if (sub.name != s) continue;
            for (const ChartAccount *a : chart.accountsOf(sub.code)) {
                if (!a->stock) members.append({a->code, a->name, {a}});
            }
        }
        break;
    }
    // Compares the names as stored, code unit by code unit, which need not be Nepali alphabetical
    // order. Equal names keep the chart's order.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member &a, const Member &b) { return a.name < b.name; });

    ReportTable t;
    t.setName(QStringLiteral("periodic-schedule"));
    setHeadings(t);
    t.setCaption(QStringLiteral("lblacname"), ReportCell::nepali(s + kScheduleOf.toString() + kScheduleWord.toString()),
                 3);
    t.setCaption(QStringLiteral("lbldate"),
                 ReportCell::nepali(upToLine(mParams.endDate)), 3);
    t.addColumn(QStringLiteral("AcNo"), ReportCell::nepali(kColScheduleSerial.toString()),
                ReportCell::Kind::Integer, 7);
    t.addColumn(QStringLiteral("Name"), ReportCell::nepali(kColParticular.toString()),
                ReportCell::Kind::Text, 30);
    ReportColumn opening = ReportColumn::of(
        QStringLiteral("Opening"), ReportCell::nepali(kColOpening.toString()),
        ReportCell::Kind::Text, 16);
    // The column is text because the amount carries its side mark, so the right alignment of
    // amounts has to be set by hand.
    opening.align = Qt::AlignRight;
    t.addColumn(opening);
    t.addColumn(amountColumn(QStringLiteral("Debit"), kColDebit, 14));
    t.addColumn(amountColumn(QStringLiteral("Credit"), kColCredit, 14));
    // The balances are absolute values of either side, so adding them up would mean nothing; the
    // closing balance is worked out in the last row instead.
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(kColBalance.toString()),
                ReportCell::Kind::Amount, 14);
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(kColSide.toString()),
                ReportCell::Kind::Text, 6);

    double sumD = 0, sumC = 0, sumO = 0;
    for (const Member &m : members) {
        Sums sums;
        for (const ChartAccount *a : m.accounts) {
            // An account without lines up to the date is not in the hash and yields zeros.
            const Sums x = byAccount.value(a->code);
            sums.lines += x.lines;
            sums.debit += x.debit;
            sums.credit += x.credit;
            sums.opening += x.opening;
        }
        // Goes by the number of lines, not the amounts, so a member whose debit and credit cancel
        // out still gets its row.
        if (sums.lines == 0) continue;
        const double d = roundPaisa(sums.debit);
        const double c = roundPaisa(sums.credit);
        const double o = roundPaisa(sums.opening);
        // The opening amount is taken out of its own side.
        const double debit = o > 0 ? d : d - std::abs(o);
        // With a credit sum of 800 that includes a credit opening of 500, o is 500 and 300 is
        // shown. With a debit sum of 900 and a debit opening of 200, o is -200 and the debit shown
        // is 700.
        const double credit = o > 0 ? c - std::abs(o) : c;
        // The side of the balance shown beside it (gross sums, opening included).
        const QString status = (c > d ? kCreditMark : kDebitMark).toString();
        // The first column holds the member's code, not a running number. The balance uses the
        // sums with the opening: d 900 and c 300 show 600, whatever the opening was.
        t.addDetail({ReportCell::integer(m.code), ReportCell::nepali(m.name),
                     sideCell(o), ReportCell::amount(debit),
                     ReportCell::amount(credit), ReportCell::amount(std::abs(d - c)),
                     ReportCell::nepali(status)});
        // These keep the opening, unlike the printed debit and credit. Members with 900/300 and
        // 100/500 sum to 1000 and 800, a closing balance of 200 on the debit side.
        sumD += d;
        sumC += c;
        sumO += o;
    }
    // Tested before the total rows are added, since the row added below would make the table look
    // filled.
    if (t.rowCount() == 0)
        return Outcome::failure(QStringLiteral("Record not found."), Outcome::Icon::Information);
    t.addReportFooter(ReportCell::nepali(kScheduleTotal.toString()));
    // Under the sums: the opening total and the closing balance with their sides.
    t.addRow({ReportRow::Kind::Total,
              {ReportCell{}, ReportCell{}, sideCell(sumO), ReportCell{},
               ReportCell{}, ReportCell::amount(roundPaisa(std::abs(sumD - sumC))),
               ReportCell::nepali((sumD > sumC ? kDebitMark : kCreditMark).toString())},
              false});
    t.setPageFooter(pageFooter());
    out = std::move(t);
    return Outcome::success();
}

} // namespace vorlanta
