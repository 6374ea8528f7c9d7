// The year-end transfer of a demo book into the next year's book (the chart, every account's
// closing balance, closing stock and the year's result, in one transaction), beside the bare
// reads of the source it needs. Target: under 2 s for the million-line book.
//
//   vorlanta-cli --data DIR demo ENAME YEAR --vouchers 250000     (about a million lines)
//   build-rel/bench_yearend DIR ENAME YEAR [NEXTYEAR]
//
// NEXTYEAR's book is made when missing and is overwritten by each run.

#include "benchbook.h"

#include "finalaccounts/yearendtransfer.h"
#include "session/book.h"
#include "session/companyregister.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace vorlanta;
using bench::bestOf;
using bench::exhaust;
using bench::printRow;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_yearend DIR ENAME YEAR [NEXTYEAR]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString eName = QString::fromLocal8Bit(argv[2]);
    const QString year = QString::fromLocal8Bit(argv[3]);
    QString next = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (next.isEmpty()) {
        const int second = year.right(2).toInt();
        next = QStringLiteral("%1%2").arg(second, 2, 10, QLatin1Char('0')).arg((second + 1) % 100, 2, 10, QLatin1Char('0'));
    }
    std::unique_ptr<Session> session = bench::openDemoBook(dir, eName, year);
    if (!session) return 1;
    Book &source = *session->book;
    DataFolder folder(dir);
    if (!QFileInfo::exists(folder.bookPath(eName, next))) {
        CompanyRegister reg(folder);
        reg.open();
        if (const Outcome o = reg.addFiscalYear(eName, next); !o) {
            std::fprintf(stderr, "%s\n", qPrintable(o.message));
            return 1;
        }
    }
    Book destination;
    if (const auto failed = destination.open(folder.bookPath(eName, next)); !failed) {
        std::fprintf(stderr, "%s\n", qPrintable(failed.message));
        return 1;
    }
    QSqlQuery count(source.db());
    count.exec(QStringLiteral("SELECT (SELECT count(*) FROM Acc), (SELECT count(*) FROM Master)"));
    count.next();
    std::printf("source %s %s: %lld accounts, %lld lines; into %s\n", qPrintable(eName),
                qPrintable(year), count.value(0).toLongLong(), count.value(1).toLongLong(),
                qPrintable(next));

    YearEndTransfer::Summary result;
    const bench::Timing transfer = bestOf(3, [&] {
        YearEndTransfer t(source, destination);
        if (const Outcome o = t.prepare(); !o) {
            std::fprintf(stderr, "%s\n", qPrintable(o.message));
            return false;
        }
        const auto o = t.run();
        if (!o) {
            std::fprintf(stderr, "%s\n", qPrintable(o.outcome().message));
            return false;
        }
        result = *o;
        return true;
    });
    // What it must read at least: every account's closing sums and stock movements.
    const bench::Timing bare = bestOf(3, [&] {
        QSqlQuery q(source.db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT code, total(debit), total(credit), total(pqty), "
                                 "total(sqty) FROM Master GROUP BY code"));
        return exhaust(q);
    });
    printRow("year-end transfer", transfer, bare);
    std::printf("carried: %lld accounts, %lld balances, %lld stock items, result %.2f\n",
                result.accounts, result.balances, result.stockItems, result.result);
    return 0;
}
