#pragma once

#include "reports/reportlayout.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

namespace vorlanta {

class ReportTable;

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

// The report laid out on pages with the bands of a printed layout: the report header
// (headings) on the first page or on every page, the page header (column groups and titles) on
// every page or after each group header, group headers kept with their first row and group
// footers with their last, lines above totals or ruled columns, and the page header and footer
// with the page number. The desktop preview and the PDF writer draw these same pages.
class PagedReport
{
public:
    // `progress`, when given, hears the rows laid out so far now and then (a report of a
    // million rows takes a while).
    PagedReport(const ReportTable &table, const PageFormat &format,
                const std::function<void(int row, int rows)> &progress = {});

    const PageFormat &format() const { return mFormat; }
    const QList<ReportPage> &pages() const { return mPages; }
    int pageCount() const { return static_cast<int>(mPages.size()); }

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

    PageFormat mFormat;
    QList<ReportPage> mPages;
};

} // namespace vorlanta
