#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vorlanta {

// A forward-only read of one statement with bound parameters, for the reports that read
// hundreds of thousands of lines. On an SQLite book it steps the engine's statement itself:
// each value read through QSqlQuery costs a QVariant and a copy, which on a long statement
// took longer than the engine's own read. On any other driver it reads through QSqlQuery, so
// the same report code runs there.
//
//     RowReader r(book.db(), "SELECT voucher_no, date FROM Master WHERE code = ?");
//     r.bind(code);
//     if (!r.exec()) return Outcome::fromSqlError(r.lastError());
//     while (r.next()) use(r.integer(0), r.text(1));
//     if (r.failed()) return Outcome::fromSqlError(r.lastError());
class RowReader
{
public:
    // How the rows are read: the quickest way the driver allows, or through QSqlQuery
    // whatever the driver (so tests can hold the two against each other).
    enum class Stepping
    {
        Quickest,
        ThroughQuery
    };

    RowReader(const QSqlDatabase &db, const QString &sql, Stepping stepping = Stepping::Quickest);
    // A read on an SQLite connection of the caller's own, outside Qt's registry.
    RowReader(sqlite3 *handle, const QString &sql);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Positional parameters, in the order of the statement's "?" marks.
    void bind(qint64 value);
    void bind(int value) { bind(qint64(value)); }
    void bind(double value);
    void bind(const QString &value);
    void bind(QStringView value) { bind(value.toString()); }

    // Runs the statement with the values bound so far; false (see lastError) when it cannot.
    bool exec();
    // The next row; false after the last one or on an error (see failed).
    bool next();
    // An error ended the read early: the rows read are not all the statement's rows.
    bool failed() const { return mError.isValid(); }
    QSqlError lastError() const { return mError; }

    // Values of the current row. A NULL reads as 0, 0.0 or a null string.
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    bool isNull(int column) const;
    // A text value's UTF-8 bytes without making a string of them, valid until the next row or
    // the next utf8(), text() or appendText() of the same column: for comparing and parsing
    // the values a report does not keep.
    QByteArrayView utf8(int column) const;
    // Appends a text value to `to` (quickest for one-byte text, as legacy Nepali is).
    void appendText(int column, QString &to) const;
    // The same with the column's utf8() already at hand.
    void appendText(int column, QByteArrayView utf8, QString &to) const;
    // Appends UTF-8 bytes made only of one- and two-byte characters (as every legacy Nepali
    // text is) to `to` and returns true; returns false, leaving `to` as it was, for any other
    // text, which appendText() takes as the engine converts it.
    static bool appendShortForms(QByteArrayView utf8, QString &to);
    // Whether appendShortForms() takes the text.
    static bool hasOnlyShortForms(QByteArrayView utf8);

    // Whether this read steps the engine directly (an SQLite book).
    bool isNative() const { return mStatement != nullptr; }
    // Whether exec() and next() and the values may be used on another thread than the one
    // that made the reader, one thread at a time, with nothing else using the connection
    // meanwhile: the engine is built for threads and this read steps it directly.
    bool canStepOnAnotherThread() const;

    // The SQLite handle of a connection; null for another driver.
    static sqlite3 *sqliteHandle(const QSqlDatabase &db);

private:
    void prepareNative(const QString &sql);
    void setEngineError();

    sqlite3 *mHandle = nullptr;
    sqlite3_stmt *mStatement = nullptr;
    std::unique_ptr<QSqlQuery> mQuery;      // other drivers
    mutable std::vector<QByteArray> mBytes; // utf8() of other drivers
    int mBound = 0;
    QSqlError mError;
};

} // namespace vorlanta
