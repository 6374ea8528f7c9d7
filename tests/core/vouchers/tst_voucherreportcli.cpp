/*
 * Runs the command line program's voucher and voucher-register reports on a temporary data folder
 * and checks exit codes and output. The folder is filled once, before the tests, with an opening
 * balance and two vouchers, and the tests only read from it. Every run goes through one helper
 * that puts the report command in front of the arguments. Exit code 0 means a report was written,
 * 1 that nothing matched and 2 that the arguments themselves were wrong.
 */
#include "reportfixture.h"

#include "text/legacytext.h"

#include "support/runcli.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

// The printed voucher and the voucher register through `vorlanta-cli report`. Golden files:
// set VORLANTA_UPDATE_GOLDEN=1 to rewrite them from the current output (and review the diff).
class TestVoucherReportCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void printedVoucherGolden();
    void registerChoices();
    void badArguments_data();
    void badArguments();

private:
    int cli(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
    QTemporaryDir mDir;
};

void TestVoucherReportCli::initTestCase()
{
    QString error;
    QVERIFY2(makeReportFixture(mDir.path(), &error), qPrintable(error));
    DataFolder folder(mDir.path());
    Book book;
    QVERIFY(book.open(folder.bookPath(fixtureCompany(), fixtureYear()), &error));
    QSqlQuery q(book.db());
    // Gives account 10 a unit, since voucher 2 has a line on it with a quantity: 10 at 200 for the
    // 2000 debit.
    QVERIFY(q.exec(QStringLiteral("UPDATE Acc SET BigUnit = 'Kg' WHERE accode = 10")));
    struct Line
    {
        // Voucher 2 balances at 1250.5 + 2000 = 3250.5 and voucher 3 at 75. The sums expected by
        // the register test come from these rows.
        int voucherNo, recNo;
        const char *vno, *vtype, *date;
        int code;
        double debit, credit, pqty, rate;
        const char *cheque, *remarks;
    } lines[] = {
        {1, 1, "00001", "Opening Balance", "2081\u00F704\u00F701", 1, 900, 0, 0, 0, "===", "x"},
        {2, 1, "A0001", "Journal-A", "2081\u00F705\u00F702", 12, 0, 3250.5, 0, 0, "CHQ-778",
         "kfgL tyf ljh'nL vr{"},
        {2, 2, "A0001", "Journal-A", "2081\u00F705\u00F702", 7, 1250.5, 0, 0, 0, "CHQ-778",
         "kfgL tyf ljh'nL vr{"},
        {2, 3, "A0001", "Journal-A", "2081\u00F705\u00F702", 10, 2000, 0, 10, 200, "CHQ-778",
         "kfgL tyf ljh'nL vr{"},
        {3, 1, "B0001", "Journal-B", "2081\u00F705\u00F703", 4, 75, 0, 0, 0, "===", "qmo"},
        {3, 2, "B0001", "Journal-B", "2081\u00F705\u00F703", 1, 0, 75, 0, 0, "===", "qmo"},
    };
    int index = 1;
    for (const Line &l : lines) {
        // Code, name and type are taken from the chart by the SELECT, so a line cannot disagree
        // with its account. The placeholders are positional: the values below must keep this
        // order, with the account code last for the WHERE.
        q.prepare(QStringLiteral(
            "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
            "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid, pqty, "
            "rate) SELECT ?, ?, ?, ?, ?, ?, accode, name, actype, ?, ?, '===', ?, '0', 0, ?, 0, "
            "?, ? FROM Acc WHERE accode = ?"));
        for (const QVariant &v :
             {QVariant(index++), QVariant(l.recNo), QVariant(l.voucherNo),
              QVariant(QString::fromUtf8(l.vno)), QVariant(QString::fromUtf8(l.vtype)),
              QVariant(QString::fromUtf8(l.date)), QVariant(l.debit), QVariant(l.credit),
              QVariant(QString::fromUtf8(l.remarks)), QVariant(QString::fromUtf8(l.cheque)),
              QVariant(l.pqty), QVariant(l.rate), QVariant(l.code)})
            q.addBindValue(v);
        // A code missing from the chart would insert no row and still count as a successful
        // statement, so the number of rows is checked as well.
        QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(q.lastError().text()));
    }
}

