/*
 * Renders a report table as a complete HTML page in one string, and writes that string as UTF-8.
 * The head comes first, with a page title and a fixed style sheet; the headings, column widths,
 * title rows and body rows follow in table order. The small helpers turn alignments and row kinds
 * into class names that the style sheet defines, so a class renamed in one place must be renamed
 * in the other. Text from the report is escaped on its way into the markup.
 */
#include "htmlwriter.h"

#include "reportfile.h"
#include "reports/reporttable.h"

namespace vorlanta {

namespace {

// Escaping has to come before the line breaks are replaced, or the inserted <br> tags would be
// escaped too and show as text.
QString esc(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Right is tested before centre, and whatever is neither falls back to left.
QString alignClass(Qt::Alignment a)
{
    if (a & Qt::AlignRight) return QStringLiteral("r");
    if (a & Qt::AlignHCenter) return QStringLiteral("c");
    return QStringLiteral("l");
}

// The result begins with a blank so it can follow the tag's other attributes directly, and is
// empty when the cell has neither bold nor a valid colour.
QString styleAttr(const ReportStyle &s)
{
    QString css;
    if (s.bold) css += QStringLiteral("font-weight:bold;");
    if (s.colour.isValid()) css += QStringLiteral("color:%1;").arg(s.colour.name());
    return css.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(css);
}

QString rowClass(ReportRow::Kind k)
{
    switch (k) {
    case ReportRow::Kind::Heading:
        return QStringLiteral("heading");
    case ReportRow::Kind::Group:
        return QStringLiteral("group");
    case ReportRow::Kind::Detail:
        return QStringLiteral("detail");
    case ReportRow::Kind::Total:
        return QStringLiteral("total");
    case ReportRow::Kind::Rule:
        return QStringLiteral("rule");
    }
    // Reached only by a value outside the listed kinds, which gives the row an empty class.
    return {};
}

} // namespace

QString HtmlWriter::toHtml(const ReportTable &table)
{
    // Used for cells that span the whole table; it stays at 1 for a table without columns, since a
    // span of 0 would not mean one cell.
    const int n = std::max(1, table.columnCount());
    const QList<ReportColumn> &columns = table.columns();
    QString h;
    // The page title is what the reader sees on top, in the report's language; the report's
    // internal name only when it has no heading at all.
    QString title = table.caption(ReportTable::titleLabel()).unicodeText();
    // Stops at the first heading with visible text. Inside this loop h is the heading and hides
    // the page string of the same name.
    for (const ReportHeading &h : table.headings()) {
        if (!title.isEmpty()) break;
        title = h.text.unicodeText().trimmed();
    }
    if (title.isEmpty()) title = table.name();
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"ne\">\n<head>\n<meta charset=\"utf-8\">\n"
                        "<title>%1</title>\n")
             .arg(esc(title));
    h += QStringLiteral(
        "<style>\n"
        "body{font-family:\"Noto Sans Devanagari\",\"Noto Sans\",\"Nirmala UI\",Mangal,"
        "sans-serif;font-size:10pt;margin:1em;}\n"
        ".heading1{font-size:16pt;font-weight:bold;}\n.heading2{font-size:12pt;}\n"
        ".heading3{font-size:11pt;font-weight:bold;}\n"
        ".headings div{margin:0.1em 0;}\n.headings .r{float:right;}\n"
        "table{border-collapse:collapse;width:100%;margin-top:0.5em;}\n"
        "th,td{padding:0.15em 0.4em;vertical-align:top;}\n"
        "thead th{border-top:1px solid #000;border-bottom:1px solid #000;}\n"
        ".l{text-align:left;}.c{text-align:center;}.r{text-align:right;}\n"
        "tr.heading td,tr.group td,tr.total td{font-weight:bold;}\n"
        "tr.total td{border-top:1px solid #000;}\n"
        "tr.rule td{border-top:1px solid #000;padding:0;height:0;}\n"
        "</style>\n</head>\n<body>\n");

