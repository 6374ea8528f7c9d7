// Whole-chart type refresh on a generated book: 4,000 accounts and a million voucher lines.
// Prints the refresh of an unchanged chart, the refresh after a primary group changed type
// (every line rewritten), and the bare full-table UPDATE of Master that bounds the latter.
//
//   cmake --build build --target bench_chartrefresh && build/bench_chartrefresh [LINES]

#include "chart/chartstore.h"
#include "chart/defaultchart.h"
#include "session/book.h"
#include "session/schema.h"
#include "session/sqlconnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

using namespace vorlanta;

namespace {

// Builds a throwaway book in a temporary folder with recursive SQL inserts, then times
// ChartStore::refreshTypes on it twice and a plain UPDATE once. The inserts go parent first,
// because each level copies its type from the level above through a join. The first refresh must
// run before the updates that set types to 'PL', since it measures a chart whose lines still agree
// with their accounts. The timer is restarted after that preparation, so the preparation is not
// counted.
bool run(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        QTextStream(stderr) << sql << ": " << sqlErrorText(q.lastError()) << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    QTextStream out(stdout);
    // Declared before the book, so the book closes first at exit and the folder is removed after
    // it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Account.db"));
    {
        SqlConnection conn;
        // Despite its name, the variable tests true on success; the branch runs when opening
        // failed. The enclosing block closes this connection before Book opens the same path.
        if (const auto failed = conn.open(path); !failed) {
            out << failed.message << "\n";
            return 1;
        }
        QSqlDatabase db = conn.db();
        if (const auto failed = Schema::apply(db, Schema::bookStatements()); !failed) {
            out << failed.message << "\n";
            return 1;
        }
    }
    Book book;
    if (const auto failed = book.open(path); !failed) {
        out << failed.message << "\n";
        return 1;
    }
    if (const Outcome seeded = seedDefaultChart(book); !seeded) {
        out << seeded.message << "\n";
        return 1;
    }
    QSqlDatabase db = book.db();
    db.transaction();
    // 40 ledger groups under the four primary groups, 10 sub-ledgers each, 10 accounts each.
    run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 40) INSERT INTO Ledger SELECT 100 + i, 1 + i % 4, "
                           "'l' || i, CASE WHEN i % 4 < 2 THEN 'BS' ELSE 'PL' END, 0 FROM n"));
    // Integer division gives ten sub-ledgers to a ledger: i = 0 to 9 go under 101, and i = 399
    // becomes sub-ledger 499 under 140.
    run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 399) INSERT INTO SubLedger (subcode, lcode, name, type) "
                           "SELECT 100 + i, 101 + i / 10, 's' || i, l.type FROM n JOIN Ledger l "
                           "ON l.Lcode = 101 + i / 10"));
    run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 3999) INSERT INTO Acc (accode, subcode, name, actype) "
                           "SELECT 1 + i, 100 + i / 10, 'a' || i, s.type FROM n JOIN SubLedger s "
                           "ON s.subcode = 100 + i / 10"));
    QSqlQuery q(db);
    // 7919 shares no factor with 4000, so any 4000 consecutive lines touch each account once, in
    // scattered order: i = 0, 1, 2 give codes 1, 3920, 3839. The line takes its account's type.
    q.prepare(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < ?) INSERT INTO Master (Index_Rec, code, actype, debit) "
                             "SELECT i, 1 + (i * 7919) % 4000, a.actype, 100 FROM n JOIN Acc a "
                             "ON a.accode = 1 + (i * 7919) % 4000"));
    // The recursion starts at 0, so a last value of lines - 1 makes exactly that many rows.
    q.addBindValue(lines - 1);
    if (!q.exec()) {
        out << sqlErrorText(q.lastError()) << "\n";
        return 1;
    }
    db.commit();
    out << "book: 4000 accounts, " << lines << " voucher lines\n";

    ChartStore store(book);
    QElapsedTimer t;
    t.start();
    store.refreshTypes();
    out << "refresh, chart unchanged:           " << t.elapsed() << " ms\n";

    // Ledgers with did = 2 keep 'BS' while everything below them now says 'PL'.
    run(db, QStringLiteral("UPDATE Ledger SET type = 'PL' WHERE did = 1"));
    run(db, QStringLiteral("UPDATE SubLedger SET type = 'PL'"));
    run(db, QStringLiteral("UPDATE Acc SET actype = 'PL'"));
    run(db, QStringLiteral("UPDATE Master SET actype = 'PL'"));
    t.restart();
    store.refreshTypes();
    out << "refresh, most lines change type:    " << t.elapsed() << " ms\n";

    // Restarted before the transaction opens, so the commit is part of the bound.
    t.restart();
    db.transaction();
    run(db, QStringLiteral("UPDATE Master SET actype = CASE WHEN code % 2 = 0 THEN 'BS' ELSE "
                           "'PL' END"));
    db.commit();
    out << "bound: bare UPDATE of every line:   " << t.elapsed() << " ms\n";
    return 0;
}
