/*
 * Lists opening, movements and closing balance for a date range, in four sections with a total
 * each. build() checks the dates, loads the chart and the sums per account for three date windows,
 * then walks the chart from primary group down to account, collecting candidate rows before it
 * writes those with amounts. The level decides whether a row is a sub-ledger under its ledger's
 * heading or an account under its sub-ledger's heading. printForm() derives the print layout from
 * a finished list without reading the book again.
 */
#include "accountsummaryreport.h"

#include "finalaccounts/chartsnapshot.h"
#include "finalaccounts/finalreportparams.h"
#include "finalaccounts/mastertotals.h"
#include "reports/reportnames.h"
#include "reports/statementnames.h"
#include "session/money.h"
#include "text/legacytext.h"

#include <algorithm>

namespace vorlanta {

namespace {

// The primary groups in their order in the list, each with the caption of its total row.
struct SectionName
{
    QStringView group;
    QStringView caption;
};
// The order here is the order of the sections in the report. Primary groups are matched by stored
// name, so a group whose name equals none of these is left out.
const SectionName kSections[] = {
    {reportnames::kAssetsGroup, u"   hDdf ;DkltM"},    // जम्मा सम्पतिः
    {reportnames::kCapitalGroup, u"   hDdf bfloTjM"},  // जम्मा दायित्वः
    {reportnames::kIncomeGroup, u"   hDdf cfDbfgLM"},  // जम्मा आम्दानीः
    {reportnames::kExpenditureGroup, u"   hDdf vr{M"}, // जम्मा खर्चः
};

// A text containing "=" or starting with "0000" counts as no date, just like a blank one, so
// build() asks for the date instead of searching with it.
bool isEmptyDate(const QString &d)
{
    return d.isEmpty() || d.contains(QLatin1Char('=')) || d.startsWith(QLatin1String("0000"));
}

} // namespace

AccountSummaryReport::AccountSummaryReport(const Book &book, const ReportHeadings &headings)
    : mBook(book), mHeadings(headings)
{
}

Result<ReportTable> AccountSummaryReport::build(const QString &fromText, const QString &toText,
                                                Level level) const
{
    if (isEmptyDate(fromText))
        return Outcome::failure(QStringLiteral("Enter Beginning Date."), Outcome::Icon::Information,
                                QStringLiteral("TxtDateFrom"));
    if (isEmptyDate(toText))
        return Outcome::failure(QStringLiteral("Enter Ending Date."), Outcome::Icon::Information,
                                QStringLiteral("TxtDateTo"));
    // Both dates are brought to the stored form before the check below, which compares them as
    // text. Equal dates pass and give a one-day period.
    const QString from = storedDate(fromText);
    const QString to = storedDate(toText);
    if (from > to)
        return Outcome::failure(QStringLiteral("Beginning date must be less then ending date."),
                                Outcome::Icon::Information, QStringLiteral("TxtDateFrom"));

    ChartSnapshot chart;
    MasterTotals totals;
    // The returned numbers pick a window in totals.sums() later, and the windows are declared
    // before load() runs. The first asks for balances alone because its debit and credit are not
    // used separately below.
    const int before = totals.addWindow(DateWindow{{}, from, true}, MasterTotals::Need::Balance);
    const int period = totals.addWindow(DateWindow{from, to});
    const int upTo = totals.addWindow(DateWindow{{}, to});
    if (Outcome o = chart.load(mBook); !o)
        return Outcome::failure(o.message, Outcome::Icon::Information);
    if (Outcome o = totals.load(mBook, std::nullopt); !o)
        return Outcome::failure(o.message, Outcome::Icon::Information);

    ReportTable t;
    t.setName(QStringLiteral("account-summary"));
    t.setStandardHeadings(mHeadings);
    t.setTitle(ReportCell::nepali(QStringLiteral("cfjlws k|ltj]bg")));
    t.setCaption(QStringLiteral("LblDate"),
                 ReportCell::nepali(reportnames::kDatePrefix.toString() + from +
                                    reportnames::kFromWord.toString() + to),
                 3);
    // The columns must be added in the order of the index constants that the row code uses
    // (kRemarks, kOpening and so on). The serial number column is left blank in the rows.
    t.addColumn(QStringLiteral("sn"), ReportCell::nepali(QStringLiteral("l;=g+=")),
                ReportCell::Kind::Text, 4);
    t.addColumn(QStringLiteral("Remarks"), ReportCell::nepali(QStringLiteral("ljj/)f")),
                ReportCell::Kind::Text, 34);
    ReportColumn opening = ReportColumn::of(QStringLiteral("Opening"),
                                            ReportCell::nepali(QStringLiteral("c=Nof= ;f/]sf]")),
                                            ReportCell::Kind::Text, 16);
    opening.align = Qt::AlignRight;
    t.addColumn(opening);
    // The first entry has to spell out std::pair, since the element type of the list is deduced
    // from it.
    for (const auto &[field, title] :
         {std::pair{"Dr", "*]lj^ /sd"}, {"Cr", "qm]l*^ /sd"}, {"Bal", "df}Hbft ?="}}) {
        ReportColumn c = ReportColumn::of(QString::fromLatin1(field),
                                          ReportCell::nepali(QString::fromUtf8(title)),
                                          ReportCell::Kind::Amount, 13);
        c.amountFormat = ReportColumn::AmountFormat::Plain;
        t.addColumn(c);
    }
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(QStringLiteral("s}lkmot")),
                ReportCell::Kind::Text, 5);

