#include "pagedreport.h"

#include "reportfonts.h"
#include "reports/reporttable.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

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
    return metrics(bold).horizontalAdvance(text) * size / kScale;
}

qreal PagedReport::ascent(qreal size)
{
    return metrics(false).ascent() * size / kScale;
}

qreal PagedReport::lineHeight(qreal size)
{
    return (metrics(false).ascent() + metrics(false).descent()) * size / kScale;
}

QStringList PagedReport::wrap(const QString &text, qreal width, qreal size, bool bold)
{
    if (text.isEmpty()) return {QString()};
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
    Builder(const ReportTable &t, const PageFormat &f, QList<ReportPage> &p)
        : table(t), format(f), pages(p)
    {
    }

    const ReportTable &table;
    const PageFormat &format;
    QList<ReportPage> &pages;

    qreal left = 0, right = 0, top = 0, bottom = 0, bodyBottom = 0;
    qreal size = 9, lh = 0, asc = 0;
    QList<qreal> colX, colW;
    qreal y = 0;
    qreal bodyTop = 0;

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
        pages.last().items.append(item);
    }

    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal width = 0.5)
    {
        PageItem item;
        item.kind = PageItem::Kind::Line;
        item.pos = QPointF(x1, y1);
        item.end = QPointF(x2, y2);
        item.size = width;
        pages.last().items.append(item);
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

        const int n = table.columnCount();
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
        Q_UNUSED(n);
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

    void pageHeader()
    {
        const int n = table.columnCount();
        if (n == 0) return;
        const qreal headerTop = y;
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
            for (int c = 0; c < n; ++c) {
                if (!cols.at(c).group.isEmpty())
                    line(colX.at(c) + kPad, y, colX.at(c) + colW.at(c) - kPad, y, 0.3);
            }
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
        Q_UNUSED(headerTop);
        y += 2;
    }

    void newPage()
    {
        pages.append(ReportPage{});
        y = top;
        if (pages.size() == 1) {
            headings();
        } else if (!table.pageHeader().isEmpty()) {
            const qreal sz = size - 1;
            placed(table.pageHeader().unicodeText(), left, right - left, y + ascent(sz),
                   Qt::AlignHCenter, sz, false);
            y += lineHeight(sz) + 2;
        }
        pageHeader();
        bodyTop = y;
    }

    struct Cells
    {
        QList<QStringList> lines;
        int most = 1;
    };

    Cells cellsOf(int r)
    {
        const ReportRow &row = table.rows().at(r);
        Cells cells;
        if (row.kind == ReportRow::Kind::Rule) return cells;
        if (row.span || table.columnCount() == 0) {
            const bool bold = row.isStrong() || table.cell(r, 0).style.bold;
            cells.lines << wrap(table.columnCount() ? table.display(r, 0)
                                                    : table.cell(r, 0).unicodeText(),
                                right - left - 2 * kPad, size, bold);
        } else {
            for (int c = 0; c < table.columnCount(); ++c) {
                const bool bold = row.isStrong() || table.cell(r, c).style.bold;
                cells.lines << wrap(table.display(r, c), colW.at(c) - 2 * kPad, size, bold);
            }
        }
        for (const QStringList &l : cells.lines)
            cells.most = std::max(cells.most, static_cast<int>(l.size()));
        return cells;
    }

    qreal heightOf(int r, const Cells &cells) const
    {
        if (table.rows().at(r).kind == ReportRow::Kind::Rule) return 4;
        return cells.most * lh + 2 * kRowPad;
    }

    void body()
    {
        const int count = table.rowCount();
        for (int r = 0; r < count; ++r) {
            const ReportRow &row = table.rows().at(r);
            const Cells cells = cellsOf(r);
            const qreal h = heightOf(r, cells);
            qreal needed = h;
            // A group header or a caption is never left alone at the foot of a page.
            if ((row.kind == ReportRow::Kind::Group || row.kind == ReportRow::Kind::Heading) &&
                r + 1 < count)
                needed += heightOf(r + 1, cellsOf(r + 1));
            if (y + needed > bodyBottom && y > bodyTop + 0.01) newPage();

            if (row.kind == ReportRow::Kind::Rule) {
                line(left, y + 2, right, y + 2);
                y += h;
                continue;
            }
            if (row.kind == ReportRow::Kind::Total) {
                for (int c = 0; c < table.columnCount(); ++c) {
                    if (table.cell(r, c).isNumeric() && !table.display(r, c).isEmpty())
                        line(colX.at(c) + kPad, y, colX.at(c) + colW.at(c) - kPad, y);
                }
            }
            const qreal baseline = y + kRowPad + asc;
            if (row.span || table.columnCount() == 0) {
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
                    for (int i = 0; i < lines.size(); ++i)
                        placed(lines.at(i), colX.at(c) + kPad, colW.at(c) - 2 * kPad,
                               baseline + i * lh, table.columns().at(c).alignment(), size, bold,
                               cell.style.colour);
                }
            }
            y += h;
        }
    }

    void footers()
    {
        const int count = static_cast<int>(pages.size());
        const qreal sz = size - 1;
        for (int p = 0; p < count; ++p) {
            QString footer = table.pageFooter();
            footer.replace(QStringLiteral("%p"), QString::number(p + 1));
            footer.replace(QStringLiteral("%P"), QString::number(count));
            if (footer.isEmpty()) continue;
            PageItem item;
            item.kind = PageItem::Kind::Text;
            item.text = footer;
            item.size = sz;
            item.pos = QPointF(left + (right - left - textWidth(footer, sz, false)) / 2,
                               bottom - (lineHeight(sz) - ascent(sz)));
            pages[p].items.append(item);
        }
    }
};

PagedReport::PagedReport(const ReportTable &table, const PageFormat &format) : mFormat(format)
{
    ReportFonts::ensureLoaded();
    Builder b(table, mFormat, mPages);
    b.setUp();
    b.newPage();
    b.body();
    b.footers();
}

} // namespace vorlanta
