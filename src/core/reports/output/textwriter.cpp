/*
 * Lays a report table out as monospaced text in two passes: the first measures the columns over
 * titles and cells, the second emits headings, group captions, titles, a rule and the rows at
 * those widths. Padding is counted in displayWidth columns rather than string length, so combining
 * marks do not shift what follows them. toText builds the whole text in memory; write passes its
 * UTF-8 bytes to writeReportFile and returns that outcome.
 */
#include "textwriter.h"

#include "reportfile.h"
#include "reports/reporttable.h"

#include <QStringList>

namespace vorlanta {

namespace {

QString pad(const QString &text, int width, Qt::Alignment align)
{
    // A text wider than the column gets no fill and comes back whole, so it pushes the rest of its
    // line to the right.
    const int fill = std::max(0, width - TextWriter::displayWidth(text));
    if (align & Qt::AlignRight) return QString(fill, QLatin1Char(' ')) + text;
    // An odd space goes to the right: a text of width 3 in a field of 8 gets 2 spaces before it
    // and 3 after.
    if (align & Qt::AlignHCenter)
        return QString(fill / 2, QLatin1Char(' ')) + text +
               QString(fill - fill / 2, QLatin1Char(' '));
    return text + QString(fill, QLatin1Char(' '));
}

QString rstrip(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

} // namespace

int TextWriter::displayWidth(const QString &text)
{
    int width = 0;
    for (const QChar c : text) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format: // zero-width joiners
            break;
        default:
            // A character outside the basic plane is two QChars; counting just the high half makes
            // the pair one column.
            if (!c.isLowSurrogate()) ++width;
        }
    }
    return width;
}

QString TextWriter::toText(const ReportTable &table)
{
    const QList<ReportColumn> &columns = table.columns();
    const int n = table.columnCount();
    const QString gap = QStringLiteral("  ");

    QList<QStringList> titleLines(n);
    int titleHeight = 0;
    for (int c = 0; c < n; ++c) {
        titleLines[c] = columns.at(c).title.unicodeText().split(QLatin1Char('\n'));
        titleHeight = std::max(titleHeight, static_cast<int>(titleLines[c].size()));
    }

    QList<int> widths(n);
    for (int c = 0; c < n; ++c) {
        int w = std::max(1, columns.at(c).width);
        for (const QString &line : titleLines.at(c))
            w = std::max(w, displayWidth(line));
        for (int r = 0; r < table.rowCount(); ++r) {
            const ReportRow &row = table.row(r);
            // Block rows and the first cell of a span row are printed without the column widths,
            // so measuring them would widen columns for nothing.
            if (!row.blocks && (!row.span || c > 0)) {
                for (const QString &line : table.display(r, c).split(QLatin1Char('\n')))
                    w = std::max(w, displayWidth(line));
            }
        }
        widths[c] = w;
    }
    int total = 0;
    for (int w : widths)
        total += w;
    // Columns of 8, 40 and 16 with two gaps of 2 make a total of 68.
    total += std::max(0, n - 1) * gap.size();

    QStringList out;
    for (const ReportHeading &h : table.headings()) {
        const QString text = h.text.unicodeText();
        const QString right = h.right.unicodeText();
        if (!right.isEmpty()) {
            // At least one space keeps the two texts apart, even if the line then runs past the
            // table's width.
            const int fill = std::max(1, total - displayWidth(text) - displayWidth(right));
            out << text + QString(fill, QLatin1Char(' ')) + right;
        } else {
            out << rstrip(pad(text, total, h.align));
        }
    }
    if (!table.headings().isEmpty()) out << QString();

    // Column groups: one caption centred over each run of equal groups.
    if (table.hasColumnGroups()) {
        QString line;
        for (int c = 0; c < n;) {
            int end = c + 1;
            int width = widths.at(c);
            // An empty group does not merge with its neighbour, so an ungrouped column is a run of
            // one. Columns of 34 and 16 sharing a group give a caption field of 52, the gap
            // included.
            while (end < n && !columns.at(c).group.isEmpty() &&
                   columns.at(end).group.stored == columns.at(c).group.stored) {
                width += gap.size() + widths.at(end);
                ++end;
            }
            if (c > 0) line += gap;
            line += pad(columns.at(c).group.unicodeText(), width, Qt::AlignHCenter);
            c = end;
        }
        out << rstrip(line);
    }
    // Cells of several lines, each line in its own column, as tall as the tallest cell.
    auto putLines = [&](const QList<QStringList> &cellLines, int height) {
        for (int l = 0; l < height; ++l) {
            QString line;
            for (int c = 0; c < n; ++c) {
                if (c > 0) line += gap;
                const QStringList &lines = cellLines.at(c);
                // A cell with fewer lines is filled with blanks, so the columns after it keep
                // their place.
                line += pad(l < lines.size() ? lines.at(l) : QString(), widths.at(c),
                            columns.at(c).alignment());
            }
            out << rstrip(line);
        }
    };
    putLines(titleLines, titleHeight);
    const QString rule(total, QLatin1Char('-'));
    if (n > 0) out << rule;

    for (int r = 0; r < table.rowCount(); ++r) {
        const ReportRow &row = table.row(r);
        if (row.kind == ReportRow::Kind::Rule) {
            out << rule;
            continue;
        }
        if (row.span) {
            out << rstrip(table.display(r, 0));
            continue;
        }
        if (row.blocks) {
            // Equal blocks across the width of the columns.
            const int blocks = std::max(1, static_cast<int>(row.cells.size()));
            QString line;
            // The division drops the remainder: 4 blocks over a total of 70 are 17 wide each,
            // leaving 2 columns unused.
            for (int b = 0; b < row.cells.size(); ++b)
                line += pad(row.cells.at(b).unicodeText(), total / blocks, Qt::AlignLeft);
            out << rstrip(line);
            continue;
        }
        // A cell of several lines (the heads and amounts of one voucher) keeps each line in
        // its own column; the row is as tall as its tallest cell.
        QList<QStringList> cellLines(n);
        int height = 1;
        for (int c = 0; c < n; ++c) {
            cellLines[c] = table.display(r, c).split(QLatin1Char('\n'));
            height = std::max(height, static_cast<int>(cellLines[c].size()));
        }
        putLines(cellLines, height);
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

Outcome TextWriter::write(const ReportTable &table, const QString &path)
{
    return writeReportFile(path, toText(table).toUtf8());
}

} // namespace vorlanta
