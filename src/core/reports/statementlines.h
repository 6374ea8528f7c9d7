#pragma once

#include "session/rowreader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <compare>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace vorlanta {

// The period lines of one account's statement, in date order, as the engine stores them. On a
// long statement reading the lines takes longer than building the rows, so on an SQLite book a
// thread of its own steps the read while the statement is built from the lines read so far:
// the statement is ready about when its read is. Any other driver is read in turn.
//
// A long statement of a book file is read a month at a time by a few threads at once, each on
// a read-only connection of its own: the busiest account's lines are looked up one by one off
// the index, and four readers step them in a third of the time one does. The months are handed
// over in order, so the lines come as the one read gives them.
//
// The connection is the reader's while the lines are read: the caller uses it only inside
// withConnection(), which holds the reader back meanwhile.
class StatementLines
{
public:
    // A voucher number or line number as the engine orders it: NULL first, then by value.
    struct SortKey
    {
        bool present = false;
        double value = 0;
        auto operator<=>(const SortKey &) const = default;
    };

    // A text of a line: its UTF-8 bytes in the batch, and when they hold characters beyond the
    // two-byte forms, the text as the engine converts it.
    struct Text
    {
        qint32 at = 0;
        qint32 size = 0;
        qint32 wide = -1;
    };

    struct Line
    {
        SortKey voucher, index;
        qint64 voucherNo = 0;
        double debit = 0, credit = 0; // as stored
        Text date, vno, narration, particular, cheque;
        Text bill, voucherText; // the period statement's
    };

    // Lines handed over together, with the bytes of their texts.
    struct Batch
    {
        std::vector<Line> lines;
        QByteArray bytes;
        QList<QString> wide;

        QByteArrayView utf8(const Text &t) const
        {
            return QByteArrayView(bytes).sliced(t.at, t.size);
        }
        void appendText(const Text &t, QString &to) const;
        QString text(const Text &t) const;
    };

    // Which statement the lines are for: the period statement shows their bill numbers and
    // the voucher numbers as stored.
    enum class Form
    {
        Statement,
        PeriodStatement
    };

    // The lines of the account from `from` to `to`, both included. ThroughQuery reads them in
    // turn through QSqlQuery whatever the driver (so tests can hold the two against each other).
    StatementLines(const QSqlDatabase &db, qint64 code, const QString &from, const QString &to,
                   Form form = Form::Statement,
                   RowReader::Stepping stepping = RowReader::Stepping::Quickest);
    ~StatementLines();
    StatementLines(const StatementLines &) = delete;
    StatementLines &operator=(const StatementLines &) = delete;

    // From how many lines on a book file is read by months, and by how many readers at most
    // (the cores the program may run on less the builder's, up to four, unless told).
    void splitByMonths(qsizetype fromLines, int readers);

    // Starts the read; false (see lastError) when it cannot run.
    bool start();
    // The next lines in order; false once every line has been handed over, or the read failed.
    bool next(Batch &batch);
    // The read ended early on an error (valid once next() returned false).
    bool failed() const;
    QSqlError lastError() const;
    // How many connections read the lines (after start()): 0 when read on the book's own.
    int readers() const { return int(mReaders.size()); }

    // Runs `f`, which may use the connection, while the read waits.
    void withConnection(const std::function<void()> &f);

    // Hands every line over in order: line(batch, line, date) for each, and dayEnds(date)
    // once the lines of a date are all handed over, before the next date's first line and
    // after the last line. A date is decoded once per day, not once per line.
    template <typename DayEnds, typename OnLine> void forEachLine(DayEnds dayEnds, OnLine line)
    {
        QByteArray dateBytes;
        QString date;
        Batch batch;
        while (next(batch)) {
            for (const Line &in : batch.lines) {
                if (const QByteArrayView d = batch.utf8(in.date); d != dateBytes || date.isNull()) {
                    if (!date.isNull()) dayEnds(std::as_const(date));
                    dateBytes = d.toByteArray();
                    date = batch.text(in.date);
                }
                line(std::as_const(batch), in, std::as_const(date));
            }
        }
        if (!date.isNull()) dayEnds(std::as_const(date));
    }

private:
    // A month (or what of it the dates take) read on a connection of its own.
    struct Part
    {
        QString from, to;
        bool toIncluded = false; // the last part ends on the statement's last date
        std::deque<Batch> ready;
        bool done = false;
        QSqlError error;
    };

    QString sql(bool toIncluded) const;
    bool fill(RowReader &reader, Batch &batch) const;
    void readAhead();
    bool startByMonths(sqlite3 *handle);
    void readParts(sqlite3 *connection);
    bool nextPart(Batch &batch);
    void stopAndJoin();

    QSqlDatabase mDb;
    qint64 mCode;
    QString mFrom, mTo;
    Form mForm;
    RowReader::Stepping mStepping;
    qsizetype mSplitFrom;
    int mMostReaders;
    std::optional<RowReader> mReader; // on the book's connection
    bool mThreaded = false;
    bool mEnded = false; // read in turn, to its end
    std::thread mThread;
    std::mutex mConnection; // held by whoever uses the connection
    std::mutex mLock;       // guards the fields below
    std::condition_variable mChanged;
    std::deque<Batch> mReady;
    bool mDone = false;
    bool mStop = false;
    // Read by months: the parts in date order, the next to be read and the one handed over.
    std::vector<Part> mParts;
    std::size_t mNextToRead = 0, mHandingOver = 0;
    std::size_t mHeld = 0; // batches read and not yet handed over
    std::vector<sqlite3 *> mConnections;
    std::vector<std::thread> mReaders;
    QSqlError mError;
};

} // namespace vorlanta
