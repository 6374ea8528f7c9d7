/*
 * Collects a report as headings, columns and rows, and turns its cells into display text. Columns
 * come first, because adding a detail row also adds its numeric cells to running sums kept per
 * column, one set for the current group and one for the whole report. Closing a group or adding
 * the report footer writes those sums out as total rows. Cells keep their stored text or raw
 * number until display, where the column decides how amounts look.
 */
#include "reporttable.h"

#include "calendar/datecheck.h"
#include "session/money.h"
#include "text/legacytext.h"
#include "text/showntext.h"

namespace vorlanta {

ReportCell ReportCell::text(const QString &plain, ReportStyle style)
{
    return {Kind::Text, plain, 0, style};
}

ReportCell ReportCell::nepali(const QString &stored, ReportStyle style)
{
    return {Kind::Nepali, stored, 0, style};
}

ReportCell ReportCell::amount(double value, ReportStyle style)
{
    return {Kind::Amount, {}, value, style};
}

// Kept in the same double field as amounts, so whole numbers are exact only up to 2^53 in size.
ReportCell ReportCell::integer(qint64 value, ReportStyle style)
{
    return {Kind::Integer, {}, static_cast<double>(value), style};
}

ReportCell ReportCell::date(const QString &stored, ReportStyle style)
{
    return {Kind::Date, stored, 0, style};
}

QString ReportCell::unicodeText() const
{
    switch (kind) {
    case Kind::Empty:
        return {};
    // Stored empty markers ("===", "...") print as empty cells.
    case Kind::Text:
        return ShownPlain(stored);
    case Kind::Nepali:
        return ShownText(stored);
    case Kind::Amount:
        return formatAmount(number);
    case Kind::Integer:
        return QString::number(static_cast<qint64>(number));
    case Kind::Date:
        // "0000÷00÷00" means no date.
        if (stored == kNoDate) return {};
        // Stored dates part their fields with the division sign: "2080÷01÷15" is shown as
        // "2080/01/15".
        return QString(stored).replace(QChar(0x00F7), QLatin1Char('/'));
    }
    return {};
}

ReportColumn ReportColumn::of(const QString &name, const ReportCell &title, ReportCell::Kind kind,
                              int width)
{
    ReportColumn c;
    c.name = name;
    c.title = title;
    c.kind = kind;
    c.width = width;
    return c;
}

// An explicit horizontal flag wins and vertical flags are dropped. Otherwise the column's kind
// decides, not that of the cell being shown.
Qt::Alignment ReportColumn::alignment() const
{
    if (align & Qt::AlignHorizontal_Mask) return align & Qt::AlignHorizontal_Mask;
    return (kind == ReportCell::Kind::Amount || kind == ReportCell::Kind::Integer) ? Qt::AlignRight
                                                                                   : Qt::AlignLeft;
}

QString ReportColumn::display(const ReportCell &cell) const
{
    if (cell.kind != ReportCell::Kind::Amount) return cell.unicodeText();
    if (blankZero && isZeroAmount(cell.number)) return {};
    // The zero test keeps a tiny negative remainder that counts as zero out of parentheses. With
    // parentheses on, -250 is formatted as 250 and then wrapped; with them off, the formatter gets
    // the sign.
    const bool negative = !isZeroAmount(cell.number) && cell.number < 0;
    const double shown = parentheses && negative ? -cell.number : cell.number;
    const QString text =
        amountFormat == AmountFormat::Plain ? formatPlain(shown) : formatAmount(shown);
    return parentheses && negative ? QStringLiteral("(%1)").arg(text) : text;
}

// Setting a name again overwrites that heading where it stands, so it keeps its place in the list.
void ReportTable::setCaption(const QString &name, const ReportCell &text, int level,
                             Qt::Alignment align, const ReportCell &right)
{
    for (ReportHeading &h : mHeadings) {
        if (h.name == name) {
            h.text = text;
            h.right = right;
            h.level = level;
            h.align = align;
            return;
        }
    }
    mHeadings.append({name, text, right, level, align});
}

void ReportTable::setStandardHeadings(const QString &companyName, const QString &firstHeading,
                                      const QString &secondHeading)
{
    setCaption(companyNameLabel(), ReportCell::nepali(companyName), 1);
    setCaption(firstHeadingLabel(), ReportCell::nepali(firstHeading), 2);
    setCaption(secondHeadingLabel(), ReportCell::nepali(secondHeading), 2);
}

// If even one standard caption exists, those present get new text but keep their level and
// alignment, and absent ones are not added. Only when none exists are all three put in front of
// the other headings.
void ReportTable::fillStandardHeadings(const ReportHeadings &h)
{
    const QList<std::pair<QString, QString>> standard = {{companyNameLabel(), h.companyName},
                                                         {firstHeadingLabel(), h.firstHeading},
                                                         {secondHeadingLabel(), h.secondHeading}};
    bool any = false;
    for (ReportHeading &heading : mHeadings) {
        for (const auto &[name, text] : standard) {
            if (heading.name == name) {
                heading.text = ReportCell::nepali(text);
                any = true;
            }
        }
    }
    if (any) return;
    // setCaption appends, so the list is emptied first and the old headings go back after the
    // standard ones.
    const QList<ReportHeading> others = mHeadings;
    mHeadings.clear();
    setStandardHeadings(h);
    mHeadings += others;
}

ReportCell ReportTable::caption(const QString &name) const
{
    for (const ReportHeading &h : mHeadings) {
        if (h.name == name) return h.text;
    }
    return {};
}

// Keeps both sum lists as long as the column list, since addRow and sumRow index them by column
// number. A column added after some rows misses what those rows held.
int ReportTable::addColumn(const ReportColumn &column)
{
    mColumns.append(column);
    mGroupSums.append(0);
    mReportSums.append(0);
    return columnCount() - 1;
}

bool ReportTable::hasColumnGroups() const
{
    for (const ReportColumn &c : mColumns) {
        if (!c.group.isEmpty()) return true;
    }
    return false;
}

// Only Detail rows feed the sums, so headings and rules count for nothing. A row with fewer cells
// than columns leaves the remaining sums unchanged.
void ReportTable::addRow(const ReportRow &row)
{
    if (row.kind == ReportRow::Kind::Detail) {
        for (int c = 0; c < columnCount() && c < row.cells.size(); ++c) {
            const ReportCell &cell = row.cells.at(c);
            if (mColumns.at(c).sum && cell.isNumeric()) {
                mGroupSums[c] += cell.number;
                mReportSums[c] += cell.number;
            }
        }
    }
    mRows.append(row);
}

bool ReportTable::isNepali() const
{
    // The columns say it; the company headings are Nepali whatever the report's language.
    for (const ReportColumn &c : mColumns) {
        if (c.title.kind == ReportCell::Kind::Nepali) return true;
    }
    // Headings decide only when there are no columns at all.
    if (!mColumns.isEmpty()) return false;
    for (const ReportHeading &h : mHeadings) {
        if (h.text.kind == ReportCell::Kind::Nepali) return true;
    }
    return false;
}

void ReportTable::addDetail(const QList<ReportCell> &cells)
{
    addRow({ReportRow::Kind::Detail, cells, false});
}

void ReportTable::addHeading(const ReportCell &caption)
{
    addRow({ReportRow::Kind::Heading, {caption}, true});
}

void ReportTable::addRule()
{
    addRow({ReportRow::Kind::Rule, {}, false});
}

void ReportTable::beginGroup(const ReportCell &caption)
{
    if (mInGroup) endGroup();
    // Cleared at the start of a group, not at its end, so detail rows added between groups stay
    // out of the next group's total, though they count in the report's.
    mGroupSums.fill(0);
    mInGroup = true;
    addRow({ReportRow::Kind::Group, {caption}, true});
}

void ReportTable::endGroup(const ReportCell &caption)
{
    mInGroup = false;
    // An empty caption closes the group without a total row.
    if (caption.isEmpty()) return;
    mRows.append(sumRow(mGroupSums, caption));
}

// Report sums run across groups: details of 100 and 50 in one group and 30 in the next give group
// totals of 150 and 30 and a footer of 180.
void ReportTable::addReportFooter(const ReportCell &caption)
{
    if (mInGroup) endGroup();
    mRows.append(sumRow(mReportSums, caption));
}

// The caption takes the first column that is not summed; if every column is summed, it does not
// appear. Sums are rounded here, not while adding, so rounding differences do not build up row by
// row.
ReportRow ReportTable::sumRow(const QList<double> &sums, const ReportCell &caption) const
{
    ReportRow row{ReportRow::Kind::Total, {}, false};
    bool captionPlaced = false;
    for (int c = 0; c < columnCount(); ++c) {
        if (mColumns.at(c).sum) {
            row.cells.append(mColumns.at(c).kind == ReportCell::Kind::Integer
                                 ? ReportCell::integer(qRound64(sums.at(c)))
                                 : ReportCell::amount(roundPaisa(sums.at(c))));
        } else if (!captionPlaced) {
            row.cells.append(caption);
            captionPlaced = true;
        } else {
            row.cells.append(ReportCell{});
        }
    }
    return row;
}

// Heading and rule rows can hold fewer cells than there are columns; the missing ones read as
// empty cells.
ReportCell ReportTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount()) return {};
    const ReportRow &r = mRows.at(row);
    return column >= 0 && column < r.cells.size() ? r.cells.at(column) : ReportCell{};
}

QString ReportTable::display(int row, int column) const
{
    if (column < 0 || column >= columnCount()) return {};
    return mColumns.at(column).display(cell(row, column));
}

// Covers the detail rows added so far, grouped or not; a column not marked for summing stays at 0.
double ReportTable::total(int column) const
{
    return column >= 0 && column < columnCount() ? roundPaisa(mReportSums.at(column)) : 0.0;
}

} // namespace vorlanta
