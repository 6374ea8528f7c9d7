/*
 * Runs a unit of database work that is undone unless commit() succeeds. A depth count per
 * connection name, shared by the whole process, tells the constructor whether to begin a real
 * transaction or a savepoint. A successful start raises the count, and commit() or rollback()
 * lowers it once.
 */
#include "writetransaction.h"

#include "failuretext.h"

#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {
// Depth of the WriteTransactions open on each connection, by connection name.
QMutex gDepthMutex;
QHash<QString, int> gDepth;

int depth(const QString &connection)
{
    QMutexLocker lock(&gDepthMutex);
    return gDepth.value(connection);
}

void changeDepth(const QString &connection, int by)
{
    // The mutex guards the shared hash, since connections may be used from different threads.
    QMutexLocker lock(&gDepthMutex);
    const int d = gDepth.value(connection) + by;
    if (d <= 0)
        gDepth.remove(connection);
    else
        gDepth.insert(connection, d);
}
} // namespace

bool inWriteTransaction(const QSqlDatabase &db)
{
    return depth(db.connectionName()) > 0;
}

WriteTransaction::WriteTransaction(QSqlDatabase db) : mDb(db)
{
    if (!mDb.isOpen()) {
        mFailure = Outcome::failure(QStringLiteral("The database is not open."),
                                    Outcome::Icon::Critical);
        return;
    }
    const QString name = mDb.connectionName();
    // The depth gives each level its own savepoint name: 0 begins the transaction, 1 opens unit_1,
    // 2 opens unit_2.
    const int outer = depth(name);
    QSqlQuery q(mDb);
    if (outer > 0) {
        mNested = true;
        mSavepoint = QStringLiteral("unit_%1").arg(outer);
        if (!q.exec(QStringLiteral("SAVEPOINT ") + mSavepoint)) {
            mFailure = sqlFailure(q.lastError(), mDb.databaseName());
            return;
        }
    } else if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        // Also refuses when something else left a transaction open on the connection: its
        // owner would commit or roll back this unit's work without knowing about it.
        mFailure = sqlFailure(q.lastError(), mDb.databaseName());
        return;
    }
    // Reached only after a successful start, so a failed one leaves the depth alone and the
    // destructor has nothing to undo.
    mActive = true;
    changeDepth(name, 1);
}

WriteTransaction::~WriteTransaction()
{
    rollback();
}

bool WriteTransaction::commit()
{
    if (!mActive || mDone) return false;
    QSqlQuery q(mDb);
    const bool ok = q.exec(mNested ? QStringLiteral("RELEASE ") + mSavepoint
                                   : QStringLiteral("COMMIT"));
    if (!ok) {
        mFailure = sqlFailure(q.lastError(), mDb.databaseName());
        // A refused COMMIT can leave the transaction open, so it is ended here; the error was
        // saved first.
        rollback();
        return false;
    }
    mDone = true;
    changeDepth(mDb.connectionName(), -1);
    return true;
}

void WriteTransaction::rollback()
{
    if (!mActive || mDone) return;
    mDone = true;
    QSqlQuery q(mDb);
    if (mNested) {
        // ROLLBACK TO undoes the work but keeps the savepoint open; RELEASE then removes it.
        q.exec(QStringLiteral("ROLLBACK TO ") + mSavepoint);
        q.exec(QStringLiteral("RELEASE ") + mSavepoint);
    } else {
        q.exec(QStringLiteral("ROLLBACK"));
    }
    changeDepth(mDb.connectionName(), -1);
}

} // namespace vorlanta
