// Final reports on a generated book of a million voucher lines, each timed beside the single
// aggregate query over Master it needs (the figure a report cannot beat). Target: every report
// within about three times its aggregate.
//
//   cmake --build build --target bench_final_reports
//   build/bench_final_reports [LINES] [BOOK]
//
// BOOK keeps the generated book between runs (it is made when missing).

#include "chart/defaultchart.h"
#include "finalaccounts/balancesheetreport.h"
#include "finalaccounts/budgetcomparisonreport.h"
#include "finalaccounts/incomestatementreport.h"
#include "finalaccounts/quicktrialreport.h"
#include "finalaccounts/receiptspaymentsreport.h"
#include "finalaccounts/trialbalancereport.h"
#include "finalaccounts/voucherbalancecheck.h"
#include "session/book.h"
#include "session/outcome.h"
#include "session/schema.h"
#include "session/sqlconnection.h"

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

QTextStream out(stdout);

bool run(QSqlDatabase db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        out << sql << ": " << sqlErrorText(q.lastError()) << "\n";
        return false;
    }
    return true;
}

// A chart of 40 ledger groups, 400 sub-ledgers and 4,000 accounts under the default skeleton,
// ten bank and cash accounts, a carried surplus account and four stock items; vouchers of two
// lines over one fiscal year, half of them paid through cash or bank, one in ten entered by
// a second branch, one in a hundred a stock sale.
bool generate(const QString &path, qint64 lines)
{
    QString error;
    {
        SqlConnection conn;
        if (!conn.open(path, &error)) return false;
        QSqlDatabase db = conn.db();
        if (!Schema::apply(db, Schema::bookStatements(), &error)) {
            out << error << "\n";
            return false;
        }
    }
    Book book;
    if (!book.open(path, &error) || !seedDefaultChart(book, &error)) {
        out << error << "\n";
        return false;
    }
    QSqlDatabase db = book.db();
    db.transaction();
    const bool ok =
        run(db,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 40) INSERT INTO Ledger SELECT 100 + i, 1 + i % 4, "
                           "'l' || i, CASE WHEN i % 4 < 2 THEN 'BS' ELSE 'PL' END, 0 FROM n")) &&
        run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 399) INSERT INTO SubLedger (subcode, lcode, name, type, "
                               "Anusuchi) SELECT 100 + i, 101 + i / 10, 's' || i, l.type, "
                               "i % 20 FROM n JOIN Ledger l ON l.Lcode = 101 + i / 10")) &&
        run(db, QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type, stock) "
                               "VALUES (500, 2, 'goods', 'BS', 1)")) &&
        run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 3999) INSERT INTO Acc (accode, subcode, name, actype, "
                               "Bcom, Budget_Cr) SELECT 1 + i, 100 + i / 10, 'a' || i, s.type, "
                               "i % 10 = 0, 5000 FROM n JOIN SubLedger s ON "
                               "s.subcode = 100 + i / 10")) &&
        run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 9) INSERT INTO Acc (accode, subcode, name, actype) "
                               "SELECT 4001 + i, 1 + i % 2, 'cb' || i, 'BS' FROM n")) &&
        run(db, QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype) VALUES "
                               "(4011, 4, 'carried', 'BS')")) &&
        run(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 3) INSERT INTO Acc (accode, subcode, name, actype, "
                               "stock, Prate) SELECT 4012 + i, 500, 'item' || i, 'BS', 1, "
                               "10 * (1 + i % 2) FROM n"));
    if (!ok) return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "WITH RECURSIVE v(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM v WHERE i < ?), "
        "side(s) AS (SELECT 1 UNION ALL SELECT 2), "
        "line AS (SELECT i, s, "
        "  CASE WHEN s = 1 THEN 1 + (i * 7919) % 4000 "
        "       WHEN i % 100 = 0 THEN 4012 + i % 4 "
        "       WHEN i % 2 = 0 THEN 4001 + i % 10 "
        "       ELSE 1 + (i * 104729) % 4000 END AS code, "
        "  1 + ((i * 37) % 100000) / 100.0 AS amount, "
        "  (i % 365) AS day FROM v, side) "
        "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
        "actype, debit, credit, particular, Remarks, Bid, sqty) "
        "SELECT 2 * i + s, s, i + 1, 'A' || printf('%06d', i + 1), "
        "  CASE WHEN i % 100 = 0 THEN 'Sales' ELSE 'Journal-A' END, "
        "  printf('%d\u00F7%02d\u00F7%02d', CASE WHEN (day / 31) % 12 < 9 THEN 2081 ELSE 2082 END, "
        "         ((day / 31) % 12 + 3) % 12 + 1, day % 28 + 1), "
        "  line.code, a.name, a.actype, "
        "  CASE WHEN s = 1 THEN amount ELSE 0 END, CASE WHEN s = 2 THEN amount ELSE 0 END, "
        "  '===', 'demo', CASE WHEN i % 10 = 0 THEN 2 ELSE 1 END, "
        "  CASE WHEN s = 2 AND i % 100 = 0 THEN 3 ELSE 0 END "
        "FROM line JOIN Acc a ON a.accode = line.code"));
    q.addBindValue(lines / 2 - 1);
    if (!q.exec()) {
        out << sqlErrorText(q.lastError()) << "\n";
        return false;
    }
    // Opening stock for the items, so the closing stock has something to value.
    run(db, QStringLiteral("INSERT INTO Master (Index_Rec, voucher_no, Vno, vtype, date, code, "
                           "debit, Bid, pqty) SELECT 9000000 + accode, 9000000, '00001', "
                           "'Opening Balance', '2081\u00F704\u00F701', accode, 50000, 1, 5000 "
                           "FROM Acc WHERE stock <> 0"));
    db.commit();
    run(db, QStringLiteral("ANALYZE"));
    return true;
}

