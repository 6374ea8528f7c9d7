#pragma once

#include <QFont>

class QApplication;

namespace vorlanta {

// The program's look: Fusion style, a calm palette, and Noto fonts so that Devanagari is drawn
// by Noto Sans Devanagari wherever it appears.
void applyAppearance(QApplication &app);
// The font for boxes and labels that show Nepali text, at the size of `base`.
QFont nepaliFont(const QFont &base, qreal scale = 1.0);

} // namespace vorlanta
