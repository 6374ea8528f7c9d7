#pragma once

#include "session/outcome.h"

#include <QString>
#include <QUrl>
#include <functional>

class QAbstractItemModel;
class QWidget;

namespace vorlanta {

class DataFolder;
class ReportTable;

// Hands report contents to other programs: the clipboard, a spreadsheet program (through an
// XLSX file in Temp/ opened with the desktop's default program), the browser.
class ReportHandOff
{
public:
    // Opens a file with the desktop's default program; tests replace it.
    using Opener = std::function<bool(const QUrl &)>;
    static Opener defaultOpener();

    // Clears the clipboard and puts the text there.
    static void copyToClipboard(const QString &text);
    // The list copy format of a grid model: header titles, then its rows.
    static QString listCopyText(const QAbstractItemModel &model);

    // The list on the clipboard (for pasting), and the same table written to an XLSX file in
    // Temp/ and opened in the spreadsheet program. The outcome carries the file's path; when no
    // program opens it, its message tells the user where the file is.
    static Outcome handToSpreadsheet(const DataFolder &folder, const ReportTable &table,
                                     const Opener &open = defaultOpener(), QString *path = nullptr);
    // The same for a list whose report has its own heading lines (the company, the dates):
    // they come first, on the clipboard and at the top of the sheet.
    static Outcome handToSpreadsheetWithHeadings(const DataFolder &folder, const ReportTable &table,
                                                 const Opener &open = defaultOpener(),
                                                 QString *path = nullptr);
    // The direct cell export: field names in row 1, a record per row.
    static Outcome exportCells(const DataFolder &folder, const ReportTable &table,
                               const Opener &open = defaultOpener(), QString *path = nullptr);

    // The grid as "WebReports.html" in the data folder, opened in the browser.
    static Outcome exportGridToHtml(const DataFolder &folder, const ReportTable &grid,
                                    const QString &title, const QString &caption,
                                    const QString &leftHeading, const QString &workingDate,
                                    const Opener &open = defaultOpener());

    // Shows an outcome's message (if any) without blocking the caller.
    static void showOutcome(QWidget *parent, const Outcome &outcome);
};

} // namespace vorlanta
