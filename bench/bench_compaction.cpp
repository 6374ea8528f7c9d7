// Compaction of a demo book (checked copy, safety copy, rename) beside a plain VACUUM INTO of
// the same file, which bounds it.
//
//   bench_compaction [VOUCHERS] [RUNS]      (defaults 250000, about a million lines, and 3)

#include "admin/bookcompaction.h"
#include "benchbook.h"
#include "session/sqlconnection.h"
#include "vouchers/demobook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vorlanta;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 vouchers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 250000;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    QTemporaryDir dir;
    QString bookPath, safety;
    {
        std::unique_ptr<Session> session = bench::openBenchBook(dir.path());
        if (!session) return 1;
        DemoBook::Result result;
        if (Outcome o = DemoBook(*session).fill({vouchers, 1}, &result); !o) {
            std::fprintf(stderr, "%s\n", qPrintable(o.message));
            return 1;
        }
        std::printf("demo book: %lld lines\n", static_cast<long long>(result.lines));
        bookPath = session->book->path();
        safety = BookCompaction::safetyCopyPath(session->folder, QStringLiteral("Bench"),
                                                QStringLiteral("8182"));
    }
    std::printf("book file: %.1f MB\n", QFileInfo(bookPath).size() / 1e6);

    std::vector<double> plain, compaction;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        const QString out = dir.filePath(QStringLiteral("plain.db"));
        QFile::remove(out);
        {
            SqlConnection c;
            QString error;
            c.open(bookPath, &error);
            t.start();
            QSqlQuery q(c.db());
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(out);
            q.exec();
            plain.push_back(t.elapsed());
        }
        t.start();
        const Outcome o = BookCompaction::compact(bookPath, safety);
        compaction.push_back(t.elapsed());
        if (!o) {
            std::fprintf(stderr, "%s\n", qPrintable(o.message));
            return 1;
        }
    }
    std::sort(plain.begin(), plain.end());
    std::sort(compaction.begin(), compaction.end());
    const double p = plain[plain.size() / 2], c = compaction[compaction.size() / 2];
    std::printf("VACUUM INTO (bound)   median %8.0f ms\n", p);
    std::printf("compaction            median %8.0f ms  (%.2fx)\n", c, c / p);
    return 0;
}
