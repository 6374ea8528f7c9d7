#pragma once

#include "session/outcome.h"

#include <QFont>
#include <QString>

namespace vorlanta {

// The fonts reports are drawn with: a Devanagari face (Noto Sans Devanagari) with a Latin face
// for everything the Devanagari face lacks. Needs a QGuiApplication.
class ReportFonts
{
public:
    // Makes sure a Devanagari face is known to Qt: the system's fonts first, else the font
    // files found in the usual font folders are registered. Safe to call repeatedly.
    static Outcome ensureLoaded();
    static QString devanagariFamily();
    static QString latinFamily();

    // A report font of the given size in points.
    static QFont font(qreal pointSize, bool bold = false);
    // One face alone (no fallback list), for drawing a run of text that face carries.
    static QFont faceFont(const QString &family, qreal pointSize, bool bold);
    // The font text is measured and laid out with: the same faces at a large pixel size and
    // without hinting, so advances scale exactly to any point size.
    static QFont layoutFont(bool bold);
    static constexpr int layoutPixelSize = 1000;
};

} // namespace vorlanta
