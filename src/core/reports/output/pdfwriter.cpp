#include "pdfwriter.h"

#include "reportfile.h"
#include "reportfonts.h"
#include "reports/reporttable.h"
#include "truetypesubset.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QList>
#include <QMap>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>
#include <QTextLayout>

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

QByteArray utf16Hex(const QString &s)
{
    QByteArray out = "FEFF";
    for (const QChar c : s)
        out += hex16(c.unicode());
    return out;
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

class Document
{
public:
    QByteArray pageContent(const ReportPage &page, qreal pageHeight)
    {
        QByteArray c;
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

    QByteArray text(const PageItem &item, qreal pageHeight)
    {
        QTextLayout layout(item.text, ReportFonts::layoutFont(item.bold));
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return {};
        }
        line.setLineWidth(1e9);
        layout.endLayout();

        const qreal k = item.size / ReportFonts::layoutPixelSize;
        const qreal baseline = line.ascent();
        QByteArray c = "/Span <</ActualText <" + utf16Hex(item.text) + ">>> BDC\nBT\n" +
                       colourOperator(item.colour, "rg");
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const int f = fontIndex(run.rawFont());
            EmbeddedFont &font = fonts[f];
            c += "/F" + QByteArray::number(f + 1) + ' ' + num(item.size) + " Tf\n";
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (int i = 0; i < glyphs.size(); ++i) {
                font.glyphs.insert(glyphs.at(i));
                const qreal x = item.pos.x() + positions.at(i).x() * k;
                const qreal y = pageHeight - (item.pos.y() + (positions.at(i).y() - baseline) * k);
                c += "1 0 0 1 " + num(x) + ' ' + num(y) + " Tm <" + hex16(glyphs.at(i)) + "> Tj\n";
            }
            // Plain one-to-one glyphs also get a Unicode mapping, for readers that ignore the
            // text spans.
            for (const QChar ch : item.text) {
                const QList<quint32> g = font.raw.glyphIndexesForString(QString(ch));
                if (g.size() == 1 && g.first() != 0 && !font.unicode.contains(g.first()))
                    font.unicode.insert(g.first(), QString(ch));
            }
        }
        c += "ET\nEMC\n";
        return c;
    }
};

// Writes the objects of a PDF to a device as they come, so that a document of thousands of
// pages is never held whole.
class ObjectWriter
{
public:
    explicit ObjectWriter(QIODevice &out) : mOut(out) { put("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"); }

    int reserve() { return ++mCount; }
    bool failed() const { return mFailed; }

    void object(int id, const QByteArray &body)
    {
        mOffsets[id] = mPos;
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
        for (int i = 1; i <= mCount; ++i)
            x += QByteArray::number(mOffsets.value(i)).rightJustified(10, '0') + " 00000 n \n";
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
    QMap<int, qint64> mOffsets;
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

QByteArray PdfWriter::toPdf(const PagedReport &report, const QString &title, QString *error)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    if (!writeTo(report, title, buffer, error)) return {};
    return pdf;
}

bool PdfWriter::writeTo(const PagedReport &report, const QString &title, QIODevice &device,
                        QString *error)
{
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
        QString why;
        if (!subset.build(font.raw, font.glyphs, &why)) {
            if (error) *error = why;
            return false;
        }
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
    if (out.failed()) {
        if (error) *error = device.errorString();
        return false;
    }
    return true;
}

bool PdfWriter::write(const PagedReport &report, const QString &title, const QString &path,
                      QString *error)
{
    if (refuseDatabaseTarget(path, error)) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = reportWriteError(path, file.errorString());
        return false;
    }
    QString why;
    if (!writeTo(report, title, file, &why)) {
        if (error)
            *error = file.error() != QFileDevice::NoError
                         ? reportWriteError(path, file.errorString())
                         : why;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = reportWriteError(path, file.errorString());
        return false;
    }
    return true;
}

bool PdfWriter::write(const ReportTable &table, const QString &path, QString *error,
                      const PageFormat &format)
{
    QString fontError;
    if (!ReportFonts::ensureLoaded(&fontError)) {
        if (error) *error = fontError;
        return false;
    }
    QString title = table.caption(ReportTable::titleLabel()).unicodeText();
    if (title.isEmpty()) title = table.name();
    return write(PagedReport(table, format), title, path, error);
}

} // namespace vorlanta
