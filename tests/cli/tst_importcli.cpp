/*
 * Builds a company with one fiscal year through the command line, then imports small CSV files
 * into it and checks both the answer of the command and the rows left in the book. A test writes a
 * file, runs the import, compares exit code and error text, and queries Account.db directly. The
 * slots run in the order they are declared and share that one book, so fixed row counts and
 * serials depend on what ran before. A refused import must leave the row count as it was.
 */
#include "session/sqlconnection.h"

#include "support/runcli.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// The import commands of vorlanta-cli, run as a user runs them.
class TestImportCli : public QObject
{
    Q_OBJECT
private slots:
    // Must succeed before anything else: it sets mData and creates the accounts that the CSV files
    // name.
    void initTestCase();
    void vouchers();
    void openings();
    void refusedDatesAndAmounts();
    void accountByCode();

private:
    using Run = vorlanta::test::CliRun;
    // Gives back the whole run, since the tests look at the exit code and at the error text
    // together.
    Run cli(const QStringList &args);
    QString write(const QString &name, const QByteArray &text);
    // Reads the first column of the first row as an integer, so it serves for single fields as
    // well as for counts. No row or a failed query gives -1, which no test expects.
    int count(const QString &sql);
    // Like count, but keeps the fraction: 1000.004 would pass as 1000 if it were read as an
    // integer.
    double value(const QString &sql);

    QTemporaryDir mDir;
    QString mData;
};

vorlanta::test::CliRun TestImportCli::cli(const QStringList &args)
{
    return vorlanta::test::runCli(mData, args);
}

QString TestImportCli::write(const QString &name, const QByteArray &text)
{
    const QString path = mDir.filePath(name);
    // Opening with WriteOnly empties an existing file, so the loops can reuse one name. The file
    // is flushed and closed when f goes out of scope, before the path reaches the command.
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

int TestImportCli::count(const QString &sql)
{
    vorlanta::SqlConnection c;
    c.open(mData + QStringLiteral("/Data/Coop/8182/Account.db"));
    QSqlQuery q(c.db());
    q.exec(sql);
    const int n = q.next() ? q.value(0).toInt() : -1;
    q = QSqlQuery();
    return n;
}

double TestImportCli::value(const QString &sql)
{
    vorlanta::SqlConnection c;
    c.open(mData + QStringLiteral("/Data/Coop/8182/Account.db"));
    QSqlQuery q(c.db());
    q.exec(sql);
    const double v = q.next() ? q.value(0).toDouble() : -1;
    q = QSqlQuery();
    return v;
}

void TestImportCli::initTestCase()
{
    // A folder below mDir, so the CSV files written to mDir lie beside the data folder and not
    // inside it.
    mData = mDir.filePath(QStringLiteral("data"));
    Run r = cli({"company", "add", "Coop", "--name", "सहकारी संस्था", "--heading1", "सहकारी",
                 "--heading2", "काठमाडौं"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The year is added to the company just created, so the order of the two commands matters.
    r = cli({"year", "add", "Coop", "8182"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // A few accounts under the default skeleton's primary groups.
    vorlanta::SqlConnection c;
    QVERIFY(c.open(mData + QStringLiteral("/Data/Coop/8182/Account.db")));
    QSqlQuery q(c.db());
    // Each account gets a full chain: Acc.subcode names a SubLedger row and its lcode names a
    // Ledger row, with one number used all the way up, such as 91 for "gub". Accounts 91 and 92
    // are of type BS, 93 and 94 of type PL; the openings test relies on that difference.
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
    // One Master row for each CSV line: three vouchers of two lines make 6.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master")), 6);
    // Each series counts by itself: the two Journal-A vouchers without a serial become A0001 and
    // A0002, although B0007 stands between them in the file.
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT voucher_no) FROM Master WHERE Vno IN "
                                  "('A0001', 'A0002', 'B0007')")),
             3);
    // The bill "12M15" is stored as a range, 12 in Billno and 15 in Bill2. Here count reads the
    // field itself, so 15 is the end of the range and not a number of rows.
    QCOMPARE(count(QStringLiteral("SELECT Bill2 FROM Master WHERE Billno = '12'")), 15);

    // An empty serial follows the greatest of its series, the file's own serials included.
    const QString series = write(QStringLiteral("series.csv"),
                                 header + "2081/05/04,Journal-B,,next,,gub,1,,,\n"
                                          "2081/05/04,Journal-B,,next,,sldzg,,1,,\n"
                                          "2081/05/04,Journal-A,a0100,jump,,gub,1,,,\n"
                                          "2081/05/04,Journal-A,a0100,jump,,sldzg,,1,,\n"
                                          "2081/05/04,Journal-A,,after,,gub,1,,,\n"
                                          "2081/05/04,Journal-A,,after,,sldzg,,1,,\n");
    // B0008 follows the B0007 posted from the first file. The typed a0100 is stored in upper case
    // and moves its series on, so the next empty serial becomes A0101 and not A0003.
    r = cli({"import", "vouchers", "Coop", "8182", series});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE Vno = 'B0008' AND Remarks = "
                                  "'next'")),
             2);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE Vno = 'A0101' AND Remarks = "
                                  "'after'")),
             2);
    // Three vouchers of two lines are added to the earlier three, which makes 6 vouchers and 12
    // rows.
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT voucher_no) FROM Master")), 6);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master")), 12);

    // One unbalanced voucher among good ones: nothing is posted and its line is named.
    const QString bad =
        write(QStringLiteral("bad.csv"), header + "2081/05/04,Journal-A,,ok,,gub,10,,,\n"
                                                  "2081/05/04,Journal-A,,ok,,sldzg,,10,,\n"
                                                  "2081/05/05,Journal-B,,short,,ef*f,10,,,\n"
                                                  "2081/05/05,Journal-B,,short,,gub,,9.99,,\n");
    r = cli({"import", "vouchers", "Coop", "8182", bad});
    // Exit code 1 stands for refused file contents; a refused option gives 2, as the date loop in
    // openings shows.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("line 4: Voucher in not completed.Please,Do complete "
                                           "the voucher first")),
             qPrintable(r.err));
    // Still 12: the balanced voucher ahead of the bad one was not kept either.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master")), 12);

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
         "line 2: '2081/13/06': the month must be 1 to 12"},
    };
    // The lower-case b0007 clashes with the posted B0007, so serials are compared without regard
    // to case. A used serial is reported at the voucher's first line, an unknown account at its
    // own line. The bill case is a single unbalanced line, yet its range, which ends at 5 but
    // starts at 10, is what must be reported.
    for (const Case &c : cases) {
        r = cli({"import", "vouchers", "Coop", "8182",
                 write(QStringLiteral("c.csv"), header + c.body)});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QString::fromLatin1(c.error)), qPrintable(r.err));
    }
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master")), 12);
}

