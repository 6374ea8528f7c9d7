/*
 * Builds one demo book through the command line, then runs commands against it and checks exit
 * codes, output and the book's own figures. initTestCase() has to come first: it sets mData, which
 * cli() passes to each run and book() turns into the database path. The test slots share that one
 * book and run in declaration order, so what one leaves behind is there for the next. figures()
 * reads the database directly, without the command line, and serves as the before and after
 * snapshot around the query and compaction tests.
 */
#include "session/sqlconnection.h"

#include "support/runcli.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <signal.h>

// The administration commands of vorlanta-cli, run as a user runs them.
class TestAdminCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void branchesAndOptions();
    void queryIsReadOnly();
    void compactionSurvivesKill();

private:
    using Run = vorlanta::test::CliRun;
    Run cli(const QStringList &args);
    QString book() const { return mData + QStringLiteral("/Data/Coop/8182/Account.db"); }
    QStringList figures();

    QTemporaryDir mDir;
    QString mData;
};

vorlanta::test::CliRun TestAdminCli::cli(const QStringList &args)
{
    vorlanta::test::CliOptions options;
    options.timeoutMs = 300000; // the demo book of 4000 vouchers
    return vorlanta::test::runCli(mData, args, options);
}

// Voucher lines, sums, vouchers and the integrity check of the book.
QStringList TestAdminCli::figures()
{
    vorlanta::SqlConnection c;
    // A failed open gives a list holding just the message, so comparing it with a good snapshot
    // fails and shows the reason.
    if (const vorlanta::Outcome opened = c.open(book()); !opened) return {opened.message};
    QSqlQuery q(c.db());
    QStringList out;
    // Callers rely on the positions: 0 voucher lines, 1 debit, 2 credit, 3 vouchers, 4 integrity
    // result. Rounding keeps floating-point noise out of the text comparison.
    q.exec(QStringLiteral("SELECT count(*), round(sum(debit), 2), round(sum(credit), 2), "
                          "count(DISTINCT voucher_no) FROM Master"));
    if (q.next())
        for (int i = 0; i < 4; ++i) out << q.value(i).toString();
    q.exec(QStringLiteral("PRAGMA integrity_check"));
    if (q.next()) out << q.value(0).toString();
    return out;
}

void TestAdminCli::initTestCase()
{
    mData = mDir.filePath(QStringLiteral("data"));
    const Run r = cli({"demo", "Coop", "8182", "--vouchers", "4000"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
}

void TestAdminCli::branchesAndOptions()
{
    QCOMPARE(cli({"branch", "add", "Coop", "8182", "काठमाडौं", "--head"}).out, QStringLiteral("001\n"));
    QCOMPARE(cli({"branch", "add", "Coop", "8182", "पोखरा"}).out, QStringLiteral("002\n"));
    // The code is accepted without its leading zeros: 2 finds 002, which the list below then shows
    // as applied.
    QCOMPARE(cli({"branch", "apply", "Coop", "8182", "2"}).code, 0);
    Run r = cli({"branch", "list", "Coop", "8182"});
    QCOMPARE(r.out, QStringLiteral("001\tकाठमाडौं\thead office\n002\tपोखरा\tapplied\n"));
    r = cli({"branch", "apply", "Coop", "8182", "7"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("Select the Exam from the list properly.")));

    QCOMPARE(cli({"option", "set", "Coop", "8182", "merge-all-branches", "on"}).code, 0);
    // An option can be named by its word or by its slot; the listing further down shows both.
    // Inventory is a known option but refused (exit 1, still off), while op9 is no option at all
    // (exit 2).
    QCOMPARE(cli({"option", "set", "Coop", "8182", "op4", "on"}).code, 0);
    QCOMPARE(cli({"option", "set", "Coop", "8182", "inventory", "on"}).code, 1);
    QCOMPARE(cli({"option", "set", "Coop", "8182", "op9", "on"}).code, 2);
    r = cli({"option", "show", "Coop", "8182"});
    QVERIFY(r.out.contains(QStringLiteral("op6\tmerge-all-branches\ton")));
    QVERIFY(r.out.contains(QStringLiteral("op4\tbudgeting\ton")));
    QVERIFY(r.out.contains(QStringLiteral("op5\tinventory\toff")));

    r = cli({"list", "rooms", "Coop", "8182", "add", "कोठा १"});
    QCOMPARE(r.code, 0);
    QCOMPARE(cli({"list", "rooms", "Coop", "8182"}).out, QStringLiteral("001\tकोठा १\n"));
    QCOMPARE(cli({"list", "rooms", "Coop", "8182", "delete", "1"}).code, 0);
    QCOMPARE(cli({"list", "rooms", "Coop", "8182"}).out, QString());
}

void TestAdminCli::queryIsReadOnly()
{
    const QStringList before = figures();
    QFile f(book());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Hashing the raw bytes catches even a write that leaves the rows equal, which figures() would
    // miss.
    const QByteArray hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    // Closed so that the same QFile can be opened again below and read from the start.
    f.close();

    Run r = cli({"query", "Coop", "8182", "DELETE FROM Master"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("Please Re-type or Build Correct SQL Statement.")));
    r = cli({"query", "Coop", "8182", "SELECT count(*) AS n, '=x' AS f FROM Master", "--format",
             "csv"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("n,f\n%1,\n").arg(before.at(0)));

    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), hash);
}

void TestAdminCli::compactionSurvivesKill()
{
    const QStringList before = figures();
    // value() gives an empty string when the list is short, so a book that did not open fails here
    // instead of indexing out of range.
    QCOMPARE(before.value(4), QStringLiteral("ok"));
    QElapsedTimer t;
    t.start();
    Run r = cli({"compact", "Coop", "8182"});
    // The length of an undisturbed run sets the scale for the kill moments below.
    const qint64 whole = t.elapsed();
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(r.out.startsWith(QStringLiteral("Compacting Database Successfully Completed.")));
    QCOMPARE(figures(), before);

    // Killed at moments spread over a whole run, the book always opens whole.
    for (int step = 0; step < 12; ++step) {
        QProcess p;
        p.start(vorlanta::test::cliProgram(), {"--data", mData, "compact", "Coop", "8182"});
        QVERIFY(p.waitForStarted());
        // The delays run from zero to the full length: with whole = 1100 ms, step 0 kills at once,
        // step 1 after 100 ms and step 11 after 1100 ms. SIGKILL cannot be caught, so the command
        // gets no chance to tidy up.
        QThread::msleep(static_cast<unsigned long>(whole * step / 11));
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        // Waits for the process to be gone before figures() opens the book. The exit status is not
        // checked, since a late kill may find the work already done.
        p.waitForFinished();
        QCOMPARE(figures(), before);
    }
    // A run after the interrupted ones clears their leftovers and succeeds.
    r = cli({"compact", "Coop", "8182"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(figures(), before);
}

QTEST_GUILESS_MAIN(TestAdminCli)
#include "tst_admincli.moc"
