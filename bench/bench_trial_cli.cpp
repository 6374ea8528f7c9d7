// The account-level trial balance from the command line, end to end (process start to the last
// line of output), beside the covering-index aggregate it needs (every account's sums in one
// GROUP BY over Master, run in this process on an open connection, and as a process of its
// own). The periodic trial needs each account's whole-book sums and its balances before the
// beginning and up to the end, so its aggregate carries both date bounds. Target: within twice
// the aggregate.
//
//   cmake --build build-rel --target bench_trial_cli vorlanta-cli
//   build-rel/bench_trial_cli DATA ENAME YEAR [RUNS]
//
// DATA holds a demo book, made once with
//   build-rel/vorlanta-cli --data DATA demo ENAME YEAR --vouchers 250000
// (about 900,000 voucher lines).

#include "benchbook.h"
#include "session/datafolder.h"
#include "session/sqlconnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

using namespace vorlanta;
using bench::cpuMs;

namespace {

struct Timing
{
    double wall = 1e18;
    double cpu = 1e18;
};

// Best of `runs`.
Timing best(int runs, const std::function<bool()> &f)
{
    Timing b;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const double c = cpuMs();
        if (!f()) return {-1, -1};
        b.wall = std::min(b.wall, t.nsecsElapsed() / 1e6);
        b.cpu = std::min(b.cpu, cpuMs() - c);
    }
    return b;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_trial_cli DATA ENAME YEAR [RUNS]\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString eName = QString::fromLocal8Bit(argv[2]);
    const QString year = QString::fromLocal8Bit(argv[3]);
    const int runs = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 5;
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/vorlanta-cli");

    SqlConnection c;
    if (const auto failed = c.open(DataFolder(data).bookPath(eName, year)); !failed) {
        std::fprintf(stderr, "%s\n", qPrintable(failed.message));
        return 1;
    }
    qint64 lines = 0;
    int firstYear = 2081; // the year of the book's first line
    {
        QSqlQuery q(c.db());
        q.exec(QStringLiteral("SELECT count(*), min(date), max(date) FROM Master"));
        q.next();
        lines = q.value(0).toLongLong();
        if (const int y = q.value(1).toString().left(4).toInt(); y > 0) firstYear = y;
        std::printf("book: %lld voucher lines, dated %s to %s\n", static_cast<long long>(lines),
                    qPrintable(q.value(1).toString()), qPrintable(q.value(2).toString()));
    }

    const auto aggregate = [&](const QString &sql) {
        return [&c, sql] {
            QSqlQuery q(c.db());
            q.setForwardOnly(true);
            if (!q.exec(sql)) return false;
            while (q.next()) {
            }
            return true;
        };
    };
    // The same aggregate from a process of its own (`vorlanta-cli query`): the same start, the
    // same opening of the book and the same reading of its pages as the report's.
    const auto aggregateProcess = [&](const QString &sql) {
        return [&cli, &data, &eName, &year, sql] {
            QProcess p;
            p.start(cli, {QStringLiteral("--data"), data, QStringLiteral("query"), eName, year, sql});
            p.waitForFinished(-1);
            return p.exitCode() == 0 && !p.readAllStandardOutput().isEmpty();
        };
    };
    const auto report = [&](const QStringList &options) {
        return [&cli, &data, &eName, &year, options] {
            QProcess p;
            p.start(cli, QStringList{QStringLiteral("--data"), data, QStringLiteral("report"),
                                     QStringLiteral("trial-balance"), eName, year,
                                     QStringLiteral("--level"), QStringLiteral("account")} +
                             options);
            p.waitForFinished(-1);
            const QByteArray out = p.readAllStandardOutput();
            if (p.exitCode() != 0 || out.isEmpty()) {
                std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
                return false;
            }
            return true;
        };
    };
    const Timing start = best(runs, [&cli] {
        QProcess p;
        p.start(cli, {QStringLiteral("--version")});
        return p.waitForFinished(-1) && p.exitCode() == 0;
    });

    // The periodic window lies inside the book's year, from its fourth month to the middle of
    // its eighth, so that lines fall before it, in it and after it.
    const QString from = QStringLiteral("%1/10/01").arg(firstYear);
    const QString to = QStringLiteral("%1/02/15").arg(firstYear + 1);
    const auto stored = [](QString d) { return d.replace(QLatin1Char('/'), QChar(0xF7)); };
    struct Case
    {
        QString name;
        QStringList options;
        QString sql;
    } cases[] = {
        {QStringLiteral("account level, whole book"),
         {},
         QStringLiteral("SELECT code, total(debit), total(credit) FROM Master GROUP BY code")},
        {QStringLiteral("account level, periodic %1 to %2").arg(from, to),
         {QStringLiteral("--periodic"), QStringLiteral("--from"), from, QStringLiteral("--to"), to},
         QStringLiteral("SELECT code, total(debit), total(credit), total(CASE WHEN date <= "
                        "'%1' THEN credit - debit END), total(CASE WHEN date < "
                        "'%2' THEN credit - debit END) FROM Master GROUP BY code")
             .arg(stored(to), stored(from))},
    };
    std::printf("program start (--version): %.1f ms wall, %.1f ms processor; best of %d runs\n\n",
                start.wall, start.cpu, runs);
    std::printf("%-50s %8s %8s %6s %8s %8s %6s\n", "(milliseconds)", "report", "aggr.", "ratio",
                "report", "aggr.", "ratio");
    std::printf("%-50s %24s %24s\n", "", "------ wall clock ------", "---- processor time ----");
    for (const Case &k : cases) {
        const Timing r = best(runs, report(k.options));
        const Timing a = best(runs, aggregate(k.sql));
        const Timing ap = best(runs, aggregateProcess(k.sql));
        std::printf("%-50s\n", qPrintable(k.name));
        std::printf("  %-48s %8.1f %8.1f %6.2f %8.1f %8.1f %6.2f\n",
                    "beside the aggregate on an open connection", r.wall, a.wall, r.wall / a.wall,
                    r.cpu, a.cpu, r.cpu / a.cpu);
        std::printf("  %-48s %8.1f %8.1f %6.2f %8.1f %8.1f %6.2f\n",
                    "beside the aggregate as a process (query)", r.wall, ap.wall,
                    r.wall / ap.wall, r.cpu, ap.cpu, r.cpu / ap.cpu);
    }
    return 0;
}
