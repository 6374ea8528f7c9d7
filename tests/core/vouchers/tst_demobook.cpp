/*
 * Fills new books with generated vouchers and checks the result by querying the tables. newBook()
 * prepares a schema, a default chart and a fiscal year, DemoBook::fill() does the work under test,
 * and value() and digest() read back what was stored. One test holds the data against the rules
 * for vouchers, serials, dates and units; the other compares whole books by hash to show that the
 * seed decides the content. Most rule checks count the offenders, so the expected answer is 0.
 */
#include "chart/defaultchart.h"
#include "session/book.h"
#include "session/schema.h"
#include "session/session.h"
#include "session/sqlconnection.h"
#include "vouchers/demobook.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

namespace {

// A new book as a fiscal year starts it: every table, and the default chart.
std::unique_ptr<Session> newBook(const QTemporaryDir &dir, const QString &file)
{
    auto s = std::make_unique<Session>(dir.path());
    const QString path = dir.filePath(file);
    {
        // The inner block ends this connection before Book opens the same file. db is declared
        // after c, so the handle goes away before the connection it refers to.
        SqlConnection c;
        c.open(path);
        QSqlDatabase db = c.db();
        Schema::apply(db, Schema::bookStatements());
    }
    s->book = std::make_unique<Book>();
    s->book->open(path);
    seedDefaultChart(*s->book);
    // The year that runs from 2081÷04÷01 to 2082÷03÷32, the range the date check below expects.
    s->fiscalYear = QStringLiteral("8182");
    return s;
}

QVariant value(const Session &s, const QString &sql)
{
    QSqlQuery q(s.book->db());
    q.exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Hashes the first 23 columns of every Master row and the openings of the accounts. Fixed sorting
// makes the result independent of storage order, and the '|' after each field keeps "1", "23"
// apart from "12", "3".
QByteArray digest(const Session &s)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    QSqlQuery q(s.book->db());
    q.exec(QStringLiteral("SELECT * FROM Master ORDER BY Index_Rec"));
    while (q.next())
        for (int i = 0; i < 23; ++i)
            h.addData(q.value(i).toString().toUtf8() + '|');
    q.exec(QStringLiteral("SELECT accode, name, Opening_Dr, Opening_Cr FROM Acc ORDER BY accode"));
    while (q.next())
        for (int i = 0; i < 4; ++i)
            h.addData(q.value(i).toString().toUtf8() + '|');
    return h.result();
}

} // namespace

class TestDemoBook : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheRulesOfSavedVouchers();
    void sameSeedSameBook();
};

