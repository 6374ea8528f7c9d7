#include "session/sqlconnection.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The import commands of vorlanta-cli, run as a user runs them.
class TestImportCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void vouchers();
    void openings();

private:
    struct Run
    {
        int code;
        QString out, err;
    };
    Run cli(const QStringList &args);
    QString write(const QString &name, const QByteArray &text);
    int count(const QString &sql);

    QTemporaryDir mDir;
    QString mData;
};

TestImportCli::Run TestImportCli::cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(VORLANTA_CLI), QStringList{QStringLiteral("--data"), mData} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString TestImportCli::write(const QString &name, const QByteArray &text)
{
    const QString path = mDir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

int TestImportCli::count(const QString &sql)
{
    vorlanta::SqlConnection c;
    QString error;
    c.open(mData + QStringLiteral("/Data/Coop/8182/Account.db"), &error);
    QSqlQuery q(c.db());
    q.exec(sql);
    const int n = q.next() ? q.value(0).toInt() : -1;
    q = QSqlQuery();
    return n;
}

void TestImportCli::initTestCase()
{
    mData = mDir.filePath(QStringLiteral("data"));
    Run r = cli({"company", "add", "Coop", "--name", "सहकारी संस्था", "--heading1", "सहकारी",
                 "--heading2", "काठमाडौं"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    r = cli({"year", "add", "Coop", "8182"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // A few accounts under the default skeleton's primary groups.
    vorlanta::SqlConnection c;
    QString error;
    QVERIFY(c.open(mData + QStringLiteral("/Data/Coop/8182/Account.db"), &error));
    QSqlQuery q(c.db());
    for (const char *sql : {
             "INSERT INTO [Default] VALUES (91, ';Dklt', 'BS', 0), (92, 'kÒ+hL tyf bfloTj', "
             "'BS', 0), (93, 'cfDbfgL', 'PL', 0), (94, 'vr{', 'PL', 0)",
             "INSERT INTO Ledger VALUES (91, 91, 'x', 'BS', 0), (92, 92, 'y', 'BS', 0), "
             "(93, 93, 'z', 'PL', 0), (94, 94, 'w', 'PL', 0)",
             "INSERT INTO SubLedger (subcode, lcode, name, type) VALUES (91, 91, 'x', 'BS'), "
             "(92, 92, 'y', 'BS'), (93, 93, 'z', 'PL'), (94, 94, 'w', 'PL')",
             "INSERT INTO Acc (accode, subcode, name, actype) VALUES (91, 91, 'gub', 'BS'), "
             "(92, 92, 'z]o/ kÒ+hL', 'BS'), (93, 93, 'sldzg', 'PL'), (94, 94, 'ef*f', 'PL')",
         })
        QVERIFY2(q.exec(QString::fromUtf8(sql)), sql);
}

void TestImportCli::vouchers()
{
    const QByteArray header = "date,type,serial,narration,cheque,account,debit,credit,particular,"
                              "bill\n";
    // Accounts by stored name, by Devanagari name (नगद is "gub") and by code.
    const QString good = write(QStringLiteral("good.csv"),
                               header + "2081/05/01,Journal-A,,fee,,नगद,\"1,000\",,,\n"
                                        "2081/05/01,Journal-A,,fee,,sldzg,,1000,\"x, y\",12M15\n"
                                        "2081/05/02,Journal-B,B0007,rent,CHQ-1,ef*f,250.5,,,\n"
                                        "2081/05/02,Journal-B,B0007,rent,,91,,250.5,,\n"
                                        "2081/05/03,Journal-A,,fee 2,,gub,5,,,\n"
                                        "2081/05/03,Journal-A,,fee 2,,sldzg,,5,,\n");
    Run r = cli({"import", "vouchers", "Coop", "8182", good});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master")), 6);
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT voucher_no) FROM Master WHERE Vno IN "
                                  "('A0001', 'A0002', 'B0007')")),
             3);
    QCOMPARE(count(QStringLiteral("SELECT Bill2 FROM Master WHERE Billno = '12'")), 15);

    // One unbalanced voucher among good ones: nothing is posted and its line is named.
    const QString bad =
        write(QStringLiteral("bad.csv"), header + "2081/05/04,Journal-A,,ok,,gub,10,,,\n"
                                                  "2081/05/04,Journal-A,,ok,,sldzg,,10,,\n"
                                                  "2081/05/05,Journal-B,,short,,ef*f,10,,,\n"
                                                  "2081/05/05,Journal-B,,short,,gub,,9.99,,\n");
    r = cli({"import", "vouchers", "Coop", "8182", bad});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("line 4: Voucher in not completed.Please,Do complete "
                                           "the voucher first")),
             qPrintable(r.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master")), 6);

    // A serial already used, and an unknown account, are refused the same way.
    struct Case
    {
        QByteArray body;
        const char *error;
    } cases[] = {
        {"2081/05/06,Journal-B,b0007,again,,gub,1,,,\n2081/05/"
         "06,Journal-B,b0007,again,,sldzg,,1,,\n",
         "line 2: Your Voucher No. already exist"},
        {"2081/05/06,Journal-A,,x,,gub,1,,,\n2081/05/06,Journal-A,,x,,nobody,,1,,\n",
         "line 3: Select/Type Proper A/C Name...!"},
        {"2081/05/06,Journal-A,,x,,gub,1,,,10M5\n", "line 2: Not a valid bill number in range"},
        {"2081/13/06,Journal-A,,x,,gub,1,,,\n2081/13/06,Journal-A,,x,,sldzg,,1,,\n",
         "line 2: Not a valid Month"},
    };
    for (const Case &c : cases) {
        r = cli({"import", "vouchers", "Coop", "8182",
                 write(QStringLiteral("c.csv"), header + c.body)});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QString::fromLatin1(c.error)), qPrintable(r.err));
    }
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master")), 6);
}

void TestImportCli::openings()
{
    const QString unequal =
        write(QStringLiteral("o1.csv"), "account,debit,credit\ngub,500,\n92,,400\n");
    Run r = cli({"import", "openings", "Coop", "8182", unequal});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("Debit Balance and Credit Balance are not equal.")));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE vtype = 'Opening Balance'")),
             0);
    QCOMPARE(count(QStringLiteral("SELECT Opening_Dr FROM Acc WHERE accode = 91")), 0);

    const QString good =
        write(QStringLiteral("o2.csv"), "account,debit,credit\ngub,500,\n92,,500\n");
    r = cli({"import", "openings", "Coop", "8182", good, "--date", "2081/04/01"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE vtype = 'Opening Balance' "
                                  "AND voucher_no = 1 AND Vno = '00001'")),
             2);
    const QString income = write(QStringLiteral("o3.csv"), "account,debit,credit\nsldzg,5,\n");
    r = cli({"import", "openings", "Coop", "8182", income});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("line 2")));
}

QTEST_GUILESS_MAIN(TestImportCli)
#include "tst_importcli.moc"
