/*
 * Joins the voucher lines of two books into one statement: the previous book from a beginning date
 * on, the current book up to an end date. build() checks the parameters, reads both books into
 * rows summed per account, chains the rows and passes them to the builder of the chosen statement,
 * which groups them at the chosen level and writes the table; the print headings come last. The
 * books are matched by name, not by code, so a ledger counts as the same one only if it is named
 * alike in both. Balances are credit minus debit throughout, except where a builder turns the
 * sign.
 */
#include "crossyearreport.h"

#include "calendar/datecheck.h"
#include "finallist.h"
#include "finalnames.h"
#include "mastertotals.h"
#include "reports/reportnames.h"
#include "session/book.h"
#include "session/money.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

using namespace finalnames;

namespace {

// Columns of the income statement, balance sheet and receipts and payments lists: serial,
// description, amount, total (no schedule column).
constexpr int kAmount = 2;
constexpr int kTotal = 3;

// The order of the addColumn calls has to agree with kAmount and kTotal, which address the third
// and fourth column by index.
ReportTable statementTable(const QString &name)
{
    ReportTable t;
    t.setName(name);
    auto text = [](const char *field, const char *title, int width) {
        return ReportColumn::of(QString::fromLatin1(field),
                                ReportCell::nepali(QString::fromLatin1(title)),
                                ReportCell::Kind::Text, width);
    };
    auto amount = [](const char *field, const char *title) {
        ReportColumn c = ReportColumn::of(QString::fromLatin1(field),
                                          ReportCell::nepali(QString::fromLatin1(title)),
                                          ReportCell::Kind::Amount, 20);
        c.amountFormat = ReportColumn::AmountFormat::Plain;
        // Negative figures are meant to appear here: statement() passes a group that stands on the
        // other side than its own with a minus sign.
        c.parentheses = true;
        return c;
    };
    t.addColumn(text("SN", "l;=g+=", 8));
    t.addColumn(text("AcName", "ljj/)f", 50));
    t.addColumn(amount("Amount", "/sd"));
    t.addColumn(amount("Balance", "hDdf /sd"));
    return t;
}

// A line of rules between the rows: printed, and left out of the data formats.
void addRule4(ReportTable &t)
{
    ReportRow row{ReportRow::Kind::Detail,
                  {ReportCell::nepali(kRuleSerial.toString()),
                   ReportCell::nepali(kRuleDescription.toString()),
                   ReportCell::nepali(kRuleAmount.toString()),
                   ReportCell::nepali(kRuleAmount.toString())}};
    row.separator = true;
    t.addRow(row);
}

// Pads to three digits: 7 becomes "007", while 1000 stays "1000" because the width is only a
// minimum.
QString serial(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// The placeholder texts of a date box count as empty too. This tests only that something was
// entered, not that it is a valid date.
bool filled(const QString &date)
{
    return !date.isEmpty() && date != NoDateText() && date != EmptyDateBoxText() &&
           date != EmptyDateBoxText(QLatin1Char('_'));
}

// Groups and their members by name (the map keeps them in name order), with their sums.
using Members = QMap<QString, LineSums>;
using Groups = QMap<QString, Members>;

// Adds up one side without netting the other, as receipts() needs: a group with debit 30 and
// credit 100 gives 100 or 30, not 70.
double total(const Members &m, bool creditSide)
{
    double s = 0;
    for (const LineSums &x : m) s += creditSide ? x.credit : x.debit;
    return s;
}

// Adds up both sides, so that the balance of the result is the net of the whole group.
LineSums sum(const Members &m)
{
    LineSums s;
    for (const LineSums &x : m) s += x;
    return s;
}

} // namespace

// Reports the first problem it meets, together with the name of the field concerned. build()
// relies on it: the builders dereference the optional level without testing it again.
Outcome CrossYearReport::check(const Params &p)
{
    auto refuse = [](const QString &text, const QString &field) {
        return Outcome::failure(text, Outcome::Icon::Critical, field);
    };
    if (p.previousYear.isEmpty())
        return refuse(QStringLiteral("Select previous year fromm the list."),
                      QStringLiteral("TxtPreYear"));
    if (!filled(p.from))
        return refuse(QStringLiteral("Enter prevoius year's Date."), QStringLiteral("txtPredate"));
    if (p.currentYear.isEmpty())
        return refuse(QStringLiteral("Select current year from the list."),
                      QStringLiteral("TxtCurYear"));
    if (!filled(p.to))
        return refuse(QStringLiteral("Enter current year's date."), QStringLiteral("TxtCurDate"));
    if (!p.level)
        return refuse(QStringLiteral("Select Report type from the list."),
                      QStringLiteral("TxtReport"));
    // Compares without regard to case, so two spellings of one year that differ only in capitals
    // are refused as well.
    if (p.previousYear.compare(p.currentYear, Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("Select two different years: the lines of one year "
                                     "would be counted twice."),
                      QStringLiteral("TxtCurYear"));
    return Outcome::success();
}

// Both books are kept by reference and have to outlive the report; build() reads from them, not
// the constructor.
CrossYearReport::CrossYearReport(const Book &previous, const Book &current, const Params &params)
    : mPrevious(previous), mCurrent(current), mParams(params)
{
}

QString CrossYearReport::caption(Statement statement)
{
    switch (statement) {
    case Statement::Trial:
        return kTrialCaption.toString();
    case Statement::IncomeExpenditure:
        return QStringLiteral("cfo ljj/)f");
    case Statement::BalanceSheet:
        return kBalanceSheetCaption.toString();
    case Statement::ReceiptsPayments:
        return kReceiptsPaymentsCaption.toString();
    }
    return {};
}

QString CrossYearReport::levelName(Level level)
{
    return level == Level::Ledger ? QStringLiteral("Ledger") : QStringLiteral("SubLedger");
}

// The trial balance has its own layout because its table comes from FinalList::trialTable; the
// other three share the columns of statementTable.
QString CrossYearReport::printLayout(Statement statement)
{
    return statement == Statement::Trial ? QStringLiteral("FReports") : QStringLiteral("FReportBS");
}

// The wording depends on the statement: receipts and payments leave out the closing word of the
// date line and take an extra word at the end of the caption.
void CrossYearReport::setPrintHeadings(ReportTable &table) const
{
    table.setCaption(ReportTable::companyNameLabel(), ReportCell::nepali(mParams.companyName), 1);
    table.setCaption(ReportTable::firstHeadingLabel(), ReportCell::nepali(mParams.firstHeading),
                     2);
    QString date = kDatePrefix.toString() + mParams.from + kFromWord.toString() + mParams.to;
    if (mParams.statement != Statement::ReceiptsPayments) date += kUntilWord;
    QString cap = caption(mParams.statement);
    cap += kPeriodicSuffix;
    if (mParams.statement == Statement::ReceiptsPayments) cap += kAccountWord;
    table.setCaption(QStringLiteral("lblcap"), ReportCell::nepali(cap), 2);
    table.setCaption(QStringLiteral("lbldate"), ReportCell::nepali(date), 3);
}

// Returns one row per combination of the four chart names and the account type, with its lines
// already summed. The inner joins leave out accounts without lines in the period and accounts
// whose chain up the chart is broken. No matching line gives an empty list, not a failure. The
// condition is pasted into the SQL as the comparison operator, so it must stay a constant from
// this code; the date is bound.
Result<QList<CrossYearReport::Row>> CrossYearReport::readRows(const Book &book,
                                                              const QString &condition,
                                                              const QString &date,
                                                              bool withOpening) const
{
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    // The stock value is quantity in minus quantity out, times the account's rate: 10 in and 4 out
    // at 50 give 300; accounts without the stock mark give 0. The filter on opening lines wraps
    // vtype in COALESCE because NULL <> 'Opening Balance' is not true in SQL, and lines without a
    // type would be lost. That filter also ends in a space, since GROUP BY follows it directly.
    if (!q.prepare(QStringLiteral(
                       "SELECT [Default].name, Ledger.name, SubLedger.name, Acc.name, Acc.actype, "
                       "COALESCE(SUM(Master.debit), 0), COALESCE(SUM(Master.credit), 0), "
                       "MAX(CASE WHEN Acc.stock <> 0 OR Acc.actype = 'TR' THEN 1 ELSE 0 END), "
                       "COALESCE(SUM(CASE WHEN Acc.stock <> 0 THEN (COALESCE(Master.pqty, 0) - "
                       "COALESCE(Master.sqty, 0)) * COALESCE(Acc.Prate, 0) ELSE 0 END), 0) "
                       "FROM (((([Default] INNER JOIN Ledger ON [Default].did = Ledger.did) "
                       "INNER JOIN SubLedger ON Ledger.lcode = SubLedger.lcode) "
                       "INNER JOIN Acc ON SubLedger.subcode = Acc.subcode) "
                       "INNER JOIN Master ON Acc.accode = Master.code) WHERE Master.date %1 ? %2"
                       "GROUP BY [Default].name, Ledger.name, SubLedger.name, Acc.name, Acc.actype")
                       .arg(condition, withOpening
                                           ? QString()
                                           : QStringLiteral("AND COALESCE(Master.vtype, '') "
                                                            "<> 'Opening Balance' "))))
        return Outcome::fromSqlError(q.lastError());
    q.addBindValue(date);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    QList<Row> rows;
    // The values are taken by position, so the SELECT list and the members of Row have to keep the
    // same order.
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toDouble(),
                     q.value(6).toDouble(), q.value(7).toInt() != 0, q.value(8).toDouble()});
    return rows;
}

