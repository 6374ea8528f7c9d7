#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QAtomicInteger>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace vorlanta {

// The rows of a typed query: field names and one list of values per record.
struct QueryResult
{
    QStringList fields;
    QList<QVariantList> rows;

    // The value a spreadsheet cell gets: a field named "DATE" stays text, a value starting
    // with "=" is left empty (it would be read as a formula), everything else as it is.
    static QVariant cellValue(const QString &field, const QVariant &value);

    // Tab-separated lines, field names first (the clipboard's list form).
    QString toTabText() const;
    QString toCsv() const;
    // Columns padded to their widest value, for a terminal.
    QString toText() const;
    // A workbook with the field names in row 1 of "sheet1" and one record per row below.
    Outcome writeXlsx(const QString &path) const;
};

// "Query Analyser": runs one typed statement on a read-only connection of its own to the book
// file, so nothing typed can change the book. Only statements that read are taken (SELECT,
// WITH, VALUES, EXPLAIN and reading PRAGMAs); the engine refuses anything that would write.
class QueryAnalyser
{
public:
    explicit QueryAnalyser(const QString &bookPath) : mPath(bookPath) {}

    // Called now and then while the statement runs, with the records read so far; returning
    // false stops it. Runs on the thread that called run().
    using Progress = std::function<bool(qint64 rows)>;

    // The records, or why there are none (a refused or failed statement, no record, a stop).
    Result<QueryResult> run(const QString &sql, const Progress &progress = {});
    // Stops a running statement from another thread.
    void cancel() { mCancel.storeRelaxed(1); }

    static QString emptyMessage()
    {
        return QStringLiteral(
            "Please, Type or Build Structural Query Language (SQL Statement) then try.");
    }
    static QString noRowsMessage() { return QStringLiteral("Record not found."); }
    static QString cancelledMessage() { return QStringLiteral("The query was cancelled."); }
    static QString badStatement(const QString &description)
    {
        return QStringLiteral("Please Re-type or Build Correct SQL Statement.\n\nError Found:\n") +
               description;
    }
    // Empty when the statement may run, else why it may not.
    static QString refusal(const QString &sql);

private:
    QString mPath;
    QAtomicInteger<int> mCancel;
};

} // namespace vorlanta