    // One list row: name, opening, movements, closing and its side.
    auto row = [&](ReportRow::Kind kind, const ReportCell &name, double o, double d, double c) {
        // The opening is signed, with debit positive. Rounding comes first so that the closing
        // balance is worked out from the same figures the row shows.
        o = roundPaisa(o);
        d = roundPaisa(d);
        c = roundPaisa(c);
        QList<ReportCell> cells(t.columnCount());
        cells[kRemarks] = name;
        // A zero opening is marked debit, whereas a zero closing balance falls to credit by the
        // strict comparison below.
        cells[kOpening] = ReportCell::text(
            formatPlain(std::abs(o)) + QLatin1Char(' ') +
            LegacyToUnicode((o >= 0 ? statementnames::kDr : statementnames::kCr).toString()));
        cells[kDebit] = ReportCell::amount(d);
        cells[kCredit] = ReportCell::amount(c);
        // An opening of -200 (credit) with 500 debit and 100 credit closes at |-200 + 500 - 100| =
        // 200. The credit of 100 is less than -200 + 500 = 300, so the side is debit.
        cells[kBalance] = ReportCell::amount(roundPaisa(std::abs(o + d - c)));
        cells[kStatus] = ReportCell::nepali(
            (c < roundPaisa(o + d) ? statementnames::kDr : statementnames::kCr).toString());
        t.addRow({kind, cells, false});
    };

