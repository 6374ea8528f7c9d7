/*
 * Loads the whole chart and the voucher sums of the book, then walks the accounts in code order
 * and turns each budgeted one into a numbered row of a single table. Chart and totals are joined
 * in memory by account code, over one window without limits and without a branch. The column
 * definitions and the cells of a row are matched by position alone, so a change to one needs the
 * same change to the other.
 */
#include "budgetcomparisonreport.h"

#include "chartsnapshot.h"
#include "finalnames.h"
#include "mastertotals.h"
#include "session/money.h"

namespace vorlanta {

using namespace finalnames;

// Keeps a reference to the book, which has to outlive the report; the parameters are copied in
// normalised form.
BudgetComparisonReport::BudgetComparisonReport(const Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params.normalised())
{
}

Result<ReportTable> BudgetComparisonReport::build() const
{
    ChartSnapshot chart;
    MasterTotals totals;
    const int all = totals.addWindow({});
    if (Outcome o = chart.load(mBook); !o)
        return Outcome::failure(o.message, Outcome::Icon::Information);
    if (Outcome o = totals.load(mBook, std::nullopt); !o)
        return Outcome::failure(o.message, Outcome::Icon::Information);

    ReportTable out;
    out.setName(QStringLiteral("budget"));
    out.setStandardHeadings(mParams.companyName, mParams.firstHeading, mParams.secondHeading);
    out.setCaption(QStringLiteral("lblbcom"),
                   ReportCell::nepali(kFiscalYearShortPrefix.toString() + mParams.fiscalYearText()),
                   3);
    out.addColumn(QStringLiteral("sn"), ReportCell::nepali(kColSerial.toString()),
                  ReportCell::Kind::Integer, 5);
    out.addColumn(QStringLiteral("AcName"), ReportCell::nepali(kColDescription.toString()),
                  ReportCell::Kind::Text, 36);
    const QStringList amountFields = {QStringLiteral("Budget_Dr"),   QStringLiteral("Exp_Cr"),
                                      QStringLiteral("Balance_Inc"), QStringLiteral("Budget_Cr"),
                                      QStringLiteral("Exp_Dr"),      QStringLiteral("Balance_Exp")};
    const QStringList amountTitles = {
        QStringLiteral("Budget Dr"),       QStringLiteral("Actual Cr"),
        QStringLiteral("Balance\nIncome"), QStringLiteral("Budget Cr"),
        QStringLiteral("Actual Dr"),       QStringLiteral("Balance\nExpenditure")};
    // Fields and titles are paired by index, so both lists need the same length and order, and the
    // cells passed to addDetail below follow that order too.
    for (qsizetype i = 0; i < amountFields.size(); ++i) {
        ReportColumn c = ReportColumn::of(amountFields.at(i), ReportCell::text(amountTitles.at(i)),
                                          ReportCell::Kind::Amount, 14);
        c.sum = true;
        out.addColumn(c);
    }

    qint64 sn = 0;
    for (const ChartAccount &a : chart.accounts()) {
        if (!a.budgeted) continue;
        // An account whose lines add up to nothing on both sides has no actual row.
        LineSums actual = totals.sums(a.code, all);
        // Sums are dropped only when both sides round to zero or less; debit 0 with credit 250
        // keeps both figures.
        if (roundPaisa(actual.debit) <= 0 && roundPaisa(actual.credit) <= 0) actual = {};
        // Each balance is budget minus actual of the opposite side: a debit budget of 1000 with
        // actual credits of 400 leaves 600, and credits of 1200 give -200. The serial advances
        // here, after the budget test, so the numbering has no gaps.
        out.addDetail({ReportCell::integer(++sn), ReportCell::nepali(a.name),
                       ReportCell::amount(a.budgetDr), ReportCell::amount(actual.credit),
                       ReportCell::amount(a.budgetDr - actual.credit),
                       ReportCell::amount(a.budgetCr), ReportCell::amount(actual.debit),
                       ReportCell::amount(a.budgetCr - actual.debit)});
    }
    if (sn == 0)
        return Outcome::failure(QStringLiteral("Record Not Found."), Outcome::Icon::Information);
    out.addReportFooter({});
    return out;
}

} // namespace vorlanta
