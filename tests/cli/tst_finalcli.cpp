// The final accounts on the command line, on the hand-worked fixture book: the voucher check
// and the refused arguments (the reports themselves are golden cases, tests/golden/).

#include "core/finalaccounts/finalfixture.h"

#include "session/companyregister.h"
#include "session/datafolder.h"

#include "support/runcli.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// Each slot runs vorlanta-cli against one temporary data folder, filled once from
// data/finalaccounts.sql before the others start. Qt Test runs initTestCase first and skips the
// remaining slots if it fails, so they may take the book for granted.
class TestFinalCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void checkVouchers();
    void badArguments_data();
    void badArguments();

private:
    // Returns the exit code; a caller that does not need a stream leaves its pointer null, as
    // badArguments does for the output.
    int cli(const QStringList &args, QString *out = nullptr, QString *err = nullptr) const;

    QTemporaryDir mDir;
};

void TestFinalCli::initTestCase()
{
    QString error;
    QVERIFY2(test::makeCoopFolder(mDir.path(), {QStringLiteral("data/finalaccounts.sql")}, &error),
             qPrintable(error));
}

int TestFinalCli::cli(const QStringList &args, QString *out, QString *err) const
{
    return vorlanta::test::runCli(mDir.path(), args, out, err);
}

void TestFinalCli::checkVouchers()
{
    QString out;
    QCOMPARE(cli({QStringLiteral("check"), QStringLiteral("vouchers"), QStringLiteral("Coop"),
                  QStringLiteral("8182")},
                 &out),
             0);
    // The whole text is compared, tabs and blank lines included, so a change of wording or spacing
    // fails here too.
    QCOMPARE(out,
             QStringLiteral("Reports:\n\n> Total No of Voucher Found: \t17\n"
                            "> Total Wrong Voucher Found. \t0\n\nBalance Checking Completed.\n"));
    // A missing year and an unknown subject both give 2, the code for a command that cannot be
    // understood.
    QCOMPARE(cli({QStringLiteral("check"), QStringLiteral("vouchers"), QStringLiteral("Coop")}), 2);
    QCOMPARE(cli({QStringLiteral("check"), QStringLiteral("nothing")}), 2);
}

void TestFinalCli::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("level") << QStringList{"trial-balance", "--level", "group"} << 2;
    QTest::newRow("date") << QStringList{"income-statement", "--to", "2081/13/01"} << 2;
    QTest::newRow("empty beginning date")
        << QStringList{"receipts-payments", "--from", "====\u00F7==\u00F7=="} << 2;
    QTest::newRow("unknown option") << QStringList{"balance-sheet", "--monthly"} << 2;
    // Read strictly, not by position: a third day digit or a day past the month is refused.
    QTest::newRow("three-digit day") << QStringList{"trial-balance", "--from", "2081/09/011"} << 2;
    QTest::newRow("past month end") << QStringList{"trial-balance", "--date", "2081/05/32"} << 2;
    QTest::newRow("two-column level missing") << QStringList{"balance-sheet-2col"} << 2;
    QTest::newRow("quick trial option") << QStringList{"ledger-trial", "--level", "ledger"} << 2;
}

void TestFinalCli::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    // The indices count the words already inserted, so the order matters: {trial-balance, --level,
    // group} becomes report trial-balance Coop 8182 --level group.
    QStringList full = args;
    full.insert(0, QStringLiteral("report"));
    full.insert(2, QStringLiteral("Coop"));
    full.insert(3, QStringLiteral("8182"));
    QString err;
    QCOMPARE(cli(full, nullptr, &err), exitCode);
    QVERIFY(!err.isEmpty());
    // A refused date names its option.
    for (const char *option : {"--from", "--date"}) {
        // Holds for the rows whose last argument is a 2081 date given to one of these two options:
        // "three-digit day" must report "--from: " and "past month end" must report "--date: ".
        if (args.contains(QLatin1String(option)) && args.last().startsWith(QLatin1String("2081/")))
            QVERIFY2(err.contains(QLatin1String(option) + QLatin1String(": ")), qPrintable(err));
    }
}

QTEST_GUILESS_MAIN(TestFinalCli)
#include "tst_finalcli.moc"
