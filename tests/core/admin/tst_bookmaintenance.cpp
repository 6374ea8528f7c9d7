// Compaction of a book and the read-only query analyser.

#include "reportfixture.h"

#include "admin/bookcompaction.h"
#include "admin/queryanalyser.h"
#include "session/sqlconnection.h"
#include "support/outcomecheck.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace vorlanta;

// Each test starts from a new book with deleted lines in it. Book files are checked in two ways:
// digest() compares the bytes of the main file, figures() compares what the database says is in
// it. The executable doubles as the other program that holds the book, which is why it has its own
// main().
class TestBookMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void compactKeepsEveryLine();
    void compactRefusesBookHeldElsewhere();
    void queryRefusesWrites_data();
    void queryRefusesWrites();
    void queryResults();
    void queryCancels();

private:
    QString bookPath() const
    {
        return DataFolder(mDir->path()).bookPath(testing::fixtureCompany(), testing::fixtureYear());
    }
    QString safetyPath() const
    {
        return BookCompaction::safetyCopyPath(DataFolder(mDir->path()), testing::fixtureCompany(),
                                              testing::fixtureYear());
    }
    QByteArray digest(const QString &path) const;
    QVariantList figures(const QString &path) const;

    std::unique_ptr<QTemporaryDir> mDir;
};

// SHA-256 of the file's bytes. A file that cannot be read gives an empty array, whereas an empty
// file still has a hash, so callers can tell the two apart.
QByteArray TestBookMaintenance::digest(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Line count, sums and the integrity check of a book file.
QVariantList TestBookMaintenance::figures(const QString &path) const
{
    SqlConnection c;
    if (const Outcome opened = c.open(path); !opened) return {opened.message};
    QSqlQuery q(c.db());
    QVariantList out;
    q.exec(QStringLiteral("SELECT count(*), round(sum(debit), 2), round(sum(credit), 2), "
                          "count(DISTINCT voucher_no) FROM Master"));
    if (q.next()) out << q.value(0) << q.value(1) << q.value(2) << q.value(3);
    q.exec(QStringLiteral("PRAGMA integrity_check"));
    if (q.next()) out << q.value(0);
    return out;
}

void TestBookMaintenance::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QString error;
    QVERIFY2(testing::makeReportFixture(mDir->path(), &error), qPrintable(error));
    // Four thousand lines, then every second voucher deleted: free pages to compact.
    SqlConnection c;
    QVERIFY(c.open(bookPath()));
    QSqlQuery q(c.db());
    // One transaction takes in the inserts and the delete; without it SQLite would commit each of
    // the 4000 rows separately.
    QVERIFY(c.db().transaction());
    q.prepare(QStringLiteral("INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, "
                             "code, debit, credit, particular, Bid) VALUES (?, ?, ?, ?, 'Journal', "
                             "'2081\u00F705\u00F701', ?, ?, ?, ?, 0)"));
    for (int i = 1; i <= 4000; ++i) {
        // Lines pair up into vouchers: i = 1 and 2 give v = 1, i = 3999 and 4000 give v = 2000.
        // The odd line debits account 1, the even one credits account 7 with the same amount. That
        // amount is 100 + v % 97 + 0.25, so voucher 1 has 101.25, a figure queryResults relies on.
        // The 200-character text makes the rows fill enough pages for compaction to show.
        const int v = (i + 1) / 2;
        const double amount = 100 + (v % 97) + 0.25;
        for (const QVariant &x : {QVariant(i), QVariant(i), QVariant(v), QVariant(QStringLiteral("A%1").arg(v)),
                                  QVariant(i % 2 ? 1 : 7), QVariant(i % 2 ? amount : 0.0),
                                  QVariant(i % 2 ? 0.0 : amount), QVariant(QString(200, QLatin1Char('n')))})
            q.addBindValue(x);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // Removes the 1000 even-numbered vouchers with two lines each, which leaves 2000 lines.
    QVERIFY(q.exec(QStringLiteral("DELETE FROM Master WHERE voucher_no % 2 = 0")));
    QVERIFY(c.db().commit());
}

void TestBookMaintenance::cleanup()
{
    mDir.reset();
}

// Compaction may change the file's bytes but not its contents, so the figures must stay equal
// while the size drops. The digest and size are taken beforehand, since the original file is
// replaced.
void TestBookMaintenance::compactKeepsEveryLine()
{
    const QVariantList before = figures(bookPath());
    QCOMPARE(before.value(0).toInt(), 2000);
    QCOMPARE(before.value(4).toString(), QStringLiteral("ok"));
    const QByteArray oldBytes = digest(bookPath());
    const qint64 oldSize = QFileInfo(bookPath()).size();

    const Outcome o = BookCompaction::compact(bookPath(), safetyPath());
    QVERIFY2(o.ok, qPrintable(o.message));
    QCOMPARE(figures(bookPath()), before);
    QVERIFY(QFileInfo(bookPath()).size() < oldSize);
    // The book as it was is kept, byte for byte, in the data folder's Temp/.
    QVERIFY(safetyPath().startsWith(DataFolder(mDir->path()).tempDir() + QLatin1Char('/')));
    QCOMPARE(digest(safetyPath()), oldBytes);
    // No scratch file is left beside the book.
    QCOMPARE(QDir(QFileInfo(bookPath()).absolutePath())
                 .entryList(QDir::Files | QDir::Hidden)
                 .filter(QStringLiteral("compact")),
             QStringList());

    // A second run replaces the safety copy with the book of that moment.
    const QByteArray compacted = digest(bookPath());
    QVERIFY(BookCompaction::compact(bookPath(), safetyPath()));
    QCOMPARE(digest(safetyPath()), compacted);
    QCOMPARE(figures(bookPath()), before);

    // A book that does not exist is an error; no new file may be made in its place.
    QVERIFY(!BookCompaction::compact(bookPath() + QStringLiteral(".missing"), safetyPath()));
}

void TestBookMaintenance::compactRefusesBookHeldElsewhere()
{
    // Another program with the book open: this test's own executable, holding a connection
    // until its input closes.
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), bookPath()});
    // The child prints only after it has read from the book, so the connection is certain to be in
    // place before compaction is tried.
    QVERIFY(holder.waitForReadyRead(20000));
    QCOMPARE(holder.readAll().trimmed(), QByteArray("holding"));
    const QByteArray bytes = digest(bookPath());

    const Outcome o = BookCompaction::compact(bookPath(), safetyPath());
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("Your Database is Opening.\nPlease Close and reopen it "
                                       "then try again in the first time."));
    QCOMPARE(digest(bookPath()), bytes);
    // The refusal has to come before the safety copy is made, so that a failed attempt leaves no
    // copy behind.
    QVERIFY(!QFile::exists(safetyPath()));

    // End of input is the child's signal to exit. Waiting for it to finish matters, as the same
    // compaction must now succeed.
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(20000));
    QVERIFY(BookCompaction::compact(bookPath(), safetyPath()));
}

