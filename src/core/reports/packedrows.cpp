#include "reporttable.h"

#include <algorithm>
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
    Latin1 = 16, // the text is kept one byte per character
};

// Writes through a cursor into room made ahead of each row: packing a long report's blocks
// byte by byte through QByteArray::append cost as much as building its rows.
class Writer
{
public:
    // Room for `n` more bytes.
    void reserve(qsizetype n)
    {
        if (mUsed + n <= mBytes.size()) return;
        mBytes.resize(std::max(mUsed + n, 2 * mBytes.size()));
    }
    void byte(quint8 v) { mBytes.data()[mUsed++] = char(v); }
    template <typename T> void raw(const T &v)
    {
        std::memcpy(mBytes.data() + mUsed, &v, sizeof v);
        mUsed += sizeof v;
    }
    // Where the next byte goes, and a byte written there earlier.
    qsizetype at() const { return mUsed; }
    void put(qsizetype at, quint8 v) { mBytes.data()[at] = char(v); }
    // A text in one byte a character when every character fits one (true), else in UTF-16.
    bool text(const QString &s)
    {
        raw(quint32(s.size()));
        char *const begin = mBytes.data() + mUsed;
        char *out = begin;
        for (const QChar c : s) {
            if (c.unicode() > 0xFF) {
                std::memcpy(begin, s.constData(), s.size() * sizeof(QChar));
                mUsed += s.size() * qsizetype(sizeof(QChar));
                return false;
            }
            *out++ = char(c.unicode());
        }
        mUsed += s.size();
        return true;
    }
    const char *data() const { return mBytes.constData(); }
    qsizetype size() const { return mUsed; }

private:
    QByteArray mBytes;
    qsizetype mUsed = 0;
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
    QString text(bool latin1)
    {
        const auto n = raw<quint32>();
        if (latin1) {
            const QString s = QString::fromLatin1(mAt, qsizetype(n));
            mAt += n;
            return s;
        }
        QString s(reinterpret_cast<const QChar *>(mAt), qsizetype(n));
        mAt += n * sizeof(QChar);
        return s;
    }

private:
    const char *mAt;
};

void packRow(Writer &w, const ReportRow &row)
{
    // Room for the most a row can take: its header, and per cell its kind, flags, colour,
    // number and text.
    qsizetype most = 4;
    for (const ReportCell &c : row.cells)
        most += 2 + 4 + 8 + 4 + c.stored.size() * qsizetype(sizeof(QChar));
    w.reserve(most);
    w.byte(quint8(row.kind));
    w.byte(quint8((row.span ? Span : 0) | (row.blocks ? Blocks : 0) |
                  (row.separator ? Separator : 0)));
    w.raw(quint16(row.cells.size()));
    for (const ReportCell &c : row.cells) {
        w.byte(quint8(c.kind));
        const bool colour = c.style.colour.isValid();
        quint8 flags = (c.style.bold ? Bold : 0) | (colour ? Colour : 0) |
                       (c.number != 0 ? Number : 0) | (c.stored.isEmpty() ? 0 : Text);
        const qsizetype flagsAt = w.at();
        w.byte(0); // known once the text is written
        if (colour) w.raw(quint32(c.style.colour.rgba()));
        if (c.number != 0) w.raw(c.number);
        if (!c.stored.isEmpty() && w.text(c.stored)) flags |= Latin1;
        w.put(flagsAt, flags);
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
        if (f & Text) c.stored = r.text(f & Latin1);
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
    // Only a very long report pays for compressing (at the fastest level: the texts of a block
    // repeat a lot, and a block is packed once but may be unpacked many times).
    const bool compress = mPacked.size() >= kPlainBlocks;
    // A block is kept as long as its report, so it keeps a copy of just its bytes: the room
    // it was written in (and the room qCompress leaves for the worst case, as large as the
    // block unpacked) is then freed whole and serves the next block. Shrunk in place instead,
    // each block left a hole behind it too small for the next one, and a million-line
    // register took twice its size.
    if (!compress) {
        mPacked.append(QByteArray(w.data(), w.size()));
    } else {
        const QByteArray compressed =
            qCompress(reinterpret_cast<const uchar *>(w.data()), w.size(), 1);
        mPacked.append(QByteArray(compressed.constData(), compressed.size()));
    }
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
    const QByteArray bytes =
        index >= kPlainBlocks ? qUncompress(mPacked.at(index)) : mPacked.at(index);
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
