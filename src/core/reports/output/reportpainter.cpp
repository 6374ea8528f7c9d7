#include "reportpainter.h"

#include "reportfonts.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>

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
        paintText(painter, item, k);
    }
    painter.restore();
}

void ReportPainter::paintText(QPainter &painter, const PageItem &item, qreal k)
{
    // Laid out once with the faces the PDF uses, then drawn run by run, each run in the one
    // face that carries it: a font with fallbacks puts digits and Latin letters on different
    // baselines when a preview replays it on screen, and shapes the blanks of Devanagari text
    // with the Latin face.
    QTextLayout layout(item.text, ReportFonts::layoutFont(item.bold));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(1e9);
    layout.endLayout();
    const qreal scale = item.size / ReportFonts::layoutPixelSize;
    const QFont devanagari = ReportFonts::faceFont(ReportFonts::devanagariFamily(), item.size,
                                                   item.bold);
    const QFont latin = ReportFonts::faceFont(ReportFonts::latinFamily(), item.size, item.bold);
    // The face itself, not its fallbacks: QFontMetrics would answer for those too.
    const QRawFont devanagariFace = QRawFont::fromFont(devanagari);
    const QString &t = item.text;
    qsizetype start = 0;
    while (start < t.size()) {
        // A mark stays with its letter; anything else goes to the Devanagari face when that
        // face has it, as the PDF's fallback order does.
        const auto wantsDevanagari = [&](qsizetype i) {
            return t.at(i).isSpace() || devanagariFace.supportsCharacter(t.at(i));
        };
        const bool face = wantsDevanagari(start);
        qsizetype end = start + 1;
        while (end < t.size() &&
               (t.at(end).isMark() || t.at(end).isLowSurrogate() || wantsDevanagari(end) == face))
            ++end;
        painter.setFont(face ? devanagari : latin);
        const qreal x = item.pos.x() + line.cursorToX(int(start)) * scale;
        painter.drawText(QPointF(x, item.pos.y()) * k, t.mid(start, end - start));
        start = end;
    }
}

Outcome ReportPainter::print(const PagedReport &report, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return Outcome::failure(QStringLiteral("Cannot print on this device"),
                                Outcome::Icon::Critical);
    for (int p = 0; p < report.pageCount(); ++p) {
        if (p > 0 && !device.newPage())
            return Outcome::failure(QStringLiteral("Cannot start page %1").arg(p + 1),
                                    Outcome::Icon::Critical);
        paintPage(painter, report.page(p));
    }
    // The device gives no reason when the last page does not go out.
    if (!painter.end()) return Outcome::failure({}, Outcome::Icon::Critical);
    return Outcome::success();
}

} // namespace vorlanta
