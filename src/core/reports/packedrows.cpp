#include "reporttable.h"


#include <cstring>

namespace vorlanta {

namespace {

// Bytes of a packed block: per row its kind, flags and cell count, then per cell its kind,
// flags, and only what it holds (colour, number, text).
enum RowFlag : quint8
{
    Span = 1,
    Blocks = 2,
    Separator = 4,
};

enum CellFlag : quint8
{
    Bold = 1,
    Colour = 2,
    Number = 4,
    Text = 8,
};

class Writer
{
public:
    void byte(quint8 v) { mBytes.append(char(v)); }
    template <typename T> void raw(const T &v)
    {
        mBytes.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
    void text(const QString &s)
    {
        raw(quint32(s.size()));
        mBytes.append(reinterpret_cast<const char *>(s.constData()),
                      s.size() * qsizetype(sizeof(QChar)));
    }
    QByteArray &bytes() { return mBytes; }

private:
    QByteArray mBytes;
};

class Reader
{
public:
    explicit Reader(const QByteArray &b) : mAt(b.constData()) {}
    quint8 byte() { return quint8(*mAt++); }
    template <typename T> T raw()
    {
        T v;
        std::memcpy(&v, mAt, sizeof v);
        mAt += sizeof v;
        return v;
    }
    QString text()
    {
        const auto n = raw<quint32>();
        QString s(reinterpret_cast<const QChar *>(mAt), qsizetype(n));
        mAt += n * sizeof(QChar);
        return s;
    }

private:
    const char *mAt;
};

void packRow(Writer &w, const ReportRow &row)
{
    w.byte(quint8(row.kind));
    w.byte(quint8((row.span ? Span : 0) | (row.blocks ? Blocks : 0) |
                  (row.separator ? Separator : 0)));
    w.raw(quint16(row.cells.size()));
    for (const ReportCell &c : row.cells) {
        w.byte(quint8(c.kind));
        const bool colour = c.style.colour.isValid();
        w.byte(quint8((c.style.bold ? Bold : 0) | (colour ? Colour : 0) |
                      (c.number != 0 ? Number : 0) | (c.stored.isEmpty() ? 0 : Text)));
        if (colour) w.raw(quint32(c.style.colour.rgba()));
        if (c.number != 0) w.raw(c.number);
        if (!c.stored.isEmpty()) w.text(c.stored);
    }
}

ReportRow unpackRow(Reader &r)
{
    ReportRow row;
    row.kind = ReportRow::Kind(r.byte());
    const quint8 flags = r.byte();
    row.span = flags & Span;
    row.blocks = flags & Blocks;
    row.separator = flags & Separator;
    const auto n = r.raw<quint16>();
    row.cells.reserve(n);
    for (int i = 0; i < n; ++i) {
        ReportCell c;
        c.kind = ReportCell::Kind(r.byte());
        const quint8 f = r.byte();
        c.style.bold = f & Bold;
        if (f & Colour) c.style.colour = QColor::fromRgba(r.raw<quint32>());
        if (f & Number) c.number = r.raw<double>();
        if (f & Text) c.stored = r.text();
        row.cells.append(c);
    }
    return row;
}

} // namespace

void PackedRows::append(const ReportRow &row)
{
    mOpen.append(row);
    ++mCount;
    if (mOpen.size() < kBlockRows) return;
    Writer w;
    for (const ReportRow &r : mOpen)
        packRow(w, r);
    // The fastest level: the texts of a block repeat a lot, and a block is packed once but may
    // be unpacked many times.
    mPacked.append(qCompress(w.bytes(), 1));
    mOpen.clear();
}

const QList<ReportRow> &PackedRows::block(int index) const
{
    for (const Unpacked &u : mCache) {
        if (u.index == index) return u.rows;
    }
    Unpacked &slot = mCache[mNextSlot];
    mNextSlot = (mNextSlot + 1) % int(mCache.size());
    slot.index = -1;
    slot.rows.clear();
    const QByteArray bytes = qUncompress(mPacked.at(index));
    Reader r(bytes);
    slot.rows.reserve(kBlockRows);
    for (int i = 0; i < kBlockRows; ++i)
        slot.rows.append(unpackRow(r));
    slot.index = index;
    return slot.rows;
}

ReportRow PackedRows::at(int index) const
{
    const int b = index / kBlockRows;
    if (b >= mPacked.size()) return mOpen.at(index - int(mPacked.size()) * kBlockRows);
    return block(b).at(index % kBlockRows);
}

QList<ReportRow> PackedRows::all() const
{
    QList<ReportRow> rows;
    rows.reserve(mCount);
    for (int b = 0; b < mPacked.size(); ++b)
        rows.append(block(b));
    rows.append(mOpen);
    return rows;
}

} // namespace vorlanta