    h += QStringLiteral("<div class=\"headings\">\n");
    for (const ReportHeading &hd : table.headings()) {
        // The style sheet knows heading1 to heading3 only, so level 0 is drawn as 1 and level 5 as
        // 3.
        const int level = std::clamp(hd.level, 1, 3);
        h += QStringLiteral("<div class=\"heading%1 %2\">").arg(level).arg(alignClass(hd.align));
        // The floated right-hand text must precede the main text to sit on the same line.
        if (!hd.right.isEmpty())
            h += QStringLiteral("<span class=\"r\">%1</span>").arg(esc(hd.right.unicodeText()));
        h += esc(hd.text.unicodeText()) + QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</div>\n<table>\n");
    // Column widths as the report gives them, so the page looks like the printed one.
    int weights = 0;
    // Each column weighs at least 1, so a width of 0 still gets a share: widths 30, 10 and 0 add
    // up to 41 and give 73.2%, 24.4% and 2.4%. The sum is 0 only when there are no columns.
    for (const ReportColumn &c : columns)
        weights += std::max(1, c.width);
    if (weights > 0) {
        h += QStringLiteral("<colgroup>");
        for (const ReportColumn &c : columns)
            h += QStringLiteral("<col style=\"width:%1%\">")
                     .arg(QString::number(100.0 * std::max(1, c.width) / weights, 'f', 1));
        h += QStringLiteral("</colgroup>\n");
    }
    h += QStringLiteral("<thead>\n");

    if (table.hasColumnGroups()) {
        h += QStringLiteral("<tr>");
        // Neighbouring columns with the same stored group share one cell, while a column without a
        // group stands alone. Groups "", A, A, "" give spans of 1, 2 and 1. The loop moves on by
        // setting c to the end of each run.
        for (int c = 0; c < table.columnCount();) {
            int end = c + 1;
            while (end < table.columnCount() && !columns.at(c).group.isEmpty() &&
                   columns.at(end).group.stored == columns.at(c).group.stored)
                ++end;
            h += QStringLiteral("<th class=\"c\" colspan=\"%1\">%2</th>")
                     .arg(end - c)
                     .arg(esc(columns.at(c).group.unicodeText()));
            c = end;
        }
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("<tr>");
    for (const ReportColumn &c : columns)
        h += QStringLiteral("<th class=\"%1\">%2</th>")
                 .arg(alignClass(c.alignment()), esc(c.title.unicodeText()));
    h += QStringLiteral("</tr>\n</thead>\n<tbody>\n");

    for (int r = 0; r < table.rowCount(); ++r) {
        const ReportRow &row = table.row(r);
        h += QStringLiteral("<tr class=\"%1\">").arg(rowClass(row.kind));
        // The order of these tests matters: a rule ignores its cells, and a row with both blocks
        // and span set is laid out as blocks.
        if (row.kind == ReportRow::Kind::Rule) {
            h += QStringLiteral("<td colspan=\"%1\"></td>").arg(n);
        } else if (row.blocks) {
            h += QStringLiteral("<td colspan=\"%1\">").arg(n);
            // The blocks share the line evenly in whole percents, rounded down so that they never
            // exceed it: three blocks get 33% each.
            const int blocks = std::max(1, static_cast<int>(row.cells.size()));
            for (const ReportCell &cell : row.cells)
                h += QStringLiteral("<div style=\"display:inline-block;width:%1%\">%2</div>")
                         .arg(100 / blocks)
                         .arg(esc(cell.unicodeText()));
            h += QStringLiteral("</td>");
        } else if (row.span) {
            // Only the first cell of a spanning row is shown, across all columns.
            const ReportCell cell = table.cell(r, 0);
            h += QStringLiteral("<td colspan=\"%1\"%2>%3</td>")
                     .arg(n)
                     .arg(styleAttr(cell.style), esc(table.display(r, 0)));
        } else {
            for (int c = 0; c < table.columnCount(); ++c) {
                // Passing both texts to one arg call fills the markers in a single pass, so a "%3"
                // inside a cell's text is not taken for a marker.
                h += QStringLiteral("<td class=\"%1\"%2>%3</td>")
                         .arg(alignClass(columns.at(c).alignment()),
                              styleAttr(table.cell(r, c).style), esc(table.display(r, c)));
            }
        }
        h += QStringLiteral("</tr>\n");
    }
    h += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return h;
}

Outcome HtmlWriter::write(const ReportTable &table, const QString &path)
{
    return writeReportFile(path, toHtml(table).toUtf8());
}

} // namespace vorlanta
