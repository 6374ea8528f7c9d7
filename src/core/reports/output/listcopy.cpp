/*
 * Builds tab-separated clipboard text: the table form collects its titles and displayed cells,
 * then leaves the joining to the form that takes plain texts.
 */
#include "listcopy.h"

#include "reports/reporttable.h"

namespace vorlanta {

QString ListCopyText(const QStringList &headings, const QList<QStringList> &rows)
{
    static const QString crlf = QStringLiteral("\r\n");
    QString text = headings.join(QLatin1Char('\t'));
    // The line break goes before each row, so without rows the headings stand alone.
    for (const QStringList &row : rows) {
        text += crlf;
        text += row.join(QLatin1Char('\t'));
    }
    return text;
}

QString ListCopyText(const ReportTable &table)
{
    QStringList headings;
    for (const ReportColumn &c : table.columns()) {
        // A line break inside a title would split the heading line, so it becomes a blank.
        QString title = c.title.unicodeText().replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!c.group.isEmpty()) title = c.group.unicodeText() + QLatin1Char(' ') + title;
        headings << title;
    }
    QList<QStringList> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        if (table.row(r).kind == ReportRow::Kind::Rule) continue;
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.display(r, c);
        rows << cells;
    }
    return ListCopyText(headings, rows);
}

} // namespace vorlanta
