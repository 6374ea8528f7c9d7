#include "pdfwriter.h"

#include "reportfile.h"
#include "reportfonts.h"
#include "reports/reporttable.h"
#include "truetypesubset.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <vector>

namespace vorlanta {

namespace {

QByteArray num(qreal v)
{
    if (qAbs(v) < 0.0005) return "0";
    QByteArray s = QByteArray::number(v, 'f', 3);
    while (s.endsWith('0'))
        s.chop(1);
    if (s.endsWith('.')) s.chop(1);
    return s;
}

QByteArray hex16(quint32 v)
{
    return QByteArray::number(v, 16).rightJustified(4, '0').toUpper();
}

// The four hex digits of a 16-bit code, appended without a temporary.
void appendHex16(QByteArray &out, quint32 v)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15],
                         digits[v & 15]};
    out.append(hex, 4);
}

QByteArray utf16Hex(const QString &s)
{
    QByteArray out = "FEFF";
    out.reserve(4 + 4 * s.size());
    for (const QChar c : s)
        appendHex16(out, c.unicode());
    return out;
}

// A length in whole thousandths of a point, rounded from its exact value as num() rounds it.
qint64 toMilli(qreal v)
{
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    if (ec != std::errc()) return std::llround(v * 1000);
    qint64 m = 0;
    bool negative = false;
    for (const char *p = buf; p != end; ++p) {
        if (*p == '-')
            negative = true;
        else if (*p != '.')
            m = m * 10 + (*p - '0');
    }
    return negative ? -m : m;
}

// A length in thousandths of a point, written as num() writes it (no trailing zeros).
void appendMilli(QByteArray &out, qint64 m)
{
    char buf[32];
    char *end = buf + sizeof buf, *p = end;
    const bool negative = m < 0;
    quint64 u = negative ? quint64(-m) : quint64(m);
    int frac = int(u % 1000);
    u /= 1000;
    if (frac) {
        int digits = 3;
        while (frac % 10 == 0) {
            frac /= 10;
            --digits;
        }
        for (int i = 0; i < digits; ++i, frac /= 10)
            *--p = char('0' + frac % 10);
        *--p = '.';
    }
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative) *--p = '-';
    out.append(p, end - p);
}

QByteArray colourOperator(const QColor &c, const char *op)
{
    const QColor colour = c.isValid() ? c : QColor(Qt::black);
    return num(colour.redF()) + ' ' + num(colour.greenF()) + ' ' + num(colour.blueF()) + ' ' + op +
           '\n';
}

QByteArray deflate(const QByteArray &data)
{
    // qCompress gives a zlib stream behind a four-byte length: the stream is what PDF reads.
    return qCompress(data, 6).mid(4);
}

struct EmbeddedFont
{
    QRawFont raw;
    QString family;
    QString style;
    int weight = 0;
    QSet<quint32> glyphs;
    QMap<quint32, QString> unicode; // glyph -> the character it draws, where that is plain
};

// A text shaped once: its glyph runs, each glyph where it sits on the line (in layout units,
// from the left end of the line's top), and the line's ascent.
struct ShapedText
{
    struct Glyph
    {
        QPointF pos;
        quint32 index = 0;
    };
    struct Run
    {
        int font = 0;
        int end = 0; // one past its last glyph
    };
    bool drawn = false; // false: the text makes no line
    qreal baseline = 0;
    std::vector<Run> runs;
    std::vector<Glyph> glyphs;
};

// The texts of a document shaped so far. A long report draws the same names, titles and
// figures on page after page, and shaping is what costs: each text is shaped once and its
// glyphs reused. Kept in two generations: when the newer fills, the older is dropped and the
// newer takes its place, so the texts in use stay while the memory held stays bounded.
class ShapeCache
{
public:
    static constexpr int kPerGeneration = 1024;

    const ShapedText *find(const QString &text, bool bold)
    {
        Generations &g = mOf[bold ? 1 : 0];
        if (auto it = g.newer.constFind(text); it != g.newer.cend()) return &*it;
        auto old = g.older.find(text);
        if (old == g.older.end()) return nullptr;
        ShapedText kept = std::move(*old);
        g.older.erase(old);
        return &add(g, text, std::move(kept));
    }

    const ShapedText &insert(const QString &text, bool bold, ShapedText &&shaped)
    {
        return add(mOf[bold ? 1 : 0], text, std::move(shaped));
    }

private:
    struct Generations
    {
        QHash<QString, ShapedText> newer, older;
    };

    static const ShapedText &add(Generations &g, const QString &text, ShapedText &&shaped)
    {
        if (g.newer.size() >= kPerGeneration) {
            g.older = std::move(g.newer);
            g.newer = {};
        }
        return *g.newer.insert(text, std::move(shaped));
    }

