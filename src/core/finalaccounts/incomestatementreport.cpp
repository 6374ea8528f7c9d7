/*
 * Builds the income and expenditure statement at either of two levels through one routine. It
 * registers its date windows, loads the chart and the Master totals, works out the gross result
 * from stock and trading accounts, and then writes the income and the expenditure section from the
 * same figures. A surplus is entered on the expenditure side and a deficit on the income side,
 * which lets the two totals meet. The separate profit figure runs its own query and leaves the
 * stock values and the 'TR' accounts out.
 */
#include "incomestatementreport.h"

#include "chartsnapshot.h"
#include "finallist.h"
#include "finalnames.h"
#include "mastertotals.h"
#include "session/book.h"
#include "session/money.h"
#include "reports/reportnames.h"
#include "tradingresult.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

using namespace finalnames;

IncomeStatementReport::IncomeStatementReport(const Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

Result<ReportTable> IncomeStatementReport::ShowPLLedger() const
{
    return show(true);
}

Result<ReportTable> IncomeStatementReport::ShowPLAc() const
{
    return show(false);
}

Result<ReportTable> IncomeStatementReport::build() const
{
    return show(mParams.level == FinalReportParams::Level::Ledger);
}

Result<double> IncomeStatementReport::GetProfitPL() const
{
    QString sql = QStringLiteral("SELECT total(Master.debit), total(Master.credit) FROM Acc "
                                 "INNER JOIN Master ON Acc.accode = Master.code "
                                 "WHERE Acc.actype = 'PL'");
    const DateWindow w = mParams.period();
    // The conditions and their two values depend on the same test, here and after prepare, so the
    // number of placeholders matches the number of bound values.
    if (!w.isAll()) sql += QStringLiteral(" AND Master.date >= ? AND Master.date <= ?");
    QSqlQuery q(mBook.db());
    if (!q.prepare(sql)) return Outcome::fromSqlError(q.lastError());
    if (!w.isAll()) {
        q.addBindValue(w.from);
        q.addBindValue(w.to);
    }
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return q.next() ? q.value(1).toDouble() - q.value(0).toDouble() : 0.0;
}

Result<ReportTable> IncomeStatementReport::show(bool ledgerLevel) const
{
    ChartSnapshot chart;
    MasterTotals totals;
    // Both windows are registered before load, because load selects its sums from the date bounds
    // known at that moment.
    const int period = totals.addWindow(mParams.period(), MasterTotals::Need::Balance);
    const int upTo = totals.addWindow(mParams.upToEnd(), MasterTotals::Need::Balance);
    if (Outcome o = chart.load(mBook); !o) return o;
    if (Outcome o = totals.load(mBook, std::nullopt); !o) return o;

    // A 'PL' group shows its movement in the period; a group of another type shows its balance
    // accumulated up to the end.
    auto windowFor = [&](const QString &type) {
        return type == QLatin1String("PL") ? period : upTo;
    };
    // A ledger whose primary group is not found matches neither section and stays out of the
    // statement.
    auto underGroup = [&](qint64 did, QStringView groupName) {
        const ChartGroup *g = chart.primaryGroup(did);
        return g && g->name == groupName;
    };
    // Stock and trading accounts enter the statement through the gross result only, as they
    // enter the balance sheet through the closing stock and the accumulated result.
    auto traded = [](const ChartAccount &a) { return a.stock || a.type == QLatin1String("TR"); };
    // Adds up the accounts here instead of using GroupTotals, because the traded ones must be left
    // out: they are already in the gross result and would count twice.
    auto subLedgerFigure = [&](const ChartGroup &s, int window) {
        LineSums sums;
        for (const ChartAccount *a : chart.accountsOf(s.code)) {
            if (!traded(*a)) sums += totals.sums(a->code, window);
        }
        return sums.balance();
    };
    auto ledgerFigure = [&](const ChartGroup &l, int window) {
        double x = 0;
        for (const ChartGroup *s : chart.subLedgersOf(l.code))
            x += subLedgerFigure(*s, window);
        return x;
    };

    // The gross result of the period: the stock on hand at its end less that at its beginning,
    // plus what the stock and trading accounts earned less what they cost in the period.
    const DateWindow w = mParams.period();
    const Result<double> stockAtEnd = StockValue(mBook, {{}, w.to});
    if (!stockAtEnd) return stockAtEnd.outcome();
    double gross = *stockAtEnd;
    // With an open start there is no opening stock to take off. Otherwise the third field makes
    // the end exclusive, so the opening stock is the one before the first day, and lines dated on
    // that day belong to the period.
    if (!w.from.isEmpty()) {
        const Result<double> stockAtStart = StockValue(mBook, {{}, w.from, true});
        if (!stockAtStart) return stockAtStart.outcome();
        gross -= *stockAtStart;
    }
    double pl = 0;
    // The traded test comes first, so a stock account of type 'PL' goes into the gross result
    // alone; other types outside trading are ignored here. With stock of 500 at the end and 300 at
    // the start, a traded balance of 1,000 makes the gross result 1,200.
    for (const ChartAccount &a : chart.accounts()) {
        if (traded(a))
            gross += totals.sums(a.code, period).balance();
        else if (a.type == QLatin1String("PL"))
            pl += totals.sums(a.code, period).balance();
    }
    // The year's result: the gross result and every 'PL' account over the period.
    const double r = gross + pl;
    ReportTable out = FinalList::statementTable(QStringLiteral("income-statement"));
    struct Section
    {
        QStringView title;
        QStringView group;
        double sign; // income: credit minus debit; expenditure: debit minus credit
    };
    // The sign turns a normal figure of either section positive: an expenditure ledger with debits
    // of 800 and credits of 100 has a balance of -700 and shows as 700.
    const Section sections[] = {{kIncomeTitle, kIncome, 1.0},
                                {kExpenditureTitle, kExpenditure, -1.0}};
    for (const Section &section : sections) {
        FinalList::addBlank(out);
        FinalList::addTitle(out, section.title);
        FinalList::addNote(out, kTitleUnderline);
        double sectionTotal = 0;
        // A gross surplus opens the income, a gross deficit the expenditure.
        if (!isZeroAmount(gross) && (gross > 0) == (section.sign > 0)) {
            const QStringView text = gross > 0 ? reportnames::kGrossSurplus
                                               : reportnames::kGrossDeficit;
            // The row's text already tells surplus from deficit, so the amount goes in without its
            // sign.
            FinalList::addDetail(out, {}, text.toString(), {}, FinalList::kTotal,
                                 std::abs(gross));
            sectionTotal += std::abs(gross);
            FinalList::addBlank(out);
        }

        if (ledgerLevel) {
            for (const ChartGroup &l : chart.ledgers()) {
                // Movement in the period decides whether the ledger is listed; the figure it shows
                // comes from the window of its type.
                if (!underGroup(l.parent, section.group) || isZeroAmount(ledgerFigure(l, period)))
                    continue;
                // Signed: a ledger against its section's side shows in parentheses and is
                // taken off, so the rows add up to the section total.
                const double g = section.sign * ledgerFigure(l, windowFor(l.type));
                FinalList::addGroup(out, {}, l.name, FinalList::kTotal, g);
                sectionTotal += g;
                for (const ChartGroup *s : chart.subLedgersOf(l.code)) {
                    // The window follows the ledger's type, not the sub-ledger's, so that the rows
                    // add up to the ledger figure above them.
                    const double figure = section.sign * subLedgerFigure(*s, windowFor(l.type));
                    if (isZeroAmount(figure)) continue;
                    FinalList::addDetail(out, FinalList::code(s->code),
                                         s->name + QStringLiteral("  "),
                                         s->anusuchi.isEmpty() ? QStringLiteral(" ") : s->anusuchi,
                                         FinalList::kAmount, figure);
                }
                FinalList::addBlank(out);
            }
        } else {
            for (const ChartGroup &s : chart.subLedgers()) {
                const ChartGroup *l = chart.ledger(s.parent);
                // A sub-ledger whose ledger is not in the chart has no section to belong to and is
                // skipped.
                if (!l || !underGroup(l->parent, section.group) ||
                    isZeroAmount(subLedgerFigure(s, period)))
                    continue;
                const double g = section.sign * subLedgerFigure(s, windowFor(s.type));
                FinalList::addGroup(out, {}, s.name, FinalList::kTotal, g, s.anusuchi);
                sectionTotal += g;
                for (const ChartAccount *a : chart.accountsOf(s.code)) {
                    if (traded(*a)) continue;
                    // The sub-ledger's type picks the window for its accounts too, which keeps
                    // these rows in step with the group figure.
                    const double figure =
                        section.sign * totals.sums(a->code, windowFor(s.type)).balance();
                    if (isZeroAmount(figure)) continue;
                    FinalList::addDetail(out, QString::number(a->code),
                                         a->name + QStringLiteral("  "), {}, FinalList::kAmount,
                                         figure);
                }
                FinalList::addBlank(out);
            }
        }

        // The result is the balancing entry. With a gross surplus of 1,200, other income of 400
        // and expenditure of 1,300, r is 300: income totals 1,600, and expenditure 1,300 plus 300.
        // A result that rounds to zero gets no row.
        if (section.sign > 0 && roundPaisa(r) < 0) {
            FinalList::addDetail(out, {}, kLossAccount.toString(), {}, FinalList::kTotal,
                                 std::abs(r));
            sectionTotal += std::abs(r);
        } else if (section.sign < 0 && roundPaisa(r) > 0) {
            FinalList::addDetail(out, {}, kProfitAccount.toString(), {}, FinalList::kTotal, r);
            sectionTotal += r;
        }
        FinalList::addRule(out);
        // The total holds the gross result, the group figures and the closing result. Rows in the
        // amount column are left out because their group already contains them.
        FinalList::addTotal(out, kSectionTotal, {{FinalList::kTotal, sectionTotal}});
        FinalList::addRule(out);
    }
    return out;
}

} // namespace vorlanta
