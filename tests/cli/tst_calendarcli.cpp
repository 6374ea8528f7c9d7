// The tools that need no book: the calendar, an amount in words and the conversion of
// Nepali text between its stored form and Devanagari.

#include "support/runcli.h"

#include <QtTest>

// Qt Test runs commands() once for each row of commands_data(), pairing them by name. legacyText()
// stands apart because it feeds standard input and passes the output of one run into the next.
class TestCalendarCli : public QObject
{
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void legacyText();
};

void TestCalendarCli::commands_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    // The division sign separates the parts of the Bikram Sambat dates these rows expect as
    // output; as input, slashes are taken too, as a later row shows.
    const QString s = QString(QChar(0x00F7));
    QTest::newRow("to-bs") << QStringList{"calendar", "to-bs", "2001/01/01"} << 0
                           << "2057" + s + "09" + s + "17";
    QTest::newRow("to-ad") << QStringList{"calendar", "to-ad", "2081" + s + "12" + s + "31"} << 0
                           << "2025/04/13";
    QTest::newRow("to-ad with slashes")
        << QStringList{"calendar", "to-ad", "2082/12/30"} << 0 << "2026/04/13";
    // The later date comes first: from 2081/01/01 to 2082/01/01 is 366 days.
    QTest::newRow("days") << QStringList{"calendar", "days", "2082/01/01", "2081/01/01"} << 0
                          << "366";
    // One day past 2082/12/30 crosses into the new year, so that month must have 30 days in the
    // calendar table.
    QTest::newRow("add") << QStringList{"calendar", "add", "2082/12/30", "1"} << 0
                         << "2083" + s + "01" + s + "01";
    QTest::newRow("words") << QStringList{"words", "345.50"} << 0
                           << QString::fromUtf8("?= tLg;o, k}+tfnL;, k};f krf; dfq .");
    // Commas in the South Asian grouping are accepted: this is 10,500,000. Like the row above, the
    // words are expected in the stored form of Nepali text, not in Devanagari.
    QTest::newRow("words grouped") << QStringList{"words", "1,05,00,000"} << 0
                                   << QString::fromUtf8("?= Pss/f]*, kf+rnfv,  dfq .");

    // Bad arguments: exit 2, nothing on standard output.
    QTest::newRow("no such day") << QStringList{"calendar", "to-ad", "2082/01/32"} << 2 << "";
    QTest::newRow("outside the table") << QStringList{"calendar", "to-ad", "5001/01/01"} << 2 << "";
    QTest::newRow("bad AD date") << QStringList{"calendar", "to-bs", "2001/02/30"} << 2 << "";
    // A well-formed date, unlike the 30 February above: it is refused for its place before the
    // table.
    QTest::newRow("AD before the table")
        << QStringList{"calendar", "to-bs", "1443/04/04"} << 2 << "";
    QTest::newRow("bad day count") << QStringList{"calendar", "add", "2082/01/01", "x"} << 2 << "";
    QTest::newRow("unknown subcommand") << QStringList{"calendar", "week"} << 2 << "";
    QTest::newRow("missing argument") << QStringList{"calendar", "days", "2082/01/01"} << 2 << "";
    // Three decimals are refused, where the two of 345.50 above are accepted.
    QTest::newRow("bad amount") << QStringList{"words", "12.345"} << 2 << "";
    QTest::newRow("negative amount") << QStringList{"words", "-5"} << 2 << "";
}

void TestCalendarCli::commands()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    vorlanta::test::CliOptions options;
    options.timeoutMs = 30000;
    const vorlanta::test::CliRun r = vorlanta::test::runCli(args, options);
    const QString &err = r.err;
    QCOMPARE(r.code, exitCode);
    // Trimming lets the table leave out the final line break; for the refused rows it means the
    // output is blank.
    QCOMPARE(r.out.trimmed(), output);
    if (exitCode != 0) QVERIFY2(err.startsWith(QLatin1String("vorlanta-cli: ")), qPrintable(err));
}

void TestCalendarCli::legacyText()
{
    // Runs the legacy command with the given input. Callers that care about the exit code alone
    // pass a null out.
    const auto run = [](const QStringList &args, const QByteArray &input, QByteArray *out) {
        vorlanta::test::CliOptions options;
        options.input = input;
        options.timeoutMs = 30000;
        const vorlanta::test::CliRun r =
            vorlanta::test::runCli(QStringList{QStringLiteral("legacy")} + args, options);
        if (out) *out = r.out.toUtf8();
        return r.code;
    };
    // The sample has leading and trailing spaces, a CRLF and an empty last line. The spaces and
    // the empty line must survive, while the CRLF becomes a plain line feed.
    const QByteArray stored = QStringLiteral("  hDdf ?= \nclws÷GoÒg art\r\n\n").toUtf8();
    QByteArray unicode;
    QCOMPARE(run({QStringLiteral("to-unicode")}, stored, &unicode), 0);
    QCOMPARE(QString::fromUtf8(unicode), QStringLiteral("  जम्मा रु. \nअधिक/न्यून बचत\n\n"));
    QByteArray back;
    // Feeding the result back must restore the stored text, except for the carriage return already
    // dropped.
    QCOMPARE(run({QStringLiteral("from-unicode")}, unicode, &back), 0);
    QCOMPARE(QString::fromUtf8(back), QStringLiteral("  hDdf ?= \nclws÷GoÒg art\n\n"));

    QByteArray out;
    // The text starts with a hyphen, so "--" has to end the options first. Text given as an
    // argument is converted without any standard input and gets a line break at its end.
    QCOMPARE(run({QStringLiteral("to-unicode"), QStringLiteral("--"), QStringLiteral("-*]=_")}, {},
                 &out),
             0);
    QCOMPARE(QString::fromUtf8(out), QStringLiteral("(डे.)\n"));
    QCOMPARE(run({QStringLiteral("--help")}, {}, &out), 0);
    QVERIFY(out.contains("from-unicode"));
    // No direction, an unknown direction and an unknown option are all usage errors.
    QCOMPARE(run({}, {}, nullptr), 2);
    QCOMPARE(run({QStringLiteral("sideways")}, {}, nullptr), 2);
    QCOMPARE(run({QStringLiteral("to-unicode"), QStringLiteral("--fast")}, {}, nullptr), 2);
}

QTEST_GUILESS_MAIN(TestCalendarCli)
#include "tst_calendarcli.moc"
