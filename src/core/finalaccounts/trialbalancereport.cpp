#include "trialbalancereport.h"

#include "chartsnapshot.h"
#include "finallist.h"
#include "finalnames.h"
#include "mastertotals.h"
#include "session/money.h"

namespace vorlanta {

using namespace finalnames;

TrialBalanceReport::TrialBalanceReport(const Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

Result<ReportTable> TrialBalanceReport::ShowTrialLedger() const
{
    return show(true);
}

Result<ReportTable> TrialBalanceReport::ShowTrialAc() const
{
    return show(false);
}

Result<ReportTable> TrialBalanceReport::build() const
{
    return show(mParams.level == FinalReportParams::Level::Ledger);
}

Result<ReportTable> TrialBalanceReport::show(bool ledgerLevel) const
{
    ChartSnapshot chart;
    // Only balances are shown, so the sides of a window are never needed.
    MasterTotals totals;
    const int upTo = totals.addWindow(mParams.upToEnd(), MasterTotals::Need::Balance);
    const int period = totals.addWindow(mParams.period(), MasterTotals::Need::Balance);
    const int all = totals.addWindow({});
    if (Outcome o = chart.load(mBook); !o) return o;
    if (Outcome o = totals.load(mBook, std::nullopt); !o) return o;

    const GroupTotals groups(chart, totals);
    // The group's own figure follows the period rule by its type.
    auto windowFor = [&](const QString &type) {
        return type == QLatin1String("PL") ? period : upTo;
    };

    ReportTable out = FinalList::trialTable(QStringLiteral("trial-balance"));
    double debitTotal = 0;
    double creditTotal = 0;
    auto addGroupRow = [&](const QString &name, double x) {
        if (roundPaisa(x) < 0) {
            FinalList::addGroup(out, {}, name, FinalList::kTrialDebit, std::abs(x));
            debitTotal += x;
        } else {
            FinalList::addGroup(out, {}, name, FinalList::kTrialCredit, std::abs(x));
            creditTotal += x;
        }
    };

    if (ledgerLevel) {
        for (const ChartGroup &l : chart.ledgers()) {
            // The group row and the rows under it cover the same dates, so they add up.
            const int window = windowFor(l.type);
            if (l.name == kProfitLossLedger || isZeroAmount(groups.ledger(l, window).balance()))
                continue;
            addGroupRow(l.name, groups.ledger(l, window).balance());
            for (const ChartGroup *s : chart.subLedgersOf(l.code)) {
                const double b = groups.subLedger(*s, window).balance();
                if (isZeroAmount(b)) continue;
                FinalList::addDetail(
                    out, FinalList::code(s->code),
                    FinalList::withCount(s->name, groups.accountsWithBalance(*s, all)), {},
                    FinalList::kTrialAmount, b);
            }
            FinalList::addBlank(out);
        }
    } else {
        for (const ChartGroup &s : chart.subLedgers()) {
            const int window = windowFor(s.type);
            if (s.name == kProfitLossSubLedger ||
                isZeroAmount(groups.subLedger(s, window).balance()))
                continue;
            addGroupRow(FinalList::withCount(s.name, groups.accountsWithBalance(s, all)),
                        groups.subLedger(s, window).balance());
            for (const ChartAccount *a : chart.accountsOf(s.code)) {
                const double b = totals.sums(a->code, window).balance();
                if (isZeroAmount(b)) continue;
                FinalList::addDetail(out, FinalList::code(a->code), a->name + QStringLiteral("  "),
                                     {}, FinalList::kTrialAmount, b);
            }
            FinalList::addBlank(out);
        }
    }

    // What is left out (the profit and loss account, and in a periodic trial the income and
    // expenditure before the period) makes the difference. Credits in excess mean that what is
    // left out has a debit balance, a deficit; it stands on the debit side, and the totals
    // include it so that each column adds up to its total and the two totals agree.
    double d = std::abs(debitTotal);
    double c = std::abs(creditTotal);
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
    return out;
}

} // namespace vorlanta
