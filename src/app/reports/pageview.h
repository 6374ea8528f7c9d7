#pragma once

#include "reports/output/pagedreport.h"

#include <QAbstractScrollArea>
#include <memory>

namespace vorlanta {

// Laid-out report pages one under another, each drawn only while it is in sight. A report of
// tens of thousands of pages costs no more to show than its layout: nothing is recorded per
// page, and scrolling draws the two or three pages in view.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    void setReport(std::shared_ptr<const PagedReport> report);
    const PagedReport *report() const { return mReport.get(); }

    int pageCount() const { return mReport ? mReport->pageCount() : 0; }
    // The page at the top of the view, from 1; 0 without pages.
    int currentPage() const;
    void setCurrentPage(int page);

    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView(); // a whole page in sight

signals:
    // The current page or the number of pages changed.
    void previewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class Fit
    {
        None,
        Width,
        Page
    };
    QSizeF pageSize() const; // of one page at the current zoom, in pixels
    qreal pageStep() const;  // from the top of one page to the top of the next
    void setZoom(qreal zoom, Fit fit);
    void updateBars();

    std::shared_ptr<const PagedReport> mReport;
    qreal mZoom = 1.0;
    Fit mFit = Fit::Width;
    int mLastCurrent = 0;
};

} // namespace vorlanta
