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

Outcome buildChartList(Session &session, ReportTable *table)
{
    if (!session.book || !session.book->isOpen())
        return Outcome::failure(QStringLiteral("No book is open."), Outcome::Icon::Exclamation);
    return ChartListReport::build(*session.book, ReportHeadings::fromSession(session), table);
}

} // namespace

Outcome ShowChartListReport(Session &session, QMdiArea *area, ReportPreviewWindow **window)
{
    ReportTable table;
    if (Outcome built = buildChartList(session, &table); !built) return built;
    const std::optional<ReportLayout> layout = ReportLayout::byName(ChartListReport::layoutName());
    ReportPreviewWindow *preview = ReportPreviewWindow::open(
        session, std::move(table), layout.value_or(ReportLayout::plain()), area);
    if (window) *window = preview;
    return Outcome::success();
}

Outcome ShowChartListReport(Frame &frame)
{
    ReportTable table;
    if (Outcome built = buildChartList(frame.session(), &table); !built) return built;
    ReportPreviewWindow::open(frame, std::move(table), ChartListReport::layoutName());
    return Outcome::success();
}

} // namespace vorlanta