Result<ReportTable> CrossYearReport::build() const
{
    if (Outcome o = check(mParams); !o) return o;
    // The current book's opening voucher restates the previous year's closing position, which
    // the previous book's own lines already carry: counting both would count it twice.
    const Result<QList<Row>> previous =
        readRows(mPrevious, QStringLiteral(">="), mParams.from, true);
    if (!previous) return previous.outcome();
    const Result<QList<Row>> current = readRows(mCurrent, QStringLiteral("<="), mParams.to, false);
    if (!current) return current.outcome();
    // The lists are only chained: an account used in both years stands here twice, and the two
    // rows are added together when grouped() meets the same names.
    const QList<Row> rows = *previous + *current;
    ReportTable out;
    switch (mParams.statement) {
    case Statement::Trial:
        trial(rows, out);
        break;
    case Statement::IncomeExpenditure:
    case Statement::BalanceSheet:
        statement(rows, out);
        break;
    case Statement::ReceiptsPayments:
        if (Outcome o = receipts(rows, out); !o) return o;
        break;
    }
    // Comes after the builders because each of them assigns a new table to out, which would
    // discard captions set earlier.
    setPrintHeadings(out);
    return out;
}

namespace {

// The rows at the chosen level: ledgers with their sub-ledgers, or sub-ledgers with their
// accounts, of the rows `keep` accepts.
template <typename Keep>
Groups grouped(const QList<CrossYearReport::Row> &rows, CrossYearReport::Level level, Keep keep)
{
    Groups g;
    // Rows with the same pair of names fall into one entry, whichever book they come from: debit
    // 100 in the previous year and credit 40 in the current one give one member with debit 100,
    // credit 40 and balance -60. A name seen for the first time starts from zero sums.
    for (const CrossYearReport::Row &r : rows) {
        if (!keep(r)) continue;
        const bool ledgerLevel = level == CrossYearReport::Level::Ledger;
        g[ledgerLevel ? r.ledger : r.subLedger][ledgerLevel ? r.subLedger : r.account] +=
            LineSums{r.debit, r.credit};
    }
    return g;
}

} // namespace

