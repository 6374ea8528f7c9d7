// The day book and the control ledger on the command line, on the hand-worked cash book
// fixture: the arguments they refuse (their printed forms are cases of tests/golden/, their
// figures are checked in the core tests).

#include "core/reports/cashbookfixture.h"

#include "support/runcli.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// Each refusal test runs once per row of its _data slot, and all the runs share the folder made in
// initTestCase().
class TestCashBookCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dayBookRefusals_data();
    void dayBookRefusals();
    void controlLedgerRefusals_data();
    void controlLedgerRefusals();

private:
    QTemporaryDir mDir;
};

void TestCashBookCli::initTestCase()
{
    QString error;
    // If the folder cannot be made, Qt Test runs none of the test slots, so they may take the book
    // for granted.
    QVERIFY2(cashbook::makeDataFolder(mDir.path(), &error), qPrintable(error));
}

void TestCashBookCli::dayBookRefusals_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("no date") << QStringList{"--form", "summary"};
    // The date has the right shape but names a thirteenth month, so checking the pattern alone
    // would let it through.
    QTest::newRow("not a date") << QStringList{"--date", "2081/13/01"};
    QTest::newRow("unknown form") << QStringList{"--date", "2081/04/02", "--form", "bank"};
    QTest::newRow("unknown option") << QStringList{"--date", "2081/04/02", "--merge"};
}

void TestCashBookCli::dayBookRefusals()
{
    QFETCH(QStringList, options);
    const test::CliRun run =
        test::runCli(mDir.path(), QStringList{"report", "day-book", "Coop", "8182"} + options);
    const QString &err = run.err;
    QCOMPARE(run.code, 2);
    // The wording is left open here; the control ledger test below also checks what the message
    // says.
    QVERIFY(!err.isEmpty());
}

void TestCashBookCli::controlLedgerRefusals_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    // Both dates are valid on their own; it is their order, the 5th before the 2nd, that is
    // refused. The message is matched exactly as the program spells it.
    QTest::newRow("beginning after ending")
        << QStringList{"--from", "2081/04/05", "--to", "2081/04/02"}
        << "Beginning date must be less then ending date.";
    // For a missing or malformed date the message has to name the option at fault, so the expected
    // fragment is the option itself.
    QTest::newRow("no ending") << QStringList{"--from", "2081/04/05"} << "--to";
    QTest::newRow("not a date") << QStringList{"--from", "2081/04/45", "--to", "2081/04/05"}
                                << "--from";
}

void TestCashBookCli::controlLedgerRefusals()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const test::CliRun run = test::runCli(
        mDir.path(), QStringList{"report", "control-ledger", "Coop", "8182"} + options);
    const QString &err = run.err;
    QCOMPARE(run.code, 2);
    QVERIFY2(err.contains(message), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCashBookCli)
#include "tst_cashbookcli.moc"
