#pragma once

// A fresh, empty book of the company "Bench" (fiscal year 8182) in a data folder of its own,
// opened as the desktop opens one, for the benchmarks that fill it with demo vouchers.

#include "session/bookopening.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/rowreader.h"
#include "session/session.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/resource.h>
#include <utility>

namespace vorlanta::bench {

// Null (with the reason on standard error) when the folder or the book cannot be made.
inline std::unique_ptr<Session> openBenchBook(const QString &dataDir)
{
    DataFolder folder(dataDir);
    if (const auto failed = folder.initialise(); !failed) {
        std::fprintf(stderr, "%s\n", qPrintable(failed.message));
        return nullptr;
    }
    CompanyRegister reg(folder);
    reg.open();
    CompanyRecord rec;
    rec.eName = QStringLiteral("Bench");
    rec.name = rec.runby = rec.add1 = QStringLiteral("x");
    reg.addCompany(rec);
    reg.addFiscalYear(rec.eName, QStringLiteral("8182"));

    auto session = std::make_unique<Session>(folder.root());
    session->bookFolder = folder.bookFolder(rec.eName, QStringLiteral("8182"));
    session->fiscalYear = QStringLiteral("8182");
    session->isSuper = true;
    if (Outcome o = openSessionBook(*session); !o) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return nullptr;
    }
    return session;
}

// The book DIR/Data/ENAME/YEAR that `vorlanta-cli --data DIR demo ENAME YEAR` made, opened as
// the desktop opens one, so every benchmark can run on the same million-line book. Null (with
// the reason on standard error) when it cannot be opened.
inline std::unique_ptr<Session> openDemoBook(const QString &dataDir, const QString &eName,
                                             const QString &year)
{
    DataFolder folder(dataDir);
    auto session = std::make_unique<Session>(folder.root());
    session->companyEName = eName;
    session->bookFolder = folder.bookFolder(eName, year);
    session->fiscalYear = year;
    session->isSuper = true;
    if (Outcome o = openSessionBook(*session); !o) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return nullptr;
    }
    return session;
}

// The demo book a benchmark's arguments name (DIR ENAME YEAR); null when it does not open.
// Without the three arguments the usage line is printed and the program ends.
inline std::unique_ptr<Session> openDemoBookFromArgs(int argc, char **argv, const char *program)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DIR ENAME YEAR\n", program);
        std::exit(2);
    }
    return openDemoBook(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                        QString::fromLocal8Bit(argv[3]));
}

// Processor time used by this process and its finished children, in milliseconds: on a
// machine shared with other work it is steadier than the wall clock.
inline double cpuMs()
{
    double ms = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        ms += (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
              (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    }
    return ms;
}

// The best of `runs` timings in milliseconds, by the wall clock and by the processor time
// this program used (the fairer figure on a machine shared with other work); negative when a
// run fails.
struct Timing
{
    double wall = -1;
    double cpu = -1;
};
inline Timing bestOf(int runs, const std::function<bool()> &f)
{
    Timing best{1e18, 1e18};
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const std::clock_t c = std::clock();
        if (!f()) return {};
        best.wall = std::min(best.wall, t.nsecsElapsed() / 1e6);
        best.cpu = std::min(best.cpu, double(std::clock() - c) * 1000.0 / CLOCKS_PER_SEC);
    }
    return best;
}

// A report and its bare reads timed in turn, `runs` times each, keeping the best of each: on a
// machine shared with other work both then meet the same load.
inline std::pair<Timing, Timing> bestOfInTurn(int runs, const std::function<bool()> &report,
                                              const std::function<bool()> &bare)
{
    Timing r{1e18, 1e18}, b{1e18, 1e18};
    for (int i = 0; i < runs; ++i) {
        const Timing tr = bestOf(1, report);
        const Timing tb = bestOf(1, bare);
        if (tr.wall < 0 || tb.wall < 0) return {};
        r = {std::min(r.wall, tr.wall), std::min(r.cpu, tr.cpu)};
        b = {std::min(b.wall, tb.wall), std::min(b.cpu, tb.cpu)};
    }
    return {r, b};
}

// Runs a prepared query and reads every row, as a report's read would.
inline bool exhaust(QSqlQuery &q)
{
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    const int columns = q.record().count();
    double sink = 0;
    while (q.next())
        for (int c = 0; c < columns; ++c) sink += q.value(c).toString().size();
    return sink >= 0;
}

// The fastest read of a statement's rows, the bare read a report is set beside: the engine's
// own stepping with each value read in its stored type (a text's bytes, not a string made of
// them), as no report can do with less. Values are bound in order: integers, reals, texts.
inline bool exhaustRaw(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    sqlite3 *handle = RowReader::sqliteHandle(db);
    sqlite3_stmt *s = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (!handle || sqlite3_prepare_v2(handle, utf8.constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", handle ? sqlite3_errmsg(handle) : "not an SQLite book");
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values[i];
        if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(s, i + 1, v.toDouble());
        } else {
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
        }
    }
    const int columns = sqlite3_column_count(s);
    double sink = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                sink += double(sqlite3_column_int64(s, c));
                break;
            case SQLITE_FLOAT:
                sink += sqlite3_column_double(s, c);
                break;
            case SQLITE_TEXT:
                sink += *sqlite3_column_text(s, c) + sqlite3_column_bytes(s, c);
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(handle));
    return rc == SQLITE_DONE && sink == sink;
}

// One line of figures: the report, its bare reads and their ratio, by wall clock and by
// processor time.
inline void printRow(const char *name, Timing report, Timing bare)
{
    std::printf("%-50s wall %8.1f ms (bare %8.1f, x%5.2f)  cpu %8.1f ms (bare %8.1f, x%5.2f)\n",
                name, report.wall, bare.wall, report.wall / bare.wall, report.cpu, bare.cpu,
                report.cpu / bare.cpu);
    std::fflush(stdout);
}

} // namespace vorlanta::bench
