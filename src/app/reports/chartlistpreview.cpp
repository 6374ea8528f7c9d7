/*
 * Builds the chart of accounts report from the session's open book and puts it in a preview. Both
 * entry points share the same build step and return its failure without opening a window.
 */
#include "chartlistpreview.h"

#include "chart/chartlistreport.h"
#include "reportpreviewwindow.h"
#include "reports/reportheadings.h"
#include "reports/reportlayout.h"
#include "reports/reporttable.h"
#include "session/frame.h"
#include "session/session.h"

namespace vorlanta {

namespace {

Result<ReportTable> buildChartList(Session &session)
{
    // A book object may exist without being open, so both conditions are tested before the build
    // uses it.
    if (!session.book || !session.book->isOpen())
        return Outcome::failure(QStringLiteral("No book is open."), Outcome::Icon::Exclamation);
    return ChartListReport::build(*session.book, ReportHeadings::fromSession(session));
}

} // namespace

Outcome ShowChartListReport(Session &session, QMdiArea *area, ReportPreviewWindow **window)
{
    Result<ReportTable> built = buildChartList(session);
    if (!built) return built.outcome();
    // The layout is looked up by name; when none is found, the plain layout is used and the
    // preview still opens.
    const std::optional<ReportLayout> layout = ReportLayout::byName(ChartListReport::layoutName());
    ReportPreviewWindow *preview = ReportPreviewWindow::open(
        session, std::move(*built), layout.value_or(ReportLayout::plain()), area);
    if (window) *window = preview;
    return Outcome::success();
}

Outcome ShowChartListReport(Frame &frame)
{
    Result<ReportTable> built = buildChartList(frame.session());
    if (!built) return built.outcome();
    ReportPreviewWindow::open(frame, std::move(*built), ChartListReport::layoutName());
    return Outcome::success();
}

} // namespace vorlanta
