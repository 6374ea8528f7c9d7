#pragma once

#include <QString>
#include <QStringList>

namespace vorlanta {

class ReportTable;

// The text a list puts on the clipboard for a spreadsheet: the column headings joined by
// tabs, CR LF, then one line per row (first cell, then a tab before each further cell), lines
// separated by CR LF with none after the last. Nepali texts are Unicode.
QString ListCopyText(const ReportTable &table);
// The same format for any grid of texts: headings, then rows.
QString ListCopyText(const QStringList &headings, const QList<QStringList> &rows);

} // namespace vorlanta
