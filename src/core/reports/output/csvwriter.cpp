/*
 * Turns a report table into comma-separated text held in one string, and hands its UTF-8 bytes to
 * the shared file writer. Titles and cells are first made into plain text, then quoted one by one,
 * and only then joined, so a comma inside a value cannot split it.
 */
#include "csvwriter.h"

#include "reportfile.h"
#include "reports/reporttable.h"
#include "session/money.h"

#include <QStringList>

namespace vorlanta {

namespace {

// A group over the column goes in front, so "Debit" under "Opening" gives "Opening / Debit".
QString columnTitle(const ReportColumn &c)
{
    QString title = c.title.unicodeText().replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!c.group.isEmpty()) title = c.group.unicodeText() + QStringLiteral(" / ") + title;
    return title;
}

QString field(const ReportColumn &column, const ReportCell &cell)
{
    // Amounts are formatted from the number, not from the display text; a zero in a blankZero
    // column becomes an empty field.
    if (cell.kind == ReportCell::Kind::Amount) {
        if (column.blankZero && isZeroAmount(cell.number)) return {};
        return formatPlain(cell.number);
    }
    return cell.unicodeText();
}

} // namespace

QString CsvWriter::quote(const QString &field)
{
    static const QString special = QStringLiteral(",\"\r\n");
    for (const QChar c : field) {
        // One special character is enough to quote the whole field: 5" pipe becomes "5"" pipe".
        if (special.contains(c)) {
            QString q = field;
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + q + QLatin1Char('"');
        }
    }
    return field;
}

QString CsvWriter::toCsv(const ReportTable &table)
{
    const int n = table.columnCount();
    QString out;
    QStringList line;
    for (const ReportColumn &c : table.columns())
        line << quote(columnTitle(c));
    out += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (int r = 0; r < table.rowCount(); ++r) {
        const ReportRow &row = table.row(r);
        if (row.kind == ReportRow::Kind::Rule || row.separator) continue;
        line.clear();
        for (int c = 0; c < n; ++c)
            line << quote(field(table.columns().at(c), table.cell(r, c)));
        out += line.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return out;
}

Outcome CsvWriter::write(const ReportTable &table, const QString &path)
{
    return writeReportFile(path, toCsv(table).toUtf8());
}

} // namespace vorlanta
