/*
 * Two readers run the same SQL on one connection, one stepping SQLite directly and one through
 * QSqlQuery, and their values are compared row by row and column by column. The QSqlQuery reader
 * serves as the reference. One table, filled once in initTestCase(), supplies the awkward values
 * for all the tests, which only read it. A second test checks that both ways report a statement
 * that cannot run and an error that strikes between rows.
 */
#include "session/rowreader.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// The reader steps SQLite itself; every value it gives must be the one QSqlQuery gives, so a
// report reads the same figures and texts either way.
class TestRowReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void valuesAsQueryGivesThem_data();
    void valuesAsQueryGivesThem();
    void errorsAreReported_data();
    void errorsAreReported();

private:
    QTemporaryDir mDir;
    // One connection serves all the tests, from initTestCase() until cleanupTestCase() releases
    // it.
    QSqlDatabase mDb;
};

void TestRowReader::initTestCase()
{
    mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rowreader"));
    mDb.setDatabaseName(mDir.filePath(QStringLiteral("t.db")));
    QVERIFY(mDb.open());
    QSqlQuery q(mDb);
    // n numbers the rows for ordering and for messages. Among the values inserted next,
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would
    // be noticed. Row 7 ends in a lone lead byte, row 8 has a three-byte character cut short
    // before its z, and in row 9 the TEXT column turns the number 12 into text.
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE t (n INTEGER, i INTEGER, r REAL, s TEXT)")));
    // Plain, empty and NULL values; texts of one, two, three and four UTF-8 bytes a character
    // (legacy Nepali, its Latin-1 marks, Devanagari, beyond the BMP) and bytes that are not
    // UTF-8 at all.
    QVERIFY(q.exec(QStringLiteral(
        "INSERT INTO t VALUES (1, 7, 0.1, 'gub vftf'), (2, NULL, NULL, NULL), "
        "(3, -5, 1e12, 'rfn\u00DA ;Dklt'), (4, 9007199254740993, 2.5, '\u0926\u0947\u0935 x'), "
        "(5, 0, 3, 'a\U0001F600b'), (6, 1, -0.005, ''), (7, 2, 4, CAST(x'41C3' AS TEXT)), "
        "(8, 3, 5, CAST(x'C3A9E0A4' AS TEXT) || 'z'), (9, 12, 6.25, 12)")));
}

void TestRowReader::cleanupTestCase()
{
    mDb.close();
    // The member is emptied first because removeDatabase() expects that no QSqlDatabase object
    // still refers to the connection.
    mDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("rowreader"));
}

void TestRowReader::valuesAsQueryGivesThem_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("rows");
    const QString all = QStringLiteral("SELECT n, i, r, s FROM t ORDER BY n");
    QTest::newRow("every row") << all << QVariantList{} << 9;
    // Rows 4 to 8 remain, hence 5. Row 1 fails on n, row 2 because a comparison with NULL is not
    // true, row 3 on both r and s, and row 9 because 6.25 is not below 5.5. The empty text of row
    // 6 does pass the last condition.
    QTest::newRow("bound integer, real and text")
        << QStringLiteral("SELECT n, i, r, s FROM t WHERE n >= ? AND r < ? AND s <> ? ORDER BY n")
        << QVariantList{qint64(2), 5.5, QStringLiteral("rfn\u00DA ;Dklt")} << 5;
    QTest::newRow("bound Devanagari") << QStringLiteral("SELECT n, i, r, s FROM t WHERE s = ?")
                                      << QVariantList{QStringLiteral("\u0926\u0947\u0935 x")} << 1;
    // With no match, both readers must report the end at the first next().
    QTest::newRow("no rows") << QStringLiteral("SELECT n, i, r, s FROM t WHERE n > ?")
                             << QVariantList{qint64(99)} << 0;
}

