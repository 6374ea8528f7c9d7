/*
 * Sets the application-wide style, font and palette, and derives a Devanagari-first font from a
 * given one.
 */
#include "appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace vorlanta {

namespace {
const char *const kDevanagariFamily = "Noto Sans Devanagari";
}

QFont nepaliFont(const QFont &base, qreal scale)
{
    QFont f = base;
    f.setFamilies({QString::fromLatin1(kDevanagariFamily), QStringLiteral("Noto Sans")});
    // A font sized in pixels reports a point size of -1, so its pixel size is scaled and rounded
    // instead: 20 pixels at 1.2 become 24.
    if (scale != 1.0) {
        if (base.pointSizeF() > 0)
            f.setPointSizeF(base.pointSizeF() * scale);
        else
            f.setPixelSize(qRound(base.pixelSize() * scale));
    }
    return f;
}

void applyAppearance(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font = app.font();
    // Latin from Noto Sans, Devanagari from its companion; both share metrics and weight.
    font.setFamilies({QStringLiteral("Noto Sans"), QString::fromLatin1(kDevanagariFamily)});
    // Raises small point sizes to 10; a font sized in pixels reports -1 and is left alone.
    if (font.pointSizeF() > 0 && font.pointSizeF() < 10) font.setPointSizeF(10);
    app.setFont(font);

    QPalette p = app.style()->standardPalette();
    p.setColor(QPalette::Window, QColor(0xEE, 0xF1, 0xF5));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF4, 0xF7, 0xFB));
    p.setColor(QPalette::Button, QColor(0xE6, 0xEA, 0xF0));
    p.setColor(QPalette::Highlight, QColor(0x4F, 0x77, 0xB9));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFD, 0xE8));
    // Must follow the plain Base call above, which sets the colour for all groups and would
    // overwrite this one.
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF2, 0xF3, 0xF5));
    app.setPalette(p);
}

} // namespace vorlanta
