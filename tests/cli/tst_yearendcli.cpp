// `vorlanta-cli year-end` on a demo book: what it prints, what it refuses, and a run killed
// part-way.

#include "session/book.h"
#include "session/datafolder.h"

#include "support/runcli.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace vorlanta;

// The tests share one data folder and run in the order declared. 8182 is the source year, 8283 the
// destination of the real transfer and 8384 that of the killed run. With separate destinations, a
// killed run that had already committed cannot spoil the transfer, which needs a destination
// without opening balances or vouchers. The transfer stands last because it is the one test meant
// to change 8283.
class TestYearEndCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refusals_data();
    void refusals();
    void killedRunLeavesDestinationUnchanged();
    void transfer();

private:
    int cli(const QStringList &args, QString *out = nullptr, QString *err = nullptr) const;
    QString dumpChart(const QString &year) const;

    QTemporaryDir mDir;
};

int TestYearEndCli::cli(const QStringList &args, QString *out, QString *err) const
{
    return vorlanta::test::runCli(mDir.path(), args, out, err);
}

// Turns a book's chart and voucher lines into one text, so that two states can be compared with a
// single QCOMPARE. Rows are sorted by their first column to make the text repeatable, and NULL
// cells read as empty ones. The last line is SQLite's integrity answer, "ok" for a sound file. If
// the book does not open, the error message is returned in place of the dump.
QString TestYearEndCli::dumpChart(const QString &year) const
{
    Book book;
    if (const Outcome opened =
            book.open(DataFolder(mDir.path()).bookPath(QStringLiteral("Demo"), year));
        !opened)
        return opened.message;
    QStringList out;
    // Default is an SQL keyword, so that table name has to be bracketed in the statement.
    for (const char *t : {"[Default]", "Ledger", "SubLedger", "Acc", "Master"}) {
        QSqlQuery q(book.db());
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    QSqlQuery q(book.db());
    q.exec(QStringLiteral("PRAGMA integrity_check"));
    out << (q.next() ? q.value(0).toString() : QStringLiteral("no answer"));
    return out.join(QLatin1Char('\n'));
}

void TestYearEndCli::initTestCase()
{
    QCOMPARE(cli({QStringLiteral("demo"), QStringLiteral("Demo"), QStringLiteral("8182"),
                  QStringLiteral("--vouchers"), QStringLiteral("3000")}),
             0);
    // Two empty years to transfer into, one for the killed run and one for the completed one.
    for (const char *year : {"8283", "8384"})
        QCOMPARE(cli({QStringLiteral("year"), QStringLiteral("add"), QStringLiteral("Demo"),
                      QString::fromLatin1(year)}),
                 0);
}

void TestYearEndCli::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QString>("message");
    const QString ye = QStringLiteral("year-end");
    QTest::newRow("same book") << QStringList{ye, "Demo", "8182", "8182"} << 1
                               << "same source to same distination";
    // Company names differing only in case mean the same book, so the check has to compare more
    // than the typed text.
    QTest::newRow("same book other case")
        << QStringList{ye, "Demo", "8182", "8182", "--to-company", "demo"} << 1
        << "same source to same distination";
    // The direction is reversed here: the empty 8283 is the source and 8182, with its 3000 demo
    // vouchers, the destination.
    QTest::newRow("destination holds vouchers")
        << QStringList{ye, "Demo", "8283", "8182"} << 1 << "Opening Balance or transaction found.";
    QTest::newRow("no such year") << QStringList{ye, "Demo", "8182", "9999"} << 1
                                  << "no book for company 'Demo' and fiscal year '9999'";
    QTest::newRow("bad date") << QStringList{ye, "Demo", "8182", "8283", "--date", "2082/13/01"}
                              << 2 << "month";
    QTest::newRow("missing year") << QStringList{ye, "Demo", "8182"} << 2
                                  << "needs ENAME, FROMYEAR and TOYEAR";
}

void TestYearEndCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, rc);
    QFETCH(QString, message);
    // 8283 is compared for each row, whichever part it plays there, so a refusal that had already
    // written something to it would show.
    const QString before = dumpChart(QStringLiteral("8283"));
    QString err;
    QCOMPARE(cli(args, nullptr, &err), rc);
    QVERIFY2(err.contains(message, Qt::CaseInsensitive), qPrintable(err));
    QCOMPARE(dumpChart(QStringLiteral("8283")), before);
}

