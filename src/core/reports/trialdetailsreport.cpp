/*
 * Builds the table in three stages: the date texts are checked and converted, the chart and the
 * totals are read into one line for each account whose debit and credit differ, and the lines are
 * sorted and written out as groups with totals. The scope decides which date texts are read, and
 * so which window the sums cover. A failed check or load ends the work with that failure before
 * the table is begun.
 */
#include "trialdetailsreport.h"

#include "finalaccounts/chartsnapshot.h"
#include "finalaccounts/mastertotals.h"
#include "reports/reportnames.h"
#include "session/money.h"

#include <algorithm>

namespace vorlanta {

namespace {

// Besides a blank text, one with '=' anywhere in it or with 0000 at the start counts as not filled
// in. Nothing else is tested, so 2080/13/40 passes here.
bool isEmptyDate(const QString &d)
{
    return d.isEmpty() || d.contains(QLatin1Char('=')) || d.startsWith(QLatin1String("0000"));
}

// The sum flag is set only here, so the code and name columns stay without it.
ReportColumn amountColumn(const QString &field, const QString &title)
{
    ReportColumn c = ReportColumn::of(field, ReportCell::nepali(title), ReportCell::Kind::Amount, 13);
    c.sum = true;
    return c;
}

} // namespace

// The book is held by reference and must outlive the report; the parameters are copied.
TrialDetailsReport::TrialDetailsReport(const Book &book, const FinalReportParams &params)
    : mBook(book), mParams(params)
{
}

Result<ReportTable> TrialDetailsReport::build(Scope scope, const QString &beginningText,
                                              const QString &endingText) const
{
    const auto info = Outcome::Icon::Information;
    if (scope == Scope::Periodic && isEmptyDate(beginningText))
        return Outcome::failure(QStringLiteral("Enter Beginning Date."), info,
                                QStringLiteral("TxtBeginning"));
    if (scope != Scope::All && isEmptyDate(endingText))
        return Outcome::failure(QStringLiteral("Enter Ending Date."), info,
                                QStringLiteral("TxtEnding"));
    // A bound the scope does not use stays empty: All gives a window of two empty texts, UpTo one
    // with only its end.
    const QString b = scope == Scope::Periodic ? storedDate(beginningText) : QString();
    const QString e = scope != Scope::All ? storedDate(endingText) : QString();
    // This compares text, so it needs dates with the year first and parts of fixed width:
    // 2080/04/01 sorts before 2080/12/30, but 2080/4/1 would sort after it. Equal dates pass and
    // give a period of one day.
    if (scope == Scope::Periodic && b > e)
        return Outcome::failure(QStringLiteral("Beginning date must be less then ending date."),
                                info, QStringLiteral("TxtBeginning"));

    ChartSnapshot chart;
    MasterTotals totals;
    // The window is added before the totals are loaded, and its index picks the sums of each
    // account below.
    const int window = totals.addWindow(DateWindow{b, e});
    if (Outcome o = chart.load(mBook); !o) return o;
    if (Outcome o = totals.load(mBook, mParams.branchFilter()); !o) return o;

    struct Line
    {
        QString groupName; // primary group
        // Both pointers lead into the chart, so it must stay loaded and unchanged until the last
        // row is written.
        const ChartGroup *subLedger;
        const ChartAccount *account;
        LineSums sums;
    };
    QList<Line> lines;
    for (const ChartAccount &a : chart.accounts()) {
        const ChartGroup *s = chart.subLedgerOf(a);
        // Each step up the chart may find nothing; an account without a full path to a primary
        // group is left out.
        const ChartGroup *l = s ? chart.ledger(s->parent) : nullptr;
        const ChartGroup *g = l ? chart.primaryGroup(l->parent) : nullptr;
        if (!g || !totals.hasLines(a.code)) continue;
        const LineSums sums = totals.sums(a.code, window);
        // An account with 500 debit and 500 credit gets no row, so both of its amounts are also
        // absent from the two sum columns, equally on each side.
        if (isZeroAmount(sums.debit - sums.credit)) continue;
        lines.append({g->name, s, &a, sums});
    }
    // Primary groups by name, each sub-ledger's accounts together under it, accounts by name.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &x, const Line &y) {
        // Names are ordered by the character codes of their stored text, not by the Nepali
        // alphabet.
        if (x.groupName != y.groupName) return x.groupName < y.groupName;
        if (x.subLedger->code != y.subLedger->code) return x.subLedger->code < y.subLedger->code;
        return x.account->name < y.account->name;
    });

    ReportTable t;
    t.setName(QStringLiteral("trial-details"));
    t.setStandardHeadings(mParams.companyName, mParams.firstHeading, mParams.secondHeading);
    t.setTitle(ReportCell::nepali(QStringLiteral("lzif{s÷pklzif{ssf] lj:[tt ljj/)f")));
    QString date = reportnames::kDatePrefix.toString();
    // With no date text read for this scope, the heading shows the working date instead.
    if (scope == Scope::All)
        date += storedDate(mParams.workingDate);
    else if (scope == Scope::UpTo)
        date += e + reportnames::kUpToSuffix.toString();
    else
        date += b + reportnames::kFromWord.toString() + e + reportnames::kUpToSuffix.toString();
    t.setCaption(QStringLiteral("lbldate"), ReportCell::nepali(date), 3);
    t.addColumn(QStringLiteral("Code"), ReportCell::nepali(QStringLiteral("p=lz=g+=")),
                ReportCell::Kind::Integer, 8);
    t.addColumn(QStringLiteral("AcName"), ReportCell::nepali(QStringLiteral("pklzif{s")),
                ReportCell::Kind::Text, 30);
    t.addColumn(amountColumn(QStringLiteral("SumofDr"), QStringLiteral("*]lj^ hDdf")));
    t.addColumn(amountColumn(QStringLiteral("SumofCr"), QStringLiteral("qm]=l*^ hDdf")));
    t.addColumn(amountColumn(QStringLiteral("DrBal"), QStringLiteral("*]lj^ ?=")));
    t.addColumn(amountColumn(QStringLiteral("CrBal"), QStringLiteral("qm]l*^ ?=")));
    const ChartGroup *current = nullptr;
    QString currentGroup;
    for (const Line &line : lines) {
        // A new sub-ledger closes the group before it and opens its own; on the first line there
        // is nothing to close. This relies on the sort having put the accounts of a sub-ledger
        // next to each other.
        if (line.subLedger != current || line.groupName != currentGroup) {
            if (current) t.endGroup(ReportCell::nepali(QStringLiteral("pklzif{s hDdf")));
            t.beginGroup(ReportCell::nepali(QString::number(line.subLedger->code) +
                                            QStringLiteral("  ") + line.subLedger->name));
            current = line.subLedger;
            currentGroup = line.groupName;
        }
        // Both sums are rounded before they are compared, so the balance agrees with the printed
        // sums. Debit 150.25 and credit 100.00 give 50.25 in the debit balance column and 0 in the
        // credit one.
        const double d = roundPaisa(line.sums.debit);
        const double c = roundPaisa(line.sums.credit);
        t.addDetail({ReportCell::integer(line.account->code), ReportCell::nepali(line.account->name),
                     ReportCell::amount(d), ReportCell::amount(c),
                     ReportCell::amount(d > c ? roundPaisa(d - c) : 0),
                     ReportCell::amount(c > d ? roundPaisa(c - d) : 0)});
    }
    // The loop closes a group only when the next one begins, so the last is closed here. Without
    // lines there is no group, but the report footer is still added.
    if (current) t.endGroup(ReportCell::nepali(QStringLiteral("pklzif{s hDdf")));
    t.addReportFooter(ReportCell::nepali(QStringLiteral("s'n hDdf")));
    return t;
}

} // namespace vorlanta
