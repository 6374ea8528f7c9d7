#pragma once

#include "session/outcome.h"

#include <QString>

namespace vorlanta {

class DataFolder;
class ReportTable;

// The small web page of a report grid: three centred headings (the grid's lblcomname and
// lblcomm captions, then `caption`), the left heading with the working date on the right,
// the grid's title rows and its rows. Nepali texts come out as Unicode Devanagari.
QString GridToHtml(const ReportTable &grid, const QString &title, const QString &caption,
                   const QString &leftHeading, const QString &workingDate);

// Writes the page to `path`, replacing an existing file. Opening it in a browser is the
// caller's part (the desktop does it; the command line only writes).
Outcome ExportGridToHtml(const ReportTable &grid, const QString &path, const QString &title,
                         const QString &caption, const QString &leftHeading,
                         const QString &workingDate);

// "WebReports.html" in the data folder.
QString webReportsPath(const DataFolder &folder);

} // namespace vorlanta
