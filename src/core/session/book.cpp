/*
 * Gives a book its numbering, its schema checks, its saved queries and its file copies, all
 * working on the one connection the book owns. Saved queries are views in the main schema and are
 * shared through the file, while defineConnectionQuery makes a temporary view that hides a saved
 * one of the same name on its connection. Names that are placed into SQL text pass
 * isPlainIdentifier first where they come in as arguments; values are bound.
 */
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
        // Spaces are allowed because the names are put in square brackets. A closing bracket is
        // refused, since it would end the quoting early.
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char(' ')))
            return false;
    }
    return true;
}
} // namespace

Outcome Book::open(const QString &path)
{
    // Checked first because SQLite by default creates a missing file when it is opened.
    if (!QFileInfo::exists(path))
        return Outcome::failure(QStringLiteral("Book not found: ") + QDir::toNativeSeparators(path),
                                Outcome::Icon::Critical);
    return mConn.open(path);
}

qint64 Book::nextNumber(const QString &table, const QString &column) const
{
    // A refused name or a failed query also gives 1, so that result does not prove the table
    // empty. Gaps are not reused: 3 and 7 give 8. Nothing is reserved, so a second call before the
    // insert returns the same number.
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
    // An unknown table gives an empty record, and so false. Case is ignored, as SQLite does for
    // column names.
    const QSqlRecord rec = db().record(table);
    for (int i = 0; i < rec.count(); ++i) {
        if (rec.fieldName(i).toUpper() == column.toUpper())
            return true;
    }
    return false;
}

bool Book::queryExists(const QString &name) const
{
    // Only the main schema is searched, so a view made by defineConnectionQuery is not found here.
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'view' AND upper(name) = upper(?)"));
    q.addBindValue(name);
    return q.exec() && q.next();
}

void Book::releaseCachedPages() const
{
    QSqlQuery q(db());
    q.exec(QStringLiteral("PRAGMA shrink_memory"));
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
    // A table name cannot be bound, so schemaTable goes into the text and must be a constant of
    // the program. The view's name is matched with its exact case, and a view that is not found
    // gives an empty text.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT sql FROM %1 WHERE type = 'view' AND name = ?")
                  .arg(schemaTable));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}
} // namespace

Outcome Book::redefineQuery(const QString &name, const QString &select)
{
    if (!isPlainIdentifier(name))
        return Outcome::failure(QStringLiteral("Invalid query name: ") + name,
                                Outcome::Icon::Critical);
    QSqlDatabase d = db();
    QSqlQuery q(d);
    // A connection's own definition would hide the saved one from this connection's readers.
    q.exec(QStringLiteral("DROP VIEW IF EXISTS temp.[%1]").arg(name));
    const QString create = QStringLiteral("CREATE VIEW [%1] AS %2").arg(name, select);
    // SQLite keeps the statement's text, so an unchanged definition is recognised by plain
    // comparison and needs no write lock. A difference in spacing alone counts as a change.
    if (viewText(d, QStringLiteral("sqlite_master"), name) == create) return Outcome::success();
    // The drop and the create share one transaction, so other connections never see the book
    // without the view. A failed statement returns before the commit.
    WriteTransaction tx(d);
    if (!tx.isActive()) return tx.failure();
    if (!q.exec(QStringLiteral("DROP VIEW IF EXISTS main.[%1]").arg(name)) || !q.exec(create))
        return sqlFailure(q.lastError(), path());
    if (!tx.commit()) return tx.failure();
    return Outcome::success();
}

Outcome defineConnectionQuery(Book &book, const QString &name, const QString &select)
{
    if (!isPlainIdentifier(name))
        return Outcome::failure(QStringLiteral("Invalid query name: ") + name,
                                Outcome::Icon::Critical);
    // The temporary view belongs to this connection and disappears when it closes; the book file
    // is not changed.
    QSqlDatabase d = book.db();
    const QString create = QStringLiteral("CREATE TEMP VIEW [%1] AS %2").arg(name, select);
    if (viewText(d, QStringLiteral("sqlite_temp_master"), name) == create)
        return Outcome::success();
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("DROP VIEW IF EXISTS temp.[%1]").arg(name)) || !q.exec(create))
        return sqlFailure(q.lastError(), book.path());
    return Outcome::success();
}

