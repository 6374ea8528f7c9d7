#include "statementlines.h"

#include <sqlite3.h>

#include <sched.h>

#include <algorithm>

namespace vorlanta {

namespace {

// Lines in a batch, and batches read ahead of the statement at most: the read waits rather
// than hold a whole long statement's texts twice.
constexpr std::size_t kBatchLines = 1024;
constexpr std::size_t kBatchesAhead = 8;
// Read by months: batches held at most, all readers together, before the readers of the months
// after the one being handed over wait (about 7 MB on the busiest account of a million-line
// book; twice as many were no quicker, half as many a third slower).
constexpr std::size_t kHeldAhead = 32;
// A batch ends early past this many bytes of texts, so a text's place in it fits 32 bits.
constexpr qsizetype kBatchBytes = 16 * 1024 * 1024;
// From how many lines on a statement of a book file is read by months.
constexpr qsizetype kSplitFromLines = 16384;

// The cores this process may run on (fewer than the machine has when it is bound to some).
int coresToRunOn()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return int(std::thread::hardware_concurrency());
}

// The first date of each month after the one `from` falls in, up to the one of `to`, as the
// stored dates begin ("2083÷05"): each sorts after the dates of the months before it and
// before its own month's. None when the dates are not in the stored form.
QList<QString> monthStarts(const QString &from, const QString &to)
{
    const auto parse = [](const QString &d, int &year, int &month) {
        bool y = false, m = false;
        year = d.left(4).toInt(&y);
        month = d.mid(5, 2).toInt(&m);
        return d.size() >= 7 && y && m && month >= 1 && month <= 12 && d.at(4) == d.at(7);
    };
    int year, month, lastYear, lastMonth;
    if (!parse(from, year, month) || !parse(to, lastYear, lastMonth) || from.at(4) != to.at(4))
        return {};
    const QChar separator = from.at(4);
    QList<QString> starts;
    while (year < lastYear || (year == lastYear && month < lastMonth)) {
        if (starts.size() == 24) return {}; // not one year's statement
        if (++month > 12) {
            month = 1;
            ++year;
        }
        starts << QStringLiteral("%1%2%3")
                      .arg(year, 4, 10, QLatin1Char('0'))
                      .arg(separator)
                      .arg(month, 2, 10, QLatin1Char('0'));
    }
    // The engine compares the bytes: each start must fall after `from` and on or before `to`.
    const QByteArray low = from.toUtf8(), high = to.toUtf8();
    QByteArray before = low;
    for (const QString &s : starts) {
        const QByteArray b = s.toUtf8();
        if (b <= before || b > high) return {};
        before = b;
    }
    return starts;
}

StatementLines::SortKey sortKey(const RowReader &r, int column)
{
    const double v = r.real(column); // 0 for NULL
    return {v != 0 || !r.isNull(column), v};
}

// Keeps a text of the current row in the batch. Its bytes are copied before text() is asked
// for, which may convert the value in place.
StatementLines::Text keep(const RowReader &r, int column, StatementLines::Batch &b)
{
    const QByteArrayView bytes = r.utf8(column);
    StatementLines::Text t{qint32(b.bytes.size()), qint32(bytes.size())};
    b.bytes.append(bytes);
    if (!RowReader::hasOnlyShortForms(bytes)) {
        t.wide = qint32(b.wide.size());
        b.wide.append(r.text(column));
    }
    return t;
}

} // namespace

void StatementLines::Batch::appendText(const Text &t, QString &to) const
{
    if (t.wide >= 0)
        to += wide.at(t.wide);
    else
        RowReader::appendShortForms(utf8(t), to);
}

QString StatementLines::Batch::text(const Text &t) const
{
    QString s;
    appendText(t, s);
    return s;
}

StatementLines::StatementLines(const QSqlDatabase &db, qint64 code, const QString &from,
                               const QString &to, Form form, RowReader::Stepping stepping)
    : mDb(db),
      mCode(code),
      mFrom(from),
      mTo(to),
      mForm(form),
      mStepping(stepping),
      mSplitFrom(kSplitFromLines),
      mMostReaders(std::clamp(coresToRunOn(), 2, 5) - 1)
{
}

StatementLines::~StatementLines()
{
    stopAndJoin();
    for (sqlite3 *c : mConnections)
        sqlite3_close_v2(c);
}

