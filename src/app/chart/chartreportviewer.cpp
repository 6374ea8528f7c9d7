/*
 * Shows a report table in a modal print preview. The returned function looks up the named layout,
 * pages the table for that layout's paper, gives the printer the same size and orientation, and
 * paints the prepared pages whenever the preview asks for them.
 */
#include "chartreportviewer.h"

#include "reports/output/pagedreport.h"
#include "reports/output/reportpainter.h"
#include "reports/reportlayout.h"
#include "reports/reporttable.h"
#include "session/frame.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vorlanta {

std::function<void(const ReportTable &, const QString &)> chartReportViewer(Frame &frame)
{
    // The frame is captured by reference, so it must outlive the returned function.
    return [&frame](const ReportTable &table, const QString &layoutName) {
        // A name without a stored layout falls back to a plain one.
        const ReportLayout layout =
            ReportLayout::byName(layoutName).value_or(ReportLayout::plain(layoutName));
        const PageFormat format = PageFormat::forSetup(layout.pageSetup, false);
        const PagedReport paged(table, format);
        QPrinter printer(QPrinter::HighResolution);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(format.size, QPageSize::Point));
        printer.setPageOrientation(format.landscape() ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
        QPrintPreviewDialog dialog(&printer, frame.frameWidget());
        dialog.setWindowTitle(layoutName);
        // The handler borrows paged, which stays alive because exec() returns after the preview
        // has closed.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&paged](QPrinter *p) {
                             QString error;
                             ReportPainter::print(paged, *p, &error);
                         });
        const bool hide = layout.hidesMenus(false);
        if (hide) frame.setMenuBarSetVisible(false);
        if (layout.maximised) dialog.showMaximized();
        dialog.exec();
        if (hide) frame.setMenuBarSetVisible(true);
    };
}

} // namespace vorlanta
