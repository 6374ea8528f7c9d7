/*
 * Builds a balance sheet from the chart and the voucher lines in two forms: a sheet of ledgers
 * with their sub-ledgers up to the end date, and a two-column sheet at a chosen chart level over
 * all dates. Both load the chart and the summed lines into memory, group them there and fill a
 * ReportTable. Balances are credit minus debit throughout, so a positive result is a surplus and
 * an asset normally comes out negative until its sign is turned. Two further methods return single
 * result figures straight from SQL. Nothing computed is kept between calls; the methods share only
 * the book and the parameters.
 */
#include "balancesheetreport.h"

#include "session/connectionquery.h"
#include "chartsnapshot.h"
#include "finallist.h"
#include "finalnames.h"
#include "mastertotals.h"
#include "session/book.h"
#include "session/money.h"
#include "session/outcome.h"
#include "tradingresult.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace vorlanta {

using namespace finalnames;

// The parameters are normalised once here, so every method works from the same form of them.
BalanceSheetReport::BalanceSheetReport(Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

QString BalanceSheetReport::levelName(Level level)
{
    switch (level) {
    case Level::Account:
        return QStringLiteral("Account");
    case Level::Subledger:
        return QStringLiteral("Subledger");
    case Level::Ledger:
        return QStringLiteral("Ledger");
    case Level::Group:
        return QStringLiteral("Group");
    }
    return {};
}

std::optional<BalanceSheetReport::Level> BalanceSheetReport::levelFromName(const QString &name)
{
    // Compares whole names through levelName, so the two functions cannot drift apart: "ledger"
    // gives Ledger, while "Ledgers" gives no level. A new level has to be added to this list as
    // well as to the switch.
    for (Level l : {Level::Account, Level::Subledger, Level::Ledger, Level::Group}) {
        if (name.compare(levelName(l), Qt::CaseInsensitive) == 0) return l;
    }
    return std::nullopt;
}

namespace {

// Credit minus debit of the lines the query selects, with the end date when given.
Result<double> lineBalance(const Book &book, QString sql, const QVariantList &binds,
                           const QString &to)
{
    // The condition is appended with AND, so the SQL passed in must already end in a WHERE clause.
    // An empty end date means no limit.
    if (!to.isEmpty()) sql += QStringLiteral(" AND Master.date <= ?");
    QSqlQuery q(book.db());
    if (!q.prepare(sql)) return Outcome::fromSqlError(q.lastError());
    for (const QVariant &v : binds)
        q.addBindValue(v);
    // Placeholders are filled by position, and the date's placeholder was appended last, so it
    // must be bound after the caller's values.
    if (!to.isEmpty()) q.addBindValue(to);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // Column 0 must be the debit sum and column 1 the credit sum. SQLite's total() gives 0.0
    // rather than null when no line matches, so an empty selection yields 0.
    return q.next() ? q.value(1).toDouble() - q.value(0).toDouble() : 0.0;
}

} // namespace

Result<double> BalanceSheetReport::GetPL() const
{
    // Restricted to 'BS' accounts so that GetProfitBS can add this to the 'PL' balance without
    // counting an account twice.
    return lineBalance(mBook,
                       QStringLiteral("SELECT total(Master.debit), total(Master.credit) FROM "
                                      "(SubLedger INNER JOIN Acc ON SubLedger.subcode = "
                                      "Acc.subcode) INNER JOIN Master ON Acc.accode = "
                                      "Master.code WHERE Acc.actype = 'BS' AND SubLedger.name = ?"),
                       {kSurplusSubLedger.toString()}, mParams.upToEnd().to);
}

Result<double> BalanceSheetReport::GetProfitBS() const
{
    // With 'PL' lines of debit 300 and credit 500, and a balance of 50 carried in the surplus
    // sub-ledger, the result is 200 + 50 = 250.
    const Result<double> pl =
        lineBalance(mBook,
                    QStringLiteral("SELECT total(Master.debit), total(Master.credit) "
                                   "FROM Acc INNER JOIN Master ON Acc.accode = "
                                   "Master.code WHERE Acc.actype = 'PL'"),
                    {}, mParams.upToEnd().to);
    if (!pl) return pl;
    const Result<double> surplus = GetPL();
    if (!surplus) return surplus;
    return *pl + *surplus;
}

// Value of the closing stock up to the end date, per purchase rate as "Closing Stock" values
// it, over every branch (the final reports window covers them all). Read directly, so that the
// window's statements stay read-only.
Result<ReportTable> BalanceSheetReport::ShowBSLedger() const
{
    ChartSnapshot chart;
    MasterTotals totals;
    // Two windows over the same lines: this one ends at the end date and supplies every amount,
    // while the unlimited one below serves only the account counts beside the sub-ledger names.
    const int upTo = totals.addWindow(mParams.upToEnd(), MasterTotals::Need::Balance);
    const int all = totals.addWindow({});
    if (Outcome o = chart.load(mBook); !o) return o;
    // No branch is passed, so the sums cover the whole book even when the parameters name a
    // branch.
    if (Outcome o = totals.load(mBook, std::nullopt); !o) return o;
    const Result<double> stockValue = StockValue(mBook, mParams.upToEnd());
    if (!stockValue) return stockValue.outcome();
    const double closingStock = *stockValue;

    const GroupTotals groups(chart, totals);
    // The surplus and deficit sub-ledger enters only through the accumulated result, so it is
    // left out of its ledger's rows and of the ledger's own figure.
    auto listedSubLedgers = [&](const ChartGroup &l) {
        QList<const ChartGroup *> subs = chart.subLedgersOf(l.code);
        subs.removeIf([](const ChartGroup *s) { return s->name == kSurplusSubLedger; });
        return subs;
    };
    // Stock and trading accounts stand in the sheet as the closing stock and, through the
    // gross result, in the accumulated result, as in the two-column balance sheet; their money
    // lines are not listed as well.
    auto tradedAway = [](const ChartAccount &a) {
        return a.stock || a.type == QLatin1String("TR");
    };
    // Credit minus debit of one sub-ledger up to the end date. Both the ledger's figure and its
    // rows come from here, which is what makes the rows add up to the ledger.
    auto subLedgerFigure = [&](const ChartGroup &s) {
        LineSums sums;
        for (const ChartAccount *a : chart.accountsOf(s.code)) {
            if (!tradedAway(*a)) sums += totals.sums(a->code, upTo);
        }
        return sums.balance();
    };

    // Accumulated result: every 'PL' account, the balance carried in the surplus and deficit
    // sub-ledger ('BS' accounts) and the gross result, which is the closing stock less what the
    // stock and trading accounts cost.
    double r = closingStock;
    // Each account is added at most once: a stock account inside the surplus sub-ledger is taken
    // by the first branch and never reaches the second. With closing stock 1000, purchases of 800
    // on the debit side and a 'PL' balance of 200, r becomes 1000 - 800 + 200 = 400.
    for (const ChartAccount &a : chart.accounts()) {
        if (a.type == QLatin1String("PL") || tradedAway(a)) {
            r += totals.sums(a.code, upTo).balance();
        } else if (a.type == QLatin1String("BS")) {
            const ChartGroup *s = chart.subLedgerOf(a);
            if (s && s->name == kSurplusSubLedger) r += totals.sums(a.code, upTo).balance();
        }
    }

    ReportTable out = FinalList::statementTable(QStringLiteral("balance-sheet"));
    struct Side
    {
        QStringView title;
        QStringView group;
        double sign; // assets: debit minus credit; capital and liabilities: credit minus debit
    };
    // The sign turns a credit-minus-debit balance into the side's own direction. A bank account
    // with debit 500 and credit 200 has balance -300, which the assets side shows as 300.
    const Side sides[] = {{kAssetsTitle, kAssets, -1.0}, {kCapitalTitle, kCapitalLiabilities, 1.0}};
    for (const Side &side : sides) {
        FinalList::addBlank(out);
        FinalList::addTitle(out, side.title);
        FinalList::addNote(out, kTitleUnderline);
        // Figures of this side's sign: a ledger against the side (an overdrawn bank among the
        // assets) shows in parentheses and is taken off, so the rows add up to the total.
        double sideSum = 0;
        for (const ChartGroup &l : chart.ledgers()) {
            // Ledgers are placed by the primary group they lead up to, compared by name. One
            // without such a group, or under a group of neither title, is not listed on either
            // side.
            const ChartGroup *g = chart.primaryGroup(l.parent);
            if (!g || g->name != side.group) continue;
            const QList<const ChartGroup *> subs = listedSubLedgers(l);
            double x = 0;
            for (const ChartGroup *s : subs)
                x += subLedgerFigure(*s);
            // Tested on the net figure, so a ledger whose sub-ledgers cancel out is left out
            // together with their rows; the side's total is the same either way.
            if (isZeroAmount(x)) continue;
            FinalList::addGroup(out, {}, l.name, FinalList::kTotal, side.sign * x);
            sideSum += side.sign * x;
            for (const ChartGroup *s : subs) {
                // Sub-ledger rows explain the ledger's figure above them and are not added to
                // sideSum, which already holds that figure.
                const double figure = side.sign * subLedgerFigure(*s);
                if (isZeroAmount(figure)) continue;
                // The amount stops at the end date but the count does not, so an account with
                // lines only after that date can still be counted in the name.
                FinalList::addDetail(
                    out, FinalList::code(s->code),
                    FinalList::withCount(s->name, groups.accountsWithBalance(*s, all)),
                    s->anusuchi + QStringLiteral("  "), FinalList::kAmount, figure);
            }
            FinalList::addBlank(out);
        }
        // Closing stock is an asset here and also the starting value of r, so it enters both sides
        // equally. With capital 1000, cash 200, purchases 800 and closing stock 800, r is 0 and
        // the assets are 200 + 800 = 1000, matching the capital.
        if (side.sign < 0 && !isZeroAmount(closingStock)) {
            FinalList::addDetail(out, {}, kClosingStock.toString(), {}, FinalList::kTotal,
                                 closingStock);
            sideSum += closingStock;
        }
        // The accumulated result appears on one side at most: a deficit among the assets, a
        // surplus among the liabilities, in both cases as a positive figure. The sign is tested
        // after rounding, so a mere floating-point remainder produces neither line.
        if (side.sign < 0 && roundPaisa(r) < 0) {
            FinalList::addDetail(out, {}, kAccumulatedDeficit.toString(), {}, FinalList::kTotal,
                                 std::abs(r));
            sideSum += std::abs(r);
        } else if (side.sign > 0 && roundPaisa(r) > 0) {
            FinalList::addDetail(out, {}, kAccumulatedSurplus.toString(), {}, FinalList::kTotal,
                                 r);
            sideSum += r;
        }
        FinalList::addRule(out);
        FinalList::addTotal(out, kTrialTotal, {{FinalList::kTotal, sideSum}});
        FinalList::addRule(out);
    }
    return out;
}

namespace {

// The chart row a two-column line is grouped under, and whether it passes the level's type
// filter; null when the account does not reach that level through the chart.
struct LevelKey
{
    qint64 code = 0;
    QString name;
    QString type;
};

// Climbs from the account to the requested level and stops there, so a broken link higher up does
// not matter to a lower level. typeFromLedger has an effect only at the group level.
std::optional<LevelKey> levelKey(const ChartSnapshot &chart, const ChartAccount &a,
                                 BalanceSheetReport::Level level, bool typeFromLedger)
{
    using L = BalanceSheetReport::Level;
    // Answered before any parent is looked up, so an account without a sub-ledger still counts at
    // this level.
    if (level == L::Account) return LevelKey{a.code, a.name, a.type};
    const ChartGroup *s = chart.subLedgerOf(a);
    if (!s) return std::nullopt;
    if (level == L::Subledger) return LevelKey{s->code, s->name, s->type};
    const ChartGroup *l = chart.ledger(s->parent);
    if (!l) return std::nullopt;
    if (level == L::Ledger) return LevelKey{l->code, l->name, l->type};
    const ChartGroup *g = chart.primaryGroup(l->parent);
    if (!g) return std::nullopt;
    // The income and expenditure rows of the group level still select by the ledger's type.
    return LevelKey{g->code, g->name, typeFromLedger ? l->type : g->type};
}

// The parts of the two statements in build that vary with the level. The type column is held twice
// because the group level filters 'PL' rows by the ledger's type and 'BS' rows by the group's own.
struct LevelSql
{
    QString code;
    QString name;
    QString from;
    QString plType;
    QString bsType;
};

LevelSql levelSql(BalanceSheetReport::Level level)
{
    using L = BalanceSheetReport::Level;
    // Each level joins one more table above the account. Inner joins drop accounts whose parents
    // are missing, as levelKey does by returning null, so a change to one must be matched in the
    // other.
    const QString acc = QStringLiteral("Acc INNER JOIN Master ON Acc.accode = Master.code");
    const QString sub = QStringLiteral("(SubLedger INNER JOIN Acc ON SubLedger.subcode = "
                                       "Acc.subcode) INNER JOIN Master ON Acc.accode = "
                                       "Master.code");
    const QString led = QStringLiteral("((Ledger INNER JOIN SubLedger ON Ledger.Lcode = "
                                       "SubLedger.lcode) INNER JOIN Acc ON SubLedger.subcode = "
                                       "Acc.subcode) INNER JOIN Master ON Acc.accode = "
                                       "Master.code");
    const QString grp = QStringLiteral("((([Default] INNER JOIN Ledger ON [Default].did = "
                                       "Ledger.did) INNER JOIN SubLedger ON Ledger.Lcode = "
                                       "SubLedger.lcode) INNER JOIN Acc ON SubLedger.subcode = "
                                       "Acc.subcode) INNER JOIN Master ON Acc.accode = "
                                       "Master.code");
    switch (level) {
    case L::Account:
        return {QStringLiteral("Master.code"), QStringLiteral("Acc.name"), acc,
                QStringLiteral("Acc.actype"), QStringLiteral("Acc.actype")};
    case L::Subledger:
        return {QStringLiteral("Acc.subcode"), QStringLiteral("SubLedger.name"), sub,
                QStringLiteral("SubLedger.type"), QStringLiteral("SubLedger.type")};
    case L::Ledger:
        return {QStringLiteral("Ledger.Lcode"), QStringLiteral("Ledger.name"), led,
                QStringLiteral("Ledger.type"), QStringLiteral("Ledger.type")};
    case L::Group:
        return {QStringLiteral("[Default].did"), QStringLiteral("[Default].name"), grp,
                QStringLiteral("Ledger.type"), QStringLiteral("[Default].type")};
    }
    // Reached only with a value outside the enumeration; the switch handles each declared level.
    return {};
}

} // namespace

Result<ReportTable> BalanceSheetReport::build(Level level)
{
    // Keeps the message of a failure but presents it with the information icon, whatever icon it
    // came with.
    const auto fail = [](const Outcome &why) {
        return Outcome::failure(why.message, Outcome::Icon::Information);
    };

    // Used twice: for the gross result here and for the closing stock further down, so both come
    // from the same book and parameters.
    TradingResult trading(mBook, mParams);
    const Result<double> gross = trading.GrossProfitAllDates();
    if (!gross) return fail(gross.outcome());
    const double grossResult = *gross;

    // The queries are defined for this connection only (a report writes nothing to the book);
    // the figures are taken from one pass over Master grouped in memory, which gives the same
    // rows.
    const LevelSql sql = levelSql(level);
    // Without a branch filter the condition is an empty string and the statements cover every
    // branch. The same value is later given to the totals, which keeps the in-memory figures on
    // the same lines.
    const auto bid = mParams.branchFilter();
    const QString branch = bid ? QStringLiteral(" AND Master.Bid = %1").arg(*bid) : QString();
    // Balance is an absolute amount and Status carries its direction: debit 100 and credit 250
    // give 150 and 'Cr'. Rows that round to zero are removed by HAVING, as the loop over plRows
    // skips them.
    const QString plAc =
        QStringLiteral(
            "SELECT %1 AS CODE, %2 AS NAME, total(Master.debit) AS [Sum Of DEBIT], "
            "total(Master.credit) AS [Sum Of CREDIT], "
            "abs(total(Master.credit) - total(Master.debit)) AS Balance, "
            "CASE WHEN round(total(Master.credit) - total(Master.debit), 2) > 0 THEN 'Cr' "
            "ELSE 'Dr' END AS Status FROM %3 WHERE %4 = 'PL'%5 GROUP BY %1, %2 "
            "HAVING round(total(Master.debit) - total(Master.credit), 2) <> 0 ORDER BY %2")
            .arg(sql.code, sql.name, sql.from, sql.plType, branch);
    // Stock accounts are excluded here but not in the 'PL' statement; the loop over the accounts
    // below draws the same distinction.
    const QString accTemp =
        QStringLiteral(
            "SELECT %1 AS NAME, total(Master.debit) AS SumOfDEBIT, total(Master.credit) AS "
            "SumOfCREDIT, abs(total(Master.debit) - total(Master.credit)) AS Balance, "
            "CASE WHEN round(total(Master.debit) - total(Master.credit), 2) > 0 THEN 'Dr' "
            "ELSE 'Cr' END AS Status FROM %2 WHERE %3 = 'BS' AND Acc.stock = 0%4 GROUP BY %1 "
            "HAVING round(total(Master.debit) - total(Master.credit), 2) <> 0 "
            "ORDER BY total(Master.debit) DESC, %1")
            .arg(sql.name, sql.from, sql.bsType, branch);
    // Both definitions must succeed before any figures are gathered, although the table built
    // below does not read from them.
    for (const auto &[name, select] : {std::pair{QStringLiteral("pl_ac"), plAc},
                                       std::pair{QStringLiteral("Acc_Temp"), accTemp}}) {
        if (const Outcome defined = defineConnectionQuery(mBook, name, select); !defined)
            return Outcome::failure(defined.message, Outcome::Icon::Information);
    }

    ChartSnapshot chart;
    MasterTotals totals;
    // A single window without limits, since neither statement above has a date condition.
    const int all = totals.addWindow({});
    if (Outcome o = chart.load(mBook); !o) return fail(o);
    if (Outcome o = totals.load(mBook, bid); !o) return fail(o);

    // Net result: the gross result plus the income and expenditure rows of the level.
    QMap<std::pair<qint64, QString>, LineSums> plRows;
    struct BsRow
    {
        QString name;
        LineSums sums;
    };
    // Keyed by name (the order of equal debit sums) and code: two accounts of one name, even on
    // opposite sides, stay two rows.
    QMap<std::pair<QString, qint64>, LineSums> bsRows;
    for (const ChartAccount &a : chart.accounts()) {
        // Accounts without voucher lines are skipped, as the inner join to Master would leave them
        // out.
        if (!totals.hasLines(a.code)) continue;
        const LineSums s = totals.sums(a.code, all);
        // The type tested is that of the row at the chosen level, not of the account, except at
        // the account level. Accounts sharing a key are summed into one row.
        if (const auto key = levelKey(chart, a, level, true);
            key && key->type == QLatin1String("PL"))
            plRows[{key->code, key->name}] += s;
        // Must follow the 'PL' step: a stock account may still count towards the result, but it
        // gets no balance-sheet row because stock is shown by its closing value.
        if (a.stock) continue;
        if (const auto key = levelKey(chart, a, level, false);
            key && key->type == QLatin1String("BS"))
            bsRows[{key->name, key->code}] += s;
    }
    // With a gross result of 500 and a salary row of debit 200, the net is 500 - 200 = 300, a
    // surplus for the left side.
    double net = grossResult;
    for (const LineSums &s : plRows) {
        if (!isZeroAmount(s.balance())) net += s.balance();
    }

    QList<BsRow> ordered;
    for (auto it = bsRows.cbegin(); it != bsRows.cend(); ++it) {
        // Drops settled rows, so the split into sides below meets only real debit or credit
        // balances.
        if (!isZeroAmount(it->balance())) ordered.append({it.key().first, it.value()});
    }
    // Largest debit sum first; equal sums keep name order (the map's order).
    std::stable_sort(ordered.begin(), ordered.end(), [](const BsRow &a, const BsRow &b) {
        // Comparing rounded sums makes amounts that differ only by a floating-point remainder
        // count as equal, so the name decides their order.
        return roundPaisa(a.sums.debit) > roundPaisa(b.sums.debit);
    });

    const Result<double> closing = trading.GetStock();
    if (!closing) return fail(closing.outcome());
    const double stock = *closing;

    struct Entry
    {
        QString text;
        double amount = 0;
    };
    QList<Entry> right;
    QList<Entry> left;
    for (const BsRow &row : ordered) {
        const double b = std::abs(row.sums.debit - row.sums.credit);
        // Debit balances go to the right and credit balances to the left, both as positive
        // amounts: debit 700 and credit 200 give 500 on the right.
        if (roundPaisa(row.sums.debit - row.sums.credit) > 0)
            right.append({row.name, b});
        else
            left.append({row.name, b});
    }
    // Records whether real credit rows exist, because that decides below where a surplus is
    // placed.
    const bool hasCreditRows = !left.isEmpty();
    // Added after the account rows, so a deficit and then the closing stock end the right side,
    // outside the sorting by debit sum.
    if (roundPaisa(net) < 0) right.append({kNetDeficitCarried.toString(), std::abs(net)});
    if (!isZeroAmount(stock)) right.append({kClosingStock.toString(), stock});

    struct Record
    {
        std::optional<Entry> left;
        std::optional<Entry> right;
    };
    QList<Record> records;
    // Pairs the sides by position only; entries on one line are unrelated. Three right and two
    // left entries give three records, the third with an empty left half.
    for (const Entry &e : right)
        records.append({std::nullopt, e});
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (i < records.size())
            records[i].left = left.at(i);
        else
            records.append({left.at(i), std::nullopt});
    }
    if (roundPaisa(net) > 0) {
        const Entry surplus{kNetSurplusCarried.toString(), net};
        if (!hasCreditRows) {
            // Without any credit row the surplus stands beside the last line.
            if (records.isEmpty())
                records.append({surplus, std::nullopt});
            else
                records.last().left = surplus;
        } else if (left.size() < records.size()) {
            // The left rows fill the records from the top, so this index is the first free left
            // half: with two left rows and three records, the surplus goes into the third.
            records[left.size()].left = surplus;
        } else {
            // Here the left rows already occupy every record, so the surplus needs a line of its
            // own with an empty right half.
            records.append({surplus, std::nullopt});
        }
    }
    // Happens only when no balance-sheet row is left, the stock is zero and the net result rounds
    // to zero.
    if (records.isEmpty())
        return Outcome::failure(QStringLiteral("Record Not Found."), Outcome::Icon::Information);

    ReportTable out;
    out.setName(QStringLiteral("balance-sheet-2col"));
    out.setCaption(ReportTable::companyNameLabel(), ReportCell::nepali(mParams.companyName), 1);
    out.setCaption(QStringLiteral("lbladds"), ReportCell::nepali(mParams.firstHeading), 2);
    out.setCaption(QStringLiteral("lblfyear"),
                   ReportCell::nepali(kFiscalYearPrefix.toString() + mParams.fiscalYearText()), 3);
    out.setCaption(QStringLiteral("lbldate"),
                   ReportCell::nepali(kDatePrefix.toString() + mParams.workingDate), 3,
                   Qt::AlignRight);
    auto nameColumn = [](const QString &field) {
        return ReportColumn::of(field, ReportCell::nepali(kColDescription.toString()),
                                ReportCell::Kind::Text, 40);
    };
    auto amountColumn = [](const QString &field) {
        ReportColumn c = ReportColumn::of(field, ReportCell::nepali(kColAmount.toString()),
                                          ReportCell::Kind::Amount, 16);
        // Marks the column for summing; only the two amount columns carry this flag.
        c.sum = true;
        return c;
    };
    out.addColumn(nameColumn(QStringLiteral("particular")));
    out.addColumn(amountColumn(QStringLiteral("amount")));
    out.addColumn(nameColumn(QStringLiteral("particular1")));
    out.addColumn(amountColumn(QStringLiteral("amount1")));
    for (const Record &r : records) {
        // All four cells exist from the start, so a side without an entry stays blank and the
        // columns keep their positions: the left pair first, then the right.
        QList<ReportCell> cells(4);
        if (r.left) {
            cells[0] = ReportCell::nepali(r.left->text);
            cells[1] = ReportCell::amount(r.left->amount);
        }
        if (r.right) {
            cells[2] = ReportCell::nepali(r.right->text);
            cells[3] = ReportCell::amount(r.right->amount);
        }
        out.addDetail(cells);
    }
    out.addReportFooter({});
    return out;
}

} // namespace vorlanta
