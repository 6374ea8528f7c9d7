#include "sqlconnection.h"

#include "outcome.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {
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

bool SqlConnection::open(const QString &path, QString *error, const QString &password)
{
    Q_UNUSED(password); // see the class comment
    close();
    mName = nextConnectionName();
    mPath = path;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (error)
            *error = sqlErrorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(mName);
        mName.clear();
        return false;
    }
    QSqlQuery q(db);
    for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                               "PRAGMA foreign_keys=OFF", "PRAGMA cache_size=-65536"}) {
        if (!q.exec(QLatin1String(pragma))) {
            if (error)
                *error = sqlErrorText(q.lastError());
            q = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(mName);
            mName.clear();
            return false;
        }
    }
    return true;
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

bool SqlConnection::isOpen() const
{
    return !mName.isEmpty() && QSqlDatabase::database(mName, false).isOpen();
}

QSqlDatabase SqlConnection::db() const
{
    return QSqlDatabase::database(mName, false);
}

} // namespace vorlanta
