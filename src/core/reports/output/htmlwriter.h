#pragma once

#include "session/outcome.h"

#include <QString>

namespace vorlanta {

class ReportTable;

// The report as one self-contained HTML page (UTF-8, Devanagari fonts named in its style):
// headings, a table with column groups and titles, rows styled by kind.
class HtmlWriter
{
public:
    static QString toHtml(const ReportTable &table);
    static Outcome write(const ReportTable &table, const QString &path);
};

} // namespace vorlanta
