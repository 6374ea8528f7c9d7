// The final accounts on the command line, on the hand-worked fixture book.

#include "finalfixture.h"

#include "session/companyregister.h"
#include "session/datafolder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// Runs the command-line program as a process of its own and checks its exit codes and printed
// text. Before the tests a temporary data folder gets one company with one fiscal year, and the
// fixture SQL fills that year's book. The checks then go through one helper that starts the
// program on this folder, so test and program meet only in the files on disk.
class TestFinalCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkVouchers();

private:
    int cli(const QStringList &args, QString *out = nullptr, QString *err = nullptr) const;

    QTemporaryDir mDir;
};

void TestFinalCli::initTestCase()
{
    DataFolder folder(mDir.path());
    QString error;
    QVERIFY2(folder.initialise(&error), qPrintable(error));
    CompanyRegister reg(folder);
    QVERIFY(reg.open(&error));
    CompanyRecord rec;
    rec.eName = QStringLiteral("Coop");
    rec.name = QStringLiteral("gdÚgf ;xsf/L ;+:yf");
    rec.runby = QStringLiteral("sf&df*f}+");
    rec.add1 = QStringLiteral("g]kfn");
    QVERIFY(reg.addCompany(rec).ok);
    QVERIFY(reg.addFiscalYear(rec.eName, QStringLiteral("8182")).ok);
    // The connection is local to this method, so it is gone before a test starts the program on
    // the same book.
    SqlConnection conn;
    QVERIFY(conn.open(folder.bookPath(rec.eName, QStringLiteral("8182")), &error));
    QVERIFY2(fixture::runSqlFile(conn.db(),
                                 fixture::testData(QStringLiteral("golden/finalaccounts/book.sql")),
                                 &error),
             qPrintable(error));
}

// Gives the exit code, or -1 after a crash, which matches neither of the codes expected here, 0
// and 2.
int TestFinalCli::cli(const QStringList &args, QString *out, QString *err) const
{
    QProcess p;
    p.start(QStringLiteral(VORLANTA_CLI),
            QStringList{QStringLiteral("--data"), mDir.path()} + args);
    // Waits at most two minutes; the output is read after that.
    p.waitForFinished(120000);
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void TestFinalCli::checkVouchers()
{
    QString out;
    QCOMPARE(cli({QStringLiteral("check"), QStringLiteral("vouchers"), QStringLiteral("Coop"),
                  QStringLiteral("8182")},
                 &out),
             0);
    QCOMPARE(out,
             QStringLiteral("Reports:\n\n> Total No of Voucher Found: \t17\n"
                            "> Total Wrong Voucher Found. \t0\n\nBalance Checking Completed.\n"));
    // The fiscal year is left out here and the subject is unknown below; both give 2.
    QCOMPARE(cli({QStringLiteral("check"), QStringLiteral("vouchers"), QStringLiteral("Coop")}), 2);
    QCOMPARE(cli({QStringLiteral("check"), QStringLiteral("nothing")}), 2);
}

QTEST_GUILESS_MAIN(TestFinalCli)
#include "tst_finalcli.moc"
