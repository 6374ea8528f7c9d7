#pragma once

#include "session/outcome.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace vorlanta {

// One writing statement (an insert of a batch, as the chart's import runs), prepared once and
// run row after row: the writing twin of RowReader. On an SQLite book it binds and steps the
// engine's statement itself: QSqlQuery makes a placeholder name for every value it binds,
// which cost an import of 5,000 accounts about as much as the inserts themselves. On any other
// driver it runs through QSqlQuery. Values are stored as QSqlQuery would store them. The
// statement must not outlive its connection's open book (the batch that holds it ends first).
class RowWriter
{
public:
    RowWriter(const QSqlDatabase &db, const QString &sql);
    ~RowWriter();
    RowWriter(const RowWriter &) = delete;
    RowWriter &operator=(const RowWriter &) = delete;

    // Runs the statement once with these values, in the order of its "?" marks.
    Outcome run(const QVariantList &values);

private:
    Outcome engineFailure() const;

    QSqlDatabase mDb;
    QString mSql;
    sqlite3 *mHandle = nullptr;
    sqlite3_stmt *mStatement = nullptr;
};

} // namespace vorlanta
