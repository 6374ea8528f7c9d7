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
#include <thread>
#include <utility>
#include <vector>

namespace vorlanta {

// The period lines of one account's statement, in date order, as the engine stores them. On a
// long statement reading the lines takes longer than building the rows, so on an SQLite book a
// thread of its own steps the read while the statement is built from the lines read so far:
// the statement is ready about when its read is. Any other driver is read in turn.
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
        qsizetype at = 0;
        qsizetype size = 0;
        qsizetype wide = -1;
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

    // Starts the read; false (see lastError) when it cannot run.
    bool start();
    // The next lines in order; false once every line has been handed over, or the read failed.
    bool next(Batch &batch);
    // The read ended early on an error (valid once next() returned false).
    bool failed() const { return mReader.failed(); }
    QSqlError lastError() const { return mReader.lastError(); }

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
    bool fill(Batch &batch);
    void readAhead();

    Form mForm;
    RowReader mReader;
    bool mThreaded = false;
    bool mEnded = false; // read in turn, to its end
    std::thread mThread;
    std::mutex mConnection; // held by whoever uses the connection
    std::mutex mLock;       // guards the fields below
    std::condition_variable mChanged;
    std::deque<Batch> mReady;
    bool mDone = false;
    bool mStop = false;
};

} // namespace vorlanta
