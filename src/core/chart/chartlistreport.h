#pragma once

#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

namespace vorlanta {

class Book;
struct ReportHeadings;

// The Accounts Configuration Report: every account of the chart listed under its sub-ledger,
// headed by the company captions and the title "n]h/ tyf PsfpG6 tflnsf". Stock items are left
// out, as in the chart tree; a sub-ledger without accounts is still listed.
class ChartListReport
{
public:
    static QString title() { return QStringLiteral("n]h/ tyf PsfpG6 tflnsf"); }
    static QString layoutName() { return QStringLiteral("AccountStructure"); }

    static Result<ReportTable> build(Book &book, const ReportHeadings &headings);
};

} // namespace vorlanta
