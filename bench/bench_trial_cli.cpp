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
    QString error;
    if (!c.open(DataFolder(data).bookPath(eName, year), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    qint64 lines = 0;
    {
        QSqlQuery q(c.db());
        q.exec(QStringLiteral("SELECT count(*), min(date), max(date) FROM Master"));
        q.next();
        lines = q.value(0).toLongLong();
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

    struct Case
    {
        const char *name;
        QStringList options;
        QString sql;
    } cases[] = {
        {"account level, whole book",
         {},
         QStringLiteral("SELECT code, total(debit), total(credit) FROM Master GROUP BY code")},
        {"account level, periodic 2081/10/01 to 2082/02/15",
         {QStringLiteral("--periodic"), QStringLiteral("--from"), QStringLiteral("2081/10/01"),
          QStringLiteral("--to"), QStringLiteral("2082/02/15")},
         QStringLiteral("SELECT code, total(debit), total(credit), total(CASE WHEN date <= "
                        "'2082\u00F702\u00F715' THEN credit - debit END), total(CASE WHEN date < "
                        "'2081\u00F710\u00F701' THEN credit - debit END) FROM Master GROUP BY code")},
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
        std::printf("%-50s\n", k.name);
        std::printf("  %-48s %8.1f %8.1f %6.2f %8.1f %8.1f %6.2f\n",
                    "beside the aggregate on an open connection", r.wall, a.wall, r.wall / a.wall,
                    r.cpu, a.cpu, r.cpu / a.cpu);
        std::printf("  %-48s %8.1f %8.1f %6.2f %8.1f %8.1f %6.2f\n",
                    "beside the aggregate as a process (query)", r.wall, ap.wall,
                    r.wall / ap.wall, r.cpu, ap.cpu, r.cpu / ap.cpu);
    }
    return 0;
}