// Nets each group over both books and puts it in the debit or credit column by its sign. The
// profit and loss ledger is left out by name at either level, so its amount can turn up in the
// balancing row.
void CrossYearReport::trial(const QList<Row> &rows, ReportTable &out) const
{
    out = FinalList::trialTable(QStringLiteral("cross-year-trial"));
    const Groups groups = grouped(rows, *mParams.level,
                                  [](const Row &r) { return r.ledger != kProfitLossLedger; });
    double debit = 0, credit = 0;
    int n = 0;
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        const double bal = sum(g.value()).balance();
        // A group that nets to zero is skipped with its members; it would add nothing to either
        // total. The serial is raised only for groups that are written, so it has no gaps.
        if (isZeroAmount(bal)) continue;
        if (bal < 0) {
            FinalList::addGroup(out, serial(++n), g.key(), FinalList::kTrialDebit, -bal);
            debit += -bal;
        } else {
            FinalList::addGroup(out, serial(++n), g.key(), FinalList::kTrialCredit, bal);
            credit += bal;
        }
        for (auto m = g.value().cbegin(); m != g.value().cend(); ++m) {
            // Members keep their sign: a debit balance is passed as a negative amount, unlike the
            // group figure, which is turned positive for its column.
            if (isZeroAmount(m.value().balance())) continue;
            FinalList::addDetail(out, {}, m.key() + QStringLiteral("  "), {},
                                 FinalList::kTrialAmount, m.value().balance());
        }
        FinalList::addBlank(out);
    }
    // The difference goes on the smaller side, as in the trial balance of one book, so each
    // total is the sum of the rows above it.
    double d = std::abs(debit), c = std::abs(credit);
    // Compares the printed texts instead of the doubles, so a difference too small to show adds no
    // row. With debit 900 and credit 1000 a deficit row of 100 goes on the debit side and both
    // totals become 1000.
    if (formatPlain(d) != formatPlain(c)) {
        const bool deficit = c > d;
        FinalList::addTotal(out, deficit ? kDeficitInFund : kSurplusInFund,
                            {{deficit ? FinalList::kTrialDebit : FinalList::kTrialCredit,
                              std::abs(d - c)}});
        d = c = std::max(d, c);
    }
    FinalList::addRule(out);
    FinalList::addTotal(out, kTrialTotal,
                        {{FinalList::kTrialDebit, d}, {FinalList::kTrialCredit, c}});
    FinalList::addRule(out);
}

