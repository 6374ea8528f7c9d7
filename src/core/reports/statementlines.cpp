#include "statementlines.h"

namespace vorlanta {

namespace {

// Lines in a batch, and batches read ahead of the statement at most: the read waits rather
// than hold a whole long statement's texts twice.
constexpr std::size_t kBatchLines = 1024;
constexpr std::size_t kBatchesAhead = 8;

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
    StatementLines::Text t{b.bytes.size(), bytes.size()};
    b.bytes.append(bytes);
    if (!RowReader::hasOnlyShortForms(bytes)) {
        t.wide = b.wide.size();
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
    : mForm(form),
      mReader(db,
              QStringLiteral("SELECT voucher_no, date, Vno, debit, credit, Remarks, particular, "
                             "CHEQUENO, Index_Rec%1 FROM Master WHERE code = ? AND date >= ? AND "
                             "date <= ? ORDER BY date")
                  .arg(form == Form::PeriodStatement ? QStringLiteral(", Billno") : QString()),
              stepping)
{
    mReader.bind(code);
    mReader.bind(from);
    mReader.bind(to);
}

StatementLines::~StatementLines()
{
    if (!mThread.joinable()) return;
    {
        std::lock_guard g(mLock);
        mStop = true;
    }
    mChanged.notify_all();
    mThread.join();
}

bool StatementLines::start()
{
    if (!mReader.exec()) return false;
    mThreaded = mReader.canStepOnAnotherThread();
    if (mThreaded) mThread = std::thread([this] { readAhead(); });
    return true;
}

// Reads up to a batch of lines; false when the read has ended.
bool StatementLines::fill(Batch &b)
{
    b.lines.reserve(kBatchLines);
    b.bytes.reserve(qsizetype(kBatchLines) * 64);
    while (b.lines.size() < kBatchLines) {
        if (!mReader.next()) return false;
        const RowReader &r = mReader;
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
            more = fill(b);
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

bool StatementLines::next(Batch &batch)
{
    batch = {};
    if (!mThreaded) {
        // Stepping an ended read again would run it again from the start.
        if (mEnded) return false;
        mEnded = !fill(batch);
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
