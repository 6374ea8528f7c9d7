#include "spreadsheetwriter.h"

#include "reportfile.h"
#include "reports/reporttable.h"
#include "session/money.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace vorlanta {

namespace {

// Formats are shared objects of the workbook: one per distinct look.
class Formats
{
public:
    explicit Formats(lxw_workbook *wb) : mWorkbook(wb) {}

    lxw_format *get(bool bold, const QColor &colour, const char *numFormat, Qt::Alignment align,
                    bool border = false)
    {
        const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(bold)
                                .arg(colour.isValid() ? colour.name() : QString())
                                .arg(QString::fromLatin1(numFormat ? numFormat : ""))
                                .arg(int(align))
                                .arg(border);
        if (lxw_format *f = mCache.value(key)) return f;
        lxw_format *f = workbook_add_format(mWorkbook);
        if (bold) format_set_bold(f);
        if (colour.isValid()) format_set_font_color(f, colour.rgb() & 0xFFFFFF);
        if (numFormat) format_set_num_format(f, numFormat);
        if (align & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (align & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (border) format_set_bottom(f, LXW_BORDER_THIN);
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        mCache.insert(key, f);
        return f;
    }

private:
    lxw_workbook *mWorkbook;
    QHash<QString, lxw_format *> mCache;
};

const char *numberFormat(const ReportColumn &c, const ReportCell &cell)
{
    if (cell.kind == ReportCell::Kind::Integer) return "0";
    if (cell.kind != ReportCell::Kind::Amount) return nullptr;
    const bool grouped = c.amountFormat == ReportColumn::AmountFormat::Grouped;
    if (c.parentheses) return grouped ? "#,##0.00;(#,##0.00)" : "0.00;(0.00)";
    return grouped ? "#,##0.00" : "0.00";
}

void writeCell(lxw_worksheet *ws, Formats &formats, lxw_row_t r, lxw_col_t c,
               const ReportColumn &column, const ReportCell &cell, bool strong, bool border = false)
{
    const bool bold = strong || cell.style.bold;
    lxw_format *f = formats.get(bold, cell.style.colour, numberFormat(column, cell),
                                column.alignment(), border);
    switch (cell.kind) {
    case ReportCell::Kind::Empty:
        if (border) worksheet_write_blank(ws, r, c, f);
        return;
    case ReportCell::Kind::Amount:
        if (column.blankZero && isZeroAmount(cell.number)) {
            if (border) worksheet_write_blank(ws, r, c, f);
            return;
        }
        worksheet_write_number(ws, r, c, roundPaisa(cell.number), f);
        return;
    case ReportCell::Kind::Integer:
        worksheet_write_number(ws, r, c, cell.number, f);
        return;
    default: {
        const QByteArray utf8 = cell.unicodeText().toUtf8();
        worksheet_write_string(ws, r, c, utf8.constData(), f);
    }
    }
}

QString sheetName(const ReportTable &table)
{
    // Sheet names: at most 31 characters and none of []:*?/\ .
    QString name = table.name();
    for (QChar &ch : name) {
        if (QStringLiteral("[]:*?/\\").contains(ch)) ch = QLatin1Char('_');
    }
    name = name.left(31);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

} // namespace

Outcome SpreadsheetWriter::write(const ReportTable &table, const QString &path, Mode mode)
{
    if (Outcome refused = refuseDatabaseTarget(path); !refused) return refused;
    const auto fail = [](const QString &message) {
        return Outcome::failure(message, Outcome::Icon::Critical);
    };
    // Written beside the target under a temporary name and renamed over it at the end.
    const QFileInfo target(path);
    QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.xlsx-XXXXXX"));
    if (!tmp.open()) return fail(reportWriteError(path, tmp.errorString()));
    const QByteArray tmpPath = QFile::encodeName(tmp.fileName());
    tmp.close();

    lxw_workbook *wb = workbook_new(tmpPath.constData());
    if (!wb) return fail(QStringLiteral("Cannot create the workbook %1").arg(path));
    const QByteArray name =
        (mode == Mode::Report ? sheetName(table) : QStringLiteral("Sheet1")).toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb, name.constData());
    Formats formats(wb);
    const QList<ReportColumn> &columns = table.columns();
    const int n = table.columnCount();

    for (int c = 0; c < n; ++c)
        worksheet_set_column(ws, c, c, std::max(4, columns.at(c).width) + 2, nullptr);

    lxw_row_t r = 0;
    if (mode == Mode::Report) {
        for (const ReportHeading &h : table.headings()) {
            lxw_format *f =
                formats.get(h.level <= 1 || h.level == 3, {}, nullptr, h.align | Qt::AlignVCenter);
            const QByteArray text = h.text.unicodeText().toUtf8();
            if (n > 1)
                worksheet_merge_range(ws, r, 0, r, n - 1, text.constData(), f);
            else
                worksheet_write_string(ws, r, 0, text.constData(), f);
            if (!h.right.isEmpty() && n > 1) {
                // The right-hand caption of a heading line goes below it, right-aligned.
                ++r;
                const QByteArray right = h.right.unicodeText().toUtf8();
                worksheet_write_string(ws, r, n - 1, right.constData(),
                                       formats.get(false, {}, nullptr, Qt::AlignRight));
            }
            ++r;
        }
        if (!table.headings().isEmpty()) ++r;
        if (table.hasColumnGroups()) {
            for (int c = 0; c < n;) {
                int end = c + 1;
                while (end < n && !columns.at(c).group.isEmpty() &&
                       columns.at(end).group.stored == columns.at(c).group.stored)
                    ++end;
                const QByteArray text = columns.at(c).group.unicodeText().toUtf8();
                lxw_format *f = formats.get(true, {}, nullptr, Qt::AlignHCenter);
                if (end - c > 1)
                    worksheet_merge_range(ws, r, c, r, end - 1, text.constData(), f);
                else
                    worksheet_write_string(ws, r, c, text.constData(), f);
                c = end;
            }
            ++r;
        }
    }

    // Row of titles (or field names).
    for (int c = 0; c < n; ++c) {
        QString title =
            mode == Mode::Fields ? columns.at(c).name : columns.at(c).title.unicodeText();
        if (mode == Mode::List && !columns.at(c).group.isEmpty())
            title = columns.at(c).group.unicodeText() + QLatin1Char(' ') + title;
        const QByteArray text = title.toUtf8();
        worksheet_write_string(ws, r, c, text.constData(),
                               formats.get(mode == Mode::Report, {}, nullptr,
                                           columns.at(c).alignment(), mode == Mode::Report));
    }
    ++r;
    worksheet_freeze_panes(ws, r, 0);

    for (int i = 0; i < table.rowCount(); ++i) {
        const ReportRow &row = table.row(i);
        if (row.kind == ReportRow::Kind::Rule) {
            if (mode == Mode::Report && i > 0 &&
                table.row(i - 1).kind != ReportRow::Kind::Rule) {
                // A rule underlines the row above it.
                for (int c = 0; c < n; ++c)
                    writeCell(ws, formats, r - 1, c, columns.at(c), table.cell(i - 1, c),
                              table.row(i - 1).isStrong(), true);
            }
            continue;
        }
        if (row.separator) continue;
        const bool strong = mode == Mode::Report && row.isStrong();
        for (int c = 0; c < n; ++c)
            writeCell(ws, formats, r, c, columns.at(c), table.cell(i, c), strong);
        ++r;
    }

    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        QFile::remove(tmp.fileName());
        return fail(reportWriteError(path, QString::fromLatin1(lxw_strerror(rc))));
    }
    if (std::rename(tmpPath.constData(), QFile::encodeName(target.absoluteFilePath())) != 0) {
        // The reason first: removing the temporary file may change errno.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(tmp.fileName());
        return fail(reportWriteError(path, reason));
    }
    tmp.setAutoRemove(false);
    return Outcome::success();
}

} // namespace vorlanta
