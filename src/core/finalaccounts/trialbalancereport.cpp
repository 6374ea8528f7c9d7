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

Outcome TrialBalanceReport::ShowTrialLedger(ReportTable &out) const
{
    return show(true, out);
}

Outcome TrialBalanceReport::ShowTrialAc(ReportTable &out) const
{
    return show(false, out);
}

Outcome TrialBalanceReport::build(ReportTable &out) const
{
    return show(mParams.level == FinalReportParams::Level::Ledger, out);
}

Outcome TrialBalanceReport::show(bool ledgerLevel, ReportTable &out) const
{
    ChartSnapshot chart;
    // Only balances are shown, so the sides of a window are never needed.
    MasterTotals totals;
    const int upTo = totals.addWindow(mParams.upToEnd(), MasterTotals::Need::Balance);
    const int period = totals.addWindow(mParams.period(), MasterTotals::Need::Balance);
    const int all = totals.addWindow({});
    QString error;
    if (!chart.load(mBook, &error) || !totals.load(mBook, std::nullopt, &error))
        return Outcome::failure(error, Outcome::Icon::Critical);

    const GroupTotals groups(chart, totals);
    // The group's own figure follows the period rule by its type.
    auto windowFor = [&](const QString &type) {
        return type == QLatin1String("PL") ? period : upTo;
    };
    // Accounts of the sub-ledger with a balance over all dates.

    out = FinalList::trialTable(QStringLiteral("trial-balance"));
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
            if (l.name == kProfitLossLedger || isZeroAmount(groups.ledger(l, upTo).balance()))
                continue;
            addGroupRow(l.name, groups.ledger(l, windowFor(l.type)).balance());
            for (const ChartGroup *s : chart.subLedgersOf(l.code)) {
                const double b = groups.subLedger(*s, upTo).balance();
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
            if (s.name == kProfitLossSubLedger || isZeroAmount(groups.subLedger(s, upTo).balance()))
                continue;
            addGroupRow(FinalList::withCount(s.name, groups.accountsWithBalance(s, all)),
                        groups.subLedger(s, windowFor(s.type)).balance());
            for (const ChartAccount *a : chart.accountsOf(s.code)) {
                const double b = totals.sums(a->code, upTo).balance();
                if (isZeroAmount(b)) continue;
                FinalList::addDetail(out, FinalList::code(a->code), a->name + QStringLiteral("  "),
                                     {}, FinalList::kTrialAmount, b);
            }
            FinalList::addBlank(out);
        }
    }

    const double d = std::abs(debitTotal);
    const double c = std::abs(creditTotal);
    if (formatPlain(d) != formatPlain(c)) {
        FinalList::addTotal(out, d > c ? kDeficitInFund : kSurplusInFund,
                            {{FinalList::kTrialCredit, std::abs(d - c)}});
    }
    FinalList::addRule(out);
    FinalList::addTotal(out, kTrialTotal,
                        {{FinalList::kTrialDebit, d}, {FinalList::kTrialCredit, c}});
    FinalList::addRule(out);
    return Outcome::success();
}

} // namespace vorlanta
