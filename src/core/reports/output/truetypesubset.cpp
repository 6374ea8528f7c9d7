/*
 * Cuts a font down to the glyphs in use: build reads the raw tables through QRawFont, adds the
 * parts that composite glyphs refer to, rewrites glyf and loca, and assembles a new font file with
 * fresh checksums. Dropped glyphs keep their number with zero length, so hmtx and maxp can be
 * copied unchanged. The metrics are filled in on the way, so the getters and advance describe a
 * font only once build has succeeded.
 */
#include "truetypesubset.h"

#include <QList>
#include <QMap>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

namespace vorlanta {

namespace {

quint16 u16(const QByteArray &d, int at)
{
    // A read outside the table gives 0 instead of failing. put16 has no such check, so its callers
    // must know the table is long enough.
    if (at < 0 || at + 2 > d.size())
        return 0;
    return static_cast<quint16>((quint8(d.at(at)) << 8) | quint8(d.at(at + 1)));
}

qint16 s16(const QByteArray &d, int at)
{
    return static_cast<qint16>(u16(d, at));
}

quint32 u32(const QByteArray &d, int at)
{
    return (quint32(u16(d, at)) << 16) | u16(d, at + 2);
}

void put16(QByteArray &d, int at, quint16 v)
{
    qToBigEndian<quint16>(v, d.data() + at);
}

void append16(QByteArray &d, quint16 v)
{
    char b[2];
    qToBigEndian<quint16>(v, b);
    d.append(b, 2);
}

void append32(QByteArray &d, quint32 v)
{
    char b[4];
    qToBigEndian<quint32>(v, b);
    d.append(b, 4);
}

quint32 checksum(const QByteArray &d)
{
    quint32 sum = 0;
    QByteArray padded = d;
    // The sum runs over big-endian 32-bit words and wraps on overflow, so a short last word is
    // filled with zeros first.
    while (padded.size() % 4)
        padded.append('\0');
    for (int i = 0; i < padded.size(); i += 4)
        sum += u32(padded, i);
    return sum;
}

quint32 tag(const char *t)
{
    return (quint32(quint8(t[0])) << 24) | (quint32(quint8(t[1])) << 16) |
           (quint32(quint8(t[2])) << 8) | quint32(quint8(t[3]));
}

} // namespace

int TrueTypeSubset::advance(quint32 glyph) const
{
    if (mLongMetrics <= 0) return 0;
    // Glyphs past the last full entry share its advance: with 3 entries, glyph 10 reads entry 2 at
    // byte 8. An entry is 4 bytes, the advance first.
    const int i = std::min<int>(static_cast<int>(glyph), mLongMetrics - 1);
    return u16(mHmtx, i * 4);
}

Outcome TrueTypeSubset::build(const QRawFont &font, const QSet<quint32> &glyphs)
{
    const auto fail = [&](const QString &why) {
        return Outcome::failure(
            QStringLiteral("Cannot embed the font %1: %2").arg(font.familyName(), why),
            Outcome::Icon::Critical);
    };
    QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray maxp = font.fontTable("maxp");
    const QByteArray loca = font.fontTable("loca");
    const QByteArray glyf = font.fontTable("glyf");
    mHmtx = font.fontTable("hmtx");
    if (glyf.isEmpty() || loca.isEmpty())
        return fail(QStringLiteral("it has no TrueType outlines"));
    // These sizes cover the fixed offsets used below, up to bytes 50-51 of head, 34-35 of hhea and
    // 4-5 of maxp.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6)
        return fail(QStringLiteral("damaged tables"));

    mUnitsPerEm = std::max<int>(16, u16(head, 18));
    mBox = QRect(QPoint(s16(head, 36), s16(head, 38)), QPoint(s16(head, 40), s16(head, 42)));
    mAscent = s16(hhea, 4);
    mDescent = s16(hhea, 6);
    mLongMetrics = u16(hhea, 34);
    const bool longLoca = s16(head, 50) == 1;
    const int numGlyphs = u16(maxp, 4);

    const auto offset = [&](int g) -> int {
        // The short format stores half the offset: a stored 150 means byte 300.
        return longLoca ? static_cast<int>(u32(loca, g * 4)) : u16(loca, g * 2) * 2;
    };

    // The glyphs asked for, .notdef, and every component of composite glyphs.
    QSet<quint32> keep = glyphs;
    keep.insert(0);
    // Components may be composite themselves, so they are queued in turn. A glyph is queued once,
    // on entering keep, so glyphs that refer to each other cannot loop for ever.
    QList<quint32> pending(keep.begin(), keep.end());
    while (!pending.isEmpty()) {
        const quint32 g = pending.takeLast();
        if (static_cast<int>(g) >= numGlyphs) continue;
        const int start = offset(g), end = offset(g + 1);
        // The glyph header takes 10 bytes, and a negative contour count marks a composite; other
        // glyphs refer to no further ones.
        if (end - start < 10 || s16(glyf, start) >= 0) continue;
        int at = start + 10;
        for (;;) {
            const quint16 flags = u16(glyf, at);
            const quint16 component = u16(glyf, at + 2);
            if (!keep.contains(component)) {
                keep.insert(component);
                pending.append(component);
            }
            // Flags and glyph number take 4 bytes, the arguments 4 or 2, then comes an optional
            // scale. Flags 0x0029 mean word arguments, one scale and more to follow: 4 + 4 + 2 =
            // 10 bytes on.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020) || at >= end) break;
        }
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    for (int g = 0; g < numGlyphs; ++g) {
        // Written before the glyph's bytes, so a dropped glyph has the same offset as the next
        // one, which marks it as empty.
        append32(newLoca, static_cast<quint32>(newGlyf.size()));
        if (keep.contains(static_cast<quint32>(g))) {
            const int start = offset(g), end = offset(g + 1);
            if (end > start && end <= glyf.size()) newGlyf.append(glyf.mid(start, end - start));
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    append32(newLoca, static_cast<quint32>(newGlyf.size()));

    put16(head, 50, 1);                        // long loca offsets
    // The field has to be zero while the sums over head and the whole file are taken.
    qToBigEndian<quint32>(0, head.data() + 8); // checkSumAdjustment, set below

    // The map iterates in ascending tag order, the order the table directory requires.
    QMap<quint32, QByteArray> tables;
    tables.insert(tag("head"), head);
    tables.insert(tag("hhea"), hhea);
    tables.insert(tag("maxp"), maxp);
    tables.insert(tag("hmtx"), mHmtx);
    tables.insert(tag("loca"), newLoca);
    tables.insert(tag("glyf"), newGlyf);
    for (const char *optional : {"cvt ", "fpgm", "prep", "OS/2"}) {
        const QByteArray t = font.fontTable(optional);
        if (!t.isEmpty()) tables.insert(tag(optional), t);
    }

    const int count = static_cast<int>(tables.size());
    int power = 1, log2 = 0;
    // Finds the largest power of two not above count: 9 tables give power 8 and log2 3, so the
    // header fields are 128, 3 and 16.
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, static_cast<quint16>(count));
    append16(out, static_cast<quint16>(power * 16));
    append16(out, static_cast<quint16>(log2));
    append16(out, static_cast<quint16>(count * 16 - power * 16));
    int dataOffset = 12 + 16 * count;
    int headOffset = 0;
    QByteArray body;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        append32(out, it.key());
        append32(out, checksum(it.value()));
        append32(out, static_cast<quint32>(dataOffset + body.size()));
        // The directory holds the length without padding; the padding below just starts the next
        // table on a 4-byte boundary.
        append32(out, static_cast<quint32>(it.value().size()));
        if (it.key() == tag("head")) headOffset = dataOffset + static_cast<int>(body.size());
        body.append(it.value());
        while (body.size() % 4)
            body.append('\0');
    }
    out.append(body);
    qToBigEndian<quint32>(0xB1B0AFBA - checksum(out), out.data() + headOffset + 8);
    mData = out;
    return Outcome::success();
}

} // namespace vorlanta
