#pragma once

#include "outcome.h"
#include "sqlconnection.h"

#include <QSqlDatabase>
#include <QString>

namespace vorlanta {

// One account book (one company and fiscal year): its connection and the small helpers
// every subsystem uses on it.
class Book
{
public:
    Book() = default;
    Book(const Book &) = delete;
    Book &operator=(const Book &) = delete;

    // Opens an existing book file. A missing file is an error: books are only created by
    // copying the template.
    Outcome open(const QString &path);
    void close() { mConn.close(); }
    bool isOpen() const { return mConn.isOpen(); }

    QSqlDatabase db() const { return mConn.db(); }
    QString path() const { return mConn.path(); }

    // Largest value of the column plus one; 1 for an empty table or a null maximum.
    qint64 nextNumber(const QString &table, const QString &column) const;
    bool columnExists(const QString &table, const QString &column) const;
    // Saved queries are views.
    bool queryExists(const QString &name) const;
    Outcome redefineQuery(const QString &name, const QString &select);
    // The stored definition of a saved query (its whole CREATE statement); empty when none.
    QString queryDefinition(const QString &name) const;
    // Puts back a definition read with queryDefinition; an empty one drops the query.
    Outcome restoreQuery(const QString &name, const QString &definition);
    bool tableExists(const QString &name) const;

    // Adds the AcNum columns to Acc and SubLedger when a book predates them.
    Outcome upgradeSchema();

    // A consistent copy of the book written to destPath (replaced atomically).
    Outcome snapshotTo(const QString &destPath) const;

    // Hands the pages the connection keeps in memory back, after a read of the whole book
    // (they are read again, from the system's file cache, when needed).
    void releaseCachedPages() const;

private:
    SqlConnection mConn;
};

// Writes a consistent copy of the SQLite file at sourcePath to destPath: VACUUM INTO a
// temporary name beside the destination, then an atomic rename over it.
Outcome snapshotDatabase(const QSqlDatabase &source, const QString &destPath);
Outcome snapshotFile(const QString &sourcePath, const QString &destPath);

} // namespace vorlanta
