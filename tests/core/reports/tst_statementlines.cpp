#include "reports/statementlines.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

Q_DECLARE_METATYPE(StatementLines::Form)

// A statement's lines are read on a thread of their own while the statement is built, and a
// long one by months on connections of its own. They must be the lines read in turn, in the
// same order, whatever batches and months they came in, and the connection must stay usable
// from the builder's side meanwhile.
class TestStatementLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void linesAsReadInTurn_data();
    void linesAsReadInTurn();
    void failureEndsTheRead_data();
    void failureEndsTheRead();
    void leftEarlyStopsTheRead_data();
    void leftEarlyStopsTheRead();
    void uncommittedLinesAreRead();

private:
    QTemporaryDir mDir;
    QSqlDatabase mDb;
};

// Many more lines of account 7 than the read holds ahead, over a few dates, with legacy,
// Devanagari, empty and NULL texts; lines of other accounts in between.
constexpr int kLines = 30000;

void TestStatementLines::initTestCase()
{
    mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lines"));
    mDb.setDatabaseName(mDir.filePath(QStringLiteral("t.db")));
    QVERIFY(mDb.open());
    QSqlQuery q(mDb);
    QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))); // as every book is
    QVERIFY(q.exec(QStringLiteral(
        "CREATE TABLE Master (Index_Rec INTEGER, voucher_no INTEGER, Vno TEXT, date TEXT, "
        "code INTEGER, debit REAL, credit REAL, particular TEXT, Remarks TEXT, CHEQUENO TEXT, "
        "Billno TEXT)")));
    QVERIFY(q.exec(QStringLiteral("CREATE INDEX Master_code_date ON Master (code, date)")));
    QVERIFY(mDb.transaction());
    QVERIFY(
        q.prepare(QStringLiteral("INSERT INTO Master VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
    for (int i = 0; i < kLines + kLines / 4; ++i) {
        const bool other = i % 5 == 4;
        q.addBindValue(i % 3 == 0 ? QVariant() : QVariant(i % 4));
        q.addBindValue(kLines - i / 2);
        q.addBindValue(QStringLiteral("A%1").arg(i));
        q.addBindValue(
            QStringLiteral("2081\u00F7%1\u00F701").arg(4 + (i * 7) % 9, 2, 10, QLatin1Char('0')));
        q.addBindValue(other ? 8 : 7);
        q.addBindValue(i * 0.25);
        q.addBindValue(i % 2 ? 0.0 : 1.5);
        q.addBindValue(i % 7 == 0 ? QStringLiteral("\u0926\u0947\u0935 %1").arg(i)
                                  : QStringLiteral("gub vftf \u00DA%1").arg(i));
        q.addBindValue(i % 11 == 0 ? QVariant() : QVariant(QStringLiteral("===")));
        q.addBindValue(i % 13 == 0 ? QString() : QStringLiteral("CH%1").arg(i));
        q.addBindValue(i % 3 == 1 ? QStringLiteral("वि %1").arg(i) : QStringLiteral("==="));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY(mDb.commit());
}

void TestStatementLines::cleanupTestCase()
{
    mDb.close();
    mDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("lines"));
}

namespace {

// How many connections read by months: one reads ahead on the book's own connection.
enum Readers
{
    OneAhead = 1,
    ByMonths = 3
};

void readWith(StatementLines &lines, int readers)
{
    lines.splitByMonths(1, readers);
}

// Every line of a read, its fields as text, in the order handed over.
QStringList readAll(StatementLines &lines, bool useConnectionMidway, const QSqlDatabase &db)
{
    QStringList out;
    StatementLines::Batch b;
    int batches = 0;
    while (lines.next(b)) {
        if (useConnectionMidway && ++batches == 2) {
            // As the statement window does when it shows the first rows.
            lines.withConnection([&] {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("SELECT count(*) FROM Master WHERE code = 7")) &&
                    q.next())
                    out << QStringLiteral("count %1").arg(q.value(0).toInt());
            });
        }
        for (const StatementLines::Line &l : b.lines) {
            out << QStringLiteral("%1/%2 %3/%4 %5 %6 %7 | %8 | %9 | %10 | %11 | %12 | %13 | %14")
                       .arg(l.voucher.present)
                       .arg(l.voucher.value)
                       .arg(l.index.present)
                       .arg(l.index.value)
                       .arg(l.voucherNo)
                       .arg(l.debit)
                       .arg(l.credit)
                       .arg(b.text(l.date), b.text(l.vno), b.text(l.narration),
                            b.text(l.particular), b.text(l.cheque))
                       .arg(b.text(l.bill), b.text(l.voucherText));
        }
    }
    return out;
}

} // namespace

void TestStatementLines::linesAsReadInTurn_data()
{
    QTest::addColumn<StatementLines::Form>("form");
    QTest::addColumn<int>("readers");
    QTest::newRow("statement, read ahead") << StatementLines::Form::Statement << int(OneAhead);
    QTest::newRow("statement, by months") << StatementLines::Form::Statement << int(ByMonths);
    QTest::newRow("period statement, read ahead")
        << StatementLines::Form::PeriodStatement << int(OneAhead);
    QTest::newRow("period statement, by months")
        << StatementLines::Form::PeriodStatement << int(ByMonths);
}

