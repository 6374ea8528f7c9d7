// Final reports on a demo book of a million voucher lines, each timed beside the single
// aggregate query over Master it needs (the figure a report cannot beat). Target: every report
// within about three times its aggregate.
//
//   cmake --build build --target bench_final_reports
//   build/bench_final_reports [VOUCHERS] [DIR]
//
// The book is a demo company's year of VOUCHERS vouchers (250,000 make about a million lines).
// DIR keeps its data folder between runs (the book is made when missing).

#include "finalaccounts/balancesheetreport.h"
#include "finalaccounts/budgetcomparisonreport.h"
#include "finalaccounts/incomestatementreport.h"
#include "finalaccounts/quicktrialreport.h"
#include "finalaccounts/receiptspaymentsreport.h"
#include "finalaccounts/trialbalancereport.h"
#include "finalaccounts/voucherbalancecheck.h"
#include "session/book.h"
#include "session/bookopening.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/outcome.h"
#include "session/session.h"
#include "vouchers/demobook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>
#include <functional>

using namespace vorlanta;

namespace {

// Gets a demo book, opens it again as a plain Book and runs a table of cases over it, each pairing
// a report with the aggregate query it is compared to. Both sides go through timeIt, and row
// prints their best times and the ratio between them. The parameter sets are copied from one
// another, so the shared bounds and branch settings must be complete before the first copy is
// taken. The check of voucher balances comes last, outside the table, because it returns something
// other than a ReportTable and has its own baseline query.
QTextStream out(stdout);

// A demo company's year in DIR (made when missing): the demo generator's chart, opening
// balances and vouchers.
bool demoBook(const QString &root, qint64 vouchers, QString *bookPath)
{
    DataFolder folder(root);
    const QString eName = QStringLiteral("Bench");
    const QString year = QStringLiteral("8182");
    *bookPath = folder.bookPath(eName, year);
    // A book already at this path is accepted as it stands, so the voucher count has no effect on
    // a reused folder. The path is set before this return because main opens it in both cases.
    if (QFileInfo::exists(*bookPath)) return true;
    if (const auto failed = folder.initialise(); !failed) {
        out << failed.message << "\n";
        return false;
    }
    CompanyRegister reg(folder);
    reg.open();
    CompanyRecord rec;
    rec.eName = eName;
    rec.name = rec.runby = rec.add1 = QStringLiteral("x");
    if (Outcome o = reg.addCompany(rec); o) o = reg.addFiscalYear(eName, year);
    // The session's fields are filled in before openSessionBook, which receives nothing but the
    // session.
    Session session(folder.root());
    session.bookFolder = folder.bookFolder(eName, year);
    session.fiscalYear = year;
    session.isSuper = true;
    if (Outcome o = openSessionBook(session); !o) {
        out << o.message << "\n";
        return false;
    }
    QElapsedTimer t;
    t.start();
    const Result<DemoBook::Filled> filled = DemoBook(session).fill({vouchers, 1});
    if (const Outcome &o = filled.outcome(); !o) {
        out << o.message << "\n";
        return false;
    }
    out << "demo book: " << filled->vouchers << " vouchers, " << filled->lines
        << " lines, filled in " << t.elapsed() << " ms\n";
    QSqlQuery q(session.book->db());
    // Budgets for one account in five, for the budget comparison.
    q.exec(QStringLiteral("UPDATE Acc SET Bcom = 1, Budget_Cr = 100000 WHERE accode % 5 = 0"));
    // Stores the query planner's statistics in the book file, so later runs on a kept folder have
    // them too. It comes after the fill and the budget update in order to describe the finished
    // data.
    q.exec(QStringLiteral("ANALYZE"));
    return true;
}

// Best of three runs in milliseconds: wall clock, and the processor time of this process
// (steadier on a busy machine).
struct Timing
{
    // A negative value marks a failed measurement; timeIt returns a default Timing for that, and
    // main tests wall < 0.
    double wall = -1;
    double cpu = -1;
};

// Runs f three times and keeps the lowest wall time and the lowest processor time separately, so
// the two may come from different runs. The first false from f ends the measurement and discards
// the earlier runs.
Timing timeIt(const std::function<bool()> &f)
{
    // Starts far above any real time, so the first run replaces both values.
    Timing best{1e18, 1e18};
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const std::clock_t c = std::clock();
        if (!f()) return {};
        best.cpu = std::min(best.cpu, 1000.0 * double(std::clock() - c) / CLOCKS_PER_SEC);
        best.wall = std::min(best.wall, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Formats one table line; a ratio above 1 means the report took longer than its aggregate, so 30
// ms against 12 ms prints 2.50. The negative width aligns the name to the left. The arguments are
// substituted one after another, so a name must not contain a percent sign followed by a digit.
QString row(const QString &name, const Timing &report, const Timing &base, const QString &what)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7  (%8)\n")
        .arg(name, -46)
        .arg(report.wall, 9, 'f', 1)
        .arg(base.wall, 9, 'f', 1)
        .arg(report.wall / base.wall, 6, 'f', 2)
        .arg(report.cpu, 9, 'f', 1)
        .arg(base.cpu, 9, 'f', 1)
        .arg(report.cpu / base.cpu, 6, 'f', 2)
        .arg(what);
}

// The aggregate a report is measured against: every account's sums, with the report's bounds.
std::function<bool()> aggregate(const Book &book, const QString &where, const QVariantList &binds)
{
    // The condition and its values are copied into the returned function, but the book is held by
    // reference and must outlive it.
    return [&book, where, binds] {
        QSqlQuery q(book.db());
        // Keeps Qt from caching rows that are read once and dropped.
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT code, total(debit), total(credit) FROM Master %1 "
                                 "GROUP BY code")
                      .arg(where));
        // Values are bound by position, so their order must follow the question marks in the
        // condition.
        for (const QVariant &v : binds)
            q.addBindValue(v);
        if (!q.exec()) return false;
        qint64 n = 0;
        // SQLite produces rows as they are stepped, so the loop has to reach the end for the full
        // cost to be timed. A result without rows counts as a failure.
        while (q.next())
            ++n;
        return n > 0;
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 vouchers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 250000;
    QTemporaryDir dir;
    // The temporary folder is created in either case, but it holds the book only when no DIR is
    // given; the book then disappears at exit.
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.path();
    QString path;
    if (!demoBook(root, vouchers, &path)) return 1;
    Book book;
    if (const auto failed = book.open(path); !failed) {
        out << failed.message << "\n";
        return 1;
    }
    {
        // The block ends this query before the measurements start.
        QSqlQuery q(book.db());
        q.exec(QStringLiteral("SELECT count(*) FROM Master"));
        q.next();
        out << "book: " << q.value(0).toLongLong() << " lines\n\n";
    }

    FinalReportParams whole;
    // The book's own branch; the one-branch reports are measured with the branch condition on.
    whole.readBranchRule(book);
    // Set after readBranchRule, so what that call reads from the book cannot replace it.
    whole.mergeAllBranches = false;
    whole.from = QStringLiteral("2081\u00F710\u00F701");
    whole.to = QStringLiteral("2082\u00F702\u00F715");
    // Copied after the dates and the branch are set; from here on the four sets differ in their
    // periodic flag and their level.
    FinalReportParams periodic = whole;
    periodic.periodic = true;
    FinalReportParams account = whole;
    account.level = FinalReportParams::Level::Account;
    FinalReportParams accountPeriodic = periodic;
    accountPeriodic.level = FinalReportParams::Level::Account;

    // There is no lower bound: the baseline for the periodic reports also sums the lines dated
    // before the period.
    const QString upTo = QStringLiteral("WHERE date <= ?");
    const QVariantList upToBind{periodic.to};
    const QString branch = QStringLiteral("WHERE Bid = ?");
    const QVariantList branchBind{whole.branchBid};

    struct Case
    {
        QString name;
        // Called inside the timing, so constructing the report object is measured along with
        // building its table.
        std::function<Result<ReportTable>()> build;
        std::function<bool()> baseline;
        QString baselineName;
    };
    const auto all = aggregate(book, {}, {});
    const auto bounded = aggregate(book, upTo, upToBind);
    const auto byBranch = aggregate(book, branch, branchBind);
    // The lambdas hold the book and the parameter sets by reference, and all of them live until
    // main returns. A new case needs the baseline that fits its parameters: the periodic sets go
    // with the date-bounded sums, and the reports labelled one branch go with the Bid condition.
    const QList<Case> cases = {
        {"trial balance, ledger level",
         [&] { return TrialBalanceReport(book, whole).ShowTrialLedger(); }, all, "all lines"},
        {"trial balance, account level, periodic",
         [&] { return TrialBalanceReport(book, accountPeriodic).ShowTrialAc(); }, bounded,
         "up to end date"},
        {"income statement, ledger level",
         [&] { return IncomeStatementReport(book, whole).ShowPLLedger(); }, all, "all lines"},
        {"income statement, account level, periodic",
         [&] { return IncomeStatementReport(book, accountPeriodic).ShowPLAc(); }, bounded,
         "up to end date"},
        {"balance sheet", [&] { return BalanceSheetReport(book, whole).ShowBSLedger(); }, all,
         "all lines"},
        {"balance sheet, periodic",
         [&] { return BalanceSheetReport(book, periodic).ShowBSLedger(); }, bounded,
         "up to end date"},
        {"receipts and payments, ledger level, periodic",
         [&] { return ReceiptsPaymentsReport(book, periodic).ShowRP1(); }, bounded,
         "up to end date"},
        {"receipts and payments, account level",
         [&] { return ReceiptsPaymentsReport(book, account).ShowRP(); }, all, "all lines"},
        {"two-column balance sheet, account level",
         [&] { return BalanceSheetReport(book, whole).build(BalanceSheetReport::Level::Account); },
         byBranch, "one branch"},
        {"two-column balance sheet, group level",
         [&] { return BalanceSheetReport(book, whole).build(BalanceSheetReport::Level::Group); },
         byBranch, "one branch"},
        {"current trial", [&] { return QuickTrialReport(book, whole).currentTrial(); }, byBranch,
         "one branch"},
        {"ledger trial", [&] { return QuickTrialReport(book, whole).ledgerTrial(); }, byBranch,
         "one branch"},
        {"budget comparison", [&] { return BudgetComparisonReport(book, whole).build(); }, all,
         "all lines"},
    };

    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
               .arg(QString(), -46)
               .arg(QStringLiteral("report"), 9)
               .arg(QStringLiteral("aggr."), 9)
               .arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("report"), 9)
               .arg(QStringLiteral("aggr."), 9)
               .arg(QStringLiteral("ratio"), 6);
    // The group headings span three columns and the spaces between them: 9 + 1 + 9 + 1 + 6 = 26.
    out << QStringLiteral("%1 %2 %3\n")
               .arg(QStringLiteral("(best of three, milliseconds)"), -46)
               .arg(QStringLiteral("------- wall clock -------"), 26)
               .arg(QStringLiteral("------ processor time ------"), 27);
    for (const Case &c : cases) {
        // Lives outside the lambda so that the message of the last run is still there when a
        // failure is printed.
        Outcome outcome;
        const Timing report = timeIt([&] {
            const Result<ReportTable> t = c.build();
            outcome = t.outcome();
            // The table is touched only after a good outcome. A report without rows counts as
            // failed, since its time would say nothing.
            return outcome.ok && t->rowCount() > 0;
        });
        const Timing base = timeIt(c.baseline);
        if (report.wall < 0) {
            out << c.name << ": failed: " << outcome.message << "\n";
            continue;
        }
        out << row(c.name, report, base, c.baselineName);
        // Shows each result as soon as it is measured instead of when the buffer fills.
        out.flush();
    }

    const Timing check =
        timeIt([&] { return VoucherBalanceCheck::BalanceChecking(book).outcome.ok; });
    // The baseline groups by the pair voucher_no and Vno. Unlike aggregate, it accepts an empty
    // result.
    const Timing checkBase = timeIt([&] {
        QSqlQuery q(book.db());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT total(debit), total(credit), voucher_no, Vno FROM "
                                   "Master GROUP BY voucher_no, Vno")))
            return false;
        // The empty body is intended: stepping through the rows is the work being timed.
        while (q.next()) {
        }
        return true;
    });
    out << row(QStringLiteral("balance checking"), check, checkBase,
               QStringLiteral("sums per voucher"));
    return 0;
}