QString Book::queryDefinition(const QString &name) const
{
    // Unlike viewText, this ignores the case of the name, though SQLite's own upper() folds only
    // ASCII letters.
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'view' AND upper(name) = upper(?)"));
    q.addBindValue(name);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

Outcome Book::restoreQuery(const QString &name, const QString &definition)
{
    // This also covers an empty definition for a query that does not exist: both texts are empty
    // and nothing is done.
    if (queryDefinition(name) == definition) return Outcome::success();
    if (!isPlainIdentifier(name))
        return Outcome::failure(QStringLiteral("Invalid query name: ") + name,
                                Outcome::Icon::Critical);
    QSqlDatabase d = db();
    QSqlQuery q(d);
    // SQLite does not nest transactions, so this is false when the caller already has one open.
    // The change then joins the caller's transaction, and the commit or rollback is left to the
    // caller.
    const bool ownTransaction = d.transaction();
    // The definition is the book's own stored text, never outside input.
    if (!q.exec(QStringLiteral("DROP VIEW IF EXISTS [%1]").arg(name)) ||
        (!definition.isEmpty() && !q.exec(definition))) {
        const Outcome failed = Outcome::fromSqlError(q.lastError());
        if (ownTransaction) d.rollback();
        return failed;
    }
    if (ownTransaction && !d.commit()) return Outcome::fromSqlError(d.lastError());
    return Outcome::success();
}

Outcome Book::upgradeSchema()
{
    // SQLite refuses to add a column that already exists, so each one is looked up first and the
    // upgrade can run at every opening. A failure on Acc returns before SubLedger is tried.
    QSqlQuery q(db());
    if (!columnExists(QStringLiteral("Acc"), QStringLiteral("AcNum")) &&
        !q.exec(QStringLiteral("ALTER TABLE Acc ADD COLUMN AcNum TEXT")))
        return Outcome::fromSqlError(q.lastError());
    if (!columnExists(QStringLiteral("SubLedger"), QStringLiteral("AcNum")) &&
        !q.exec(QStringLiteral("ALTER TABLE SubLedger ADD COLUMN AcNum TEXT")))
        return Outcome::fromSqlError(q.lastError());
    // Books copied from an older template lack the indexes added since; they are built once.
    // An index only speeds things up, so one that cannot be built does not stop the opening.
    for (const QString &sql : Schema::bookStatements()) {
        // Only statements that begin with exactly this text are run; the others in the list, such
        // as one starting with CREATE UNIQUE INDEX, are passed over.
        if (sql.startsWith(QLatin1String("CREATE INDEX IF NOT EXISTS")))
            q.exec(sql);
    }
    return Outcome::success();
}

Outcome Book::snapshotTo(const QString &destPath) const
{
    return snapshotDatabase(db(), destPath);
}

// The source connection must have no transaction open, because SQLite refuses VACUUM inside one.
Outcome snapshotDatabase(const QSqlDatabase &source, const QString &destPath)
{
    const QFileInfo dest(destPath);
    if (!QDir().mkpath(dest.absolutePath()))
        return Outcome::failure(diskIsFull(dest.absolutePath())
                                    ? diskFullText(destPath)
                                    : QStringLiteral("Cannot create folder ") +
                                          QDir::toNativeSeparators(dest.absolutePath()),
                                Outcome::Icon::Critical);
    // The temporary file lies in the destination's folder because a rename is atomic only within
    // one file system. For /backups/a.db it is /backups/.a.db.part.
    const QString temp = dest.absolutePath() + QStringLiteral("/.") + dest.fileName() +
                         QStringLiteral(".part");
    // VACUUM INTO fails when its target exists and is not empty, so a file left by an interrupted
    // copy has to go first.
    QFile::remove(temp);
    QSqlQuery q(source);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(temp);
    if (!q.exec()) {
        QFile::remove(temp);
        return sqlFailure(q.lastError(), destPath);
    }
    std::error_code ec;
    // This rename replaces an existing file, which QFile::rename would refuse to do. If it fails,
    // the previous copy stays in place and only the temporary file is removed.
    std::filesystem::rename(temp.toStdString(), dest.absoluteFilePath().toStdString(), ec);
    if (ec) {
        QFile::remove(temp);
        return Outcome::failure(QString::fromStdString(ec.message()), Outcome::Icon::Critical);
    }
    return Outcome::success();
}

Outcome snapshotFile(const QString &sourcePath, const QString &destPath)
{
    // The copy is made over a connection of its own, so it holds what is committed in the file and
    // not the pending changes of another connection.
    SqlConnection conn;
    if (!QFileInfo::exists(sourcePath))
        return Outcome::failure(QStringLiteral("File not found: ") +
                                    QDir::toNativeSeparators(sourcePath),
                                Outcome::Icon::Critical);
    if (const Outcome opened = conn.open(sourcePath); !opened) return opened;
    return snapshotDatabase(conn.db(), destPath);
}

} // namespace vorlanta
