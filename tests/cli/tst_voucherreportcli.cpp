/*
 * Runs the report commands of the CLI against a small book in a temporary folder and compares exit
 * codes and printed text. The book is built once and then only queried, so the tests share it and
 * do not depend on their order. Each call goes through one helper that puts the `report` command
 * in front of the arguments. Exit code 0 means a report was printed, 1 that well-formed arguments
 * matched nothing in the book, and 2 that the arguments themselves were refused.
 */
#include "reportfixture.h"

#include "text/legacytext.h"

#include "support/runcli.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

// The voucher register and refused arguments of `vorlanta-cli report voucher`; the printed
// voucher itself is the golden case tests/golden/voucher-a0001.
class TestVoucherReportCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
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
    QVERIFY(book.open(folder.bookPath(fixtureCompany(), fixtureYear())));
    // The voucher rows come from a SQL file on top of the fixture's book; the sums and serials
    // expected by the tests depend on it.
    QVERIFY2(test::runSqlFile(book.db(), test::testData(QStringLiteral("data/reportvouchers.sql")),
                              &error),
             qPrintable(error));
}

int TestVoucherReportCli::cli(const QStringList &args, QString *out, QString *err)
{
    return vorlanta::test::runCli(mDir.path(), QStringList{QStringLiteral("report")} + args, out, err);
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
    // The grand line adds the two vouchers: 3250.50 + 75.00 = 3325.50. The leading comma and the
    // line end tie the match to the last two cells of a row.
    QVERIFY(out.contains(QStringLiteral(",3325.50,3325.50\n")));
    QVERIFY(!out.contains(QStringLiteral("900.00")));

    QCOMPARE(cli({QStringLiteral("voucher-register"), fixtureCompany(), fixtureYear(),
                  QStringLiteral("--date"), QStringLiteral("2081/05/03")},
                 &out, &err),
             0);
    QVERIFY(out.contains(QStringLiteral("B0001")));
    QVERIFY(!out.contains(QStringLiteral("A0001")));

    // A complete range that holds no voucher is a failed lookup, not a usage error, hence exit
    // code 1.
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
    QTest::newRow("no serial") << QStringList{"voucher"} << 2;
    QTest::newRow("unknown serial") << QStringList{"voucher", "A0099"} << 1;
    QTest::newRow("no choice") << QStringList{"voucher-register"} << 2;
    QTest::newRow("two choices") << QStringList{"voucher-register", "--all", "--date", "2081/05/03"}
                                 << 2;
    QTest::newRow("half a range") << QStringList{"voucher-register", "--from", "A0001"} << 2;
    QTest::newRow("bad date") << QStringList{"voucher-register", "--date", "2081/13/01"} << 2;
}

void TestVoucherReportCli::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, exit);
    // The data rows leave out company and year, which go in right after the subcommand: {voucher,
    // A0099} becomes voucher, company, year, A0099. A row needs at least the subcommand, since
    // first() requires a non-empty list.
    QStringList full{args.first(), fixtureCompany(), fixtureYear()};
    full += args.mid(1);
    QString err;
    QCOMPARE(cli(full, nullptr, &err), exit);
    QVERIFY(!err.isEmpty());
}

QTEST_GUILESS_MAIN(TestVoucherReportCli)
#include "tst_voucherreportcli.moc"
