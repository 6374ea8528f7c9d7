// Ledger statements on a demo book, each timed beside the bare reads it needs: the statement
// of the busiest account over the whole year, the group statement of the sub-ledger with the
// most accounts, and that sub-ledger's accounts summary. Target: the busiest account's
// statement under 0.3 s and within 2x of its bare read.
//
//   vorlanta-cli --data DIR demo ENAME YEAR --vouchers 250000     (about a million lines)
//   cmake --build build-rel --target bench_statements
//   build-rel/bench_statements DIR ENAME YEAR

#include "benchbook.h"

#include "reports/accountssummaryreport.h"
#include "reports/groupstatementreport.h"
#include "reports/ledgerstatementreport.h"
#include "session/book.h"

#include <QCoreApplication>
#include <QSqlQuery>

using namespace vorlanta;

using bench::bestOf;
using bench::exhaust;
using bench::printRow;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<Session> session =
        bench::openDemoBookFromArgs(argc, argv, "bench_statements");
    if (!session) return 1;
    Book &book = *session->book;
    QSqlQuery q(book.db());
    q.exec(QStringLiteral("SELECT code, count(*), min(date), max(date) FROM Master GROUP BY code "
                          "ORDER BY count(*) DESC LIMIT 1"));
    q.next();
    StatementParams p;
    p.code = q.value(0).toLongLong();
    p.from = q.value(2).toString();
    p.to = q.value(3).toString();
    std::printf("busiest account %lld: %lld lines\n", p.code, q.value(1).toLongLong());

    const bench::Timing statement = bestOf(3, [&] {
        ReportTable t;
        return LedgerStatementReport(book, p).build(t).ok;
    });
    const bench::Timing statementBare = bestOf(3, [&] {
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
    printRow("account statement of the busiest account, whole year", statement, statementBare);

    q.exec(QStringLiteral("SELECT subcode, count(*) FROM Acc GROUP BY subcode ORDER BY count(*) "
                          "DESC LIMIT 1"));
    q.next();
    const qint64 sub = q.value(0).toLongLong();
    std::printf("largest sub-ledger %lld: %lld accounts\n", sub, q.value(1).toLongLong());
    GroupStatementParams g;
    g.from = p.from;
    g.to = p.to;
    q.prepare(QStringLiteral("SELECT accode FROM Acc WHERE subcode = ?"));
    q.addBindValue(sub);
    q.exec();
    while (q.next())
        g.codes << q.value(0).toLongLong();
    const bench::Timing group = bestOf(3, [&] {
        ReportTable t;
        return GroupStatementReport(book, g).build(t).ok;
    });
    const bench::Timing groupBare = bestOf(3, [&] {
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
    printRow("group statement of the largest sub-ledger", group, groupBare);

    AccountsSummaryReport::Params s;
    s.subCode = sub;
    const bench::Timing summary = bestOf(3, [&] {
        ReportTable t;
        return AccountsSummaryReport(book, s).build(t).ok;
    });
    const bench::Timing summaryBare = bestOf(3, [&] {
        QSqlQuery a(book.db());
        a.prepare(QStringLiteral("SELECT m.code, sum(m.debit), sum(m.credit), sum(CASE WHEN "
                                 "m.vtype = 'Opening Balance' THEN m.credit - m.debit ELSE 0 "
                                 "END) FROM Acc a JOIN Master m ON a.accode = m.code WHERE "
                                 "a.subcode = ? GROUP BY m.code"));
        a.addBindValue(sub);
        return exhaust(a);
    });
    printRow("accounts summary of the largest sub-ledger", summary, summaryBare);
    return 0;
}
