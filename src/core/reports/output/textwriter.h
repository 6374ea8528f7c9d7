#pragma once

#include "session/outcome.h"

#include <QString>

namespace vorlanta {

class ReportTable;

// The report as fixed-width plain text for a terminal or a text file: headings centred,
// column titles, a rule, the rows. Columns grow to their widest cell so nothing is cut.
class TextWriter
{
public:
    static QString toText(const ReportTable &table);
    static Outcome write(const ReportTable &table, const QString &path);

    // Columns a text takes on a terminal: combining marks and joiners take none.
    static int displayWidth(const QString &text);
};

} // namespace vorlanta
