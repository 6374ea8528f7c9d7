/*
 * Produces two trial balances that net each account or sub-ledger to a single figure in either the
 * debit or the credit column. Both follow the same path: register one window open at both ends,
 * load the chart and the totals through a shared helper, start a table with common headings, and
 * add rows in chart order. They differ in what counts as a row: the account version drops even
 * balances, while the sub-ledger version keeps them. Load failures and empty results come back as
 * information messages.
 */
#include "quicktrialreport.h"

#include "chartsnapshot.h"
#include "finalnames.h"
#include "mastertotals.h"
#include "session/money.h"

namespace vorlanta {

using namespace finalnames;

namespace {

ReportColumn amountColumn(const QString &field, QStringView title)
{
    ReportColumn c =
        ReportColumn::of(field, ReportCell::nepali(title.toString()), ReportCell::Kind::Amount, 16);
    c.sum = true;
    return c;
}

// Debit when the debit sum is larger, credit otherwise (also for an even balance).
std::pair<double, double> sides(const LineSums &s)
{
    const double b = std::abs(s.credit - s.debit);
    // The rounded difference picks the side and the unrounded one is returned. Debits of 500
    // against credits of 200 give 300 and 0; the reverse gives 0 and 300. A debit excess of 0.004
    // rounds to zero and so falls on the credit side.
    return roundPaisa(s.debit - s.credit) > 0 ? std::pair{b, 0.0} : std::pair{0.0, b};
}

} // namespace

QuickTrialReport::QuickTrialReport(const Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

Outcome QuickTrialReport::load(ChartSnapshot &chart, MasterTotals &totals) const
{
    // Failures keep their message but are wrapped again to carry the information icon. The caller
    // must have added its windows to totals before this call.
    if (Outcome o = chart.load(mBook); !o)
        return Outcome::failure(o.message, Outcome::Icon::Information);
    if (Outcome o = totals.load(mBook, mParams.branchFilter()); !o)
        return Outcome::failure(o.message, Outcome::Icon::Information);
    return Outcome::success();
}

ReportTable QuickTrialReport::startTable(const QString &name, const QString &title) const
{
    ReportTable out;
    out.setName(name);
    out.setStandardHeadings(mParams.companyName, mParams.firstHeading, mParams.secondHeading);
    if (!title.isEmpty()) out.setTitle(ReportCell::nepali(title));
    out.setCaption(QStringLiteral("lbldate"),
                   ReportCell::nepali(kDatePrefix.toString() + mParams.workingDate), 3,
                   Qt::AlignRight);
    // The serial column is added first, so each detail row of both reports has to begin with its
    // serial number.
    out.addColumn(QStringLiteral("sn"), ReportCell::nepali(kColSerial.toString()),
                  ReportCell::Kind::Integer, 5);
    return out;
}

Result<ReportTable> QuickTrialReport::currentTrial() const
{
    ChartSnapshot chart;
    MasterTotals totals;
    // A window without dates registers no bound, so it needs no conditional sum: the full debit
    // and credit of each account serve it.
    const int all = totals.addWindow({});
    if (Outcome o = load(chart, totals); !o) return o;

    ReportTable out = startTable(QStringLiteral("current-trial"),
                                 kQuickTrialTitle.toString() + kFiscalYearShortPrefix.toString() +
                                     mParams.fiscalYearText());
    out.addColumn(QStringLiteral("acname"), ReportCell::nepali(kColDescription.toString()),
                  ReportCell::Kind::Text, 40);
    out.addColumn(amountColumn(QStringLiteral("Debit"), kColDebit));
    out.addColumn(amountColumn(QStringLiteral("Credit"), kColCredit));

    bool anyRow = false;
    qint64 sn = 0;
    for (const ChartAccount &a : chart.accounts()) {
        if (!totals.hasLines(a.code)) continue;
        // Set before the balance test, so that a book whose accounts all come out even yields a
        // table without detail rows, and only one without lines for the listed accounts reports
        // that no record was found.
        anyRow = true;
        const LineSums s = totals.sums(a.code, all);
        if (isZeroAmount(s.balance())) continue;
        const auto [debit, credit] = sides(s);
        // The serial grows only for rows that are printed, so skipped accounts leave no gaps in
        // the numbering.
        out.addDetail({ReportCell::integer(++sn), ReportCell::nepali(a.name),
                       ReportCell::amount(debit), ReportCell::amount(credit)});
    }
    if (!anyRow)
        return Outcome::failure(QStringLiteral("Record not Found."), Outcome::Icon::Information);
    out.addReportFooter({});
    return out;
}

Result<ReportTable> QuickTrialReport::ledgerTrial() const
{
    ChartSnapshot chart;
    MasterTotals totals;
    const int all = totals.addWindow({});
    if (Outcome o = load(chart, totals); !o) return o;

    ReportTable out = startTable(QStringLiteral("ledger-trial"));
    out.addColumn(QStringLiteral("code"), ReportCell::text(QStringLiteral("Code")),
                  ReportCell::Kind::Integer, 6);
    out.addColumn(QStringLiteral("acname"), ReportCell::nepali(kColDescription.toString()),
                  ReportCell::Kind::Text, 40);
    out.addColumn(amountColumn(QStringLiteral("Debit"), kColDebit));
    out.addColumn(amountColumn(QStringLiteral("Credit"), kColCredit));

    qint64 sn = 0;
    for (const ChartGroup &s : chart.subLedgers()) {
        // Accounts are netted before a side is chosen: one with a debit balance of 300 and one
        // with a credit balance of 100 make a single debit of 200. The separate flag is needed
        // because a zero sum does not tell an even sub-ledger from one without lines.
        LineSums sum;
        bool hasLines = false;
        for (const ChartAccount *a : chart.accountsOf(s.code)) {
            if (!totals.hasLines(a->code)) continue;
            hasLines = true;
            sum += totals.sums(a->code, all);
        }
        // Every sub-ledger with lines is listed, also with an even balance.
        if (!hasLines) continue;
        const auto [debit, credit] = sides(sum);
        out.addDetail({ReportCell::integer(++sn), ReportCell::integer(s.code),
                       ReportCell::nepali(s.name), ReportCell::amount(debit),
                       ReportCell::amount(credit)});
    }
    // The serial can stand in for a row flag here, since each sub-ledger with lines gets a row.
    if (sn == 0)
        return Outcome::failure(QStringLiteral("Record not Found."), Outcome::Icon::Information);
    out.addReportFooter({});
    return out;
}

} // namespace vorlanta
