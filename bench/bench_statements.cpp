// Ledger statements on a demo book, each timed beside the bare reads it needs: the statement
// of the busiest account over the whole year, the group statement of the sub-ledger with the
// most accounts, and that sub-ledger's accounts summary. Target: the busiest account's
// statement under 0.3 s and within 2x of its bare read.
//
//   vorlanta-cli --data DIR demo ENAME YEAR --vouchers 250000     (about a million lines)
//   cmake --build build-rel --target bench_statements
//   build-rel/bench_statements DIR ENAME YEAR [desktop]
//
// With "desktop" the book is read as the desktop reads it: through its small page cache,
// not mapped.

#include "benchbook.h"

#include "reports/accountbalancereport.h"
#include "reports/accountssummaryreport.h"
#include "reports/groupstatementreport.h"
#include "reports/ledgerstatementreport.h"
#include "session/book.h"
#include "session/heaptuning.h"

#include <QCoreApplication>
#include <QSqlQuery>

using namespace vorlanta;

using bench::bestOf;
using bench::exhaust;
using bench::exhaustRaw;
using bench::printRow;
using bench::Timing;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 4 && qstrcmp(argv[4], "desktop") == 0) holdMemoryAsDesktop();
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

    // The report's two reads, stepped bare, and (for comparison) through QSqlQuery. The lines
    // come in date order; the report puts each day's in voucher order itself.
    const QString earlierSql = QStringLiteral(
        "SELECT count(*), COALESCE(sum(debit), 0), COALESCE(sum(credit), 0) FROM Master WHERE "
        "code = ? AND date < ?");
    const QString linesSql = QStringLiteral(
        "SELECT voucher_no, date, Vno, debit, credit, Remarks, particular, CHEQUENO, Index_Rec "
        "FROM Master WHERE code = ? AND date >= ? AND date <= ? ORDER BY date");
    const auto [statement, statementBare] = bench::bestOfInTurn(
        5, [&] { return LedgerStatementReport(book, p).build().outcome().ok; },
        [&] {
            return exhaustRaw(book.db(), earlierSql, {p.code, p.from}) &&
                   exhaustRaw(book.db(), linesSql, {p.code, p.from, p.to});
        });
    const bench::Timing statementQuery = bestOf(3, [&] {
        QSqlQuery a(book.db());
        a.prepare(earlierSql);
        a.addBindValue(p.code);
        a.addBindValue(p.from);
        QSqlQuery l(book.db());
        l.setForwardOnly(true);
        l.prepare(linesSql);
        l.addBindValue(p.code);
        l.addBindValue(p.from);
        l.addBindValue(p.to);
        return exhaust(a) && exhaust(l);
    });
    printRow("account statement of the busiest account, whole year", statement, statementBare);
    printRow("  its bare reads through QSqlQuery instead", statementQuery, statementBare);

    // The period statement of the same account and dates, beside its bare reads.
    const QString periodSql = QStringLiteral(
        "SELECT voucher_no, date, Vno, debit, credit, Remarks, particular, CHEQUENO, Index_Rec, "
        "Billno FROM Master WHERE code = ? AND date >= ? AND date <= ? ORDER BY date");
    const auto [period, periodBare] = bench::bestOfInTurn(
        5, [&] { return LedgerStatementReport(book, p).periodStatement().outcome().ok; },
        [&] {
            return exhaustRaw(book.db(), earlierSql, {p.code, p.from}) &&
                   exhaustRaw(book.db(), periodSql, {p.code, p.from, p.to});
        });
    printRow("period statement of the busiest account, whole year", period, periodBare);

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
    // The report's own read of the period lines, the sub-ledger's accounts bound by code.
    QVariantList groupValues;
    QStringList marks;
    for (qint64 c : g.codes) {
        groupValues << c;
        marks << QStringLiteral("?");
    }
    groupValues << g.from << g.to;
    const QString groupSql =
        QStringLiteral("SELECT code, date, voucher_no, Remarks, debit, credit FROM Master WHERE "
                       "code IN (%1) AND date >= ? AND date <= ? ORDER BY code, date, "
                       "voucher_no, Index_Rec")
            .arg(marks.join(QLatin1Char(',')));
    const auto [group, groupBare] = bench::bestOfInTurn(
        5, [&] { return GroupStatementReport(book, g).build().outcome().ok; },
        [&] { return exhaustRaw(book.db(), groupSql, groupValues); });
    printRow("group statement of the largest sub-ledger", group, groupBare);

    AccountsSummaryReport::Params s;
    s.subCode = sub;
    const auto [summary, summaryBare] = bench::bestOfInTurn(
        5, [&] { return AccountsSummaryReport(book, s).build().outcome().ok; },
        [&] {
            return exhaustRaw(
                book.db(),
                QStringLiteral("SELECT m.code, sum(m.debit), sum(m.credit), sum(CASE WHEN "
                               "m.vtype = 'Opening Balance' THEN m.credit - m.debit "
                               "ELSE 0 END) FROM Acc a JOIN Master m ON a.accode = "
                               "m.code WHERE a.subcode = ? GROUP BY m.code"),
                {sub});
        });
    printRow("accounts summary of the largest sub-ledger", summary, summaryBare);

    // The account balance list's search: the accounts read once as the search box takes the
    // focus, then each key filtered in memory; set beside the list read with the search, as
    // each key did before. The search is the first letter of the busiest account's name.
    AccountBalanceReport balances(book, {});
    q.prepare(QStringLiteral("SELECT name FROM Acc WHERE accode = ?"));
    q.addBindValue(p.code);
    q.exec();
    q.next();
    AccountBalanceReport::ListFilter f;
    f.search = q.value(0).toString().left(1);
    const Timing listRead = bestOf(5, [&] { return bool(balances.readListRows({})); });
    const auto listRows = balances.readListRows({});
    const Timing perKey =
        bestOf(5, [&] { return listRows && balances.accountList(f, *listRows).outcome().ok; });
    // The list's print: its rows as read for the search, their opening balances read beside.
    const Timing print = bestOf(
        5, [&] { return listRows && balances.balanceReport(f, *listRows, {}).outcome().ok; });
    printRow("account balance search, each key (beside its read)", perKey, listRead);
    printRow("  the list's print (beside the list's read)", print, listRead);

    // Escape back to a drill-down grid read the grid again; now it looks at the book's change
    // mark and shows the rows it kept.
    const Timing gridRead =
        bestOf(5, [&] { return balances.grid(AccountBalanceReport::Level::Root, 0).outcome().ok; });
    const Timing mark = bestOf(5, [&] { return balances.changeMark().ownChanges >= 0; });
    printRow("account balance, back to the groups' grid (beside its read)", mark, gridRead);
    return 0;
}
