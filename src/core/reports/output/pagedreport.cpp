#include "pagedreport.h"

#include "reportfonts.h"
#include "reports/reporttable.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vorlanta {

PageFormat PageFormat::a4Portrait()
{
    return {};
}

PageFormat PageFormat::legalLandscape()
{
    PageFormat f;
    f.size = QSizeF(1008, 612);
    return f;
}

PageFormat PageFormat::forSetup(ReportLayout::PageSetup setup, bool lastWasLandscape)
{
    switch (setup) {
    case ReportLayout::PageSetup::A4Portrait:
        return a4Portrait();
    case ReportLayout::PageSetup::LegalLandscape:
        return legalLandscape();
    case ReportLayout::PageSetup::None:
        break;
    }
    return lastWasLandscape ? legalLandscape() : a4Portrait();
}

namespace {

constexpr qreal kScale = ReportFonts::layoutPixelSize;
constexpr qreal kPad = 3;    // space inside a cell, left and right
constexpr qreal kRowPad = 1; // space above and below a row's text

// Figures and dates are never broken across lines; nor is a number kept as text, with or
// without its series letters (a voucher number written "0000", a serial "A173643").
bool unbroken(const ReportCell &cell)
{
    if (cell.isNumeric() || cell.kind == ReportCell::Kind::Date) return true;
    if (cell.kind != ReportCell::Kind::Text) return false;
    const QString &s = cell.stored;
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const auto digits = std::find_if(s.begin(), s.end(), isDigit);
    return digits != s.end() &&
           std::all_of(s.begin(), digits,
                       [](QChar c) { return c.unicode() < 128 && c.isLetter(); }) &&
           std::all_of(digits, s.end(), isDigit);
}

const QFontMetricsF &metrics(bool bold)
{
    // Measuring shapes the text: keep one metrics object per weight.
    static const QFontMetricsF regular(ReportFonts::layoutFont(false));
    static const QFontMetricsF strong(ReportFonts::layoutFont(true));
    return bold ? strong : regular;
}

} // namespace

qreal PagedReport::textWidth(const QString &text, qreal size, bool bold)
{
    if (text.isEmpty()) return 0;
    // Shaping is slow, and a long report measures the same names and figures over and over:
    // the widths measured are remembered (within a bound).
    thread_local QHash<QString, qreal> measured[2];
    QHash<QString, qreal> &memo = measured[bold ? 1 : 0];
    auto known = memo.constFind(text);
    if (known == memo.cend()) {
        if (memo.size() >= 20000) memo.clear();
        known = memo.insert(text, metrics(bold).horizontalAdvance(text));
    }
    return *known * size / kScale;
}

qreal PagedReport::ascent(qreal size)
{
    return metrics(false).ascent() * size / kScale;
}

qreal PagedReport::lineHeight(qreal size)
{
    return (metrics(false).ascent() + metrics(false).descent()) * size / kScale;
}

QString PagedReport::expandTabs(const QString &text, qreal size, bool bold)
{
    if (!text.contains(QLatin1Char('\t'))) return text;
    // Tab stops every six ems from the start of the text, filled with blanks: the screen
    // and the PDF would each draw a tab character their own way.
    const qreal stop = 6 * size;
    const qreal blank = std::max<qreal>(0.1, textWidth(QStringLiteral(" "), size, bold));
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            out += c;
            continue;
        }
        if (c != QLatin1Char('\t')) {
            out += c;
            continue;
        }
        const qsizetype lineStart = out.lastIndexOf(QLatin1Char('\n')) + 1;
        const qreal at = textWidth(out.mid(lineStart), size, bold);
        const qreal next = (std::floor(at / stop) + 1) * stop;
        out += QString(std::max(1, static_cast<int>(std::ceil((next - at) / blank))),
                       QLatin1Char(' '));
    }
    return out;
}

QStringList PagedReport::wrap(const QString &input, qreal width, qreal size, bool bold)
{
    if (input.isEmpty()) return {QString()};
    const QString text = expandTabs(input, size, bold);
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty() || textWidth(paragraph, size, bold) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, ReportFonts::layoutFont(bold));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max<qreal>(1, width * kScale / size));
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

