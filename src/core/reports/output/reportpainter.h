#pragma once

#include "pagedreport.h"
#include "session/outcome.h"

class QPainter;
class QPagedPaintDevice;

namespace vorlanta {

// Draws laid-out report pages with QPainter: on a printer, in the print preview, on an image.
class ReportPainter
{
public:
    // Draws one page; the painter's device maps points through its resolution (dpi / 72).
    static void paintPage(QPainter &painter, const ReportPage &page);
    // Prints every page on a paged device (a printer set to full-page mode). The device's page
    // size must match the report's format.
    static Outcome print(const PagedReport &report, QPagedPaintDevice &device);

private:
    static void paintText(QPainter &painter, const PageItem &item, qreal k);
};

} // namespace vorlanta
