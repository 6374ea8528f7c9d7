/*
 * Writes report tables to files for other programs and opens them. The spreadsheet calls share
 * writeAndOpen(), which makes the folders, picks an unused name, writes the file and opens it;
 * they differ in the writer's mode and in what they put on the clipboard first. The web page
 * export writes and opens in the same order. When nothing opens the file, the outcome's message
 * says where it was saved, and showOutcome() can display it.
 */
#include "reporthandoff.h"

#include "reports/output/exportgridtohtml.h"
#include "reports/output/listcopy.h"
#include "reports/output/spreadsheetwriter.h"
#include "reports/reporttable.h"
#include "session/datafolder.h"

#include <QAbstractItemModel>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>

namespace vorlanta {

namespace {

QString tempFileName(const DataFolder &folder, const ReportTable &table)
{
    // A new name each time: the previous file may still be open in the spreadsheet program.
    QString base = table.name().isEmpty() ? QStringLiteral("report") : table.name();
    // Characters other than letters, digits and hyphens become underscores: "Cash/Bank 2" turns
    // into "Cash_Bank_2", so a table's name cannot add a folder to the path.
    for (QChar &c : base) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-')) c = QLatin1Char('_');
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QDir temp(folder.tempDir());
    QString path = temp.filePath(QStringLiteral("%1-%2.xlsx").arg(base, stamp));
    // The stamp counts whole seconds, so files of the same table made within one second collide:
    // the second gets the ending -2, the third -3.
    for (int i = 2; QFileInfo::exists(path); ++i)
        path = temp.filePath(QStringLiteral("%1-%2-%3.xlsx").arg(base, stamp).arg(i));
    return path;
}

Outcome writeAndOpen(const DataFolder &folder, const ReportTable &table,
                     SpreadsheetWriter::Mode mode, const ReportHandOff::Opener &open,
                     QString *pathOut)
{
    // The folder must exist before a file is written into it. A failure here is shown as critical,
    // whatever icon it came with.
    if (const Outcome made = folder.ensureFolders(); !made)
        return Outcome::failure(made.message, Outcome::Icon::Critical);
    const QString path = tempFileName(folder, table);
    if (Outcome written = SpreadsheetWriter::write(table, path, mode); !written) return written;
    // Set after the write and before the opening, so the caller has the path even when no program
    // opens the file. After an earlier failure it is left untouched.
    if (pathOut) *pathOut = path;
    if (!open(QUrl::fromLocalFile(path)))
        return Outcome::failure(
            QStringLiteral("No program could open the spreadsheet. It is saved as\n%1")
                .arg(QDir::toNativeSeparators(path)),
            Outcome::Icon::Information);
    return Outcome::success();
}

} // namespace

ReportHandOff::Opener ReportHandOff::defaultOpener()
{
    // True means that the desktop took the request; the program it starts may still fail to load
    // the file.
    return [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

void ReportHandOff::copyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString ReportHandOff::listCopyText(const QAbstractItemModel &model)
{
    QStringList headings;
    for (int c = 0; c < model.columnCount(); ++c)
        headings << model.headerData(c, Qt::Horizontal).toString();
    QList<QStringList> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        // Without a role this reads the display text, so the copy matches what the grid shows. A
        // missing value becomes an empty string, which keeps the later cells in their columns.
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.data(model.index(r, c)).toString();
        rows << cells;
    }
    return ListCopyText(headings, rows);
}

Outcome ReportHandOff::handToSpreadsheet(const DataFolder &folder, const ReportTable &table,
                                         const Opener &open, QString *path)
{
    // Done before the file is written, so the list can be pasted even when writing or opening
    // fails.
    copyToClipboard(ListCopyText(table));
    return writeAndOpen(folder, table, SpreadsheetWriter::Mode::List, open, path);
}

Outcome ReportHandOff::handToSpreadsheetWithHeadings(const DataFolder &folder,
                                                     const ReportTable &table, const Opener &open,
                                                     QString *path)
{
    QString text;
    // Each heading ends its own line: headings "A" and "B" put two lines ahead of the column
    // titles.
    for (const ReportHeading &h : table.headings())
        text += h.text.unicodeText() + QStringLiteral("\r\n");
    copyToClipboard(text + ListCopyText(table));
    return writeAndOpen(folder, table, SpreadsheetWriter::Mode::Report, open, path);
}

// Unlike the two calls above, this one leaves the clipboard as it was.
Outcome ReportHandOff::exportCells(const DataFolder &folder, const ReportTable &table,
                                   const Opener &open, QString *path)
{
    return writeAndOpen(folder, table, SpreadsheetWriter::Mode::Fields, open, path);
}

Outcome ReportHandOff::exportGridToHtml(const DataFolder &folder, const ReportTable &grid,
                                        const QString &title, const QString &caption,
                                        const QString &leftHeading, const QString &workingDate,
                                        const Opener &open)
{
    // The path depends on the folder alone, so the exports of different grids share one file.
    const QString path = webReportsPath(folder);
    if (Outcome written = ExportGridToHtml(grid, path, title, caption, leftHeading, workingDate);
        !written)
        return written;
    if (!open(QUrl::fromLocalFile(path)))
        return Outcome::failure(QStringLiteral("No browser could open the page. It is saved as\n%1")
                                    .arg(QDir::toNativeSeparators(path)),
                                Outcome::Icon::Information);
    return Outcome::success();
}

void ReportHandOff::showOutcome(QWidget *parent, const Outcome &outcome)
{
    // An outcome without text shows nothing, so a caller may pass a result here without testing it
    // first.
    if (outcome.message.isEmpty()) return;
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (outcome.icon) {
    case Outcome::Icon::Critical:
        icon = QMessageBox::Critical;
        break;
    case Outcome::Icon::Exclamation:
        icon = QMessageBox::Warning;
        break;
    case Outcome::Icon::Question:
        icon = QMessageBox::Question;
        break;
    default:
        break;
    }
    // open() returns at once, so the box has to outlive this call: it is made on the heap and
    // deletes itself when closed.
    auto *box =
        new QMessageBox(icon, outcome.title.isEmpty() ? QStringLiteral("Vorlanta") : outcome.title,
                        outcome.message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vorlanta
