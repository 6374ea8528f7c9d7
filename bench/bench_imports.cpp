// The three imports of the command line, each run end to end (`vorlanta-cli import ...` as a
// process, reading its file) beside a bare insert of the same rows into a book of its own with
// one prepared statement in one transaction, the figure an import cannot beat. Target: every
// import within three times its bare insert.
//
//   cmake --build build-rel --target bench_imports vorlanta-cli
//   build-rel/bench_imports [VOUCHERS] [ACCOUNTS]      (defaults 40000 and 5000)
//
// The chart has ACCOUNTS accounts in ledger groups of 100 and sub-ledgers of 10; every account
// gets an opening balance; each voucher has two lines on two of those accounts.

#include "benchbook.h"

#include <QCoreApplication>
#include <QHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <array>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace vorlanta;
using bench::cpuMs;

namespace {

// Writes one generated set of accounts, openings and vouchers into two separate books: as CSV
// files read by child processes, and as prepared inserts made here. The accounts have to go first
// on both sides, because openings and vouchers refer to them by name; on the bare side the hash of
// codes filled by the account step serves the two later steps. The generated rows are kept in
// memory, so both sides store the same names, dates and amounts. The path to the program is set in
// main before the first child starts, and each measurement leaves its processor time in a shared
// variable.
QString cli;

// Describes the generated chart as a flat list in which each account repeats the names of its
// parents. The two group names are empty after makeChart; main reads them from the book.
struct Chart
{
    struct Account
    {
        QString ledger, sub, name;
    };
    QString assets, liabilities; // primary group names
    QList<Account> accounts;
};

// Names in plain letters: stored text of the legacy form, as an import may give it.
Chart makeChart(int accounts)
{
    // Integer division derives the parents from the account's index: 1234 gives Ledger 012, Sub
    // 0123 and Account 01234. Since 100 is a multiple of 10, a sub-ledger never spans two ledgers.
    Chart c;
    for (int i = 0; i < accounts; ++i)
        c.accounts.append({QStringLiteral("Ledger %1").arg(i / 100, 3, 10, QLatin1Char('0')),
                           QStringLiteral("Sub %1").arg(i / 10, 4, 10, QLatin1Char('0')),
                           QStringLiteral("Account %1").arg(i, 5, 10, QLatin1Char('0'))});
    return c;
}

// Replaces any existing content. The file is closed, and so flushed, when the function returns,
// before a child process reads it.
bool writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(text.toUtf8());
    return true;
}

// Overwritten by the next successful timed call or the next runCli, so callers copy it straight
// after the call. A timed call that fails leaves the old value.
double lastCpu = 0; // processor time of the last runCli or timed

// Runs the program to its end and returns the wall time in milliseconds, process start included,
// or -1 on a non-zero exit code after printing the child's error output.
double runCli(const QString &data, const QStringList &args)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    const double c = cpuMs();
    p.start(cli, QStringList{QStringLiteral("--data"), data} + args);
    // Waits without a time limit, since a large import may exceed the default of 30 seconds. The
    // processor time is read after this, once the child has ended.
    p.waitForFinished(-1);
    const double ms = t.nsecsElapsed() / 1e6;
    lastCpu = cpuMs() - c;
    if (p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     p.readAllStandardError().constData());
        return -1;
    }
    return ms;
}

// The counterpart of runCli for work inside this process: the same unit, the same -1 on failure
// and the same use of lastCpu.
double timed(const std::function<bool()> &f)
{
    QElapsedTimer t;
    t.start();
    const double c = cpuMs();
    if (!f()) return -1;
    lastCpu = cpuMs() - c;
    return t.nsecsElapsed() / 1e6;
}

