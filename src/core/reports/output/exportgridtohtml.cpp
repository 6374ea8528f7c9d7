/*
 * Builds a small web page from a report grid as one string, and writes it as UTF-8 to match the
 * charset the page declares. The page grows strictly from top to bottom: style, headings, the line
 * with the left heading and date, title rows, data rows, and a date line at the foot. Captions,
 * headings and the date pass from the stored form to Unicode before they are escaped, while column
 * titles and cells arrive as display text. Empty cells get a visible mark instead of staying
 * blank.
 */
#include "exportgridtohtml.h"

#include "reportfile.h"
#include "reports/reportnames.h"
#include "reports/reporttable.h"
#include "session/datafolder.h"
#include "session/money.h"
#include "text/legacytext.h"

#include <QDir>

namespace vorlanta {

namespace {

// "===" marks an empty cell; in the stored Nepali form it reads as three dots.
QString emptyMark()
{
    return LegacyToUnicode(QStringLiteral("==="));
}

// A single blank counts as empty here, just as no text does; other titles are escaped unchanged.
QString titleCell(const QString &text)
{
    return text.isEmpty() || text == QStringLiteral(" ") ? emptyMark() : text.toHtmlEscaped();
}

// Amount texts may carry blanks as thousands separators ("1 234.00"); those are dropped. Other
// texts keep their blanks, so narrations stay readable.
QString dataCell(const QString &text)
{
    // The number test runs on a copy without blanks, and that copy is shown only if it parses as
    // an amount: "1 234.00" comes out as "1234.00", while "Paid in cash" keeps its blanks. A cell
    // of blanks alone is treated as empty.
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    if (compact.isEmpty()) return emptyMark();
    const bool numeric = parseAmountText(compact).has_value();
    return (numeric ? compact : text).toHtmlEscaped();
}

} // namespace

QString GridToHtml(const ReportTable &grid, const QString &title, const QString &caption,
                   const QString &leftHeading, const QString &workingDate)
{
    const int n = grid.columnCount();
    const QString cols = QString::number(n);
    QString h;
    h += QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + title.toHtmlEscaped();
    h += QStringLiteral(
        "</title></head><style>body{font-family:'Noto Sans Devanagari','Nirmala UI',Mangal,"
        "sans-serif;}Table{border:0px;padding:0px;width:100%;cellspacing:0px;}td{border:1px "
        "solid;border-bottom:none;border-top:none;}tr{border:0px;}.heading{border:0px;}h1{"
        "padding:0px;margin:0px;}.class1{border-top:1px solid;border-bottom:1px solid;}.class2{"
        "border-bottom:1px solid;}</style><body><table cellspacing=0><tr><td colspan=");
    // Captions are looked up by label name and escaped here, so the result can go straight into
    // the markup.
    const auto heading = [&](const QString &name) {
        return grid.caption(name).unicodeText().toHtmlEscaped();
    };
    h += cols + QStringLiteral(" align=center class=heading><h1>") +
         heading(ReportTable::companyNameLabel()) +
         QStringLiteral("</h1></td></tr><tr><td colspan=") + cols +
         QStringLiteral(" align=center class=heading><h2>") +
         heading(ReportTable::firstHeadingLabel()) +
         QStringLiteral("</h2></td></tr><tr><td colspan=") + cols +
         QStringLiteral(" align=center class=heading><h3>") +
         LegacyToUnicode(caption).toHtmlEscaped() +
         QStringLiteral("</h3></td></tr><tr><td colspan=");
    // The date is about to go through the conversion from the stored form, where "÷" is the
    // character that draws as a slash, so its slashes are changed first. This works on a copy,
    // because the foot of the page needs the date as it was passed in.
    QString date = workingDate;
    date.replace(QLatin1Char('/'), QChar(0x00F7));
    // The left heading covers two columns and the date the other n - 2, so a grid of 7 columns is
    // split 2 and 5 and the line stays as wide as the table.
    h += QStringLiteral("2 align=left class=heading>") +
         LegacyToUnicode(leftHeading).toHtmlEscaped() + QStringLiteral("</td><td colspan=") +
         QString::number(n - 2) + QStringLiteral(" align=right class=heading>") +
         LegacyToUnicode(reportnames::kDatePrefix.toString() + date).toHtmlEscaped() +
         QStringLiteral("</td></tr>");

    // Title rows: the column groups (when the grid has them) over the column titles, or the
    // lines of the titles.
    QList<QStringList> titleRows;
    // With groups there are exactly two title rows. A column without a group repeats its own title
    // in the upper row, and a group's name is repeated over each of its columns instead of being
    // merged into one wide cell.
    if (grid.hasColumnGroups()) {
        QStringList groups, titles;
        for (const ReportColumn &c : grid.columns()) {
            const QString t = c.title.unicodeText().replace(QLatin1Char('\n'), QLatin1Char(' '));
            groups << (c.group.isEmpty() ? t : c.group.unicodeText());
            titles << t;
        }
        titleRows << groups << titles;
    } else {
        // Without groups, the title with the most lines sets the number of rows. "Voucher\nNo"
        // beside "Date" gives the rows "Voucher", "Date" and "No", "", and the missing line is
        // then shown with the empty mark.
        int lines = 1;
        QList<QStringList> split;
        for (const ReportColumn &c : grid.columns()) {
            split << c.title.unicodeText().split(QLatin1Char('\n'));
            lines = std::max(lines, static_cast<int>(split.last().size()));
        }
        for (int l = 0; l < lines; ++l) {
            QStringList row;
            for (const QStringList &s : split)
                row << (l < s.size() ? s.at(l) : QString());
            titleRows << row;
        }
    }
    // Rows and their last cells are not closed explicitly; an HTML parser ends them when the next
    // row or the end of the table comes.
    for (const QStringList &row : titleRows) {
        for (int c = 0; c < n; ++c) {
            h += c == 0 ? QStringLiteral("<tr><td class=class1>")
                        : QStringLiteral("</td><td class=class1>");
            h += titleCell(row.at(c));
        }
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        // Rule rows hold no values, and the borders of the cell classes already draw the lines.
        if (grid.row(r).kind == ReportRow::Kind::Rule) continue;
        for (int c = 0; c < n; ++c) {
            h += c == 0 ? QStringLiteral("<tr><td class=class2>")
                        : QStringLiteral("</td><td class=class2>");
            h += dataCell(grid.display(r, c));
        }
    }
    // In the stored form "÷" draws as a slash; the page shows it so.
    h += QStringLiteral("</table><span>Date: ") +
         QString(workingDate).replace(QChar(0x00F7), QLatin1Char('/')).toHtmlEscaped() +
         QStringLiteral("</span></body></html>\n");
    return h;
}

Outcome ExportGridToHtml(const ReportTable &grid, const QString &path, const QString &title,
                         const QString &caption, const QString &leftHeading,
                         const QString &workingDate)
{
    return writeReportFile(path,
                           GridToHtml(grid, title, caption, leftHeading, workingDate).toUtf8());
}

QString webReportsPath(const DataFolder &folder)
{
    return QDir(folder.root()).filePath(QStringLiteral("WebReports.html"));
}

} // namespace vorlanta
