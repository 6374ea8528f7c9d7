#include "session/sqlconnection.h"

#include "support/runcli.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// vorlanta-cli under bad input, a second writer and files it must not touch.
class TestSafetyCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namesStayInsideTheDataFolder();
    void reportOutputNeverReplacesADatabase();
    void reportsBesideAWriter();
    void secondWriterWaitsItsTurn();
    void companiesAddedAtOnceGetTheirOwnCodes();
    void importsKeepTextExactlyOrRefuse();
    void settingsFailureIsNotSuccess();

private:
    using Run = vorlanta::test::CliRun;
    Run cli(const QStringList &args, bool asOtherUser = false);
    QString write(const QString &name, const QByteArray &bytes);
    QByteArray digest(const QString &path);
    QString book() const { return mData + QStringLiteral("/Data/Coop/8182/Account.db"); }

    QTemporaryDir mDir;
    QString mData;
};

vorlanta::test::CliRun TestSafetyCli::cli(const QStringList &args, bool asOtherUser)
{
    vorlanta::test::CliOptions options;
    options.asOtherUser = asOtherUser;
    return vorlanta::test::runCli(mData, args, options);
}

QString TestSafetyCli::write(const QString &name, const QByteArray &bytes)
{
    const QString path = mDir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

QByteArray TestSafetyCli::digest(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void TestSafetyCli::initTestCase()
{
    mData = mDir.filePath(QStringLiteral("data"));
    Run r = cli({"company", "add", "Coop", "--name", "सहकारी संस्था", "--heading1", "सहकारी",
                 "--heading2", "काठमाडौं"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = cli({"year", "add", "Coop", "8182"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = cli({"import", "accounts", "Coop", "8182",
             write(QStringLiteral("accounts.csv"),
                   "group,ledger,subledger,account,number\n"
                   ";Dklt,gub tyf a}s,gub,gub,\ncfDbfgL,cfo,z'Ns,z'Ns,\n")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = cli({"import", "vouchers", "Coop", "8182",
             write(QStringLiteral("v.csv"),
                   "date,type,serial,narration,cheque,account,debit,credit,particular,bill\n"
                   "2081/05/01,Journal-A,,fee,,gub,100,,,\n"
                   "2081/05/01,Journal-A,,fee,,z'Ns,,100,,\n")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
}

void TestSafetyCli::namesStayInsideTheDataFolder()
{
    // A book outside the data folder, where "../../outside" would lead.
    const QString outside = mDir.filePath(QStringLiteral("outside/8182"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QFile::copy(book(), outside + QStringLiteral("/Account.db")));
    const QByteArray before = digest(outside + QStringLiteral("/Account.db"));

    struct Case
    {
        QStringList args;
        const char *error;
    } cases[] = {
        {{"chart", "../../outside", "8182"}, "cannot start with \".\""},
        {{"chart", "Coop/../../../outside", "8182"}, "cannot contain \"/\""},
        {{"chart", "Coop", "../8182"}, "four digits"},
        {{"demo", "..", "8182"}, "cannot start with \".\""},
        {{"company", "add", ".hidden", "--name", "क", "--heading1", "क", "--heading2", "क"},
         "cannot start with \".\""},
        {{"company", "add", "Tab\tName", "--name", "क", "--heading1", "क", "--heading2", "क"},
         "control characters"},
        {{"company", "add", QString(300, QLatin1Char('x')), "--name", "क", "--heading1", "क",
          "--heading2", "क"},
         "too long for a folder name: 300 characters, at most 80"},
    };
    for (const Case &c : cases) {
        const Run r = cli(c.args);
        QVERIFY2(r.code != 0, qPrintable(c.args.join(QLatin1Char(' '))));
        QVERIFY2(r.err.contains(QString::fromUtf8(c.error)), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QString(300, QLatin1Char('x'))), "the whole name is quoted");
    }
    QCOMPARE(digest(outside + QStringLiteral("/Account.db")), before);
    QVERIFY(!QFileInfo::exists(mData + QStringLiteral("/Data/.hidden")));
}

void TestSafetyCli::reportOutputNeverReplacesADatabase()
{
    for (const QString &target :
         {book(), book() + QStringLiteral("-wal"), mData + QStringLiteral("/Fiscal Year.db")}) {
        if (!QFileInfo::exists(target)) continue;
        const QByteArray before = digest(target);
        const Run r =
            cli({"report", "chart-list", "Coop", "8182", "--format", "csv", "--output", target});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("is a database file")), qPrintable(r.err));
        QCOMPARE(digest(target), before);
    }
    // An ordinary file is replaced whole.
    const QString csv = write(QStringLiteral("chart.csv"), "old");
    const Run r = cli({"report", "chart-list", "Coop", "8182", "--output", csv});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().startsWith("old"));
}

void TestSafetyCli::reportsBesideAWriter()
{
    // Another program holds the book's write lock for the whole run: reports only read.
    vorlanta::SqlConnection writer;
    QVERIFY(writer.open(book()));
    QSqlQuery w(writer.db());
    QVERIFY(w.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(w.exec(QStringLiteral("UPDATE Master SET particular = 'x' WHERE 0")));
    for (const QStringList &args :
         {QStringList{"report", "voucher-register", "Coop", "8182", "--all"},
          QStringList{"report", "balance-sheet-2col", "Coop", "8182", "--level", "account"},
          QStringList{"report", "income-statement", "Coop", "8182"}}) {
        QElapsedTimer t;
        t.start();
        const Run r = cli(args);
        QVERIFY2(r.code == 0, qPrintable(args.join(QLatin1Char(' ')) + QLatin1Char(' ') + r.err));
        QVERIFY2(t.elapsed() < 4000, "the report waited for the writer");
    }
    QVERIFY(w.exec(QStringLiteral("ROLLBACK")));
}

void TestSafetyCli::secondWriterWaitsItsTurn()
{
    vorlanta::SqlConnection first;
    QVERIFY(first.open(book()));
    QSqlQuery w(first.db());
    QVERIFY(w.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(w.exec(QStringLiteral("INSERT INTO Master (Index_Rec, voucher_no, debit, credit, "
                                  "code, date, vtype, Vno) VALUES (900, 900, 0, 0, 0, "
                                  "'2081÷05÷09', 'Journal-A', 'Z900')")));
    // The second writer starts while the first still writes, and gets its turn after it.
    QProcess second;
    second.start(vorlanta::test::cliProgram(),
                 {QStringLiteral("--data"), mData, QStringLiteral("import"),
                  QStringLiteral("vouchers"), QStringLiteral("Coop"), QStringLiteral("8182"),
                  write(QStringLiteral("w.csv"),
                        "date,type,serial,narration,cheque,account,debit,credit,particular,"
                        "bill\n2081/05/02,Journal-A,,later,,gub,7,,,\n"
                        "2081/05/02,Journal-A,,later,,z'Ns,,7,,\n")});
    QVERIFY(second.waitForStarted());
    QTest::qWait(1000);
    QVERIFY(w.exec(QStringLiteral("COMMIT")));
    QVERIFY(second.waitForFinished(60000));
    QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
    // Both were written, the second under the number after the first one's.
    QVERIFY(w.exec(QStringLiteral("SELECT count(*), min(voucher_no) FROM Master WHERE "
                                  "debit = 7 OR credit = 7")) &&
            w.next());
    QCOMPARE(w.value(0).toInt(), 2);
    QCOMPARE(w.value(1).toInt(), 901);
    QVERIFY(w.exec(QStringLiteral("DELETE FROM Master WHERE voucher_no = 900")));
}

void TestSafetyCli::companiesAddedAtOnceGetTheirOwnCodes()
{
    QList<QProcess *> runs;
    for (int i = 0; i < 8; ++i) {
        auto *p = new QProcess(this);
        p->start(vorlanta::test::cliProgram(),
                 {QStringLiteral("--data"), mData, QStringLiteral("company"),
                  QStringLiteral("add"), QStringLiteral("Many%1").arg(i), QStringLiteral("--name"),
                  QStringLiteral("क"), QStringLiteral("--heading1"), QStringLiteral("क"),
                  QStringLiteral("--heading2"), QStringLiteral("क")});
        runs << p;
    }
    for (QProcess *p : runs) {
        QVERIFY(p->waitForFinished(60000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
    }
    qDeleteAll(runs);
    vorlanta::SqlConnection reg;
    QVERIFY(reg.open(mData + QStringLiteral("/Fiscal Year.db")));
    QSqlQuery q(reg.db());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*), count(DISTINCT compcode) FROM Company")) &&
            q.next());
    QCOMPARE(q.value(1).toInt(), q.value(0).toInt());
}

void TestSafetyCli::importsKeepTextExactlyOrRefuse()
{
    const QByteArray vheader =
        "date,type,serial,narration,cheque,account,debit,credit,particular,bill\n";
    const QByteArray longText(500, 'n');
    struct Case
    {
        const char *kind;
        QByteArray body;
        QStringList expected;
    } cases[] = {
        {"vouchers", vheader + "2081/05/03,Journal-A,,caf\xe9,,gub,1,,,\n",
         {"line 2, column 26", "0xe9 is not UTF-8"}},
        {"vouchers", vheader + QByteArray("2081/05/03,Journal-A,,a\0b,,gub,1,,,\n", 36),
         {"line 2, column 24", "a NUL byte"}},
        {"vouchers", vheader + "2081/05/03,Journal-A,," + longText + ",,gub,1,,,\n",
         {"line 2, column 23", "the narration is 500 characters long, at most 200",
          QString(60, QLatin1Char('n')) + QChar(0x2026)}},
        {"accounts",
         "group,ledger,subledger,account,number\n;Dklt,gub tyf a}s,gub," + longText + ",\n",
         {"line 2, column 23", "the account name is 500 characters long, at most 60"}},
    };
    const QByteArray before = digest(book());
    for (const Case &c : cases) {
        const Run r = cli({"import", c.kind, "Coop", "8182", write(QStringLiteral("t.csv"), c.body)});
        QCOMPARE(r.code, 1);
        for (const QString &e : c.expected)
            QVERIFY2(r.err.contains(e), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QString(61, QLatin1Char('n'))), qPrintable(r.err));
    }
    QCOMPARE(digest(book()), before);
}

void TestSafetyCli::settingsFailureIsNotSuccess()
{
    vorlanta::test::CliOptions password;
    password.input = "a-long-password\n";
    password.timeoutMs = 60000;
    QCOMPARE(vorlanta::test::runCli(mData, {QStringLiteral("service-account"), QStringLiteral("helper")},
                                    password)
                 .code,
             0);

    // The ini and its folder are read-only for the user who runs the command.
    const QString ini = mData + QStringLiteral("/vorlanta.ini");
    const auto perms = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther |
                       QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(mDir.path(), perms | QFileDevice::WriteOwner);
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ReadOther);
    QFile::setPermissions(mData, perms);
    const Run r = cli({"service-account", "--clear"}, true);
    QFile::setPermissions(mData, perms | QFileDevice::WriteOwner);
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(r.code, 1);
    QVERIFY2(!r.out.contains(QStringLiteral("removed")), qPrintable(r.out));
    QVERIFY2(r.err.contains(QStringLiteral("cannot be written")), qPrintable(r.err));
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value("login/serviceUser").toString(),
             QStringLiteral("helper"));
}

QTEST_GUILESS_MAIN(TestSafetyCli)
#include "tst_safetycli.moc"