void StatementLines::stopAndJoin()
{
    {
        std::lock_guard g(mLock);
        mStop = true;
    }
    mChanged.notify_all();
    if (mThread.joinable()) mThread.join();
    for (std::thread &t : mReaders)
        if (t.joinable()) t.join();
}

void StatementLines::splitByMonths(qsizetype fromLines, int readers)
{
    mSplitFrom = fromLines;
    mMostReaders = readers;
}

QString StatementLines::sql(bool toIncluded) const
{
    return QStringLiteral("SELECT voucher_no, date, Vno, debit, credit, Remarks, particular, "
                          "CHEQUENO, Index_Rec%1 FROM Master WHERE code = ? AND date >= ? AND "
                          "date %2 ? ORDER BY date")
        .arg(mForm == Form::PeriodStatement ? QStringLiteral(", Billno") : QString(),
             toIncluded ? QStringLiteral("<=") : QStringLiteral("<"));
}

bool StatementLines::failed() const
{
    return mError.isValid() || (mReader && mReader->failed());
}

QSqlError StatementLines::lastError() const
{
    return mError.isValid() || !mReader ? mError : mReader->lastError();
}

bool StatementLines::start()
{
    sqlite3 *const handle =
        mStepping == RowReader::Stepping::Quickest ? RowReader::sqliteHandle(mDb) : nullptr;
    if (handle && startByMonths(handle)) return true;
    mReader.emplace(mDb, sql(true), mStepping);
    mReader->bind(mCode);
    mReader->bind(mFrom);
    mReader->bind(mTo);
    if (!mReader->exec()) return false;
    mThreaded = mReader->canStepOnAnotherThread();
    if (mThreaded) mThread = std::thread([this] { readAhead(); });
    return true;
}