void TestYearEndCli::killedRunLeavesDestinationUnchanged()
{
    const QString before = dumpChart(QStringLiteral("8384"));
    QProcess p;
    // waitForReadyRead watches the current read channel only, and the progress lines arrive on
    // standard error.
    p.setReadChannel(QProcess::StandardError);
    // Progress lines, which otherwise show on a terminal only, tell that the work is under way.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORLANTA_PROGRESS"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.start(vorlanta::test::cliProgram(),
            {QStringLiteral("--data"), mDir.path(), QStringLiteral("year-end"),
             QStringLiteral("Demo"), QStringLiteral("8182"), QStringLiteral("8384")});
    // The first progress line comes with the first chart row written, inside the transaction.
    QVERIFY(p.waitForReadyRead(60000));
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    // exitStatus() describes the run only once the process has ended. SIGKILL cannot be caught, so
    // the program gets no chance to roll back by itself.
    p.waitForFinished(10000);
    // Opening the book again lets SQLite discard whatever the killed process had not committed.
    // The dump's last line then shows whether the file is still sound.
    const QString after = dumpChart(QStringLiteral("8384"));
    QCOMPARE(after.split(QLatin1Char('\n')).last(), QStringLiteral("ok"));
    // Either the kill came first and nothing changed, or the run had already committed.
    if (p.exitStatus() == QProcess::CrashExit) QCOMPARE(after, before);
}

void TestYearEndCli::transfer()
{
    QString out, err;
    QCOMPARE(cli({QStringLiteral("year-end"), QStringLiteral("Demo"), QStringLiteral("8182"),
                  QStringLiteral("8283"), QStringLiteral("--date"), QStringLiteral("2082/04/01")},
                 &out, &err),
             0);
    QVERIFY2(out.startsWith(QStringLiteral("Transferred Demo 8182 to Demo 8283\n")),
             qPrintable(out));
    // The date is given with slashes but printed with U+00F7 between its parts.
    QVERIFY(out.contains(QStringLiteral("Working date: 2082\u00F704\u00F701\n")));
    // Whatever was not carried (the demo chart has no savings fund) shows as the gap
    // between the opening totals.
    const QRegularExpression result(QStringLiteral("Result: (surplus|deficit) ([0-9,.]+) (.*)\n"));
    const QRegularExpression totals(
        QStringLiteral("Opening totals: debit ([0-9,.]+), credit ([0-9,.]+)\n"));
    const auto rm = result.match(out);
    const auto tm = totals.match(out);
    QVERIFY2(rm.hasMatch() && tm.hasMatch(), qPrintable(out));
    auto amount = [](QString s) { return s.remove(QLatin1Char(',')).toDouble(); };
    // A deficit counts as negative. If a surplus of 500 is not carried, r is 500 and the opening
    // credits must fall 500 short of the debits, so the gap is -500; an uncarried deficit of 500
    // gives +500. Once the result is carried, both sides must be equal. The comparisons use whole
    // hundredths, which keeps floating-point noise out.
    const double r = (rm.captured(1) == QLatin1String("deficit") ? -1 : 1) * amount(rm.captured(2));
    const double gap = amount(tm.captured(2)) - amount(tm.captured(1));
    if (rm.captured(3) == QLatin1String("not carried")) {
        QCOMPARE(std::llround(gap * 100), std::llround(-r * 100));
        QVERIFY(err.contains(QStringLiteral("not Transferred.")));
    } else {
        QCOMPARE(std::llround(gap * 100), 0);
    }

    // The destination's chart is the source's, and the closing balances (an independent sum
    // over the source's lines) are its opening amounts.
    Book src, dst;
    const DataFolder folder(mDir.path());
    QVERIFY(src.open(folder.bookPath(QStringLiteral("Demo"), QStringLiteral("8182"))));
    QVERIFY(dst.open(folder.bookPath(QStringLiteral("Demo"), QStringLiteral("8283"))));
    // Balances are summed from voucher lines, for 'BS' accounts with stock = 0. The inner join
    // leaves out accounts without lines. Both queries round to two decimals, so the amounts can be
    // compared directly.
    QSqlQuery q(src.db());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT Acc.accode, round(SUM(Master.debit) - SUM(Master.credit), 2) FROM Acc JOIN Master "
        "ON Acc.accode = Master.code WHERE Acc.actype = 'BS' AND Acc.stock = 0 "
        "GROUP BY Acc.accode")));
    QSqlQuery d(dst.db());
    d.prepare(QStringLiteral("SELECT round(Opening_Dr - Opening_Cr, 2), name FROM Acc "
                             "WHERE accode = ?"));
    int checked = 0;
    while (q.next()) {
        d.addBindValue(q.value(0));
        // An account missing from the destination fails here. The prepared query takes a new code
        // on each pass, as binding starts again at the first placeholder after exec().
        QVERIFY(d.exec() && d.next());
        if (d.value(1).toString() == QLatin1String("art sf]if")) continue;
        QCOMPARE(d.value(0).toDouble(), q.value(1).toDouble());
        ++checked;
    }
    // Without this count an empty source query would let the loop pass with nothing compared.
    QVERIFY(checked > 10);
}

QTEST_GUILESS_MAIN(TestYearEndCli)
#include "tst_yearendcli.moc"
