#include "reportpainter.h"

#include "reportfonts.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace vorlanta {

void ReportPainter::paintPage(QPainter &painter, const ReportPage &page)
{
    const qreal k = painter.device()->logicalDpiY() / 72.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem &item : page.items) {
        const QColor colour = item.colour.isValid() ? item.colour : QColor(Qt::black);
        if (item.kind == PageItem::Kind::Line) {
            painter.setPen(QPen(colour, item.size * k));
            painter.drawLine(item.pos * k, item.end * k);
            continue;
        }
        painter.setPen(colour);
        painter.setFont(ReportFonts::font(item.size, item.bold));
        painter.drawText(item.pos * k, item.text);
    }
    painter.restore();
}

bool ReportPainter::print(const PagedReport &report, QPagedPaintDevice &device, QString *error)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error) *error = QStringLiteral("Cannot print on this device");
        return false;
    }
    for (int p = 0; p < report.pageCount(); ++p) {
        if (p > 0 && !device.newPage()) {
            if (error) *error = QStringLiteral("Cannot start page %1").arg(p + 1);
            return false;
        }
        paintPage(painter, report.pages().at(p));
    }
    return painter.end();
}

} // namespace vorlanta
