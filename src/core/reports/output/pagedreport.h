#pragma once

#include "reports/reportlayout.h"
#include "reports/reporttable.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace vorlanta {

// Paper and type of a printed report, in points (1/72 inch).
struct PageFormat
{
    QSizeF size{595.276, 841.89}; // A4 portrait
    QMarginsF margins{36, 32, 36, 28};
    qreal fontSize = 9;

    bool landscape() const { return size.width() > size.height(); }
    static PageFormat a4Portrait();
    static PageFormat legalLandscape();
    // The page of a layout's page setup. A layout without one prints on whatever the last
    // page setup left behind.
    static PageFormat forSetup(ReportLayout::PageSetup setup, bool lastWasLandscape);
};

// One thing drawn on a page: a line of text starting at a baseline point, or a line.
struct PageItem
{
    enum class Kind
    {
        Text,
        Line
    };

    Kind kind = Kind::Text;
    QPointF pos; // text: left end of the baseline; line: first point
    QPointF end; // line: second point
    QString text;
    qreal size = 9; // text: point size; line: width
    bool bold = false;
    QColor colour; // invalid: black
};

struct ReportPage
{
    QList<PageItem> items;
};

// Where a page starts: the row it opens with, and whether that row goes on with a group whose
// header carried the column titles.
struct PageStart
{
    int row = 0;
    bool inTitledGroup = false;
};

// The report laid out on pages with the bands of a printed layout: the report header
// (headings) on the first page or on every page, the page header (column groups and titles) on
// every page or after each group header, group headers kept with their first row and group
// footers with their last, lines above totals or ruled columns, and the page header and footer
// with the page number. The desktop preview and the PDF writer draw these same pages.
// A short report keeps its pages; a long one keeps only where each page starts (and a copy of
// the table, which shares its rows) and lays a page out again when it is asked for, so the
// memory it holds does not grow with its pages. Not thread-safe.
class PagedReport
{
public:
    // `progress`, when given, hears the rows laid out so far now and then (a report of a
    // million rows takes a while); it returns false to stop the layout, which then has no page.
    // A report of more than `keptPages` pages lays its pages out again when asked.
    PagedReport(const ReportTable &table, const PageFormat &format,
                const std::function<bool(int row, int rows)> &progress = {},
                int keptPages = kKeptPages);

    const PageFormat &format() const { return mFormat; }
    // The progress asked to stop: the report was not laid out and has no page.
    bool stopped() const { return mStopped; }
    int pageCount() const;
    // The page at index; the reference stays good until another page is asked for.
    const ReportPage &page(int index) const;

    // Width of a text in points, as every backend draws it.
    static qreal textWidth(const QString &text, qreal size, bool bold);
    // Distance from the top of a line to its baseline, and the line's height.
    static qreal ascent(qreal size);
    static qreal lineHeight(qreal size);
    // The text broken into lines no wider than width (words are kept whole when they fit),
    // tabs expanded.
    static QStringList wrap(const QString &text, qreal width, qreal size, bool bold);
    // Tabs turned into the blanks that reach the next tab stop.
    static QString expandTabs(const QString &text, qreal size, bool bold);

private:
    struct Builder;

    static constexpr int kKeptPages = 64;

    PageFormat mFormat;
    ReportTable mTable;
    QList<qreal> mColX, mColW;
    QList<PageStart> mStarts;
    bool mKeepsPages = true;
    bool mStopped = false;
    QList<ReportPage> mPages;

    struct CachedPage
    {
        int index = -1;
        ReportPage page;
    };
    mutable std::array<CachedPage, 8> mCache;
    mutable int mNextSlot = 0;
};

} // namespace vorlanta
