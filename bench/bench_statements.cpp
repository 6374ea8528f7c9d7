// Ledger statements on a demo book, each timed beside the bare reads it needs: the statement
// of the busiest account over the whole year, the group statement of the sub-ledger with the
// most accounts, and that sub-ledger's accounts summary. Target: the busiest account's
// statement under 0.3 s and within 2x of its bare read.
//
//   cmake --build build-rel --target bench_statements
//   build-rel/bench_statements [VOUCHERS] [DIR]
//
// DIR keeps its data folder between runs (the book is made when missing).

#include "benchbook.h"

#include "reports/accountssummaryreport.h"
#include "reports/groupstatementreport.h"
#include "reports/ledgerstatementreport.h"
#include "session/book.h"
#include "vouchers/demobook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

using namespace vorlanta;

namespace {

QTextStream out(stdout);

double bestOfThree(const std::function<bool()> &f)
{
    double best = 1e18;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        if (!f()) return -1;
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void row(const QString &name, double report, double bare)
{
    out << QStringLiteral("%1 %2 ms  bare %3 ms  ratio %4\n")
               .arg(name, -44)
               .arg(report, 9, 'f', 1)
               .arg(bare, 9, 'f', 1)
               .arg(report / bare, 5, 'f', 2);
    out.flush();
}

bool exhaust(QSqlQuery &q)
{
    if (!q.exec()) return false;
    double sink = 0;
    while (q.next())
        sink += q.value(0).toDouble();
    return sink > -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 vouchers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 250000;
    QTemporaryDir temp;
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    const bool exists = QFileInfo::exists(root + QStringLiteral("/Data/Bench/8182/Account.db"));
    std::unique_ptr<Session> session = bench::openBenchBook(root);
    if (!session) return 1;
    if (!exists) {
        DemoBook::Result result;
        if (Outcome o = DemoBook(*session).fill({vouchers, 1}, &result); !o) {
            out << o.message << "\n";
            return 1;
        }
        QSqlQuery(session->book->db()).exec(QStringLiteral("ANALYZE"));
        out << "demo book: " << result.vouchers << " vouchers, " << result.lines << " lines\n";
    }
    Book &book = *session->book;
    QSqlQuery q(book.db());
    q.exec(QStringLiteral("SELECT code, count(*), min(date), max(date) FROM Master GROUP BY code "
                          "ORDER BY count(*) DESC LIMIT 1"));
    q.next();
    StatementParams p;
    p.code = q.value(0).toLongLong();
    p.from = q.value(2).toString();
    p.to = q.value(3).toString();
    out << "busiest account " << p.code << ": " << q.value(1).toLongLong() << " lines\n";

    const double statement = bestOfThree([&] {
        ReportTable t;
        return LedgerStatementReport(book, p).build(t).ok;
    });
    const double statementBare = bestOfThree([&] {
        QSqlQuery a(book.db());
        a.prepare(QStringLiteral("SELECT sum(debit), sum(credit) FROM Master WHERE code = ? AND "
                                 "date < ?"));
        a.addBindValue(p.code);
        a.addBindValue(p.from);
        QSqlQuery l(book.db());
        l.setForwardOnly(true);
        l.prepare(
            QStringLiteral("SELECT voucher_no, date, Vno, debit, credit, Remarks, particular, "
                           "CHEQUENO FROM Master WHERE code = ? AND date >= ? AND date <= ? "
                           "ORDER BY date, voucher_no, Index_Rec"));
        l.addBindValue(p.code);
        l.addBindValue(p.from);
        l.addBindValue(p.to);
        return exhaust(a) && exhaust(l);
    });
    row(QStringLiteral("account statement, whole year"), statement, statementBare);

    q.exec(QStringLiteral("SELECT subcode, count(*) FROM Acc GROUP BY subcode ORDER BY count(*) "
                          "DESC LIMIT 1"));
    q.next();
    const qint64 sub = q.value(0).toLongLong();
    out << "largest sub-ledger " << sub << ": " << q.value(1).toLongLong() << " accounts\n";
    GroupStatementParams g;
    g.from = p.from;
    g.to = p.to;
    q.prepare(QStringLiteral("SELECT accode FROM Acc WHERE subcode = ?"));
    q.addBindValue(sub);
    q.exec();
    while (q.next())
        g.codes << q.value(0).toLongLong();
    const double group = bestOfThree([&] {
        ReportTable t;
        return GroupStatementReport(book, g).build(t).ok;
    });
    const double groupBare = bestOfThree([&] {
        QSqlQuery l(book.db());
        l.setForwardOnly(true);
        l.prepare(QStringLiteral("SELECT m.code, m.date, m.voucher_no, m.Remarks, m.debit, "
                                 "m.credit FROM Master m JOIN Acc a ON a.accode = m.code WHERE "
                                 "a.subcode = ? AND m.date >= ? AND m.date <= ? ORDER BY m.code, "
                                 "m.date, m.voucher_no, m.Index_Rec"));
        l.addBindValue(sub);
        l.addBindValue(g.from);
        l.addBindValue(g.to);
        return exhaust(l);
    });
    row(QStringLiteral("group statement of the largest sub-ledger"), group, groupBare);

    AccountsSummaryReport::Params s;
    s.subCode = sub;
    const double summary = bestOfThree([&] {
        ReportTable t;
        return AccountsSummaryReport(book, s).build(t).ok;
    });
    const double summaryBare = bestOfThree([&] {
        QSqlQuery a(book.db());
        a.prepare(QStringLiteral("SELECT m.code, sum(m.debit), sum(m.credit) FROM Acc a JOIN "
                                 "Master m ON a.accode = m.code WHERE a.subcode = ? GROUP BY "
                                 "m.code"));
        a.addBindValue(sub);
        return exhaust(a);
    });
    row(QStringLiteral("accounts summary of the largest sub-ledger"), summary, summaryBare);
    return 0;
}