// Builds two sections, one after the other, in a single table. The result is worked out first from
// all rows, because it closes one of the sections as a row of its own, and the balance sheet needs
// it although it lists no income or expenditure.
void CrossYearReport::statement(const QList<Row> &rows, ReportTable &out) const
{
    const bool income = mParams.statement == Statement::IncomeExpenditure;
    out = statementTable(income ? QStringLiteral("cross-year-income")
                                : QStringLiteral("cross-year-balance-sheet"));
    // The result of the combined lines, as the income statement of one book takes it: the
    // income and expenditure accounts and the gross result, which is what the stock and
    // trading accounts earned less what they cost plus the change of the stock on hand. The
    // stock accounts stand in the balance sheet as that change, not as their money lines.
    double r = 0, gross = 0, stock = 0;
    // Purchases of 600, sales of 500 and stock worth 200 give a gross result of 500 - 600 + 200 =
    // 100; with income of 300 and expenditure of 150 the result r becomes 250. A traded account is
    // tested first, so it never enters r a second time through its primary group.
    for (const Row &x : rows) {
        if (x.traded) {
            gross += x.credit - x.debit + x.stockValue;
            stock += x.stockValue;
        } else if (x.group == kIncome || x.group == kExpenditure) {
            r += x.credit - x.debit;
        }
    }
    // Gross and stock are rounded before they are used, since both are also shown as rows and the
    // result has to agree with what is printed.
    gross = roundPaisa(gross);
    stock = roundPaisa(stock);
    r = roundPaisa(r + gross);

    struct Section
    {
        QStringView title;
        QStringView group;
        double sign; // +1: credit minus debit, -1: debit minus credit
        QStringView resultRow;
        bool showsResult;
    };
    // The result stands on the side that falls short: a loss on the income side, a profit on the
    // expenditure side. In the example above income is 300 + 100 = 400 and expenditure 150 + 250 =
    // 400. In the balance sheet a deficit joins the assets and a surplus the capital side. A
    // result of exactly zero is shown on neither.
    const QList<Section> sections =
        income
            ? QList<Section>{{kIncomeTitle, kIncome, 1, kLossAccount, r < 0},
                             {kExpenditureTitle, kExpenditure, -1, kProfitAccount, r > 0}}
            : QList<Section>{{kAssetsTitle, kAssets, -1, kAccumulatedDeficit, r < 0},
                             {kCapitalTitle, kCapitalLiabilities, 1, kAccumulatedSurplus, r > 0}};
    for (const Section &s : sections) {
        FinalList::addBlank(out);
        FinalList::addTitle(out, s.title);
        FinalList::addNote(out, kTitleUnderline);
        // Traded accounts are kept out of the groups because the gross result and the closing
        // stock already carry them; listing them here would count them twice.
        const Groups groups = grouped(
            rows, *mParams.level, [&](const Row &x) { return x.group == s.group && !x.traded; });
        double side = 0;
        int n = 0;
        // A gross surplus opens the income, a gross deficit the expenditure.
        if (income && !isZeroAmount(gross) && (gross > 0) == (s.sign > 0)) {
            FinalList::addDetail(
                out, {},
                (gross > 0 ? reportnames::kGrossSurplus : reportnames::kGrossDeficit).toString(),
                {}, kTotal, std::abs(gross));
            side += std::abs(gross);
        }
        for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
            // The sign turns the balance so that the usual case of the section is positive:
            // expenditure with debit 100 has balance -100 and gives 100, while income with debit
            // 100 and credit 80 gives -20.
            const double figure = s.sign * sum(g.value()).balance();
            if (isZeroAmount(figure)) continue;
            // Signed, so a group on the other side than its own (refunds above the income)
            // shows in brackets and the section still adds up.
            FinalList::addGroup(out, serial(++n), g.key(), kTotal, figure);
            side += figure;
            // Members go into the inner column and are not added to the section, because the group
            // figure already contains them.
            for (auto m = g.value().cbegin(); m != g.value().cend(); ++m) {
                const double f = s.sign * m.value().balance();
                if (isZeroAmount(f)) continue;
                FinalList::addDetail(out, {}, m.key() + QStringLiteral("  "), {}, kAmount, f);
            }
            FinalList::addBlank(out);
        }
        // Only the assets section of the balance sheet takes the stock. It keeps its sign, so more
        // quantity going out than coming in lowers the assets.
        if (!income && s.sign < 0 && !isZeroAmount(stock)) {
            FinalList::addDetail(out, {}, kClosingStock.toString(), {}, kTotal, stock);
            side += stock;
        }
        if (s.showsResult) {
            // The row is already on the side its sign calls for, so the absolute value is shown
            // and added.
            FinalList::addDetail(out, {}, s.resultRow.toString(), {}, kTotal, std::abs(r));
            side += std::abs(r);
        }
        addRule4(out);
        FinalList::addTotal(out, income ? kSectionTotal : kTrialTotal, {{kTotal, side}});
        addRule4(out);
    }
}

