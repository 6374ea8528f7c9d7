#pragma once

#include "session/outcome.h"

#include <QString>

namespace vorlanta {

class ReportTable;

// The report as an XLSX workbook with one sheet. Amounts and integers are numbers with the
// report's number format, Nepali texts Unicode Devanagari, bold and colours kept.
class SpreadsheetWriter
{
public:
    enum class Mode
    {
        Report, // headings on top, then column titles and rows: a printable copy
        List,   // column titles in row 1, rows below: what a list copies to a spreadsheet
        Fields  // field names in row 1, one record per row: the direct cell export
    };

    static Outcome write(const ReportTable &table, const QString &path, Mode mode = Mode::Report);
};

} // namespace vorlanta