void TestImportCli::openings()
{
    const QString unequal =
        write(QStringLiteral("o1.csv"), "account,debit,credit\ngub,500,\n92,,400\n");
    // 500 against 400 is refused as a whole: neither the opening voucher in Master nor the opening
    // balance in Acc may be written.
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
    // The opening voucher carries number 1 and serial 00001 even though other vouchers were posted
    // before it.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE vtype = 'Opening Balance' "
                                  "AND voucher_no = 1 AND Vno = '00001'")),
             2);
    // "sldzg" is one of the PL accounts, and an opening balance on it is refused with its line.
    const QString income = write(QStringLiteral("o3.csv"), "account,debit,credit\nsldzg,5,\n");
    r = cli({"import", "openings", "Coop", "8182", income});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(QStringLiteral("line 2")));

    // Amounts are rounded to paisa on their way in, so the printed columns add up.
    const QString fraction =
        write(QStringLiteral("o4.csv"), "account,debit,credit\ngub,1000.004,\n92,,1000.001\n");
    // 1000.004 and 1000.001 differ as typed, but both round to 1000.00, so the file balances. It
    // also replaces the opening of 500 imported above.
    r = cli({"import", "openings", "Coop", "8182", fraction, "--date", "2081/4/1"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(value(QStringLiteral("SELECT Opening_Dr FROM Acc WHERE accode = 91")), 1000.0);
    QCOMPARE(value(QStringLiteral("SELECT debit FROM Master WHERE vtype = 'Opening Balance' "
                                  "AND code = 91")),
             1000.0);
    // Exactly one row: a second import must not leave the first opening beside the new one. The
    // date typed as 2081/4/1 is stored padded, with the ÷ separator.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE code = 91 AND voucher_no = 1 "
                                  "AND date = '2081÷04÷01'")),
             1);

    // The opening date is a real day of the book's year, named by its option.
    for (const char *date : {"2026-08-17", "2081/05/32", "2082/04/01"}) {
        // The file itself is good, so only the date can be at fault. 2082/04/01 is a real day but
        // falls after the book's year, and since the date comes from an option the code is 2, not
        // 1.
        r = cli({"import", "openings", "Coop", "8182", fraction, "--date", date});
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("--date: ")), qPrintable(r.err));
    }
    // Infinity on both sides would look equal, so the amount has to be refused by itself, before
    // the totals matter.
    r = cli({"import", "openings", "Coop", "8182",
             write(QStringLiteral("o5.csv"), "account,debit,credit\ngub,inf,\n92,,inf\n")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("line 2: 'inf': An amount must be")), qPrintable(r.err));
}