// Best of three runs in milliseconds: wall clock, and the processor time of this process
// (steadier on a busy machine).
struct Timing
{
    double wall = -1;
    double cpu = -1;
};

Timing timeIt(const std::function<bool()> &f)
{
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
    return [&book, where, binds] {
        QSqlQuery q(book.db());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT code, total(debit), total(credit) FROM Master %1 "
                                 "GROUP BY code")
                      .arg(where));
        for (const QVariant &v : binds)
            q.addBindValue(v);
        if (!q.exec()) return false;
        qint64 n = 0;
        while (q.next())
            ++n;
        return n > 0;
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    QTemporaryDir dir;
    const QString path =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("Account.db"));
    if (!QFileInfo::exists(path)) {
        QElapsedTimer t;
        t.start();
        if (!generate(path, lines)) return 1;
        out << "generated " << lines << " lines in " << t.elapsed() << " ms\n";
    }
    Book book;
    QString error;
    if (!book.open(path, &error)) {
        out << error << "\n";
        return 1;
    }
    {
        QSqlQuery q(book.db());
        q.exec(QStringLiteral("SELECT count(*) FROM Master"));
        q.next();
        out << "book: " << q.value(0).toLongLong() << " lines\n\n";
    }

    FinalReportParams whole;
    whole.mergeAllBranches = false;
    whole.branchBid = 1;
    whole.from = QStringLiteral("2081\u00F710\u00F701");
    whole.to = QStringLiteral("2082\u00F702\u00F715");
    FinalReportParams periodic = whole;
    periodic.periodic = true;
    FinalReportParams account = whole;
    account.level = FinalReportParams::Level::Account;
    FinalReportParams accountPeriodic = periodic;
    accountPeriodic.level = FinalReportParams::Level::Account;

    const QString upTo = QStringLiteral("WHERE date <= ?");
    const QVariantList upToBind{periodic.to};
    const QString branch = QStringLiteral("WHERE Bid = ?");
    const QVariantList branchBind{1};

    struct Case
    {
        QString name;
        std::function<Outcome(ReportTable &)> build;
        std::function<bool()> baseline;
        QString baselineName;
    };
    auto table = [](auto builder) { return [builder](ReportTable &t) { return builder(t); }; };
    const auto all = aggregate(book, {}, {});
    const auto bounded = aggregate(book, upTo, upToBind);
    const auto byBranch = aggregate(book, branch, branchBind);
    const QList<Case> cases = {
        {"trial balance, ledger level",
         table([&](ReportTable &t) { return TrialBalanceReport(book, whole).ShowTrialLedger(t); }),
         all, "all lines"},
        {"trial balance, account level, periodic", table([&](ReportTable &t) {
             return TrialBalanceReport(book, accountPeriodic).ShowTrialAc(t);
         }),
         bounded, "up to end date"},
        {"income statement, ledger level",
         table([&](ReportTable &t) { return IncomeStatementReport(book, whole).ShowPLLedger(t); }),
         all, "all lines"},
        {"income statement, account level, periodic", table([&](ReportTable &t) {
             return IncomeStatementReport(book, accountPeriodic).ShowPLAc(t);
         }),
         bounded, "up to end date"},
        {"balance sheet",
         table([&](ReportTable &t) { return BalanceSheetReport(book, whole).ShowBSLedger(t); }),
         all, "all lines"},
        {"balance sheet, periodic",
         table([&](ReportTable &t) { return BalanceSheetReport(book, periodic).ShowBSLedger(t); }),
         bounded, "up to end date"},
        {"receipts and payments, ledger level, periodic",
         table([&](ReportTable &t) { return ReceiptsPaymentsReport(book, periodic).ShowRP1(t); }),
         bounded, "up to end date"},
        {"receipts and payments, account level",
         table([&](ReportTable &t) { return ReceiptsPaymentsReport(book, account).ShowRP(t); }),
         all, "all lines"},
        {"two-column balance sheet, account level", table([&](ReportTable &t) {
             return BalanceSheetReport(book, whole).build(BalanceSheetReport::Level::Account, t);
         }),
         byBranch, "one branch"},
        {"two-column balance sheet, group level", table([&](ReportTable &t) {
             return BalanceSheetReport(book, whole).build(BalanceSheetReport::Level::Group, t);
         }),
         byBranch, "one branch"},
        {"current trial",
         table([&](ReportTable &t) { return QuickTrialReport(book, whole).currentTrial(t); }),
         byBranch, "one branch"},
        {"ledger trial",
         table([&](ReportTable &t) { return QuickTrialReport(book, whole).ledgerTrial(t); }),
         byBranch, "one branch"},
        {"budget comparison",
         table([&](ReportTable &t) { return BudgetComparisonReport(book, whole).build(t); }), all,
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
    out << QStringLiteral("%1 %2 %3\n")
               .arg(QStringLiteral("(best of three, milliseconds)"), -46)
               .arg(QStringLiteral("------- wall clock -------"), 26)
               .arg(QStringLiteral("------ processor time ------"), 27);
    for (const Case &c : cases) {
        Outcome outcome;
        const Timing report = timeIt([&] {
            ReportTable t;
            outcome = c.build(t);
            return outcome.ok && t.rowCount() > 0;
        });
        const Timing base = timeIt(c.baseline);
        if (report.wall < 0) {
            out << c.name << ": failed: " << outcome.message << "\n";
            continue;
        }
        out << row(c.name, report, base, c.baselineName);
        out.flush();
    }

    const Timing check =
        timeIt([&] { return VoucherBalanceCheck::BalanceChecking(book).outcome.ok; });
    const Timing checkBase = timeIt([&] {
        QSqlQuery q(book.db());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT total(debit), total(credit), voucher_no, Vno FROM "
                                   "Master GROUP BY voucher_no, Vno")))
            return false;
        while (q.next()) {
        }
        return true;
    });
    out << row(QStringLiteral("balance checking"), check, checkBase,
               QStringLiteral("sums per voucher"));
    return 0;
}
