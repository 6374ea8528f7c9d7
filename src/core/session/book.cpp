#include "book.h"
#include "connectionquery.h"

#include "failuretext.h"
#include "outcome.h"
#include "schema.h"
#include "writetransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <filesystem>

namespace vorlanta {

namespace {
// Identifiers come from the program, never from users; still, refuse anything that is not a
// plain name so a mistake cannot turn into SQL.
bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(' ')))
            return false;
    }
    return true;
}
} // namespace

bool Book::open(const QString &path, QString *error)
{
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Book not found: ") + QDir::toNativeSeparators(path);
        return false;
    }
    return mConn.open(path, error);
}

qint64 Book::nextNumber(const QString &table, const QString &column) const
{
    if (!isPlainIdentifier(table) || !isPlainIdentifier(column))
        return 1;
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("SELECT max([%1]) FROM [%2]").arg(column, table)) || !q.next() ||
        q.value(0).isNull())
        return 1;
    return q.value(0).toLongLong() + 1;
}

bool Book::columnExists(const QString &table, const QString &column) const
{
    const QSqlRecord rec = db().record(table);
    for (int i = 0; i < rec.count(); ++i) {
        if (rec.fieldName(i).toUpper() == column.toUpper())
            return true;
    }
    return false;
}

bool Book::queryExists(const QString &name) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'view' AND upper(name) = upper(?)"));
    q.addBindValue(name);
    return q.exec() && q.next();
}

bool Book::tableExists(const QString &name) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND upper(name) = upper(?)"));
    q.addBindValue(name);
    return q.exec() && q.next();
}

namespace {
// The stored text of a view, as SQLite keeps it in its schema table.
QString viewText(const QSqlDatabase &db, const QString &schemaTable, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT sql FROM %1 WHERE type = 'view' AND name = ?")
                  .arg(schemaTable));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}
} // namespace

bool Book::redefineQuery(const QString &name, const QString &select, QString *error)
{
    if (!isPlainIdentifier(name)) {
        if (error)
            *error = QStringLiteral("Invalid query name: ") + name;
        return false;
    }
    QSqlDatabase d = db();
    QSqlQuery q(d);
    // A connection's own definition would hide the saved one from this connection's readers.
    q.exec(QStringLiteral("DROP VIEW IF EXISTS temp.[%1]").arg(name));
    const QString create = QStringLiteral("CREATE VIEW [%1] AS %2").arg(name, select);
    if (viewText(d, QStringLiteral("sqlite_master"), name) == create)
        return true;
    WriteTransaction tx(d);
    if (!tx.isActive()) {
        if (error)
            *error = tx.failure().message;
        return false;
    }
    if (!q.exec(QStringLiteral("DROP VIEW IF EXISTS main.[%1]").arg(name)) || !q.exec(create)) {
        if (error)
            *error = sqlErrorText(q.lastError(), path());
        return false;
    }
    if (!tx.commit()) {
        if (error)
            *error = tx.failure().message;
        return false;
    }
    return true;
}

bool defineConnectionQuery(Book &book, const QString &name, const QString &select, QString *error)
{
    if (!isPlainIdentifier(name)) {
        if (error)
            *error = QStringLiteral("Invalid query name: ") + name;
        return false;
    }
    QSqlDatabase d = book.db();
    const QString create = QStringLiteral("CREATE TEMP VIEW [%1] AS %2").arg(name, select);
    if (viewText(d, QStringLiteral("sqlite_temp_master"), name) == create)
        return true;
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("DROP VIEW IF EXISTS temp.[%1]").arg(name)) || !q.exec(create)) {
        if (error)
            *error = sqlErrorText(q.lastError(), book.path());
        return false;
    }
    return true;
}

QString Book::queryDefinition(const QString &name) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'view' AND upper(name) = upper(?)"));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

bool Book::restoreQuery(const QString &name, const QString &definition, QString *error)
{
    if (queryDefinition(name) == definition) return true;
    if (!isPlainIdentifier(name)) {
        if (error) *error = QStringLiteral("Invalid query name: ") + name;
        return false;
    }
    QSqlDatabase d = db();
    QSqlQuery q(d);
    const bool ownTransaction = d.transaction();
    // The definition is the book's own stored text, never outside input.
    if (!q.exec(QStringLiteral("DROP VIEW IF EXISTS [%1]").arg(name)) ||
        (!definition.isEmpty() && !q.exec(definition))) {
        if (error) *error = sqlErrorText(q.lastError());
        if (ownTransaction) d.rollback();
        return false;
    }
    if (ownTransaction && !d.commit()) {
        if (error) *error = sqlErrorText(d.lastError());
        return false;
    }
    return true;
}

bool Book::upgradeSchema(QString *error)
{
    QSqlQuery q(db());
    if (!columnExists(QStringLiteral("Acc"), QStringLiteral("AcNum")) &&
        !q.exec(QStringLiteral("ALTER TABLE Acc ADD COLUMN AcNum TEXT"))) {
        if (error)
            *error = sqlErrorText(q.lastError());
        return false;
    }
    if (!columnExists(QStringLiteral("SubLedger"), QStringLiteral("AcNum")) &&
        !q.exec(QStringLiteral("ALTER TABLE SubLedger ADD COLUMN AcNum TEXT"))) {
        if (error)
            *error = sqlErrorText(q.lastError());
        return false;
    }
    // Books copied from an older template lack the indexes added since; they are built once.
    // An index only speeds things up, so one that cannot be built does not stop the opening.
    for (const QString &sql : Schema::bookStatements()) {
        if (sql.startsWith(QLatin1String("CREATE INDEX IF NOT EXISTS")))
            q.exec(sql);
    }
    return true;
}

bool Book::snapshotTo(const QString &destPath, QString *error) const
{
    return snapshotDatabase(db(), destPath, error);
}

bool snapshotDatabase(const QSqlDatabase &source, const QString &destPath, QString *error)
{
    const QFileInfo dest(destPath);
    if (!QDir().mkpath(dest.absolutePath())) {
        if (error)
            *error = diskIsFull(dest.absolutePath())
                         ? diskFullText(destPath)
                         : QStringLiteral("Cannot create folder ") +
                               QDir::toNativeSeparators(dest.absolutePath());
        return false;
    }
    const QString temp = dest.absolutePath() + QStringLiteral("/.") + dest.fileName() +
                         QStringLiteral(".part");
    QFile::remove(temp);
    QSqlQuery q(source);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(temp);
    if (!q.exec()) {
        if (error)
            *error = sqlErrorText(q.lastError(), destPath);
        QFile::remove(temp);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp.toStdString(), dest.absoluteFilePath().toStdString(), ec);
    if (ec) {
        if (error)
            *error = QString::fromStdString(ec.message());
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool snapshotFile(const QString &sourcePath, const QString &destPath, QString *error)
{
    SqlConnection conn;
    if (!QFileInfo::exists(sourcePath)) {
        if (error)
            *error = QStringLiteral("File not found: ") + QDir::toNativeSeparators(sourcePath);
        return false;
    }
    if (!conn.open(sourcePath, error))
        return false;
    return snapshotDatabase(conn.db(), destPath, error);
}

} // namespace vorlanta
