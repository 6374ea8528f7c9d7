#include "sqlconnection.h"

#include <atomic>

#include "failuretext.h"
#include "outcome.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace vorlanta {

namespace {
std::atomic<qint64> memoryMapLimit{1073741824};
std::atomic<qint64> pageCacheLimit{67108864};

QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("vorlanta-%1").arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

SqlConnection::~SqlConnection()
{
    close();
}

Outcome SqlConnection::open(const QString &path, const QString &password)
{
    Q_UNUSED(password); // see the class comment
    close();
    mName = nextConnectionName();
    mPath = path;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
    // A file in a folder we cannot write to (a read-only data folder, a copy on a read-only
    // medium) is opened for reading only and as unchanging: SQLite could not create the
    // journal files beside it, and nothing can write to it there.
    const QFileInfo info(path);
    const bool readOnly =
        info.exists() && (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable());
    if (readOnly) {
        db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    } else {
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    if (!db.open()) {
        const Outcome failed = sqlFailure(db.lastError(), path);
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(mName);
        mName.clear();
        return failed;
    }
    QSqlQuery q(db);
    // Reads map the file instead of copying each page into the cache: a trial balance of a
    // million lines read its 30 MB index a third faster from a fresh process this way.
    QStringList pragmas = {
        QStringLiteral("PRAGMA foreign_keys=OFF"),
        QStringLiteral("PRAGMA cache_size=-%1").arg(pageCacheLimit.load() / 1024),
        QStringLiteral("PRAGMA mmap_size=%1").arg(memoryMapLimit.load())};
    if (!readOnly)
        pragmas << QStringLiteral("PRAGMA journal_mode=WAL") << QStringLiteral("PRAGMA synchronous=FULL");
    for (const QString &pragma : pragmas) {
        if (!q.exec(pragma)) {
            const Outcome failed = sqlFailure(q.lastError(), path);
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(mName);
            mName.clear();
            return failed;
        }
    }
    return Outcome::success();
}

void SqlConnection::close()
{
    if (mName.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(mName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(mName);
    mName.clear();
}

void SqlConnection::setMemoryMapLimit(qint64 bytes)
{
    memoryMapLimit = std::max<qint64>(0, bytes);
}

void SqlConnection::setPageCacheLimit(qint64 bytes)
{
    pageCacheLimit = std::max<qint64>(1024, bytes);
}

bool SqlConnection::isOpen() const
{
    return !mName.isEmpty() && QSqlDatabase::database(mName, false).isOpen();
}

QSqlDatabase SqlConnection::db() const
{
    return QSqlDatabase::database(mName, false);
}

} // namespace vorlanta
