#pragma once

#include "session/outcome.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace vorlanta {

// One insert of the chart tables, prepared once and run row after row by a batch. On an
// SQLite book it binds and steps the engine's statement itself: QSqlQuery makes a placeholder
// name for every value it binds, which cost an import of 5,000 accounts about as much as the
// inserts themselves. Values are stored as QSqlQuery would store them. The statement must
// not outlive its connection's open book (the batch that holds it ends first).
class ChartInsert
{
public:
    ChartInsert(const QSqlDatabase &db, const QString &sql);
    ~ChartInsert();
    ChartInsert(const ChartInsert &) = delete;
    ChartInsert &operator=(const ChartInsert &) = delete;

    // Inserts one row of these values, in the order of the statement's "?" marks.
    Outcome run(const QVariantList &values);

private:
    Outcome engineFailure() const;

    QSqlDatabase mDb;
    QString mSql;
    sqlite3 *mHandle = nullptr;
    sqlite3_stmt *mStatement = nullptr;
};

} // namespace vorlanta