// Splits a long read of a book file into months, each read on a connection of its own; false
// when the lines are read on the book's connection instead: a short statement, a book in
// memory, opened for reading only or not in WAL, a write not yet committed (which only the
// book's own connection sees), or dates not in the stored form.
bool StatementLines::startByMonths(sqlite3 *handle)
{
    if (mMostReaders < 2 || sqlite3_threadsafe() == 0 || !sqlite3_get_autocommit(handle) ||
        sqlite3_db_readonly(handle, "main") != 0)
        return false;
    const char *const file = sqlite3_db_filename(handle, "main");
    if (!file || !*file) return false;
    const QList<QString> starts = monthStarts(mFrom, mTo);
    if (starts.isEmpty()) return false;
    {
        RowReader count(handle,
                        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM Master WHERE code = ? "
                                       "AND date >= ? AND date <= ? LIMIT ?)"));
        count.bind(mCode);
        count.bind(mFrom);
        count.bind(mTo);
        count.bind(qint64(mSplitFrom));
        if (!count.exec() || !count.next() || count.integer(0) < mSplitFrom) return false;
    }
    // In a rollback journal the readers' locks would hold back a write on the book's own
    // connection until they end; in WAL they hold back nothing.
    {
        RowReader journal(handle, QStringLiteral("PRAGMA journal_mode"));
        if (!journal.exec() || !journal.next() ||
            journal.text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
            return false;
    }
    qint64 mapped = 0;
    {
        RowReader map(handle, QStringLiteral("PRAGMA mmap_size"));
        if (map.exec() && map.next()) mapped = map.integer(0);
    }
    const int readers = std::min(mMostReaders, int(starts.size()) + 1);
    const QByteArray mapPragma = "PRAGMA mmap_size=" + QByteArray::number(mapped);
    for (int i = 0; i < readers; ++i) {
        sqlite3 *c = nullptr;
        const bool opened =
            sqlite3_open_v2(file, &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_busy_timeout(c, 5000) == SQLITE_OK &&
            sqlite3_exec(c, mapPragma.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (c) mConnections.push_back(c);
        if (!opened) {
            for (sqlite3 *open : mConnections)
                sqlite3_close_v2(open);
            mConnections.clear();
            return false;
        }
    }
    const auto addPart = [this](const QString &from, const QString &to, bool toIncluded) {
        Part &p = mParts.emplace_back();
        p.from = from;
        p.to = to;
        p.toIncluded = toIncluded;
    };
    QString from = mFrom;
    for (const QString &next : starts) {
        addPart(from, next, false);
        from = next;
    }
    addPart(from, mTo, true);
    for (sqlite3 *c : mConnections)
        mReaders.emplace_back([this, c] { readParts(c); });
    return true;
}

// Reads up to a batch of lines; false when the read has ended.
bool StatementLines::fill(RowReader &r, Batch &b) const
{
    b.lines.reserve(kBatchLines);
    b.bytes.reserve(qsizetype(kBatchLines) * 64);
    while (b.lines.size() < kBatchLines && b.bytes.size() < kBatchBytes) {
        if (!r.next()) return false;
        Line l;
        l.voucher = sortKey(r, 0);
        l.index = sortKey(r, 8);
        l.voucherNo = r.integer(0);
        l.debit = r.real(3);
        l.credit = r.real(4);
        l.date = keep(r, 1, b);
        l.vno = keep(r, 2, b);
        l.narration = keep(r, 5, b);
        l.particular = keep(r, 6, b);
        l.cheque = keep(r, 7, b);
        if (mForm == Form::PeriodStatement) {
            l.bill = keep(r, 9, b);
            l.voucherText = keep(r, 0, b); // after its number: this converts it
        }
        b.lines.push_back(l);
    }
    return true;
}

void StatementLines::readAhead()
{
    for (bool more = true; more;) {
        Batch b;
        {
            std::lock_guard g(mConnection);
            more = fill(*mReader, b);
        }
        std::unique_lock g(mLock);
        mChanged.wait(g, [this] { return mStop || mReady.size() < kBatchesAhead; });
        if (mStop) return;
        if (!b.lines.empty()) mReady.push_back(std::move(b));
        mChanged.notify_all();
    }
    std::lock_guard g(mLock);
    mDone = true;
    mChanged.notify_all();
}

// One reader's loop: takes the next month not yet taken, reads it, and so on. A month read
// ahead of the one being handed over waits once it holds its share of batches.
void StatementLines::readParts(sqlite3 *connection)
{
    for (;;) {
        Part *part;
        {
            std::lock_guard g(mLock);
            if (mStop || mNextToRead == mParts.size()) return;
            part = &mParts[mNextToRead++];
        }
        RowReader r(connection, sql(part->toIncluded));
        r.bind(mCode);
        r.bind(part->from);
        r.bind(part->to);
        for (bool more = r.exec(); more;) {
            Batch b;
            more = fill(r, b);
            std::unique_lock g(mLock);
            const std::size_t index = std::size_t(part - mParts.data());
            mChanged.wait(g, [&] {
                return mStop || (index == mHandingOver ? part->ready.size() < kBatchesAhead
                                                       : mHeld < kHeldAhead);
            });
            if (mStop) return;
            if (!b.lines.empty()) {
                part->ready.push_back(std::move(b));
                ++mHeld;
            }
            mChanged.notify_all();
        }
        std::lock_guard g(mLock);
        part->done = true;
        if (r.failed()) {
            part->error = r.lastError();
            mNextToRead = mParts.size(); // the statement stops at this month: read no more
        }
        mChanged.notify_all();
    }
}

bool StatementLines::nextPart(Batch &batch)
{
    std::unique_lock g(mLock);
    while (mHandingOver < mParts.size()) {
        Part &part = mParts[mHandingOver];
        mChanged.wait(g, [&] { return !part.ready.empty() || part.done; });
        if (!part.ready.empty()) {
            batch = std::move(part.ready.front());
            part.ready.pop_front();
            --mHeld;
            mChanged.notify_all();
            return true;
        }
        if (part.error.isValid()) {
            mError = part.error;
            mHandingOver = mParts.size();
            break;
        }
        ++mHandingOver;
        mChanged.notify_all(); // the next part's reader may go on past the others' share
    }
    g.unlock();
    stopAndJoin();
    return false;
}

bool StatementLines::next(Batch &batch)
{
    batch = {};
    if (!mParts.empty()) return nextPart(batch);
    if (!mReader) return false;
    if (!mThreaded) {
        // Stepping an ended read again would run it again from the start.
        if (mEnded) return false;
        mEnded = !fill(*mReader, batch);
        return !batch.lines.empty();
    }
    std::unique_lock g(mLock);
    mChanged.wait(g, [this] { return mDone || !mReady.empty(); });
    if (mReady.empty()) {
        g.unlock();
        if (mThread.joinable()) mThread.join(); // the read's error, if any, is seen from here on
        return false;
    }
    batch = std::move(mReady.front());
    mReady.pop_front();
    mChanged.notify_all();
    return true;
}

void StatementLines::withConnection(const std::function<void()> &f)
{
    std::lock_guard g(mConnection);
    f();
}

} // namespace vorlanta