void TestBookMaintenance::queryRefusesWrites_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("insert") << "INSERT INTO Master (code, debit) VALUES (1, 5)";
    QTest::newRow("update") << "UPDATE Master SET debit = 0";
    // Leading blanks and lower case must not hide the statement.
    QTest::newRow("delete") << "  delete from Master";
    QTest::newRow("drop") << "DROP TABLE Master";
    QTest::newRow("attach") << "ATTACH DATABASE 'other.db' AS o";
    QTest::newRow("pragma that writes") << "PRAGMA user_version = 7";
    QTest::newRow("pragma journal") << "PRAGMA journal_mode = DELETE";
    // Starts like a reading query, so its first word alone does not tell that it deletes.
    QTest::newRow("delete behind a with") << "WITH x AS (SELECT 1) DELETE FROM Master";
    QTest::newRow("vacuum into") << "VACUUM INTO 'copy.db'";
    QTest::newRow("behind a comment") << "/* read */ -- only\nDELETE FROM Acc";
    // The first statement is harmless; the text as a whole must still be refused because of the
    // second.
    QTest::newRow("second statement") << "SELECT 1; DELETE FROM Master";
    QTest::newRow("create") << "CREATE TABLE t (x)";
}

// Whatever the outcome, the book must stay the same. An accepted statement passes only if its
// first cell is "wal"; a refused one must carry the standard error heading.
void TestBookMaintenance::queryRefusesWrites()
{
    QFETCH(QString, sql);
    const QByteArray bytes = digest(bookPath());
    // An unreadable file would give two equal empty digests and make the later comparison
    // worthless.
    QVERIFY(!bytes.isEmpty());
    QueryAnalyser analyser(bookPath());
    const Result<QueryResult> result = analyser.run(sql);
    const Outcome &o = result.outcome();
    if (o.ok) {
        // A journal-mode pragma on a read-only connection only reports the mode.
        QCOMPARE(result->rows.value(0).value(0).toString(), QStringLiteral("wal"));
    } else {
        QVERIFY2(o.message.startsWith(
                     QStringLiteral("Please Re-type or Build Correct SQL Statement.\n\nError Found:\n")),
                 qPrintable(o.message));
    }
    QCOMPARE(digest(bookPath()), bytes);
    // In WAL mode a write can sit in the side file while the main file's bytes stay the same, so
    // this is checked too. The size is also 0 when there is no such file.
    QCOMPARE(QFileInfo(bookPath() + QStringLiteral("-wal")).size(), 0);
    // This opens the book itself, so it comes after the checks on the raw files.
    QCOMPARE(figures(bookPath()).value(0).toInt(), 2000);
}