struct PagedReport::Builder
{
    Builder(const ReportTable &t, const PageFormat &f) : table(t), format(f) {}

    const ReportTable &table;
    const PageFormat &format;
    std::function<bool(int, int)> progress;
    bool stopped = false; // the progress asked to stop
    // Hears each page as it is finished: the page, its index, and the baseline of its page
    // header (below zero when it has none).
    std::function<void(ReportPage &&, int, qreal)> finished;
    // Hears where each page starts, as it starts.
    std::function<void(const PageStart &)> started;

    ReportPage page;      // the page being laid out
    int pageNo = -1;      // its index
    bool pageOpen = false;
    qreal headerBaseline = -1;

    qreal left = 0, right = 0, top = 0, bottom = 0, bodyBottom = 0;
    qreal size = 9, lh = 0, asc = 0;
    QList<qreal> colX, colW;
    qreal y = 0;
    qreal bodyTop = 0;
    // Top of the ruled block of columns being drawn (column rules); below zero when none.
    qreal gridTop = -1;
    // Where the rules inside a group of columns start: under the group's caption.
    qreal groupRuleTop = -1;
    std::vector<bool> insideGroup;
    // The rows being drawn belong to a group whose header carried the column titles.
    bool inTitledGroup = false;

    void text(const QString &s, qreal x, qreal baseline, qreal sz, bool bold, const QColor &c = {})
    {
        if (s.isEmpty()) return;
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.pos = QPointF(x, baseline);
        item.text = s;
        item.size = sz;
        item.bold = bold;
        item.colour = c;
        page.items.append(item);
    }

    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width = 0.5)
    {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        item.pos = QPointF(x1, y1);
        item.end = QPointF(x2, y2);
        item.size = width;
        page.items.append(item);
    }

    // A text placed inside [x, x + w] by alignment.
    void placed(const QString &s, qreal x, qreal w, qreal baseline, Qt::Alignment align, qreal sz,
                bool bold, const QColor &c = {})
    {
        const qreal tw = textWidth(s, sz, bold);
        qreal at = x;
        if (align & Qt::AlignRight)
            at = x + w - tw;
        else if (align & Qt::AlignHCenter)
            at = x + (w - tw) / 2;
        text(s, at, baseline, sz, bold, c);
    }

    void setUp()
    {
        left = format.margins.left();
        right = format.size.width() - format.margins.right();
        top = format.margins.top();
        bottom = format.size.height() - format.margins.bottom();
        size = format.fontSize;
        lh = lineHeight(size);
        asc = ascent(size);
        bodyBottom = bottom - lineHeight(size - 1) - 4;
    }

    void setUpColumns()
    {
        qreal weights = 0;
        for (const ReportColumn &c : table.columns())
            weights += std::max(1, c.width);
        qreal x = left;
        for (const ReportColumn &c : table.columns()) {
            const qreal w = weights > 0 ? (right - left) * std::max(1, c.width) / weights : 0;
            colX << x;
            colW << w;
            x += w;
        }
        fitFigures();
    }

    // A figure (or a date) is never broken across lines. A column of figures takes the width
    // its widest figure needs from the columns of text (which wrap); what the page cannot give
    // is made up by drawing that figure smaller (figureSize).
    void fitFigures()
    {
        const int n = static_cast<int>(colW.size());
        QList<qreal> need(n, 0);
        for (int r = 0; r < table.rowCount(); ++r) {
            const ReportRow &row = table.row(r);
            if (!inColumns(row)) continue;
            for (int c = 0; c < n; ++c) {
                const ReportCell cell = table.cell(r, c);
                if (!unbroken(cell)) continue;
                const bool bold = row.isStrong() || cell.style.bold;
                need[c] = std::max(need[c], textWidth(table.display(r, c), size, bold) + 2 * kPad);
            }
        }
        qreal missing = 0, spare = 0;
        const qreal narrowest = textWidth(QStringLiteral("MMMM"), size, false) + 2 * kPad;
        QList<qreal> spareOf(n, 0);
        for (int c = 0; c < n; ++c) {
            if (need.at(c) > 0)
                missing += std::max<qreal>(0, need.at(c) - colW.at(c));
            else
                spare += spareOf[c] = std::max<qreal>(0, colW.at(c) - narrowest);
        }
        if (missing <= 0 || spare <= 0) return;
        const qreal taken = std::min(missing, spare);
        for (int c = 0; c < n; ++c) {
            if (need.at(c) > 0)
                colW[c] += std::max<qreal>(0, need.at(c) - colW.at(c)) * taken / missing;
            else
                colW[c] -= spareOf.at(c) * taken / spare;
        }
        qreal x = left;
        for (int c = 0; c < n; ++c) {
            colX[c] = x;
            x += colW.at(c);
        }
    }

    // The size a figure is drawn at so that it fits its width on one line.
    static qreal figureSize(const QString &s, qreal width, qreal sz, bool bold)
    {
        const qreal tw = textWidth(s, sz, bold);
        return tw > width && tw > 0 ? sz * width / tw : sz;
    }

    void headings()
    {
        for (const ReportHeading &h : table.headings()) {
            const qreal sz = h.level <= 1 ? size + 5 : size + 2;
            const bool bold = h.level != 2;
            const qreal width = right - left;
            const QString rightText = h.right.unicodeText();
            const qreal rightWidth = rightText.isEmpty() ? 0 : textWidth(rightText, sz, bold) + 8;
            const QStringList lines = wrap(
                h.text.unicodeText(), width - (h.align & Qt::AlignLeft ? rightWidth : 0), sz, bold);
            const qreal hl = lineHeight(sz);
            for (int i = 0; i < lines.size(); ++i) {
                const qreal baseline = y + ascent(sz) + i * hl;
                placed(lines.at(i), left, width, baseline, h.align, sz, bold, h.text.style.colour);
                if (i == 0 && !rightText.isEmpty())
                    placed(rightText, left, width, baseline, Qt::AlignRight, sz, bold);
            }
            y += hl * lines.size();
        }
        if (!table.headings().isEmpty()) y += size * 0.6;
    }

    // Height of the column title band, without drawing it (measured once).
    qreal titleBandHeight()
    {
        if (titleBandMemo < 0) titleBandMemo = measureTitleBand();
        return titleBandMemo;
    }
    qreal titleBandMemo = -1;

    qreal measureTitleBand() const
    {
        const int n = table.columnCount();
        if (n == 0) return 0;
        qreal h = kRowPad;
        if (table.hasColumnGroups()) h += lh + 3 * kRowPad; // one line of groups is the rule
        int most = 1;
        for (int c = 0; c < n; ++c)
            most = std::max(most, static_cast<int>(wrap(table.columns().at(c).title.unicodeText(),
                                                        colW.at(c) - 2 * kPad, size, true)
                                                       .size()));
        return h + most * lh + kRowPad + 2;
    }

    // The column titles between two rules.
    void titleBand()
    {
        const int n = table.columnCount();
        if (n == 0) return;
        closeGrid();
        const qreal bandTop = y;
        line(left, y, right, y);
        y += kRowPad;
        if (table.hasColumnGroups()) {
            const QList<ReportColumn> &cols = table.columns();
            qreal groupHeight = lh;
            for (int c = 0; c < n;) {
                int end = c + 1;
                while (end < n && !cols.at(c).group.isEmpty() &&
                       cols.at(end).group.stored == cols.at(c).group.stored)
                    ++end;
                const qreal x = colX.at(c), w = colX.at(end - 1) + colW.at(end - 1) - x;
                if (!cols.at(c).group.isEmpty()) {
                    const QStringList lines =
                        wrap(cols.at(c).group.unicodeText(), w - 2 * kPad, size, true);
                    for (int i = 0; i < lines.size(); ++i)
                        placed(lines.at(i), x + kPad, w - 2 * kPad, y + asc + i * lh,
                               Qt::AlignHCenter, size, true);
                    groupHeight = std::max(groupHeight, lh * lines.size());
                }
                c = end;
            }
            y += groupHeight;
            insideGroup.assign(n, false);
            for (int c = 0; c < n; ++c) {
                if (!cols.at(c).group.isEmpty())
                    line(colX.at(c) + kPad, y, colX.at(c) + colW.at(c) - kPad, y, 0.3);
                insideGroup[c] = c > 0 && !cols.at(c).group.isEmpty() &&
                                 cols.at(c).group.stored == cols.at(c - 1).group.stored;
            }
            groupRuleTop = y;
            // Devanagari hangs from its headline: leave room below the rule.
            y += 3 * kRowPad;
        }
        QList<QStringList> titles;
        int most = 1;
        for (int c = 0; c < n; ++c) {
            titles << wrap(table.columns().at(c).title.unicodeText(), colW.at(c) - 2 * kPad, size,
                           true);
            most = std::max(most, static_cast<int>(titles.last().size()));
        }
        for (int c = 0; c < n; ++c) {
            for (int i = 0; i < titles.at(c).size(); ++i)
                placed(titles.at(c).at(i), colX.at(c) + kPad, colW.at(c) - 2 * kPad,
                       y + asc + i * lh, table.columns().at(c).alignment(), size, true);
        }
        y += most * lh + kRowPad;
        line(left, y, right, y);
        if (table.columnRules()) {
            // The band is the top of the ruled block; the rows below go on in its columns.
            gridTop = bandTop;
        }
        y += 2;
    }

    // Ends the ruled block of columns at y: the lines between the columns and a closing rule.
    void closeGrid()
    {
        if (gridTop < 0) return;
        const qreal bottomY = y;
        if (bottomY > gridTop + 0.01) {
            for (size_t c = 0; c < colX.size(); ++c) {
                const bool inside = c < insideGroup.size() && insideGroup[c] &&
                                    groupRuleTop > gridTop && groupRuleTop < bottomY;
                line(colX.at(c), inside ? groupRuleTop : gridTop, colX.at(c), bottomY);
            }
            line(right, gridTop, right, bottomY);
            line(left, bottomY, right, bottomY);
        }
        gridTop = -1;
        groupRuleTop = -1;
    }

    void finishPage()
    {
        closeGrid();
        pageOpen = false;
        if (finished) finished(std::move(page), pageNo, headerBaseline);
        page = {};
    }

    // Ends the page being laid out (if any) and starts the next with the row at `row`.
    void newPage(int row)
    {
        if (pageOpen) finishPage();
        ++pageNo;
        pageOpen = true;
        if (started) started(PageStart{row, inTitledGroup});
        y = top;
        const bool first = pageNo == 0;
        const bool header =
            !table.pageHeader().isEmpty() && (!first || table.pageHeaderOnFirstPage());
        headerBaseline = -1;
        if (header) {
            const qreal sz = size - 1;
            headerBaseline = y + ascent(sz);
            y += lineHeight(sz) + 2;
        }
        if (first || table.headingsOnEveryPage()) headings();
        // With the titles in the group headers, a page opens with them only when it goes on
        // with a group.
        if (!table.columnTitlesInGroups() || inTitledGroup) titleBand();
        bodyTop = y;
    }

    struct Cells
    {
        QList<QStringList> lines;
        int most = 1;
    };

    qreal blockWidth(const ReportRow &row) const
    {
        return (right - left) / std::max<qsizetype>(1, row.cells.size());
    }

    // The width a cell of a row laid out in columns may take: its column's, and for the
    // caption of a line of sums also that of the empty cells after it, so "Sub-ledger total"
    // in a narrow code column stays on one line.
    qreal roomOf(int r, const ReportRow &row, int c) const
    {
        qreal w = colW.at(c);
        const ReportCell cell = table.cell(r, c);
        if (row.kind != ReportRow::Kind::Total || unbroken(cell) || cell.isEmpty()) return w;
        for (int next = c + 1; next < table.columnCount(); ++next) {
            const ReportCell after = table.cell(r, next);
            if (!after.isEmpty() || !table.display(r, next).isEmpty()) break;
            w += colW.at(next);
        }
        return w;
    }

    // A row is measured ahead, to keep it with the row before it, and again when it is laid
    // out: the last rows measured are remembered.
    std::array<std::pair<int, Cells>, 4> measured{{{-1, {}}, {-1, {}}, {-1, {}}, {-1, {}}}};
    int nextMeasured = 0;

    Cells cellsOf(int r)
    {
        for (const auto &m : measured) {
            if (m.first == r) return m.second;
        }
        auto &slot = measured[nextMeasured];
        nextMeasured = (nextMeasured + 1) % int(measured.size());
        slot = {r, measure(r)};
        return slot.second;
    }

    Cells measure(int r)
    {
        const ReportRow &row = table.row(r);
        Cells cells;
        if (row.kind == ReportRow::Kind::Rule) return cells;
        if (row.blocks) {
            const qreal w = blockWidth(row);
            for (const ReportCell &cell : row.cells)
                cells.lines << (unbroken(cell) ? QStringList{cell.unicodeText()}
                                                 : wrap(cell.unicodeText(), w - 2 * kPad, size,
                                                        row.isStrong() || cell.style.bold));
        } else if (row.span || table.columnCount() == 0) {
            const bool bold = row.isStrong() || table.cell(r, 0).style.bold;
            cells.lines << wrap(table.columnCount() ? table.display(r, 0)
                                                    : table.cell(r, 0).unicodeText(),
                                right - left - 2 * kPad, size, bold);
        } else {
            for (int c = 0; c < table.columnCount(); ++c) {
                const ReportCell cell = table.cell(r, c);
                const bool bold = row.isStrong() || cell.style.bold;
                cells.lines << (unbroken(cell) ? QStringList{table.display(r, c)}
                                               : wrap(table.display(r, c),
                                                      roomOf(r, row, c) - 2 * kPad, size, bold));
            }
        }
        for (const QStringList &l : cells.lines)
            cells.most = std::max(cells.most, static_cast<int>(l.size()));
        return cells;
    }

    qreal heightOf(int r, const Cells &cells) const
    {
        if (table.row(r).kind == ReportRow::Kind::Rule) return 4;
        return cells.most * lh + 2 * kRowPad;
    }

    qreal heightOf(int r) { return heightOf(r, cellsOf(r)); }

    // Rows laid out in the table's columns (ruled when the table asks for it).
    bool inColumns(const ReportRow &row) const
    {
        return !row.span && !row.blocks && row.kind != ReportRow::Kind::Rule &&
               table.columnCount() > 0;
    }

    // The space a row needs at the foot of a page so that it is not left alone there: a group
    // header or caption keeps its first row (and the titles it carries), the last row of a
    // group keeps the sums that close it.
    qreal neededFor(int r, qreal h)
    {
        const int count = table.rowCount();
        const ReportRow &row = table.row(r);
        qreal needed = h;
        if ((row.kind == ReportRow::Kind::Group || row.kind == ReportRow::Kind::Heading) &&
            r + 1 < count) {
            needed += heightOf(r + 1);
            if (row.kind == ReportRow::Kind::Group && table.columnTitlesInGroups())
                needed += titleBandHeight();
        } else if (row.kind == ReportRow::Kind::Detail) {
            // Up to two sums, with the rules drawn between and under them.
            for (int next = r + 1, sums = 0; next < count; ++next) {
                const ReportRow::Kind kind = table.row(next).kind;
                if (kind == ReportRow::Kind::Total && sums < 2) {
                    ++sums;
                } else if (kind != ReportRow::Kind::Rule) {
                    break;
                }
                needed += heightOf(next);
            }
        } else if (row.kind != ReportRow::Kind::Rule) {
            // A rule under a row closes it: never a page of its own.
            for (int next = r + 1; next < count && table.row(next).kind == ReportRow::Kind::Rule;
                 ++next)
                needed += heightOf(next);
        }
        // Never more than a page can hold: such a block breaks where it must.
        return std::min(needed, std::max(h, bodyBottom - bodyTop));
    }

    // Lays the rows out from `from` on, starting new pages as they fill; with `onePage`, stops
    // where the page being laid out ends.
    void body(int from = 0, bool onePage = false)
    {
        const int count = table.rowCount();
        for (int r = from; r < count; ++r) {
            if (progress && r % 4096 == 0 && !progress(r, count)) {
                stopped = true;
                return;
            }
            const ReportRow row = table.row(r);
            const Cells cells = cellsOf(r);
            const qreal h = heightOf(r, cells);
            if (y + neededFor(r, h) > bodyBottom && y > bodyTop + 0.01) {
                if (onePage) break;
                newPage(r);
            }

            if (row.kind == ReportRow::Kind::Rule) {
                line(left, y + 2, right, y + 2);
                y += h;
                continue;
            }
            if (!inColumns(row)) {
                closeGrid();
            } else if (table.columnRules() && gridTop < 0) {
                gridTop = y;
                line(left, y, right, y);
            }
            if (row.kind == ReportRow::Kind::Total) {
                if (table.columnRules()) {
                    line(left, y, right, y);
                } else {
                    for (int c = 0; c < table.columnCount(); ++c) {
                        if (table.cell(r, c).isNumeric() && !table.display(r, c).isEmpty())
                            line(colX.at(c) + kPad, y, colX.at(c) + colW.at(c) - kPad, y);
                    }
                }
            }
            const qreal baseline = y + kRowPad + asc;
            if (row.blocks) {
                const qreal w = blockWidth(row);
                for (int c = 0; c < row.cells.size(); ++c) {
                    const ReportCell &cell = row.cells.at(c);
                    const QStringList &lines = cells.lines.at(c);
                    const bool bold = row.isStrong() || cell.style.bold;
                    for (int i = 0; i < lines.size(); ++i)
                        text(lines.at(i), left + c * w + kPad, baseline + i * lh,
                             unbroken(cell) ? figureSize(lines.at(i), w - 2 * kPad, size, bold)
                                              : size,
                             bold, cell.style.colour);
                }
            } else if (row.span || table.columnCount() == 0) {
                const ReportCell cell = table.cell(r, 0);
                const bool bold = row.isStrong() || cell.style.bold;
                const QStringList &lines = cells.lines.first();
                for (int i = 0; i < lines.size(); ++i)
                    text(lines.at(i), left + kPad, baseline + i * lh, size, bold,
                         cell.style.colour);
            } else {
                for (int c = 0; c < table.columnCount(); ++c) {
                    const ReportCell cell = table.cell(r, c);
                    const bool bold = row.isStrong() || cell.style.bold;
                    const QStringList &lines = cells.lines.at(c);
                    const qreal room = roomOf(r, row, c);
                    const qreal w = room - 2 * kPad;
                    // A caption that runs on over empty cells starts at its column's left.
                    const Qt::Alignment align = room > colW.at(c)
                                                    ? Qt::Alignment(Qt::AlignLeft)
                                                    : table.columns().at(c).alignment();
                    for (int i = 0; i < lines.size(); ++i)
                        placed(lines.at(i), colX.at(c) + kPad, w, baseline + i * lh, align,
                               unbroken(cell) ? figureSize(lines.at(i), w, size, bold) : size, bold,
                               cell.style.colour);
                }
            }
            y += h;
            if (table.columnTitlesInGroups()) {
                if (row.kind == ReportRow::Kind::Group) {
                    inTitledGroup = true;
                    titleBand();
                } else if (row.kind == ReportRow::Kind::Total) {
                    inTitledGroup = false;
                }
            }
        }
        finishPage();
    }

    // The page header and footer of a page, once the pages are counted.
    void number(ReportPage &onto, int p, qreal headerAt, int count) const
    {
        const qreal sz = size - 1;
        // A Nepali report numbers its pages in Nepali, in Devanagari digits.
        const bool nepali = table.isNepali();
        const auto digits = [nepali](int n) {
            QString text = QString::number(n);
            if (nepali) {
                for (QChar &c : text)
                    c = QChar(0x0966 + c.digitValue());
            }
            return text;
        };
        const auto numbered = [&](QString text) {
            text.replace(QStringLiteral("%p"), digits(p + 1));
            text.replace(QStringLiteral("%P"), digits(count));
            return text;
        };
        QString footerPattern = table.pageFooter();
        if (nepali && footerPattern == ReportTable::defaultPageFooter())
            footerPattern = QStringLiteral("पृष्ठ %p / %P");
        if (headerAt >= 0) {
            const QString header = numbered(table.pageHeader().unicodeText());
            const Qt::Alignment align = table.pageHeaderAlignment();
            const qreal tw = textWidth(header, sz, false);
            qreal x = left;
            if (align & Qt::AlignRight)
                x = right - tw;
            else if (align & Qt::AlignHCenter)
                x = left + (right - left - tw) / 2;
            PageItem item;
            item.kind = PageItem::Kind::Text;
            item.text = header;
            item.size = sz;
            item.pos = QPointF(x, headerAt);
            onto.items.append(item);
        }
        const QString footer = numbered(footerPattern);
        if (footer.isEmpty()) return;
        PageItem item;
        item.kind = PageItem::Kind::Text;
        item.text = footer;
        item.size = sz;
        item.pos = QPointF(left + (right - left - textWidth(footer, sz, false)) / 2,
                           bottom - (lineHeight(sz) - ascent(sz)));
        onto.items.append(item);
    }
};

