/*
 * Draws a paged report as one vertical strip of white pages on grey. The scroll bar value is the
 * record of the place in the report: currentPage(), setCurrentPage() and paintEvent() all work
 * from it and pageStep(), so they must agree on the same page height plus gap. A new report, a
 * zoom or a resize goes through setZoom(), which refits, resets the bars and returns to the page.
 */
#include "pageview.h"

#include "reports/output/reportpainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vorlanta {

namespace {
constexpr int kGap = 12;
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 8.0;
} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("pageView"));
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setReport(std::shared_ptr<const PagedReport> report)
{
    mReport = std::move(report);
    setZoom(mZoom, mFit);
    viewport()->update();
    emit previewChanged();
}

// Turns points into pixels: at 96 dpi and zoom 1 a page 842 points high takes 842 * 96 / 72, about
// 1123 pixels.
QSizeF PageView::pageSize() const
{
    if (!mReport) return {};
    const qreal k = logicalDpiY() / 72.0;
    return mReport->format().size * k * mZoom;
}

qreal PageView::pageStep() const
{
    return pageSize().height() + kGap;
}

int PageView::currentPage() const
{
    if (pageCount() == 0) return 0;
    // The page whose top part is in sight at the top of the view.
    const qreal top = verticalScrollBar()->value() + kGap + 1;
    // With a step of 1000, value 0 gives 13 / 1000 and page 1, and value 1000 gives 1013 / 1000
    // and page 2. The added gap and pixel absorb the rounding in setCurrentPage().
    const int page = int(std::floor(top / pageStep())) + 1;
    return std::clamp(page, 1, pageCount());
}

void PageView::setCurrentPage(int page)
{
    if (pageCount() == 0) return;
    page = std::clamp(page, 1, pageCount());
    verticalScrollBar()->setValue(int(std::round((page - 1) * pageStep())));
    emit previewChanged();
}

void PageView::setZoom(qreal zoom, Fit fit)
{
    mFit = fit;
    // Must be read before mZoom changes, because the scroll value only makes sense with the old
    // page height.
    const int page = currentPage();
    if (mReport && fit != Fit::None) {
        const QSizeF one = mReport->format().size * (logicalDpiY() / 72.0);
        const qreal byWidth = (viewport()->width() - 2 * kGap) / one.width();
        const qreal byHeight = (viewport()->height() - 2 * kGap) / one.height();
        zoom = fit == Fit::Width ? byWidth : std::min(byWidth, byHeight);
    }
    // A viewport smaller than its two gaps yields a negative fit, which ends up as the smallest
    // zoom here.
    mZoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    updateBars();
    if (page > 0) setCurrentPage(page);
    viewport()->update();
}

// Leaves any fit mode; otherwise the next resize would replace the zoom just chosen.
void PageView::zoomIn()
{
    setZoom(mZoom * 1.25, Fit::None);
}

void PageView::zoomOut()
{
    setZoom(mZoom / 1.25, Fit::None);
}

void PageView::fitToWidth()
{
    setZoom(mZoom, Fit::Width);
}

void PageView::fitInView()
{
    setZoom(mZoom, Fit::Page);
}

void PageView::updateBars()
{
    const QSizeF page = pageSize();
    // Heights of tens of thousands of pages pass what a scroll bar holds: the bar stops at
    // its limit, which no report comes near at ordinary zoom.
    const qreal total = pageCount() * pageStep() + kGap;
    // Capped while still a floating-point number, since converting one beyond the range of int is
    // undefined.
    const int height = int(std::min<qreal>(total, std::numeric_limits<int>::max() / 2));
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, int(page.height() / 20)));
    const int width = int(page.width()) + 2 * kGap;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    setZoom(mZoom, mFit);
}

// Pages are placed from the bar values at each paint, so the whole viewport is redrawn. The signal
// goes out only when the page number changes.
void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    const int current = currentPage();
    if (current != mLastCurrent) {
        mLastCurrent = current;
        emit previewChanged();
    }
}

void PageView::paintEvent(QPaintEvent *)
{
    if (!mReport || pageCount() == 0) return;
    QPainter painter(viewport());
    const QSizeF page = pageSize();
    const qreal step = pageStep();
    const qreal top = verticalScrollBar()->value();
    const qreal x = std::max<qreal>(kGap, (viewport()->width() - page.width()) / 2.0) -
                    horizontalScrollBar()->value();
    // Only pages that touch the viewport are painted. With step 1000, top 2500 and height 600,
    // floor(2.488) and floor(3.1) give the indexes 2 to 3.
    const int first = std::max(0, int(std::floor((top - kGap) / step)));
    const int last = std::min(pageCount() - 1, int(std::floor((top + viewport()->height()) / step)));
    for (int i = first; i <= last; ++i) {
        const QRectF rect(QPointF(x, kGap + i * step - top), page);
        painter.fillRect(rect, Qt::white);
        // Clip and scale belong to one page; without the restore the next page would be placed in
        // this one's coordinates.
        painter.save();
        painter.setClipRect(rect);
        painter.translate(rect.topLeft());
        painter.scale(mZoom, mZoom);
        ReportPainter::paintPage(painter, mReport->page(i));
        painter.restore();
    }
}

} // namespace vorlanta