    Generations mOf[2];
};

class Document
{
public:
    QByteArray pageContent(const ReportPage &page, qreal pageHeight)
    {
        QByteArray c;
        c.reserve(64 * 1024);
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Line) {
                c += num(item.size) + " w\n" + colourOperator(item.colour, "RG");
                c += num(item.pos.x()) + ' ' + num(pageHeight - item.pos.y()) + " m " +
                     num(item.end.x()) + ' ' + num(pageHeight - item.end.y()) + " l S\n";
                continue;
            }
            c += text(item, pageHeight);
        }
        return c;
    }

    QList<EmbeddedFont> fonts;

private:
    int fontIndex(const QRawFont &raw)
    {
        for (int i = 0; i < fonts.size(); ++i) {
            const EmbeddedFont &f = fonts.at(i);
            if (f.family == raw.familyName() && f.style == raw.styleName() &&
                f.weight == raw.weight())
                return i;
        }
        EmbeddedFont f;
        f.raw = raw;
        f.family = raw.familyName();
        f.style = raw.styleName();
        f.weight = raw.weight();
        fonts.append(f);
        return static_cast<int>(fonts.size()) - 1;
    }

    // Shapes a text the first time it is drawn: the glyphs it uses join its fonts' subsets,
    // and its plain one-to-one glyphs their Unicode mappings.
    ShapedText shape(const QString &text, bool bold)
    {
        ShapedText shaped;
        QTextLayout layout(text, ReportFonts::layoutFont(bold));
        // Kept after the layout, or the glyph runs would be shaped a second time.
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return shaped;
        }
        line.setLineWidth(1e9);
        layout.endLayout();
        shaped.drawn = true;
        shaped.baseline = line.ascent();
        // Qt hands the runs of a line over in no fixed order (it follows a hash): taken in
        // the order of their first glyphs, the same report makes the same file every time.
        QList<QGlyphRun> runs = layout.glyphRuns();
        const auto key = [](const QGlyphRun &r) {
            const QRawFont f = r.rawFont();
            return std::make_tuple(r.positions().isEmpty() ? 0.0 : r.positions().first().x(),
                                   f.familyName(), f.styleName(), f.weight());
        };
        std::stable_sort(runs.begin(), runs.end(),
                         [&](const QGlyphRun &a, const QGlyphRun &b) { return key(a) < key(b); });
        struct Placed
        {
            ShapedText::Glyph glyph;
            int font;
        };
        std::vector<Placed> placed;
        for (const QGlyphRun &run : std::as_const(runs)) {
            const int f = fontIndex(run.rawFont());
            EmbeddedFont &font = fonts[f];
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (int i = 0; i < glyphs.size(); ++i) {
                font.glyphs.insert(glyphs.at(i));
                placed.push_back({{positions.at(i), glyphs.at(i)}, f});
            }
            // Plain one-to-one glyphs also get a Unicode mapping, for readers that ignore the
            // text spans.
            for (const QChar ch : text) {
                const QList<quint32> g = font.raw.glyphIndexesForString(QString(ch));
                if (g.size() == 1 && g.first() != 0 && !font.unicode.contains(g.first()))
                    font.unicode.insert(g.first(), QString(ch));
            }
        }
        // The glyphs go out left to right, a run for each change of font: a reader boxes a
        // text span from its first glyph to its last, and a search marks that box.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
            return a.glyph.pos.x() < b.glyph.pos.x();
        });
        for (const Placed &p : placed) {
            if (shaped.runs.empty() || shaped.runs.back().font != p.font)
                shaped.runs.push_back({p.font, 0});
            shaped.glyphs.push_back(p.glyph);
            shaped.runs.back().end = static_cast<int>(shaped.glyphs.size());
        }
        return shaped;
    }

    QByteArray text(const PageItem &item, qreal pageHeight)
    {
        const ShapedText *shaped = mShaped.find(item.text, item.bold);
        if (!shaped) shaped = &mShaped.insert(item.text, item.bold, shape(item.text, item.bold));
        if (!shaped->drawn) return {};

        const qreal k = item.size / ReportFonts::layoutPixelSize;
        QByteArray c;
        c.reserve(64 + 4 * item.text.size() + 24 * qsizetype(shaped->glyphs.size()));
        c += "/Span <</ActualText <" + utf16Hex(item.text) + ">>> BDC\nBT\n" +
             colourOperator(item.colour, "rg");
        const QByteArray size = ' ' + num(item.size) + " Tf\n";
        // Each glyph is moved to from the one before, in whole thousandths of a point worked
        // out from where each one sits, so the moves add up to the places exactly.
        qint64 atX = 0, atY = 0;
        int i = 0;
        for (const ShapedText::Run &run : shaped->runs) {
            c += "/F";
            c += QByteArray::number(run.font + 1);
            c += size;
            for (; i < run.end; ++i) {
                const ShapedText::Glyph &g = shaped->glyphs[i];
                const qreal x = item.pos.x() + g.pos.x() * k;
                const qreal y = pageHeight - (item.pos.y() + (g.pos.y() - shaped->baseline) * k);
                const qint64 mx = toMilli(x), my = toMilli(y);
                appendMilli(c, mx - atX);
                c += ' ';
                appendMilli(c, my - atY);
                c += " Td <";
                appendHex16(c, g.index);
                c += "> Tj\n";
                atX = mx;
                atY = my;
            }
        }
        c += "ET\nEMC\n";
        return c;
    }

    ShapeCache mShaped;
};