// Runs an already prepared statement and prints the database's message on failure, so the insert
// loops only need to return false.
bool exec(QSqlQuery &q)
{
    if (q.exec()) return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

struct Figure
{
    double wall = 0;
    double cpu = 0;
};

// Prints wall time and then processor time, each as import, bare and their quotient; the widths
// match the headings printed in main.
void row(const char *what, Figure import, Figure bare)
{
    std::printf("%-34s %9.1f %9.1f %6.2f %9.1f %9.1f %6.2f\n", what, import.wall, bare.wall,
                import.wall / bare.wall, import.cpu, bare.cpu, import.cpu / bare.cpu);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int vouchers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 40000;
    const int accountCount = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5000;
    // Expects the program in the same folder as this benchmark.
    cli = QCoreApplication::applicationDirPath() + QStringLiteral("/vorlanta-cli");
    QTemporaryDir dir;
    const QString importDir = dir.filePath(QStringLiteral("import"));
    const QString bareDir = dir.filePath(QStringLiteral("bare"));
    auto importBook = bench::openBenchBook(importDir);
    auto bareBook = bench::openBenchBook(bareDir);
    if (!importBook || !bareBook) return 1;

    // The primary groups of the skeleton every new book has.
    Chart chart = makeChart(accountCount);
    {
        QSqlQuery q(importBook->book->db());
        // The order by did fixes the choice: the first 'BS' group serves as assets and the second
        // as liabilities, whatever their names are. Later 'BS' groups are ignored.
        q.exec(QStringLiteral("SELECT name, type FROM [Default] ORDER BY did"));
        while (q.next()) {
            if (q.value(1).toString() != QLatin1String("BS")) continue;
            if (chart.assets.isEmpty())
                chart.assets = q.value(0).toString();
            else if (chart.liabilities.isEmpty())
                chart.liabilities = q.value(0).toString();
        }
        // Both names are needed, because the chart is split between the two groups.
        if (chart.liabilities.isEmpty()) {
            std::fprintf(stderr, "the book has no two balance-sheet primary groups\n");
            return 1;
        }
    }
    // Ends this process's session on the import book before the child processes work on it. The
    // bare book stays open for the inserts below.
    importBook.reset();

    // ---- the files -------------------------------------------------------------------------
    QString accountsCsv = QStringLiteral("group,ledger,subledger,account,number\n");
    // The first half of the accounts goes under assets and the rest under liabilities. The half
    // has to fall on a multiple of 100, as 2500 of 5000 does, for a ledger to stay within one
    // group.
    for (int i = 0; i < chart.accounts.size(); ++i) {
        const Chart::Account &a = chart.accounts[i];
        accountsCsv += QStringLiteral("%1,%2,%3,%4,N%5\n")
                           .arg(i < accountCount / 2 ? chart.assets : chart.liabilities, a.ledger,
                                a.sub, a.name)
                           .arg(i);
    }
    QString openingsCsv = QStringLiteral("account,debit,credit\n");
    // Even accounts get a debit and odd ones a credit of the same amount, so the two sides are
    // equal when the count is even: 2500 accounts each for 5000. The unused column stays empty.
    for (int i = 0; i < chart.accounts.size(); ++i)
        openingsCsv += QStringLiteral("%1,%2,%3\n")
                           .arg(chart.accounts[i].name,
                                i % 2 == 0 ? QStringLiteral("1000.50") : QString(),
                                i % 2 == 1 ? QStringLiteral("1000.50") : QString());
    QString vouchersCsv =
        QStringLiteral("date,type,serial,narration,cheque,account,debit,credit,particular,bill\n");
    QList<std::array<QString, 4>> voucherRows; // date, debit account, credit account, amount
    for (int v = 0; v < vouchers; ++v) {
        // Shrawan 2081 to Ashadh 2082: the book's fiscal year.
        const int m = int(qint64(v) * 12 / vouchers);
        // m runs from 0 to 11 in voucher order. Months 0 to 8 become 04 to 12 of 2081, and 9 to 11
        // become 01 to 03 of 2082. With 40000 vouchers, v = 30000 gives m = 9 and day 1 + 12, so
        // 2082/01/13. Days stop at 28, so no month is too short.
        const QString date = QStringLiteral("%1/%2/%3")
                                 .arg(m < 9 ? 2081 : 2082)
                                 .arg((3 + m) % 12 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(1 + v % 28, 2, 10, QLatin1Char('0'));
        // The two indexes differ by 6v + 1, which is odd, so with an even number of accounts a
        // voucher never debits and credits the same one. For v = 1 they are 7 and 14.
        const QString dr = chart.accounts[(v * 7) % accountCount].name;
        const QString cr = chart.accounts[(v * 13 + 1) % accountCount].name;
        // Amounts run from 100.25 to 5099.25 and then repeat.
        const QString amount = QStringLiteral("%1.25").arg(100 + v % 5000);
        // Both lines carry the same date, narration and amount; the first fills the debit column
        // and the second the credit column. Serial, cheque and bill are left empty.
        vouchersCsv += QStringLiteral("%1,Journal-A,,payment %2,,%3,%4,,line,\n"
                                      "%1,Journal-A,,payment %2,,%5,,%4,line,\n")
                           .arg(date)
                           .arg(v)
                           .arg(dr, amount, cr);
        voucherRows.append({date, dr, cr, amount});
    }
    const QString accountsFile = dir.filePath(QStringLiteral("accounts.csv"));
    const QString openingsFile = dir.filePath(QStringLiteral("openings.csv"));
    const QString vouchersFile = dir.filePath(QStringLiteral("vouchers.csv"));
    writeFile(accountsFile, accountsCsv);
    writeFile(openingsFile, openingsCsv);
    writeFile(vouchersFile, vouchersCsv);

    // ---- the imports, end to end ---------------------------------------------------------------
    const double start = runCli(importDir, {QStringLiteral("--version")});
    const double startCpu = lastCpu;
    const QStringList book{QStringLiteral("Bench"), QStringLiteral("8182")};
    const double accountsMs =
        runCli(importDir, QStringList{QStringLiteral("import"), QStringLiteral("accounts")} +
                              book + QStringList{accountsFile});
    const double accountsCpu = lastCpu;
    const double openingsMs =
        runCli(importDir, QStringList{QStringLiteral("import"), QStringLiteral("openings")} +
                              book + QStringList{openingsFile});
    const double openingsCpu = lastCpu;
    const double vouchersMs =
        runCli(importDir, QStringList{QStringLiteral("import"), QStringLiteral("vouchers")} +
                              book + QStringList{vouchersFile});
    const double vouchersCpu = lastCpu;
    // Tested before the bare inserts, so no ratio is formed from a failed import.
    if (accountsMs < 0 || openingsMs < 0 || vouchersMs < 0) return 1;

    // ---- the same rows, bare ----------------------------------------------------------------
    QSqlDatabase db = bareBook->book->db();
    // Maps an account's name to its accode. The account step fills it, and the opening and voucher
    // steps look codes up in it, so they must run in that order.
    QHash<QString, qint64> codes;
    const double bareAccounts = timed([&] {
        QSqlQuery q(db);
        // Takes the write lock at once and puts the inserts in one transaction; its single commit
        // below is part of the time.
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
        QSqlQuery ledger(db), sub(db), acc(db);
        ledger.prepare(QStringLiteral("INSERT INTO Ledger (Lcode, did, name, type) "
                                      "VALUES (?, (SELECT did FROM [Default] WHERE name = ?), "
                                      "?, 'BS')"));
        sub.prepare(QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type) "
                                   "VALUES (?, ?, ?, 'BS')"));
        acc.prepare(QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype, AcNum) "
                                   "VALUES (?, ?, ?, 'BS', ?)"));
        // One counter numbers all three tables and is raised before each use: the first ledger
        // gets 100001, its first sub-ledger 100002 and the first account 100003. The next nine
        // accounts follow directly, and the second sub-ledger gets 100013.
        qint64 code = 100000;
        QHash<QString, qint64> ledgers, subs;
        for (int i = 0; i < chart.accounts.size(); ++i) {
            const Chart::Account &a = chart.accounts[i];
            // A parent is inserted when its name first appears, ledger before sub-ledger before
            // account, so the code a child row needs is already in the hash.
            if (!ledgers.contains(a.ledger)) {
                ledgers.insert(a.ledger, ++code);
                ledger.bindValue(0, code);
                ledger.bindValue(1, i < accountCount / 2 ? chart.assets : chart.liabilities);
                ledger.bindValue(2, a.ledger);
                if (!exec(ledger)) return false;
            }
            if (!subs.contains(a.sub)) {
                subs.insert(a.sub, ++code);
                sub.bindValue(0, code);
                sub.bindValue(1, ledgers.value(a.ledger));
                sub.bindValue(2, a.sub);
                if (!exec(sub)) return false;
            }
            codes.insert(a.name, ++code);
            acc.bindValue(0, code);
            acc.bindValue(1, subs.value(a.sub));
            acc.bindValue(2, a.name);
            acc.bindValue(3, QStringLiteral("N%1").arg(i));
            if (!exec(acc)) return false;
        }
        return q.exec(QStringLiteral("COMMIT"));
    });
    const double bareAccountsCpu = lastCpu;
    // Twelve values are bound by position. The type is a literal between acname and debit, so from
    // debit on the position is one behind the column's place: debit is column 9 counted from zero
    // and is bound at 8.
    const QString insertLine = QStringLiteral(
        "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
        "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'BS', ?, ?, ?, ?, '0', 0, '===', 0)");
    const double bareOpenings = timed([&] {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
        QSqlQuery ins(db);
        ins.prepare(insertLine);
        for (int i = 0; i < chart.accounts.size(); ++i) {
            const double amount = 1000.50;
            // Numbers the openings from 1 to the account count; the vouchers carry on from there.
            ins.bindValue(0, i + 1);
            ins.bindValue(1, 0);
            // All openings share voucher number 1, which is why the vouchers below start at 2.
            ins.bindValue(2, 1);
            ins.bindValue(3, QStringLiteral("00001"));
            ins.bindValue(4, QStringLiteral("Opening Balance"));
            ins.bindValue(5, QStringLiteral("2081\u00F704\u00F701"));
            ins.bindValue(6, codes.value(chart.accounts[i].name));
            ins.bindValue(7, chart.accounts[i].name);
            ins.bindValue(8, i % 2 == 0 ? amount : 0.0);
            ins.bindValue(9, i % 2 == 1 ? amount : 0.0);
            ins.bindValue(10, QStringLiteral("==="));
            ins.bindValue(11, QStringLiteral("Opening"));
            if (!exec(ins)) return false;
        }
        return q.exec(QStringLiteral("COMMIT"));
    });
    const double bareOpeningsCpu = lastCpu;
    const double bareVouchers = timed([&] {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
        QSqlQuery ins(db);
        ins.prepare(insertLine);
        // Continues after the openings: with 5000 accounts the first voucher's lines get 5001 and
        // 5002.
        qint64 index = accountCount + 1;
        for (int v = 0; v < voucherRows.size(); ++v) {
            const auto &r = voucherRows[v];
            const double amount = r[3].toDouble();
            // Side 0 is the debit line and side 1 the credit line; 1 + side picks the matching
            // account name from the row, whose first element is the date.
            for (int side = 0; side < 2; ++side) {
                ins.bindValue(0, index++);
                ins.bindValue(1, side + 1);
                ins.bindValue(2, v + 2);
                // The width is a minimum, so the first voucher is A0001 and the ten-thousandth is
                // A10000.
                ins.bindValue(3, QStringLiteral("A%1").arg(v + 1, 4, 10, QLatin1Char('0')));
                ins.bindValue(4, QStringLiteral("Journal-A"));
                // The row keeps the slashes of the CSV file, while the book's dates use the
                // division sign. The replacement works on a copy because the row is const.
                ins.bindValue(5, QString(r[0]).replace(QLatin1Char('/'), QChar(0xF7)));
                ins.bindValue(6, codes.value(r[1 + side]));
                ins.bindValue(7, r[1 + side]);
                ins.bindValue(8, side == 0 ? amount : 0.0);
                ins.bindValue(9, side == 1 ? amount : 0.0);
                ins.bindValue(10, QStringLiteral("line"));
                ins.bindValue(11, QStringLiteral("payment %1").arg(v));
                if (!exec(ins)) return false;
            }
        }
        return q.exec(QStringLiteral("COMMIT"));
    });

    // Copied before the results are printed in the same order as the steps ran.
    const double bareVouchersCpu = lastCpu;
    std::printf("%d accounts, %d openings, %d vouchers of two lines\n", accountCount,
                accountCount, vouchers);
    std::printf("program start (vorlanta-cli --version): %.1f ms wall, %.1f ms processor\n\n",
                start, startCpu);
    std::printf("%-34s %9s %9s %6s %9s %9s %6s\n", "(milliseconds, end to end)", "import",
                "bare", "ratio", "import", "bare", "ratio");
    std::printf("%-34s %25s %25s\n", "", "------- wall clock -------",
                "----- processor time -----");
    row("import accounts", {accountsMs, accountsCpu}, {bareAccounts, bareAccountsCpu});
    row("import openings", {openingsMs, openingsCpu}, {bareOpenings, bareOpeningsCpu});
    row("import vouchers", {vouchersMs, vouchersCpu}, {bareVouchers, bareVouchersCpu});
    return 0;
}
