/*
 * Runs one SQL statement for many rows of values, by a path settled at construction. When the
 * connection gives an SQLite handle and the statement compiles, run() reuses that compiled
 * statement for each row: reset, bind, step, reset. Otherwise mStatement stays null and run()
 * prepares a fresh QSqlQuery on each call.
 */
#include "rowwriter.h"

#include "rowreader.h"

#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace vorlanta {

RowWriter::RowWriter(const QSqlDatabase &db, const QString &sql) : mDb(db), mSql(sql)
{
    mHandle = RowReader::sqliteHandle(db);
    if (!mHandle) return;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(mHandle, utf8.constData(), int(utf8.size()), &mStatement, nullptr) !=
        SQLITE_OK) {
        // The statement is prepared again through QSqlQuery, which reports its error.
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
    }
}

RowWriter::~RowWriter()
{
    // Finalizing a null statement does nothing, so the QSqlQuery path needs no check here.
    sqlite3_finalize(mStatement);
}

Outcome RowWriter::engineFailure() const
{
    // The engine keeps only the latest error of a connection, so this must run before another call
    // on mHandle replaces it.
    return Outcome::fromSqlError(
        QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(mHandle)),
                  QSqlError::StatementError, QString::number(sqlite3_errcode(mHandle))));
}

Outcome RowWriter::run(const QVariantList &values)
{
    if (!mStatement) {
        QSqlQuery q(mDb);
        if (!q.prepare(mSql)) return Outcome::fromSqlError(q.lastError());
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        return Outcome::success();
    }
    sqlite3_reset(mStatement);
    // A reset keeps the old bindings; without this, a row with fewer values than marks would reuse
    // the previous row's.
    sqlite3_clear_bindings(mStatement);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        int rc = SQLITE_OK;
        // As the Qt SQLite driver binds: a null value (a null text too) as NULL, whole
        // numbers as integers, reals as reals, anything else as its text.
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            // Engine parameters count from 1: values.at(0) goes to parameter 1.
            rc = v.isNull() ? sqlite3_bind_null(mStatement, i + 1)
                            : sqlite3_bind_int64(mStatement, i + 1, v.toLongLong());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes, which are gone before the step.
            rc = bytes.isNull() ? sqlite3_bind_null(mStatement, i + 1)
                                : sqlite3_bind_blob(mStatement, i + 1, bytes.constData(),
                                                    int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Double:
            rc = v.isNull() ? sqlite3_bind_null(mStatement, i + 1)
                            : sqlite3_bind_double(mStatement, i + 1, v.toDouble());
            break;
        default: {
            const QString text = v.toString();
            // An empty text that is not null passes this test and is stored as empty text.
            if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && text.isNull())) {
                rc = sqlite3_bind_null(mStatement, i + 1);
                break;
            }
            const QByteArray utf8 = text.toUtf8();
            rc = sqlite3_bind_text(mStatement, i + 1, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        }
        }
        if (rc != SQLITE_OK) return engineFailure();
    }
    const int rc = sqlite3_step(mStatement);
    // Only SQLITE_DONE is success, so the statement must return no rows. The outcome is built
    // before the reset, while the error is current.
    const Outcome o = rc == SQLITE_DONE ? Outcome::success() : engineFailure();
    sqlite3_reset(mStatement);
    return o;
}

} // namespace vorlanta
