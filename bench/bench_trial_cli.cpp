// The account-level trial balance from the command line, end to end (process start to the last
// line of output), beside the covering-index aggregate it needs (every account's sums in one
// GROUP BY over Master, run in this process on an open connection). Target: within twice the
// aggregate.
//
//   cmake --build build-rel --target bench_trial_cli vorlanta-cli
//   build-rel/bench_trial_cli DATA ENAME YEAR [RUNS]
//
// DATA holds a demo book, made once with
//   build-rel/vorlanta-cli --data DATA demo ENAME YEAR --vouchers 250000
// (about 900,000 voucher lines).

#include "session/datafolder.h"
#include "session/sqlconnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vorlanta;

namespace {

double best(int runs, const std::function<bool()> &f)
{
    double ms = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!f()) return -1;
        ms = std::min(ms, t.nsecsElapsed() / 1e6);
    }
    return ms;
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

    const auto aggregate = [&](const QString &where, const QVariantList &binds) {
        return [&c, where, binds] {
            QSqlQuery q(c.db());
            q.setForwardOnly(true);
            q.prepare(QStringLiteral("SELECT code, total(debit), total(credit) FROM Master %1 "
                                     "GROUP BY code")
                          .arg(where));
            for (const QVariant &v : binds)
                q.addBindValue(v);
            if (!q.exec()) return false;
            while (q.next()) {
            }
            return true;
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
    const double start = best(runs, [&cli] {
        QProcess p;
        p.start(cli, {QStringLiteral("--version")});
        return p.waitForFinished(-1) && p.exitCode() == 0;
    });

    const QString to = QStringLiteral("2082\u00F702\u00F715");
    struct Case
    {
        const char *name;
        QStringList options;
        QString where;
        QVariantList binds;
    } cases[] = {
        {"account level, whole book", {}, {}, {}},
        {"account level, periodic 2081/10/01 to 2082/02/15",
         {QStringLiteral("--periodic"), QStringLiteral("--from"), QStringLiteral("2081/10/01"),
          QStringLiteral("--to"), QStringLiteral("2082/02/15")},
         QStringLiteral("WHERE date <= ?"),
         {to}},
    };
    std::printf("program start (--version): %.1f ms; best of %d runs, milliseconds\n\n", start,
                runs);
    std::printf("%-52s %9s %9s %6s\n", "", "report", "aggr.", "ratio");
    for (const Case &k : cases) {
        const double r = best(runs, report(k.options));
        const double a = best(runs, aggregate(k.where, k.binds));
        std::printf("%-52s %9.1f %9.1f %6.2f\n", k.name, r, a, r / a);
    }
    return 0;
}
