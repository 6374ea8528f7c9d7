// The periodic statements on a demo book, each timed beside the aggregate over Master it
// needs: the trial balance, income and expenditure, balance sheet and a schedule as of the
// year's last day at the account level, the monthly report of the last month, the period
// report, the periodic account summary and the trial details of the whole year. Target: each
// within 2x of its aggregate.
//
//   vorlanta-cli --data DIR demo ENAME YEAR --vouchers 250000     (about a million lines)
//   build-rel/bench_periodic DIR ENAME YEAR

#include "benchbook.h"

#include "finalaccounts/finalreportparams.h"
#include "reports/accountsummaryreport.h"
#include "reports/incomeexpenditurereport.h"
#include "reports/periodicstatementreport.h"
#include "reports/reportheadings.h"
#include "reports/trialdetailsreport.h"
#include "session/book.h"

#include <QCoreApplication>

using namespace vorlanta;
using bench::bestOf;
using bench::exhaust;
using bench::printRow;

namespace {

// Every account's sums up to a date: what a statement as of that date reads.
bool upTo(const Book &book, const QString &to)
{
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT code, count(*), total(debit), total(credit), total(CASE "
                             "WHEN vtype = 'Opening Balance' THEN credit - debit END) FROM "
                             "Master WHERE date <= ? GROUP BY code"));
    q.addBindValue(to);
    return exhaust(q);
}

// Every account's sums before and within a period.
bool split(const Book &book, const QString &from, const QString &to)
{
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT code, total(CASE WHEN date < ? THEN debit - credit END), "
                             "total(CASE WHEN date >= ? THEN debit END), total(CASE WHEN date >= "
                             "? THEN credit END) FROM Master WHERE date <= ? GROUP BY code"));
    q.addBindValue(from);
    q.addBindValue(from);
    q.addBindValue(from);
    q.addBindValue(to);
    return exhaust(q);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<Session> session =
        bench::openDemoBookFromArgs(argc, argv, "bench_periodic");
    if (!session) return 1;
    Book &book = *session->book;
    QSqlQuery q(book.db());
    q.exec(QStringLiteral("SELECT min(date), max(date) FROM Master"));
    q.next();
    const QString first = q.value(0).toString(), last = q.value(1).toString();
    session->workingDate = last;
    const FinalReportParams params = FinalReportParams::fromSession(*session);
    const ReportHeadings headings = ReportHeadings::fromSession(*session);
    std::printf("book from %s to %s\n", qPrintable(first), qPrintable(last));

    using P = PeriodicStatementReport;
    const bench::Timing aggregate = bestOf(3, [&] { return upTo(book, last); });
    const QStringList schedules = P::scheduleNames(book, P::Level::SubLedger).valueOr({});
    const struct
    {
        const char *name;
        P::Statement statement;
        P::Level level;
    } statements[] = {
        {"periodic trial balance, account level", P::Statement::Trial, P::Level::Account},
        {"periodic trial balance, group level", P::Statement::Trial, P::Level::Group},
        {"periodic income and expenditure, account level", P::Statement::ProfitLoss,
         P::Level::Account},
        {"periodic balance sheet, account level", P::Statement::BalanceSheet, P::Level::Account},
        {"periodic schedule of a sub-ledger", P::Statement::Schedule, P::Level::SubLedger},
    };
    for (const auto &s : statements) {
        P::Params p;
        p.statement = s.statement;
        p.level = s.level;
        p.endDate = last;
        p.book = params;
        if (s.statement == P::Statement::Schedule) p.scheduleName = schedules.value(0);
        const bench::Timing report = bestOf(3, [&] {
            const Outcome o = P(book, p).build().outcome();
            if (!o) std::fprintf(stderr, "%s\n", qPrintable(o.message));
            return o.ok;
        });
        printRow(s.name, report, aggregate);
    }

    // The monthly report of the last month: every income and expenditure account's sums by
    // branch and month. It sets the branches side by side, so a book without a branch
    // register is given its one branch (the demo book's lines carry branch 0).
    QSqlQuery(book.db()).exec(QStringLiteral(
        "INSERT INTO tblBranch (sn, Name, Head) SELECT 0, 'x', 1 WHERE NOT EXISTS (SELECT 1 "
        "FROM tblBranch)"));
    const bench::Timing monthly = bestOf(3, [&] {
        const Outcome o = IncomeExpenditureReport(book, headings).monthly(last).outcome();
        if (!o) std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return o.ok;
    });
    const bench::Timing monthlyBare = bestOf(3, [&] {
        QSqlQuery a(book.db());
        a.setForwardOnly(true);
        a.prepare(QStringLiteral("SELECT code, Bid, substr(date, 1, 7), total(debit), "
                                 "total(credit) FROM Master WHERE code IN (SELECT accode FROM Acc "
                                 "WHERE actype = 'PL') GROUP BY code, Bid, substr(date, 1, 7)"));
        return exhaust(a);
    });
    printRow("monthly report, last month", monthly, monthlyBare);
    const QString lastMonth = last.left(8) + QStringLiteral("01");
    const bench::Timing period = bestOf(3, [&] {
        return IncomeExpenditureReport(book, headings).period(lastMonth, last).outcome().ok;
    });
    const bench::Timing periodBare = bestOf(3, [&] {
        QSqlQuery a(book.db());
        a.setForwardOnly(true);
        a.prepare(QStringLiteral(
            "SELECT code, Bid, total(CASE WHEN date >= ? AND date <= ? THEN debit END), "
            "total(CASE WHEN date >= ? AND date <= ? THEN credit END), total(debit), "
            "total(credit) FROM Master WHERE code IN (SELECT accode FROM Acc WHERE actype = "
            "'PL') GROUP BY code, Bid"));
        for (int i = 0; i < 2; ++i) {
            a.addBindValue(lastMonth);
            a.addBindValue(last);
        }
        return exhaust(a);
    });
    printRow("period report, last month", period, periodBare);

    const bench::Timing splitBare = bestOf(3, [&] { return split(book, first, last); });
    for (const auto &[name, level] :
         {std::pair{"periodic account summary, whole year, ledger", AccountSummaryReport::Level::Ledger},
          std::pair{"periodic account summary, whole year, sub-ledger",
                    AccountSummaryReport::Level::SubLedger}}) {
        const bench::Timing report = bestOf(3, [&] {
            return AccountSummaryReport(book, headings).build(first, last, level).outcome().ok;
        });
        printRow(name, report, splitBare);
    }
    const bench::Timing details = bestOf(3, [&] {
        return TrialDetailsReport(book, params)
            .build(TrialDetailsReport::Scope::Periodic, first, last)
            .outcome()
            .ok;
    });
    printRow("trial details, whole year", details, splitBare);
    return 0;
}