void TestStatementLines::linesAsReadInTurn()
{
    QFETCH(StatementLines::Form, form);
    QFETCH(int, readers);
    // Seven months, the last one cut short on its first day.
    const QString from = QStringLiteral("2081\u00F705\u00F701"),
                  to = QStringLiteral("2081\u00F711\u00F701");
    StatementLines ahead(mDb, 7, from, to, form);
    readWith(ahead, readers);
    StatementLines inTurn(mDb, 7, from, to, form, RowReader::Stepping::ThroughQuery);
    QVERIFY(inTurn.start());
    const QStringList expected = readAll(inTurn, false, mDb);
    QVERIFY(ahead.start());
    QCOMPARE(ahead.readers(), readers == ByMonths ? readers : 0);
    const QStringList read = readAll(ahead, true, mDb);
    QVERIFY(!ahead.failed());
    QVERIFY(!inTurn.failed());
    QVERIFY(expected.size() > 20000);
    QCOMPARE(read.size(), expected.size() + 1);
    QCOMPARE(read.filter(QStringLiteral("count ")), QStringList{QStringLiteral("count 30000")});
    QStringList lines = read;
    lines.removeIf([](const QString &s) { return s.startsWith(QLatin1String("count ")); });
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    // Ordered by date, each date's lines in the index's order.
    QVERIFY(lines.first().contains(QStringLiteral("2081\u00F705\u00F701")));
    QVERIFY(lines.last().contains(QStringLiteral("2081\u00F711\u00F701")));
}

void TestStatementLines::failureEndsTheRead_data()
{
    QTest::addColumn<int>("stepping");
    QTest::addColumn<int>("readers");
    QTest::newRow("read ahead") << int(RowReader::Stepping::Quickest) << int(OneAhead);
    QTest::newRow("by months") << int(RowReader::Stepping::Quickest) << int(ByMonths);
    QTest::newRow("in turn") << int(RowReader::Stepping::ThroughQuery) << int(OneAhead);
}

void TestStatementLines::failureEndsTheRead()
{
    QFETCH(int, stepping);
    QFETCH(int, readers);
    // A view whose amounts overflow after a few thousand lines: the read fails part way.
    QSqlQuery q(mDb);
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE Master RENAME TO Lines")));
    QVERIFY(q.exec(QStringLiteral(
        "CREATE VIEW Master AS SELECT Index_Rec, voucher_no, Vno, date, code, CASE WHEN rowid > "
        "5000 THEN abs(-9223372036854775807 - 1) ELSE debit END AS debit, credit, particular, "
        "Remarks, CHEQUENO, Billno FROM Lines")));
    {
        StatementLines lines(mDb, 7, QStringLiteral("2081\u00F704\u00F701"),
                             QStringLiteral("2081\u00F712\u00F732"),
                             StatementLines::Form::Statement, RowReader::Stepping(stepping));
        readWith(lines, readers);
        QVERIFY(lines.start());
        QCOMPARE(lines.readers(), readers == ByMonths ? readers : 0);
        StatementLines::Batch b;
        while (lines.next(b)) {
        }
        QVERIFY(lines.failed());
        QVERIFY2(lines.lastError().text().contains(QLatin1String("overflow")),
                 qPrintable(lines.lastError().text()));
        QVERIFY(!lines.next(b));
    }
    QVERIFY(q.exec(QStringLiteral("DROP VIEW Master")));
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE Lines RENAME TO Master")));
}

void TestStatementLines::leftEarlyStopsTheRead_data()
{
    QTest::addColumn<int>("readers");
    QTest::newRow("read ahead") << int(OneAhead);
    QTest::newRow("by months") << int(ByMonths);
}

void TestStatementLines::leftEarlyStopsTheRead()
{
    QFETCH(int, readers);
    // A builder that gives up after the first batch leaves the readers waiting for room;
    // they must end, and the connection must then be free.
    {
        StatementLines lines(mDb, 7, QStringLiteral("2081\u00F704\u00F701"),
                             QStringLiteral("2081\u00F712\u00F732"));
        readWith(lines, readers);
        QVERIFY(lines.start());
        StatementLines::Batch b;
        QVERIFY(lines.next(b));
        QTest::qWait(50);
    }
    QSqlQuery q(mDb);
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Master")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), kLines + kLines / 4);
}

void TestStatementLines::uncommittedLinesAreRead()
{
    // A line written in a transaction not yet committed is seen only on the book's own
    // connection: a long statement read then must not be read on connections of its own.
    QVERIFY(mDb.transaction());
    QSqlQuery q(mDb);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Master (voucher_no, Vno, date, code, debit, "
                                  "credit) VALUES (1, 'J1', '2081\u00F708\u00F715', 7, 0.5, 0)")));
    int read = 0;
    {
        StatementLines lines(mDb, 7, QStringLiteral("2081\u00F704\u00F701"),
                             QStringLiteral("2081\u00F712\u00F732"));
        readWith(lines, ByMonths);
        QVERIFY(lines.start());
        QCOMPARE(lines.readers(), 0);
        StatementLines::Batch b;
        while (lines.next(b))
            read += int(b.lines.size());
        QVERIFY(!lines.failed());
    }
    QVERIFY(mDb.rollback());
    QCOMPARE(read, kLines + 1);
}

QTEST_GUILESS_MAIN(TestStatementLines)
#include "tst_statementlines.moc"