    for (const SectionName &section : kSections) {
        double so = 0, sd = 0, sc = 0;
        // Holds the code of the heading last written in this section; -1 means none yet.
        qint64 lastHeading = -1;
        for (const ChartGroup &g : chart.primaryGroups()) {
            if (g.name != section.group) continue;
            // Rows with their heading group, in the heading group's code order.
            struct Item
            {
                qint64 heading;
                QString headingName;
                QString name;
                QList<qint64> accounts;
            };
            // Rows are collected first and written afterwards, because at sub-ledger level they
            // must be sorted before headings can be placed.
            QList<Item> items;
            for (const ChartGroup *l : chart.ledgersOf(g.code)) {
                for (const ChartGroup *s : chart.subLedgersOf(l->code)) {
                    QList<qint64> codes;
                    for (const ChartAccount *a : chart.accountsOf(s->code))
                        codes << a->code;
                    // At ledger level one row stands for a whole sub-ledger and sums its accounts,
                    // so a sub-ledger without accounts comes to zero and is skipped below. At the
                    // other level each account is a row of its own.
                    if (level == Level::Ledger) {
                        items.append({l->code, l->name, s->name, codes});
                    } else {
                        for (const ChartAccount *a : chart.accountsOf(s->code))
                            items.append({s->code, s->name, a->name, {a->code}});
                    }
                }
            }
            // Rows of one sub-ledger must be adjacent, as a heading is written whenever the code
            // changes. The stable sort keeps the accounts of a sub-ledger in the order the chart
            // gave them.
            if (level == Level::SubLedger)
                std::stable_sort(items.begin(), items.end(),
                                 [](const Item &a, const Item &b) { return a.heading < b.heading; });
            for (const Item &item : items) {
                // The sums before, within and up to the end of the period. The last one just
                // decides whether the row is listed: debit and credit are added, not netted, so an
                // account with 500 on both sides still appears although its balance is nil.
                LineSums b, p, u;
                for (qint64 code : item.accounts) {
                    b += totals.sums(code, before);
                    p += totals.sums(code, period);
                    u += totals.sums(code, upTo);
                }
                // Listed when any amount stands on a line up to the ending date.
                if (isZeroAmount(u.debit + u.credit)) continue;
                const double o = -b.balance(); // debit minus credit
                // The heading waits for the first row that is really listed, so a heading whose
                // rows were all skipped does not appear. A blank row goes before it.
                if (item.heading != lastHeading) {
                    t.addDetail(QList<ReportCell>(t.columnCount()));
                    QList<ReportCell> heading(t.columnCount());
                    heading[kRemarks] = ReportCell::nepali(item.headingName);
                    t.addRow({ReportRow::Kind::Group, heading, false});
                    lastHeading = item.heading;
                }
                row(ReportRow::Kind::Detail,
                    ReportCell::nepali(QStringLiteral("  ") + item.name), o, p.debit, p.credit);
                // Rounded amounts are added so that the total agrees with the rows as printed.
                // Openings keep their signs, so debit and credit openings offset one another.
                so += roundPaisa(o);
                sd += roundPaisa(p.debit);
                sc += roundPaisa(p.credit);
            }
        }
        t.addRule();
        // The total is written even when the section has no rows, so the four sections are present
        // in every list.
        row(ReportRow::Kind::Total, ReportCell::nepali(section.caption.toString()), so, sd, sc);
        t.addRule();
    }
    return t;
}

// Makes a copy of the list without its serial number column and with the print titles; the amounts
// are carried over as they are, and the list itself is not changed.
ReportTable AccountSummaryReport::printForm(const ReportTable &list)
{
    static const char *const kTitles[] = {"ljj/)f",     "c=Nof= ;f/]sf]", "*]lj^ /sd",
                                          "qm]l*^ /sd", "af+sL /sd",      "s}="};
    ReportTable t;
    t.setName(list.name());
    for (const ReportHeading &h : list.headings())
        t.setCaption(h.name, h.text, h.level, h.align, h.right);
    // The titles are matched to the columns by position from kRemarks on, and the limit of 6 is
    // the length of kTitles. Adding a column to the list means extending both.
    for (int c = kRemarks; c < list.columnCount() && c - kRemarks < 6; ++c) {
        ReportColumn column = list.columns().at(c);
        column.title = ReportCell::nepali(QString::fromUtf8(kTitles[c - kRemarks]));
        t.addColumn(column);
    }
    for (int r = 0; r < list.rowCount(); ++r) {
        ReportRow row = list.row(r);
        // Taking off one leading cell keeps the rows in step with the columns, which holds as long
        // as the serial number is the sole column before kRemarks. Rows without cells pass through
        // as they are.
        if (!row.cells.isEmpty()) row.cells.removeFirst();
        t.addRow(row);
    }
    return t;
}

} // namespace vorlanta