PagedReport::PagedReport(const ReportTable &table, const PageFormat &format,
                         const std::function<bool(int row, int rows)> &progress,
                         int keptPages)
    : mFormat(format), mTable(table)
{
    ReportFonts::ensureLoaded();
    Builder b(mTable, mFormat);
    b.progress = progress;
    b.setUp();
    b.setUpColumns();
    mColX = b.colX;
    mColW = b.colW;
    QList<qreal> headerAt;
    b.started = [this](const PageStart &s) { mStarts.append(s); };
    b.finished = [&](ReportPage &&page, int, qreal at) {
        // A long report keeps only where its pages start, and lays a page out again when it
        // is asked for.
        if (mKeepsPages && mPages.size() >= keptPages) {
            mKeepsPages = false;
            mPages = {};
        }
        if (mKeepsPages) mPages.append(std::move(page));
        headerAt.append(at);
    };
    b.newPage(0);
    b.body();
    if (b.stopped) {
        mStopped = true;
        mStarts.clear();
        mPages.clear();
        return;
    }
    if (mKeepsPages) {
        for (int p = 0; p < mPages.size(); ++p)
            b.number(mPages[p], p, headerAt.at(p), pageCount());
    }
}

int PagedReport::pageCount() const
{
    return static_cast<int>(mStarts.size());
}

const ReportPage &PagedReport::page(int index) const
{
    if (mKeepsPages) return mPages.at(index);
    for (const CachedPage &c : mCache) {
        if (c.index == index) return c.page;
    }
    Builder b(mTable, mFormat);
    b.setUp();
    b.colX = mColX;
    b.colW = mColW;
    CachedPage &slot = mCache[mNextSlot];
    mNextSlot = (mNextSlot + 1) % int(mCache.size());
    slot.index = -1;
    qreal headerAt = -1;
    b.finished = [&](ReportPage &&page, int, qreal at) {
        slot.page = std::move(page);
        headerAt = at;
    };
    const PageStart &start = mStarts.at(index);
    b.pageNo = index - 1;
    b.inTitledGroup = start.inTitledGroup;
    b.newPage(start.row);
    b.body(start.row, true);
    b.number(slot.page, index, headerAt, pageCount());
    slot.index = index;
    return slot.page;
}

} // namespace vorlanta