void TestBookMaintenance::queryResults()
{
    QueryAnalyser analyser(bookPath());
    QCOMPARE(analyser.run(QStringLiteral("   ")).outcome().message,
             QStringLiteral("Please, Type or Build Structural Query Language (SQL Statement) then "
                            "try."));
    // A valid query without rows is reported through the outcome's message, not as an empty table.
    QCOMPARE(analyser.run(QStringLiteral("SELECT * FROM Master WHERE code = -1")).outcome().message,
             QStringLiteral("Record not found."));
    const Outcome bad = analyser.run(QStringLiteral("SELECT x FROM nowhere")).outcome();
    QVERIFY2(bad.message.contains(QStringLiteral("no such table")), qPrintable(bad.message));

    const Result<QueryResult> read = analyser.run(
        QStringLiteral("SELECT voucher_no, date AS Date, '=1+1' AS formula, round(sum(debit), 2) "
                       "AS debit FROM Master WHERE voucher_no IN (1, 3) GROUP BY voucher_no"));
    QVERIFY_OK(read);
    const QueryResult &r = *read;
    QCOMPARE(r.fields, QStringList({"voucher_no", "Date", "formula", "debit"}));
    QCOMPARE(r.rows.size(), 2);
    // In a spreadsheet the date stays text and the formula-like text is left empty.
    QCOMPARE(QueryResult::cellValue(r.fields.at(1), r.rows.at(0).at(1)).typeId(),
             int(QMetaType::QString));
    QVERIFY(QueryResult::cellValue(r.fields.at(2), r.rows.at(0).at(2)).isNull());
    // The voucher's debit line has 100 + 1 + 0.25 and its credit line a debit of 0, so the sum is
    // 101.25.
    QCOMPARE(QueryResult::cellValue(r.fields.at(3), r.rows.at(0).at(3)).toDouble(), 101.25);
    // Section 1 is the first data row, after the field names. The two tabs in a row enclose the
    // emptied formula cell.
    QCOMPARE(r.toTabText().section(QLatin1Char('\n'), 1, 1),
             QStringLiteral("1\t2081\u00F705\u00F701\t\t101.25"));

    const QString xlsx = mDir->filePath(QStringLiteral("q.xlsx"));
    const Outcome written = r.writeXlsx(xlsx);
    QVERIFY2(written, qPrintable(written.message));
    QVERIFY(QFileInfo(xlsx).size() > 0);
}

void TestBookMaintenance::queryCancels()
{
    // The recursion never ends and count(*) gives its row only at the end. A row callback would
    // never be reached, so cancel() has to interrupt the engine itself.
    const QString endless = QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c");
    QueryAnalyser analyser(bookPath());
    // Stopped from another thread while the engine works, before any row exists.
    std::thread stopper([&analyser] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        analyser.cancel();
    });
    const Outcome o = analyser.run(endless).outcome();
    // The join stands before the check because a failed QCOMPARE returns at once, and destroying a
    // thread that is still joinable ends the program.
    stopper.join();
    QCOMPARE(o.message, QueryAnalyser::cancelledMessage());

    // Stopped by the progress callback while rows arrive.
    qint64 seen = 0;
    // The same analyser is used again. The earlier cancel must not carry over, or this run would
    // stop before reaching 2000 rows.
    const Result<QueryResult> r = analyser.run(
        QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                       "SELECT x FROM c"),
        [&seen](qint64 rows) {
            seen = rows;
            // Returning false asks the analyser to stop.
            return rows < 2000;
        });
    const Outcome &p = r.outcome();
    QCOMPARE(p.message, QueryAnalyser::cancelledMessage());
    // The callback sees 2000, answers false and must not be called again, otherwise seen would be
    // higher.
    QCOMPARE(seen, 2000);
    // Rows already fetched are dropped, so a cancelled query cannot be taken for a complete
    // result.
    QVERIFY(r->rows.isEmpty());
}

// `--hold PATH` keeps a connection to the book open until standard input closes.
int main(int argc, char *argv[])
{
    // This has to be handled before qExec, which would read `--hold` as one of its own arguments.
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) {
        QCoreApplication app(argc, argv);
        SqlConnection c;
        if (!c.open(QString::fromLocal8Bit(argv[2]))) return 1;
        QSqlQuery q(c.db());
        // SQLite touches the file only when it is first needed, so a real read comes before the
        // book is reported as held.
        q.exec(QStringLiteral("SELECT count(*) FROM Master"));
        q.next();
        std::fputs("holding\n", stdout);
        // Output to a pipe is buffered; without the flush the waiting test would not see the line
        // while this process blocks on its input.
        std::fflush(stdout);
        char buf[16];
        // Input is thrown away; fread returns 0 once the parent closes its end, and the process
        // then exits.
        while (std::fread(buf, 1, sizeof buf, stdin) > 0) {
        }
        return 0;
    }
    QCoreApplication app(argc, argv);
    TestBookMaintenance t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_bookmaintenance.moc"