void TestRowReader::valuesAsQueryGivesThem()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(int, rows);
    RowReader native(mDb, sql);
    RowReader query(mDb, sql, RowReader::Stepping::ThroughQuery);
    // Without this check a reader that fell back to QSqlQuery would pass the test by comparing
    // QSqlQuery with itself.
    QVERIFY(native.isNative());
    QVERIFY(!query.isNative());
    for (RowReader *r : {&native, &query}) {
        for (const QVariant &v : values) {
            // bind() takes no position, so the order of the calls is the order of the
            // placeholders. The variant's type picks the overload, and qint64 values take the last
            // branch.
            if (v.typeId() == QMetaType::QString)
                r->bind(v.toString());
            else if (v.typeId() == QMetaType::Double)
                r->bind(v.toDouble());
            else
                r->bind(v.toLongLong());
        }
        QVERIFY(r->exec());
    }
    int read = 0;
    // Both readers advance in step, so a row missing from the reference fails at once and a
    // surplus one is caught after the loop.
    while (native.next()) {
        QVERIFY(query.next());
        ++read;
        const QString at = QStringLiteral("row %1").arg(native.integer(0));
        // Columns i, r and s are read as integer and as real whatever they hold, so the
        // conversions of text and NULL have to agree too.
        for (int c = 1; c < 4; ++c) {
            QCOMPARE(native.isNull(c), query.isNull(c));
            QCOMPARE(native.integer(c), query.integer(c));
            QCOMPARE(native.real(c), query.real(c));
        }
        const QString text = query.text(3);
        QVERIFY2(native.text(3) == text, qPrintable(at));
        // The prefix shows that appendText() adds to the string and does not replace it.
        QString appended = QStringLiteral("> "), expected = QStringLiteral("> ") + text;
        native.appendText(3, appended);
        QVERIFY2(appended == expected, qPrintable(at));
        // Rows 7 and 8 hold bytes that decode to replacement characters. Encoding those again does
        // not bring the old bytes back, so the native bytes cannot be compared with them.
        if (native.integer(0) != 7 && native.integer(0) != 8) // valid UTF-8 only
            QCOMPARE(native.utf8(3).toByteArray(), text.toUtf8());
        QCOMPARE(query.utf8(3).toByteArray(), text.toUtf8());
    }
    QVERIFY(!query.next());
    QCOMPARE(read, rows);
    // next() returns false both at the end and on an error; failed() tells the two apart.
    QVERIFY(!native.failed());
    QVERIFY(!query.failed());
}

void TestRowReader::errorsAreReported_data()
{
    QTest::addColumn<int>("stepping");
    QTest::newRow("native") << int(RowReader::Stepping::Quickest);
    QTest::newRow("through QSqlQuery") << int(RowReader::Stepping::ThroughQuery);
}

void TestRowReader::errorsAreReported()
{
    QFETCH(int, stepping);
    const auto how = RowReader::Stepping(stepping);
    RowReader bad(mDb, QStringLiteral("SELECT nothing FROM t"), how);
    // The table has no such column, so the statement cannot be prepared. The failure must be known
    // by the time exec() returns, and its text must name the column.
    QVERIFY(!bad.exec());
    QVERIFY(bad.lastError().isValid());
    QVERIFY2(bad.lastError().text().contains(QLatin1String("nothing")),
             qPrintable(bad.lastError().text()));

    // An error after some rows ends the read as a failure, not as the last row.
    RowReader midway(mDb,
                     QStringLiteral("SELECT CASE WHEN n > 2 THEN abs(-9223372036854775807 - 1) "
                                    "ELSE n END FROM t"),
                     how);
    // Starting succeeds because the CASE is worked out row by row: rows 1 and 2 give their n, and
    // row 3 asks for abs() of the smallest 64-bit integer, which has no positive counterpart. The
    // literal is written as a subtraction because 9223372036854775808 does not fit an integer and
    // would be read as a real.
    QVERIFY(midway.exec());
    int read = 0;
    while (midway.next())
        ++read;
    QCOMPARE(read, 2);
    QVERIFY(midway.failed());
    QVERIFY(midway.lastError().text().contains(QLatin1String("overflow")));
}

QTEST_GUILESS_MAIN(TestRowReader)
#include "tst_rowreader.moc"