int TestVoucherReportCli::cli(const QStringList &args, QString *out, QString *err)
{
    // Returns the exit code. Either text pointer may be null when the caller does not need that
    // stream.
    return vorlanta::test::runCli(mDir.path(), QStringList{QStringLiteral("report")} + args, out, err);
}

void TestVoucherReportCli::printedVoucherGolden()
{
    QString out, err;
    // The serial is stored as A0001 but asked for in lower case, so the lookup has to ignore case.
    QCOMPARE(
        cli({QStringLiteral("voucher"), fixtureCompany(), fixtureYear(), QStringLiteral("a0001")},
            &out, &err),
        0);
    QString diff;
    QVERIFY2(test::matchGolden(out, QStringLiteral("golden/voucher/voucher-a0001.txt"), &diff),
             qPrintable(diff));
}

void TestVoucherReportCli::registerChoices()
{
    QString out, err;
    QCOMPARE(cli({QStringLiteral("voucher-register"), fixtureCompany(), fixtureYear(),
                  QStringLiteral("--all"), QStringLiteral("--format"), QStringLiteral("csv")},
                 &out, &err),
             0);
    // Both vouchers with their sums, the grand sums, never the opening balance.
    QVERIFY2(out.contains(QStringLiteral(",3250.50,3250.50\n")), qPrintable(out));
    QVERIFY(out.contains(QStringLiteral(",75.00,75.00\n")));
    // 3250.50 + 75.00 = 3325.50. Adding the 900 of the opening balance would break this as well as
    // the check below.
    QVERIFY(out.contains(QStringLiteral(",3325.50,3325.50\n")));
    QVERIFY(!out.contains(QStringLiteral("900.00")));

    // The date is typed with slashes although the book stores it with a division sign, so the
    // program has to convert it before it compares.
    QCOMPARE(cli({QStringLiteral("voucher-register"), fixtureCompany(), fixtureYear(),
                  QStringLiteral("--date"), QStringLiteral("2081/05/03")},
                 &out, &err),
             0);
    QVERIFY(out.contains(QStringLiteral("B0001")));
    QVERIFY(!out.contains(QStringLiteral("A0001")));

    // The range is well formed but starts just after B0001, the last serial in the book. An empty
    // result is exit code 1, not 2.
    QCOMPARE(cli({QStringLiteral("voucher-register"), fixtureCompany(), fixtureYear(),
                  QStringLiteral("--from"), QStringLiteral("B0002"), QStringLiteral("--to"),
                  QStringLiteral("B0009")},
                 &out, &err),
             1);
    QVERIFY2(err.contains(QStringLiteral("vorlanta-cli: Record Not Found.")), qPrintable(err));
}

void TestVoucherReportCli::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exit");
    // The first argument names the report; badArguments() puts company and year in after it, so
    // the rows here leave them out.
    QTest::newRow("no serial") << QStringList{"voucher"} << 2;
    QTest::newRow("unknown serial") << QStringList{"voucher", "A0099"} << 1;
    QTest::newRow("no choice") << QStringList{"voucher-register"} << 2;
    QTest::newRow("two choices") << QStringList{"voucher-register", "--all", "--date", "2081/05/03"}
                                 << 2;
    QTest::newRow("half a range") << QStringList{"voucher-register", "--from", "A0001"} << 2;
    // Month 13 is refused as a wrong argument (2) instead of being searched for and not found (1).
    QTest::newRow("bad date") << QStringList{"voucher-register", "--date", "2081/13/01"} << 2;
}

void TestVoucherReportCli::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    QStringList full{args.first(), fixtureCompany(), fixtureYear()};
    full += args.mid(1);
    QString err;
    QCOMPARE(cli(full, nullptr, &err), exit);
    // Whatever the exit code, a failing run has to say something on the error stream.
    QVERIFY(!err.isEmpty());
}

QTEST_GUILESS_MAIN(TestVoucherReportCli)
#include "tst_voucherreportcli.moc"
