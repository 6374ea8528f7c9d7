// The day book and the control ledger on a demo book, each timed beside the bare reads it
// needs: the three forms of the day book of the busiest day, and the control ledger (form 5
// bank and cash book) of a whole month. Target: each under 0.3 s and within 2x of its reads.
//
//   vorlanta-cli --data DIR demo ENAME YEAR --vouchers 250000     (about a million lines)
//   build-rel/bench_cashbook DIR ENAME YEAR

#include "benchbook.h"

#include "finalaccounts/finalnames.h"
#include "reports/controlledgerreport.h"
#include "reports/daybookreport.h"
#include "reports/reporttable.h"
#include "session/book.h"

#include <QCoreApplication>

using namespace vorlanta;
using bench::exhaustRaw;
using bench::printRow;

namespace {

// The reads a day book of one day makes, the report's own statements: the cash brought
// forward and the day's lines.
bool dayBookReads(const Book &book, const QString &day, bool cashOnly)
{
    const QString cash = finalnames::kCashSubLedger.toString();
    const QString opening = QStringLiteral("Opening Balance");
    if (!exhaustRaw(book.db(),
                    QStringLiteral("SELECT COUNT(*), COALESCE(SUM(m.debit), 0), "
                                   "COALESCE(SUM(m.credit), 0) FROM Master m WHERE m.code IN "
                                   "(SELECT a.accode FROM Acc a INNER JOIN SubLedger s ON "
                                   "s.subcode = a.subcode WHERE s.name = ?) AND m.date <= ? AND "
                                   "(m.date < ? OR m.vtype = ?)"),
                    {cash, day, day, opening}))
        return false;
    if (cashOnly)
        return exhaustRaw(
            book.db(),
            QStringLiteral(
                "SELECT m.voucher_no, a.name, m.vtype, m.Remarks, COALESCE(SUM(m.debit), "
                "0), COALESCE(SUM(m.credit), 0) FROM Master m INNER JOIN Acc a ON "
                "a.accode = m.code INNER JOIN SubLedger s ON s.subcode = a.subcode "
                "WHERE s.name = ? AND m.date = ? AND m.code IN (SELECT accode FROM Acc) "
                "AND COALESCE(m.vtype, '') <> ? GROUP BY m.voucher_no, a.name, m.vtype, "
                "m.Remarks ORDER BY m.voucher_no, a.name, m.vtype, m.Remarks"),
            {cash, day, opening});
    return exhaustRaw(
        book.db(),
        QStringLiteral("SELECT m.voucher_no, m.Vno, m.vtype, m.Billno, a.name, d.name, l.name, "
                       "COALESCE(SUM(m.debit), 0), COALESCE(SUM(m.credit), 0) FROM Master m "
                       "INNER JOIN Acc a ON a.accode = m.code LEFT JOIN SubLedger s ON s.subcode "
                       "= a.subcode LEFT JOIN Ledger l ON l.lcode = s.lcode LEFT JOIN [Default] d "
                       "ON d.did = l.did WHERE m.date = ? AND m.code IN (SELECT accode FROM Acc) "
                       "AND COALESCE(m.vtype, '') <> ? AND COALESCE(s.name, '') <> ? GROUP BY "
                       "m.voucher_no, m.Vno, m.vtype, m.Billno, a.accode, a.name, d.name, "
                       "l.name ORDER BY m.voucher_no, MIN(m.REC_NO)"),
        {day, opening, cash});
}

// The reads of the control ledger of a range: the bank brought forward, the heads of every
// account and the range's lines.
bool controlLedgerReads(const Book &book, const QString &from, const QString &to)
{
    return exhaustRaw(book.db(),
                      QStringLiteral("SELECT COALESCE(SUM(m.debit), 0) - COALESCE(SUM(m.credit), "
                                     "0) FROM Master m WHERE m.code IN (SELECT a.accode FROM Acc "
                                     "a JOIN SubLedger s ON s.subcode = a.subcode WHERE s.name = "
                                     "?) AND m.date < ?"),
                      {finalnames::kBankSubLedger.toString(), from}) &&
           exhaustRaw(book.db(),
                      QStringLiteral("SELECT a.accode, a.AcNum, s.name, l.name, d.name FROM Acc a "
                                     "LEFT JOIN SubLedger s ON s.subcode = a.subcode LEFT JOIN "
                                     "Ledger l ON l.lcode = s.lcode LEFT JOIN [Default] d ON "
                                     "d.did = l.did"),
                      {}) &&
           exhaustRaw(book.db(),
                      QStringLiteral("SELECT voucher_no, code, debit, credit, date, Remarks, "
                                     "CHEQUENO FROM Master WHERE code IN (SELECT accode FROM "
                                     "Acc) AND date >= ? AND date <= ? ORDER BY code"),
                      {from, to});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<Session> session =
        bench::openDemoBookFromArgs(argc, argv, "bench_cashbook");
    if (!session) return 1;
    const Book &book = *session->book;

    QSqlQuery q(book.db());
    q.exec(QStringLiteral("SELECT date, count(*) FROM Master WHERE vtype <> 'Opening Balance' "
                          "GROUP BY date ORDER BY count(*) DESC LIMIT 1"));
    q.next();
    const QString day = q.value(0).toString();
    std::printf("busiest day %s: %lld lines\n", qPrintable(day), q.value(1).toLongLong());

    const struct
    {
        const char *name;
        DayBookReport::Form form;
    } forms[] = {{"day book, details, busiest day", DayBookReport::Form::Details},
                 {"day book, summary, busiest day", DayBookReport::Form::Summary},
                 {"day book, cash only, busiest day", DayBookReport::Form::CashOnly}};
    for (const auto &f : forms) {
        DayBookReport::Params p;
        p.form = f.form;
        p.date = day;
        const auto [report, bare] = bench::bestOfInTurn(
            5, [&] { return DayBookReport(book).build(p).outcome().ok; },
            [&] { return dayBookReads(book, day, f.form == DayBookReport::Form::CashOnly); });
        printRow(f.name, report, bare);
    }

    // The month with the most lines.
    q.exec(QStringLiteral("SELECT substr(date, 1, 8), count(*), max(date) FROM Master GROUP BY 1 "
                          "ORDER BY 2 DESC LIMIT 1"));
    q.next();
    const QString month = q.value(0).toString();
    ControlLedgerReport::Params c;
    c.from = month + QStringLiteral("01");
    c.to = q.value(2).toString();
    std::printf("busiest month %s: %lld lines\n", qPrintable(month), q.value(1).toLongLong());
    const auto [ledger, ledgerBare] = bench::bestOfInTurn(
        5, [&] { return ControlLedgerReport(book).build(c).outcome().ok; },
        [&] { return controlLedgerReads(book, c.from, c.to); });
    printRow("control ledger, busiest month", ledger, ledgerBare);
    return 0;
}
