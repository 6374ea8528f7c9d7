// The statements of a day or a period on the command line, on the hand-worked book of the
// final accounts with a second branch in the branch list: refused arguments (the reports
// themselves are cases of tests/golden/).

#include "core/finalaccounts/finalfixture.h"

#include "session/companyregister.h"
#include "session/datafolder.h"

#include "support/runcli.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// The refusals are checked by message as well as by exit code, so a row fails if the command is
// refused for some other reason than the one it was written for.
class TestPeriodicCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void badArguments_data();
    void badArguments();

private:
    int cli(const QStringList &args, QString *out = nullptr, QString *err = nullptr) const;

    QTemporaryDir mDir;
};

void TestPeriodicCli::initTestCase()
{
    QString error;
    QVERIFY2(test::makeCoopFolder(mDir.path(), {QStringLiteral("data/finalaccounts.sql")}, &error),
             qPrintable(error));
    SqlConnection conn;
    // makeCoopFolder must have created the book by now; the branches are then added straight to
    // its database. The query is destroyed before the connection, as it is declared after it.
    QVERIFY(
        conn.open(DataFolder(mDir.path()).bookPath(test::coopRecord().eName, test::fixtureYear())));
    QSqlQuery q(conn.db());
    QVERIFY(q.exec(QStringLiteral(
        "INSERT INTO tblBranch (sn, Name, Head) VALUES (1, 'sf&df*f}+', 1), (2, 'kf]v/f', 0)")));
}

int TestPeriodicCli::cli(const QStringList &args, QString *out, QString *err) const
{
    return vorlanta::test::runCli(mDir.path(), args, out, err);
}

void TestPeriodicCli::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    // A part of the error text that shows which argument was refused.
    QTest::addColumn<QString>("message");
    // The level and the date are valid here, which leaves the statement name as the one thing to
    // refuse. The rows below isolate their own argument in the same way.
    QTest::newRow("statement") << QStringList{"periodic", "--statement", "cash", "--level",
                                              "group", "--to", "2082/01/31"}
                               << "--statement is";
    QTest::newRow("level") << QStringList{"periodic", "--statement", "trial", "--to", "2082/01/31"}
                           << "--level is";
    QTest::newRow("no date") << QStringList{"periodic", "--statement", "trial", "--level", "group"}
                             << "--to D";
    QTest::newRow("bad date") << QStringList{"periodic", "--statement", "trial", "--level",
                                             "group", "--to", "2082/13/01"}
                              << "--to: '2082/13/01': the month must be 1 to 12";
    // Each date is valid alone; only their order is wrong, so this checks the pair and not the
    // reading of a date.
    QTest::newRow("summary dates reversed")
        << QStringList{"account-summary", "--from", "2082/01/31", "--to", "2081/10/01"}
        << "Beginning date must be less then ending date.";
    QTest::newRow("monthly without month") << QStringList{"monthly"} << "--month D";
    // A beginning without an end is refused and not completed with a default.
    QTest::newRow("trial details from alone")
        << QStringList{"trial-details", "--from", "2081/10/01"} << "--from needs --to";
    QTest::newRow("schedule without group")
        << QStringList{"periodic", "--statement", "schedule", "--level", "group", "--to",
                       "2082/01/31"}
        << "--group NAME";
}

void TestPeriodicCli::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Even the shortest row works, since inserting at the end of a list appends: {monthly} becomes
    // report monthly Coop 8182.
    QStringList full = args;
    full.insert(0, QStringLiteral("report"));
    full.insert(2, QStringLiteral("Coop"));
    full.insert(3, QStringLiteral("8182"));
    QString err;
    // Each row expects 2, so the table has no column for the code. A different code ends the row
    // here, before the message is looked at.
    QCOMPARE(cli(full, nullptr, &err), 2);
    QVERIFY2(err.contains(message), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestPeriodicCli)
#include "tst_periodiccli.moc"
