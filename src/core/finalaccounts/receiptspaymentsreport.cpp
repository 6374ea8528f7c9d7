#include "receiptspaymentsreport.h"

#include "calendar/datecheck.h"
#include "chartsnapshot.h"
#include "finallist.h"
#include "finalnames.h"
#include "mastertotals.h"
#include "session/money.h"
#include "vouchers/voucherstore.h"

namespace vorlanta {

using namespace finalnames;

ReceiptsPaymentsReport::ReceiptsPaymentsReport(const Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

Result<ReportTable> ReceiptsPaymentsReport::ShowRP1() const
{
    return show(true);
}

Result<ReportTable> ReceiptsPaymentsReport::ShowRP() const
{
    return show(false);
}

Result<ReportTable> ReceiptsPaymentsReport::build() const
{
    return show(mParams.level == FinalReportParams::Level::Ledger);
}

Result<ReportTable> ReceiptsPaymentsReport::show(bool ledgerLevel) const
{
    // Every figure hangs on the beginning date, so without one there is nothing to build.
    if (!ValidateDateBox(mParams.from).valid)
        return Outcome::failure(QStringLiteral("Select Initial date."), Outcome::Icon::Information,
                                QStringLiteral("TxtDateFrom"));

    ChartSnapshot chart;
    MasterTotals totals;
    // Opening lines belong to the opening balance, even when the period starts on their day.
    totals.countFirst(VoucherStore::openingType());
    // Receipts, payments and the closing balance cover the same dates, so the two sides agree:
    // up to the end date in a periodic statement, up to the last line of the book otherwise.
    const QString end = mParams.periodic ? mParams.to : QString();
    const int opening = totals.addWindow({{}, mParams.from, true}, MasterTotals::Need::Balance);
    const int movement = totals.addWindow(
        {mParams.from, end}, ledgerLevel ? MasterTotals::Need::Sides : MasterTotals::Need::Balance);
    const int closing = totals.addWindow({{}, end}, MasterTotals::Need::Balance);
    if (Outcome o = chart.load(mBook); !o) return o;
    if (Outcome o = totals.load(mBook, std::nullopt); !o) return o;

    auto isCashOrBank = [](const ChartGroup &s) {
        return s.name == kBankSubLedger || s.name == kCashSubLedger;
    };
    const GroupTotals groups(chart, totals);
    auto schedule = [](const ChartGroup &s) {
        return s.anusuchi.isEmpty() ? QStringLiteral(" ") : s.anusuchi;
    };

    ReportTable out = FinalList::statementTable(QStringLiteral("receipts-payments"));

    // Cash and bank at one end of the period: a group row with the absolute sum, then one
    // plain row per sub-ledger. Returns the signed sum (debit minus credit).
    auto addCashAndBank = [&](QStringView caption, int window) {
        QList<std::pair<const ChartGroup *, double>> rows;
        double sum = 0;
        for (const ChartGroup &s : chart.subLedgers()) {
            if (!isCashOrBank(s)) continue;
            const double b = -groups.subLedger(s, window).balance();
            if (isZeroAmount(b)) continue;
            rows.append({&s, b});
            sum += b;
        }
        // Signed: cash and bank overdrawn as a whole shows in parentheses and adds as it is.
        FinalList::addGroup(out, {}, caption.toString(), FinalList::kTotal, sum);
        for (const auto &[s, b] : rows)
            FinalList::addDetail(out, {}, s->name + QStringLiteral("  "), schedule(*s),
                                 FinalList::kAmount, b);
        return sum;
    };

    // One side of movements. Credits are receipts, debits payments.
    auto addSide = [&](bool receipts) {
        double sideTotal = 0;
        if (ledgerLevel) {
            for (const ChartGroup &l : chart.ledgers()) {
                QList<std::pair<const ChartGroup *, double>> rows;
                double listing = 0;
                double s = 0;
                for (const ChartGroup *sub : chart.subLedgersOf(l.code)) {
                    if (isCashOrBank(*sub)) continue;
                    const LineSums sums = groups.subLedger(*sub, movement);
                    const double figure = receipts ? sums.credit : sums.debit;
                    listing += figure;
                    if (roundPaisa(figure) > 0) {
                        rows.append({sub, figure});
                        s += figure;
                    }
                }
                const bool listed = receipts ? roundPaisa(listing) > 0 : !isZeroAmount(listing);
                if (!listed || roundPaisa(s) <= 0) continue;
                FinalList::addGroup(out, {}, l.name, FinalList::kTotal, s);
                for (const auto &[sub, figure] : rows)
                    FinalList::addDetail(out, FinalList::code(sub->code),
                                         sub->name + QStringLiteral("  "), schedule(*sub),
                                         FinalList::kAmount, figure);
                FinalList::addBlank(out);
                sideTotal += s;
            }
        } else {
            for (const ChartGroup &sub : chart.subLedgers()) {
                if (isCashOrBank(sub) || isZeroAmount(groups.subLedger(sub, movement).balance()))
                    continue;
                // Accounts of the bank and cash holding sub-ledgers are never listed.
                const bool excluded = sub.name == kBankCurrentSubLedger ||
                                      sub.name == kBankSavingSubLedger ||
                                      sub.name == kCashAccountSubLedger;
                QList<std::pair<const ChartAccount *, double>> rows;
                double s = 0;
                for (const ChartAccount *a : chart.accountsOf(sub.code)) {
                    if (excluded) break;
                    const double net = totals.sums(a->code, movement).balance();
                    const double figure = receipts ? net : -net;
                    if (roundPaisa(figure) > 0) {
                        rows.append({a, figure});
                        s += figure;
                    }
                }
                if (roundPaisa(s) <= 0) continue;
                FinalList::addGroup(out, {}, sub.name, FinalList::kTotal, s, schedule(sub));
                for (const auto &[a, figure] : rows)
                    FinalList::addDetail(out, FinalList::code(a->code),
                                         a->name + QStringLiteral("  "), {}, FinalList::kAmount,
                                         figure);
                FinalList::addBlank(out);
                sideTotal += s;
            }
        }
        return sideTotal;
    };

    FinalList::addTitle(out, ledgerLevel ? kReceiptsSide : kReceiptsAccount);
    FinalList::addNote(out, kReceiptsUnderline);
    double receiptsTotal = addCashAndBank(kOpeningCashBank, opening);
    FinalList::addBlank(out);
    receiptsTotal += addSide(true);
    FinalList::addRule(out);
    FinalList::addTotal(out, ledgerLevel ? kTotalReceipts : kTotalReceiptsAccount,
                        {{FinalList::kTotal, receiptsTotal}});
    FinalList::addRule(out);
    FinalList::addBlank(out);

    FinalList::addTitle(out, ledgerLevel ? kPaymentsSide : kPaymentsAccount);
    FinalList::addNote(out, kReceiptsUnderline);
    double paymentsTotal = addSide(false);
    paymentsTotal += addCashAndBank(kClosingCashBank, closing);
    FinalList::addRule(out);
    FinalList::addTotal(out, kTotalPayments, {{FinalList::kTotal, paymentsTotal}});
    FinalList::addRule(out);
    return out;
}

} // namespace vorlanta