// Lists opening cash and bank plus the credits of the other ledgers as receipts, and their debits
// plus closing cash and bank as payments. Together with the ">=" read in build(), the "<" read
// here splits the dated lines of the previous book at the beginning date with no gap or overlap.
// If debits equal credits in the combined lines, both totals agree: opening 300 and credits 500
// make 800, and debits 450 and closing 350 make 800 as well.
Outcome CrossYearReport::receipts(const QList<Row> &rows, ReportTable &out) const
{
    const bool ledgerLevel = *mParams.level == Level::Ledger;
    // Cash and bank brought in: the previous book's lines before the beginning date. Read
    // before the statement is begun, so a failed read leaves no part of it behind.
    const Result<QList<Row>> before = readRows(mPrevious, QStringLiteral("<"), mParams.from, true);
    if (!before) return before.outcome();
    out = statementTable(QStringLiteral("cross-year-receipts-payments"));
    // Matched character for character against the ledger names of the rows; it decides which lines
    // are movements and which change the closing.
    const QString currentAssets = QStringLiteral("rfnÚ ;Dklt");

    QMap<QString, double> opening;
    for (const Row &x : *before) {
        if (x.subLedger != kBankSubLedger && x.subLedger != kCashSubLedger) continue;
        // Debit minus credit, the reverse of balance(), so money in hand is positive. The key is
        // the same choice grouped() makes for its inner name, which lets the closing below add its
        // changes to the same entries.
        opening[ledgerLevel ? x.subLedger : x.account] += x.debit - x.credit;
    }
    double openingTotal = 0;
    for (double v : opening) openingTotal += v;

    const Groups movements =
        grouped(rows, *mParams.level, [&](const Row &x) { return x.ledger != currentAssets; });
    // Appends its groups to out as it runs, so the place of the call decides where the rows stand.
    // Debits and credits are not netted: a group with both appears on both sides, each time with
    // that side's amount. Numbering starts again at 001 for each side.
    auto addSide = [&](bool receiptsSide) {
        double side = 0;
        int n = 0;
        for (auto g = movements.cbegin(); g != movements.cend(); ++g) {
            const double figure = total(g.value(), receiptsSide);
            if (isZeroAmount(figure)) continue;
            FinalList::addGroup(out, serial(++n), g.key(), kTotal, figure);
            side += figure;
            for (auto m = g.value().cbegin(); m != g.value().cend(); ++m) {
                const double f = receiptsSide ? m.value().credit : m.value().debit;
                if (isZeroAmount(f)) continue;
                FinalList::addDetail(out, {}, m.key() + QStringLiteral("  "), {}, kAmount, f);
            }
            FinalList::addBlank(out);
        }
        return side;
    };

    FinalList::addTitle(out, ledgerLevel ? kReceiptsSide : kReceiptsAccount);
    FinalList::addNote(out, kReceiptsUnderline);
    FinalList::addGroup(out, {}, kOpeningCashBank.toString(), kTotal, openingTotal);
    // Entries of zero are left out of the list only; openingTotal was summed over all of them.
    for (auto it = opening.cbegin(); it != opening.cend(); ++it) {
        if (!isZeroAmount(it.value()))
            FinalList::addDetail(out, {}, it.key() + QStringLiteral("  "), {}, kAmount,
                                 it.value());
    }
    FinalList::addBlank(out);
    // An overdrawn opening is counted too (as a negative receipt): leaving it out would make
    // the closing cash and bank disagree with the books.
    double receiptsTotal = openingTotal;
    receiptsTotal += addSide(true);
    addRule4(out);
    FinalList::addTotal(out, ledgerLevel ? kTotalReceipts : kTotalReceiptsAccount,
                        {{kTotal, receiptsTotal}});
    addRule4(out);
    FinalList::addBlank(out);

    FinalList::addTitle(out, ledgerLevel ? kPaymentsSide : kPaymentsAccount);
    FinalList::addNote(out, kReceiptsUnderline);
    double paymentsTotal = addSide(false);
    // Cash and bank carried out: what was brought in plus the current assets' movements in
    // the combined lines, so the closing is the balance on the end date.
    const Groups closing =
        grouped(rows, *mParams.level, [&](const Row &x) { return x.ledger == currentAssets; });
    // Starting from the opening carries an account without movement through to the closing. One
    // that first appears in the combined lines starts from 0.
    QMap<QString, double> closingMembers = opening;
    for (const Members &m : closing) {
        // Subtracting credit minus debit adds what came in: an opening of 300 with debit 150 and
        // credit 100 has balance -50 and closes at 350.
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            closingMembers[it.key()] -= it.value().balance();
    }
    double closingTotal = 0;
    for (double v : closingMembers) closingTotal += v;
    FinalList::addGroup(out, {}, kClosingCashBank.toString(), kTotal, closingTotal);
    for (auto it = closingMembers.cbegin(); it != closingMembers.cend(); ++it) {
        if (!isZeroAmount(it.value()))
            FinalList::addDetail(out, {}, it.key() + QStringLiteral("  "), {}, kAmount,
                                 it.value());
    }
    // The closing counts as a payment, as the opening counted as a receipt; without it the two
    // totals would differ by the cash and bank still in hand.
    paymentsTotal += closingTotal;
    addRule4(out);
    FinalList::addTotal(out, kTotalPayments, {{kTotal, paymentsTotal}});
    addRule4(out);
    return Outcome::success();
}

} // namespace vorlanta
