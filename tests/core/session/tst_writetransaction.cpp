/*
 * Each test gets its own database file with a one-column table and opens one or more connections
 * to it. WriteTransaction is tried as the outermost unit, nested in another, inside a transaction
 * begun by hand, and against a lock held by a second connection. What was kept or undone is then
 * read back with count(). The remaining tests watch SQLite's schema counter to see whether Book
 * rewrote a query, and pass hand-made errors to sqlErrorText().
 */
#include "session/book.h"
#include "session/failuretext.h"
#include "session/outcome.h"
#include "session/sqlconnection.h"
#include "session/writetransaction.h"
#include "support/outcomecheck.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// Write transactions, saved queries and the error texts of a second writer and a full disk.
class TestWriteTransaction : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nestedUnitsUndoOnlyTheirOwnWork();
    void foreignTransactionIsNotJoined();
    void secondWriterIsToldWhoHoldsTheBook();
    void savedQueriesWrittenOnlyWhenChanged();
    void errorTexts();

private:
    int count(const QSqlDatabase &db, const QString &sql);
    QTemporaryDir mDir;
    QString mPath;
};

void TestWriteTransaction::init()
{
    // The directory is shared by all the tests of the run, so a random number in the name gives
    // each a file of its own.
    mPath = mDir.filePath(QStringLiteral("t%1.db").arg(QRandomGenerator::global()->generate()));
    SqlConnection c;
    QVERIFY(c.open(mPath));
    QSqlQuery q(c.db());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (n INTEGER)")));
}

// Returns the first column of the first row as an integer, whatever the query is. A failed or
// empty query gives -1, which the expected values here never equal.
int TestWriteTransaction::count(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
}

void TestWriteTransaction::nestedUnitsUndoOnlyTheirOwnWork()
{
    SqlConnection c;
    QVERIFY(c.open(mPath));
    QSqlQuery q(c.db());
    {
        WriteTransaction outer(c.db());
        // The outermost unit begins the transaction and so owns it. The units inside report
        // themselves active but not as owners.
        QVERIFY(outer.isActive() && outer.ownsTransaction());
        QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        {
            WriteTransaction failing(c.db());
            QVERIFY(failing.isActive() && !failing.ownsTransaction());
            QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES (2)")));
        } // not committed: only its own row goes
        {
            WriteTransaction kept(c.db());
            QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES (3)")));
            // This settles the inner unit only; the row reaches the file when the outer unit
            // commits.
            QVERIFY(kept.commit());
        }
        QVERIFY(outer.commit());
    }
    // Joined without a separator, the remaining rows 1 and 3 read as 13. Had row 2 survived, the
    // result would be 123, and losing row 3 would give 1.
    QCOMPARE(count(c.db(), QStringLiteral("SELECT group_concat(n, '') FROM t")), 13);
    QVERIFY(!inWriteTransaction(c.db()));
}

void TestWriteTransaction::foreignTransactionIsNotJoined()
{
    SqlConnection c;
    QVERIFY(c.open(mPath));
    QSqlQuery q(c.db());
    // Begun by plain SQL, so WriteTransaction did not start it and must not treat it as an outer
    // unit of its own.
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES (7)")));
    {
        WriteTransaction tx(c.db());
        QVERIFY(!tx.isActive());
        // A caller that overlooks isActive() still learns from commit() that nothing was
        // committed.
        QVERIFY(!tx.commit());
    }
    // The other owner's work is still its own to commit or undo.
    QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(count(c.db(), QStringLiteral("SELECT count(*) FROM t")), 0);
}

void TestWriteTransaction::secondWriterIsToldWhoHoldsTheBook()
{
    SqlConnection first, second;
    QVERIFY(first.open(mPath));
    QVERIFY(second.open(mPath));
    QSqlQuery q(first.db());
    // IMMEDIATE takes the write lock at once, without a first write, so the second connection is
    // certain to find it held.
    QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
    // Waits out the busy timeout, then says why.
    WriteTransaction tx(second.db());
    QVERIFY(!tx.isActive());
    QVERIFY2(tx.failure().message.contains(QStringLiteral("Another program is writing to")),
             qPrintable(tx.failure().message));
    QVERIFY(tx.failure().message.contains(QDir::toNativeSeparators(mPath)));
    QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    // The failed unit is still in scope on the same connection, yet a new one can start as soon as
    // the lock is gone.
    WriteTransaction after(second.db());
    QVERIFY(after.isActive());
}

void TestWriteTransaction::savedQueriesWrittenOnlyWhenChanged()
{
    Book book;
    QVERIFY(book.open(mPath));
    // SQLite raises this number when the schema changes, so an equal value before and after shows
    // that the view was not written again.
    const QString version = QStringLiteral("PRAGMA schema_version");
    QVERIFY_OK(book.redefineQuery(QStringLiteral("v"), QStringLiteral("SELECT n FROM t")));
    const int afterFirst = count(book.db(), version);
    QVERIFY(book.redefineQuery(QStringLiteral("v"), QStringLiteral("SELECT n FROM t")));
    QCOMPARE(count(book.db(), version), afterFirst);
    QVERIFY(book.redefineQuery(QStringLiteral("v"), QStringLiteral("SELECT n + 1 AS n FROM t")));
    // A different text for the same name has to be stored, and that moves the counter on.
    QVERIFY(count(book.db(), version) > afterFirst);
}

void TestWriteTransaction::errorTexts()
{
    // The path only has to appear in the message; no such file is needed.
    const QString where = mDir.filePath(QStringLiteral("Data/Coop/8182/Account.db"));
    // The errors are built by hand because a full disk is hard to bring about. The native code
    // carries SQLite's result: 13 for a full disk, and 5 for a busy database in the next case.
    const QString full =
        sqlErrorText(QSqlError(QStringLiteral("database or disk is full"), {},
                               QSqlError::StatementError, QStringLiteral("13")),
                     where);
    QVERIFY2(full.startsWith(QStringLiteral("The disk is full: ")), qPrintable(full));
    QVERIFY(full.contains(QDir::toNativeSeparators(where)));
    // No path is given this time, so the message speaks of the book in general.
    const QString busy = sqlErrorText(
        QSqlError(QStringLiteral("database is locked"), {}, QSqlError::StatementError,
                  QStringLiteral("5")));
    QVERIFY2(busy.startsWith(QStringLiteral("Another program is writing to the book")),
             qPrintable(busy));
    // Other errors keep the number and description users know.
    QCOMPARE(sqlErrorText(QSqlError(QStringLiteral("no such table: x"), {},
                                    QSqlError::StatementError, QStringLiteral("1"))),
             QStringLiteral("1: no such table: x"));
}

QTEST_GUILESS_MAIN(TestWriteTransaction)
#include "tst_writetransaction.moc"