void TestDemoBook::keepsTheRulesOfSavedVouchers()
{
    QTemporaryDir dir;
    auto s = newBook(dir, QStringLiteral("a.db"));
    // Sums the rows of the four chart levels; taken before and after a second seeding to show that
    // nothing was added.
    const QString chartCount =
        QStringLiteral("SELECT (SELECT count(*) FROM [Default]) + (SELECT count(*) FROM Ledger) + "
                       "(SELECT count(*) FROM SubLedger) + (SELECT count(*) FROM Acc)");
    // The first number is how many vouchers to make, the second the seed.
    const Result<DemoBook::Filled> r = DemoBook(*s).fill({600, 7});
    const Outcome &o = r.outcome();
    QVERIFY2(o.ok, qPrintable(o.message));
    QCOMPARE(r->vouchers, 600);
    // The reported line count leaves out the opening voucher, so its lines are excluded here too.
    QCOMPARE(value(*s, QStringLiteral("SELECT count(*) FROM Master WHERE vtype <> 'Opening "
                                      "Balance'"))
                 .toLongLong(),
             r->lines);
    // With 600 vouchers this asks for more than 1800 lines, so some vouchers must have more than
    // the plain debit and credit pair.
    QVERIFY(r->lines > 3 * r->vouchers);

    // Every voucher balances at two decimals, the opening voucher included.
    QCOMPARE(value(*s, QStringLiteral("SELECT count(*) FROM (SELECT voucher_no FROM Master GROUP "
                                      "BY voucher_no HAVING round(sum(debit) * 100) <> "
                                      "round(sum(credit) * 100))"))
                 .toInt(),
             0);
    // The 600 generated vouchers plus the opening one.
    QCOMPARE(value(*s, QStringLiteral("SELECT count(DISTINCT voucher_no) FROM Master")).toInt(),
             601);
    // One serial per voucher, unique, consecutive from 1 in each series.
    QCOMPARE(value(*s, QStringLiteral("SELECT count(*) FROM (SELECT Vno FROM Master GROUP BY Vno "
                                      "HAVING count(DISTINCT voucher_no) > 1)"))
                 .toInt(),
             0);
    // The reverse of the check before: there no serial may cover two vouchers, here no voucher may
    // carry two serials.
    QCOMPARE(value(*s, QStringLiteral("SELECT count(*) FROM (SELECT voucher_no FROM Master GROUP "
                                      "BY voucher_no HAVING count(DISTINCT Vno) > 1)"))
                 .toInt(),
             0);
    for (const char *letter : {"A", "B"}) {
        QSqlQuery q(s->book->db());
        // The pattern becomes 'A%' or 'B%', and substr drops the letter. Distinct count equal to
        // highest number means no gaps: A0001, A0002, A0004 would give 3 against 4.
        q.exec(QStringLiteral("SELECT count(DISTINCT Vno), max(CAST(substr(Vno, 2) AS INTEGER)) "
                              "FROM Master WHERE Vno LIKE '%1%'")
                   .arg(QLatin1String(letter)));
        QVERIFY(q.next());
        QVERIFY(q.value(0).toInt() > 100);
        QCOMPARE(q.value(0).toInt(), q.value(1).toInt());
    }
    // Numbers grow with the dates, inside the fiscal year; lines carry their accounts' types.
    QCOMPARE(value(*s, QStringLiteral("SELECT count(*) FROM (SELECT date, lag(date) OVER "
                                      "(ORDER BY voucher_no, Index_Rec) AS prev FROM Master) "
                                      "WHERE date < prev"))
                 .toInt(),
             0);
    // Both ends of the year must really occur in the data, not just enclose it.
    QCOMPARE(
        value(*s, QStringLiteral("SELECT min(date) || ' ' || max(date) FROM Master")).toString(),
        QStringLiteral("2081÷04÷01 2082÷03÷32"));
    QCOMPARE(value(*s, QStringLiteral("SELECT count(*) FROM Master m JOIN Acc a ON a.accode = "
                                      "m.code WHERE m.actype <> a.actype OR m.acname <> a.name"))
                 .toInt(),
             0);
    // '===' stands for no cheque number, so at least one line must have a real one.
    QVERIFY(
        value(*s, QStringLiteral("SELECT count(*) FROM Master WHERE CHEQUENO <> '==='")).toInt() >
        0);
    QVERIFY(value(*s, QStringLiteral("SELECT count(*) FROM Master WHERE Bill2 > 0")).toInt() > 0);
    // Units are Nepali texts in the stored form, like every name the unit boxes show.
    QCOMPARE(value(*s, QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM "
                                      "tblUnit ORDER BY sn)"))
                 .toString(),
             QStringLiteral("uf]^f s]hL ln^/"));
    QVERIFY(value(*s, QStringLiteral("SELECT count(*) FROM Acc WHERE 'uf]^f' IN (BigUnit, "
                                     "SmallUnit)"))
                .toInt() > 0);
    // Every unit of a stock item is one of the listed Nepali units (no Latin "Kg").
    QCOMPARE(value(*s, QStringLiteral("SELECT count(*) FROM Acc WHERE stock = 1 AND BigUnit NOT IN "
                                      "(SELECT name FROM tblUnit)"))
                 .toInt(),
             0);

    // The chart sits under the default skeleton: seeding again adds nothing.
    const int rows = value(*s, chartCount).toInt();
    QVERIFY(seedDefaultChart(*s->book));
    QCOMPARE(value(*s, chartCount).toInt(), rows);

    // A book is filled once.
    QVERIFY(!DemoBook(*s).fill({10, 7}).outcome().ok);
}

void TestDemoBook::sameSeedSameBook()
{
    QTemporaryDir dir;
    auto a = newBook(dir, QStringLiteral("a.db"));
    auto b = newBook(dir, QStringLiteral("b.db"));
    auto c = newBook(dir, QStringLiteral("c.db"));
    QVERIFY(DemoBook(*a).fill({150, 42}).outcome().ok);
    QVERIFY(DemoBook(*b).fill({150, 42}).outcome().ok);
    // One step away in the seed with the same voucher count, so a differing digest can only come
    // from the seed.
    QVERIFY(DemoBook(*c).fill({150, 43}).outcome().ok);
    QCOMPARE(digest(*a), digest(*b));
    QVERIFY(digest(*a) != digest(*c));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDemoBook)
#include "tst_demobook.moc"