// Writes the objects of a PDF to a device as they come, so that a document of thousands of
// pages is never held whole.
class ObjectWriter
{
public:
    explicit ObjectWriter(QIODevice &out) : mOut(out) { put("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"); }

    int reserve()
    {
        mOffsets.push_back(0);
        return ++mCount;
    }
    bool failed() const { return mFailed; }

    void object(int id, const QByteArray &body)
    {
        mOffsets[size_t(id) - 1] = mPos;
        put(QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n");
    }

    void stream(int id, const QByteArray &dict, const QByteArray &data, bool compress = true)
    {
        const QByteArray bytes = compress ? deflate(data) : data;
        object(id, "<<" + dict + " /Length " + QByteArray::number(bytes.size()) +
                       (compress ? " /Filter /FlateDecode" : "") + ">>\nstream\n" + bytes +
                       "\nendstream");
    }

    void finish(int root, int info)
    {
        const qint64 xref = mPos;
        QByteArray x = "xref\n0 " + QByteArray::number(mCount + 1) + "\n0000000000 65535 f \n";
        for (const qint64 at : mOffsets)
            x += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
        put(x + "trailer\n<< /Size " + QByteArray::number(mCount + 1) + " /Root " +
            QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) +
            " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    }

private:
    void put(const QByteArray &bytes)
    {
        if (mOut.write(bytes) != bytes.size()) mFailed = true;
        mPos += bytes.size();
    }

    QIODevice &mOut;
    qint64 mPos = 0;
    bool mFailed = false;
    int mCount = 0;
    std::vector<qint64> mOffsets; // by object number
};

QByteArray ref(int id)
{
    return QByteArray::number(id) + " 0 R";
}

QByteArray toUnicodeCMap(const QMap<quint32, QString> &map)
{
    QByteArray c = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<quint32> glyphs = map.keys();
    for (int i = 0; i < glyphs.size(); i += 100) {
        const int n = std::min<int>(100, static_cast<int>(glyphs.size()) - i);
        c += QByteArray::number(n) + " beginbfchar\n";
        for (int j = i; j < i + n; ++j) {
            QByteArray u;
            for (const QChar ch : map.value(glyphs.at(j)))
                u += hex16(ch.unicode());
            c += '<' + hex16(glyphs.at(j)) + "> <" + u + ">\n";
        }
        c += "endbfchar\n";
    }
    c += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return c;
}

QByteArray pdfName(const QString &s)
{
    QByteArray n;
    for (const QChar ch : s) {
        if (ch.isLetterOrNumber() && ch.unicode() < 128) n += static_cast<char>(ch.unicode());
    }
    return n.isEmpty() ? QByteArray("Font") : n;
}

} // namespace

Result<QByteArray> PdfWriter::toPdf(const PagedReport &report, const QString &title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    if (Outcome written = writeTo(report, title, buffer); !written) return written;
    return pdf;
}

Outcome PdfWriter::writeTo(const PagedReport &report, const QString &title, QIODevice &device,
                           const Progress &progress)
{
    const auto fail = [](const QString &message) {
        return Outcome::failure(message, Outcome::Icon::Critical);
    };
    Document doc;
    const qreal w = report.format().size.width();
    const qreal h = report.format().size.height();
    // The pages go out as they are laid out; the fonts, which must know every glyph used,
    // follow them.
    ObjectWriter out(device);
    const int catalog = out.reserve();
    const int pagesId = out.reserve();
    const int resources = out.reserve();
    QList<int> pageIds;
    for (int p = 0; p < report.pageCount() && !out.failed(); ++p) {
        if (progress && p % 16 == 0 && !progress(p, report.pageCount()))
            return Outcome::stop(kStopped);
        const int page = out.reserve();
        const int content = out.reserve();
        pageIds << page;
        out.object(page, "<< /Type /Page /Parent " + ref(pagesId) + " /MediaBox [0 0 " + num(w) +
                             ' ' + num(h) + "] /Resources " + ref(resources) + " /Contents " +
                             ref(content) + " >>");
        out.stream(content, QByteArray(), doc.pageContent(report.page(p), h));
    }

    QByteArray fontDict;
    for (int f = 0; f < doc.fonts.size(); ++f) {
        const EmbeddedFont &font = doc.fonts.at(f);
        TrueTypeSubset subset;
        if (Outcome built = subset.build(font.raw, font.glyphs); !built) return built;
        const qreal unit = 1000.0 / subset.unitsPerEm();
        // Subset fonts are named with a tag of six capitals unique in the document.
        QByteArray prefix;
        for (int i = 0, v = f; i < 6; ++i, v /= 26)
            prefix += static_cast<char>('A' + v % 26);
        const QByteArray base = prefix + '+' + pdfName(font.family) + '-' + pdfName(font.style);

        const int type0 = out.reserve(), cid = out.reserve(), descriptor = out.reserve(),
                  file = out.reserve(), cmap = out.reserve();
        QList<quint32> glyphs(font.glyphs.begin(), font.glyphs.end());
        std::sort(glyphs.begin(), glyphs.end());
        QByteArray widths;
        for (quint32 g : glyphs)
            widths += QByteArray::number(g) + " [" + num(subset.advance(g) * unit) + "] ";
        const QRect box = subset.boundingBox();
        out.object(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + base +
                              " /Encoding /Identity-H /DescendantFonts [" + ref(cid) +
                              "] /ToUnicode " + ref(cmap) + " >>");
        out.object(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + base +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                            "/Supplement 0 >> /FontDescriptor " +
                            ref(descriptor) + " /CIDToGIDMap /Identity /DW 0 /W [" + widths +
                            "] >>");
        out.object(descriptor,
                   "<< /Type /FontDescriptor /FontName /" + base + " /Flags 4 /FontBBox [" +
                       num(box.left() * unit) + ' ' + num(box.top() * unit) + ' ' +
                       num(box.right() * unit) + ' ' + num(box.bottom() * unit) +
                       "] /ItalicAngle 0 /Ascent " + num(subset.ascent() * unit) + " /Descent " +
                       num(subset.descent() * unit) + " /CapHeight " +
                       num(subset.ascent() * unit * 0.7) + " /StemV " +
                       (font.weight >= 600 ? "140" : "80") + " /FontFile2 " + ref(file) + " >>");
        out.stream(file, " /Length1 " + QByteArray::number(subset.data().size()), subset.data());
        out.stream(cmap, QByteArray(), toUnicodeCMap(font.unicode));
        fontDict += "/F" + QByteArray::number(f + 1) + ' ' + ref(type0) + ' ';
    }
    out.object(resources, "<< /Font << " + fontDict + ">> /ProcSet [/PDF /Text] >>");

    QByteArray kids;
    for (int id : pageIds)
        kids += ref(id) + ' ';
    out.object(pagesId, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                            QByteArray::number(pageIds.size()) + " >>");
    out.object(catalog,
               "<< /Type /Catalog /Pages " + ref(pagesId) + " /MarkInfo << /Marked true >> >>");
    const int info = out.reserve();
    out.object(info, "<< /Title <" + utf16Hex(title) + "> /Producer (Vorlanta) >>");
    out.finish(catalog, info);
    if (out.failed()) return fail(device.errorString());
    return Outcome::success();
}

Outcome PdfWriter::write(const PagedReport &report, const QString &title, const QString &path,
                         const Progress &progress)
{
    if (Outcome refused = refuseDatabaseTarget(path); !refused) return refused;
    const auto fail = [&path](const QString &reason) {
        return Outcome::failure(reportWriteError(path, reason), Outcome::Icon::Critical);
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (Outcome written = writeTo(report, title, file, progress); !written) {
        // A failing disk shows as the file's error, whatever the writing made of it.
        if (file.error() != QFileDevice::NoError) written = fail(file.errorString());
        file.cancelWriting();
        return written;
    }
    if (!file.commit()) return fail(file.errorString());
    return Outcome::success();
}

Outcome PdfWriter::write(const ReportTable &table, const QString &path, const PageFormat &format)
{
    if (Outcome fonts = ReportFonts::ensureLoaded(); !fonts) return fonts;
    QString title = table.caption(ReportTable::titleLabel()).unicodeText();
    if (title.isEmpty()) title = table.name();
    return write(PagedReport(table, format), title, path);
}

} // namespace vorlanta
