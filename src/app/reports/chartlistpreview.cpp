#include "chartlistpreview.h"

#include "chart/chartlistreport.h"
#include "reportpreviewwindow.h"
#include "reports/reportheadings.h"
#include "reports/reportlayout.h"
#include "reports/reporttable.h"
#include "session/session.h"

namespace vorlanta {

Outcome ShowChartListReport(Session &session, QMdiArea *area, ReportPreviewWindow **window)
{
    if (!session.book || !session.book->isOpen())
        return Outcome::failure(QStringLiteral("No book is open."), Outcome::Icon::Exclamation);
    ReportTable table;
    const Outcome built =
        ChartListReport::build(*session.book, ReportHeadings::fromSession(session), &table);
    if (!built) return built;
    const std::optional<ReportLayout> layout = ReportLayout::byName(ChartListReport::layoutName());
    ReportPreviewWindow *preview = ReportPreviewWindow::open(
        session, std::move(table), layout.value_or(ReportLayout::plain()), area);
    if (window) *window = preview;
    return Outcome::success();
}

} // namespace vorlanta
