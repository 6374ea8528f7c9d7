#pragma once

#include "pagedreport.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace vorlanta {

class ReportTable;

// Writes laid-out report pages as a PDF with the fonts embedded (subsets). Each line of text
// carries its Unicode text as well as its shaped glyphs, so Devanagari copies and extracts as
// the words it shows, conjuncts and vowel signs in reading order.
class PdfWriter
{
public:
    static Result<QByteArray> toPdf(const PagedReport &report, const QString &title);
    // Hears the pages written so far now and then; returns false to stop the writing, which
    // then ends with Outcome::stop(kStopped) and leaves no file.
    using Progress = std::function<bool(int page, int pages)>;
    static inline const QString kStopped = QStringLiteral("Saving the PDF was stopped.");

    // Streams the document to an open device, page by page.
    static Outcome writeTo(const PagedReport &report, const QString &title, QIODevice &device,
                           const Progress &progress = {});
    static Outcome write(const PagedReport &report, const QString &title, const QString &path,
                         const Progress &progress = {});
    // The table on the given paper (A4 portrait unless told).
    static Outcome write(const ReportTable &table, const QString &path,
                         const PageFormat &format = PageFormat::a4Portrait());
};

} // namespace vorlanta
