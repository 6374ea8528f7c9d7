// Compaction of a demo book (checked copy, safety copy, rename) beside a plain VACUUM INTO of
// the same file, which bounds it.
//
//   vorlanta-cli --data DIR demo ENAME YEAR --vouchers 250000     (about a million lines)
//   build-rel/bench_compaction DIR ENAME YEAR [RUNS]
//
// The book is compacted in place (its figures stay; the safety copy goes to DIR's Temp/).

#include "admin/bookcompaction.h"
#include "benchbook.h"
#include "session/sqlconnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vorlanta;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_compaction DIR ENAME YEAR [RUNS]\n");
        return 2;
    }
    const QString eName = QString::fromLocal8Bit(argv[2]);
    const QString year = QString::fromLocal8Bit(argv[3]);
    const int runs = argc > 4 ? QString::fromLocal8Bit(argv[4]).toInt() : 3;
    QString bookPath, safety;
    {
        std::unique_ptr<Session> session =
            bench::openDemoBook(QString::fromLocal8Bit(argv[1]), eName, year);
        if (!session) return 1;
        bookPath = session->book->path();
        safety = BookCompaction::safetyCopyPath(session->folder, eName, year);
    }
    std::printf("book file: %.1f MB\n", QFileInfo(bookPath).size() / 1e6);

    std::vector<double> plain, compaction;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        // Beside the book, on the same disk the compaction writes to.
        const QString out = QFileInfo(bookPath).dir().filePath(QStringLiteral("plain-vacuum.db"));
        QFile::remove(out);
        {
            SqlConnection c;
            c.open(bookPath);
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
    QFile::remove(QFileInfo(bookPath).dir().filePath(QStringLiteral("plain-vacuum.db")));
    std::sort(plain.begin(), plain.end());
    std::sort(compaction.begin(), compaction.end());
    const double p = plain[plain.size() / 2], c = compaction[compaction.size() / 2];
    std::printf("VACUUM INTO (bound)   median %8.0f ms\n", p);
    std::printf("compaction            median %8.0f ms  (%.2fx)\n", c, c / p);
    return 0;
}
