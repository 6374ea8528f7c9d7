#pragma once

#include "session/outcome.h"

#include <QByteArray>
#include <QHash>
#include <QRect>
#include <QSet>
#include <QString>

class QRawFont;

namespace vorlanta {

// A TrueType font cut down to the glyphs a document uses, for embedding in a PDF. Glyph
// numbers stay as they are (unused glyphs are emptied), so a PDF can address glyphs directly.
class TrueTypeSubset
{
public:
    // Fails when the font has no TrueType outlines (a CFF font) or its tables are damaged.
    Outcome build(const QRawFont &font, const QSet<quint32> &glyphs);

    QByteArray data() const { return mData; }
    int unitsPerEm() const { return mUnitsPerEm; }
    QRect boundingBox() const { return mBox; } // in font units
    int ascent() const { return mAscent; }
    int descent() const { return mDescent; }
    // Advance of a glyph in font units.
    int advance(quint32 glyph) const;

private:
    QByteArray mData;
    int mUnitsPerEm = 1000;
    QRect mBox;
    int mAscent = 0;
    int mDescent = 0;
    QByteArray mHmtx;
    int mLongMetrics = 0;
};

} // namespace vorlanta