// Dates and amounts that the books cannot hold are refused whole, naming the line.
void TestImportCli::refusedDatesAndAmounts()
{
    const QByteArray header = "date,type,serial,narration,cheque,account,debit,credit,particular,"
                              "bill\n";
    // Taken from the book and not written as a number, because the slots before this one decide
    // how many rows there are.
    const int before = count(QStringLiteral("SELECT count(*) FROM Master"));
    struct Case
    {
        const char *date;
        const char *debit;
        const char *credit;
        // Only a part of the expected message, searched for in the error text.
        const char *error;
    } cases[] = {
        {"2026-08-17", "1", "1", "line 2: '2026-08-17' is outside the fiscal year 8182"},
        {"2083/05/01/07", "1", "1", "line 2: '2083/05/01/07' is not a date"},
        {"5500/01/01", "1", "1", "line 2: '5500/01/01': the year is outside the calendar"},
        {"2081/05/32", "1", "1", "line 2: '2081/05/32': Bhadra 2081 has 31 days"},
        {"2081/05/01", "1e17", "1e17", "line 2: '1e17': An amount must be a number no larger"},
        {"2081/05/01", "1", "nan", "line 3: 'nan': An amount must be"},
        {"2081/05/01", "1e309", "1e309", "line 2: '1e309'"},
        {"2081/05/01", "1000000000000.01", "1000000000000.01", "line 2:"},
    };
    for (const Case &c : cases) {
        const QByteArray body = QByteArray(c.date) + ",Journal-A,,x,,gub," + c.debit + ",,,\n" +
                                c.date + ",Journal-A,,x,,sldzg,," + c.credit + ",,\n";
        const Run r = cli({"import", "vouchers", "Coop", "8182",
                           write(QStringLiteral("d.csv"), header + body)});
        QCOMPARE(r.code, 1);
        // The brackets make a QString first; without them two plain C strings would be added,
        // which does not compile.
        QVERIFY2(r.err.contains(QString::fromLatin1(c.error)), qPrintable(c.date + (" " + r.err)));
    }
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master")), before);

    // A short month and day are padded, and the amount at the limit is still taken.
    const Run r = cli(
        {"import", "vouchers", "Coop", "8182",
         write(QStringLiteral("d.csv"), header + "2081/4/15,Journal-A,,pad,,gub,1000000000000,,,\n"
                                                 "2081/4/15,Journal-A,,pad,,sldzg,,1e12,,\n")});
    // 1000000000000 and 1e12 are two spellings of the same amount, so the voucher balances.
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE date = '2081÷04÷15'")), 2);
}

// Two accounts with one name: a line given by code lands on that code.
void TestImportCli::accountByCode()
{
    // The two accounts differ in code and subledger but not in name, so a lookup that went back
    // through the name could not tell 96 from 95.
    vorlanta::SqlConnection c;
    QVERIFY(c.open(mData + QStringLiteral("/Data/Coop/8182/Account.db")));
    QSqlQuery q(c.db());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype) VALUES "
                                  "(95, 91, 'ljljw', 'BS'), (96, 92, 'ljljw', 'BS')")));
    // The query has to let go of the connection before close, and the connection is closed so that
    // the test does not hold the book open while the command writes to it.
    q = QSqlQuery();
    c.close();
    const QByteArray header = "date,type,serial,narration,cheque,account,debit,credit,particular,"
                              "bill\n";
    const Run r = cli({"import", "vouchers", "Coop", "8182",
                       write(QStringLiteral("same.csv"),
                             header + "2081/06/01,Journal-A,,same,,96,7,,,\n"
                                      "2081/06/01,Journal-A,,same,,gub,,7,,\n")});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE code = 96 AND debit = 7")), 1);
    // Nothing may land on the account that shares the name.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Master WHERE code = 95")), 0);
}

QTEST_GUILESS_MAIN(TestImportCli)
#include "tst_importcli.moc"
