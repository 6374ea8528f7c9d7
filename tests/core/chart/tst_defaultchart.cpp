#include "core/chart/chartfixture.h"

#include "chart/chartstore.h"
#include "chart/defaultchart.h"

using namespace vorlanta;
using namespace vorlanta::test;

namespace {

// The skeleton as `chart` prints it: level, code, parent code, name, type, stock.
const char *const kSkeleton = "1\t1\t\t;Dklt\tBS\tFalse\n"
                              "1\t2\t\tkÒ+hL tyf bfloTj\tBS\tFalse\n"
                              "1\t3\t\tcfDbfgL\tPL\tFalse\n"
                              "1\t4\t\tvr{\tPL\tFalse\n"
                              "2\t1\t1\trfnÚ ;Dklt\tBS\tFalse\n"
                              "2\t2\t1\tdf}Hbft\tBS\tTrue\n"
                              "2\t3\t1\tnufgL\tBS\tFalse\n"
                              "2\t4\t1\tC)f tyf k]ZsL\tBS\tFalse\n"
                              "2\t5\t1\t:yfoL ;Dklt\tBS\tFalse\n"
                              "2\t6\t1\t:^s ;fdfg\tBS\tTrue\n"
                              "2\t7\t1\tcf;fdLx?\tBS\tFalse\n"
                              "2\t8\t1\tw/f}^L\tBS\tFalse\n"
                              "2\t9\t2\trfnÚ bfloTj\tBS\tFalse\n"
                              "2\t10\t2\tkÒ+hL vftf\tBS\tFalse\n"
                              "2\t11\t2\tnfdf] cjlwsf] C)f\tBS\tFalse\n"
                              "2\t12\t2\tAoj:yfx?\tBS\tFalse\n"
                              "2\t13\t2\tzfxÚx?\tBS\tFalse\n"
                              "2\t14\t2\tart sf]if\tBS\tFalse\n"
                              "3\t1\t1\ta}+s vftf\tBS\tFalse\n"
                              "3\t2\t1\tgub vftf\tBS\tFalse\n"
                              "3\t3\t12\ts/ Aoj:yf\tBS\tFalse\n"
                              "3\t4\t14\tclws÷GoÒg art\tBS\tFalse\n";

QString listing(Book &book)
{
    QString s;
    for (const ChartRow &r : ChartStore(book).rows())
        s += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                 .arg(static_cast<int>(r.level))
                 .arg(r.code)
                 .arg(r.level == ChartLevel::PrimaryGroup ? QString()
                                                          : QString::number(r.parentCode))
                 .arg(r.name, r.type, r.stock ? QStringLiteral("True") : QStringLiteral("False"));
    return s;
}

} // namespace

class TestDefaultChart : public QObject
{
    Q_OBJECT
private slots:
    void emptyBookGetsSkeletonOnce();
    void chartCommandPrintsSkeleton();
    void missingItemsAreAddedBesideChangedOnes();
};

void TestDefaultChart::emptyBookGetsSkeletonOnce()
{
    ChartFixture f;
    QVERIFY(f.create());
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 0);
    Outcome seeded = seedDefaultChart(f.book);
    QVERIFY2(seeded, qPrintable(seeded.message));
    QCOMPARE(listing(f.book), QString::fromUtf8(kSkeleton));
    seeded = seedDefaultChart(f.book);
    QVERIFY2(seeded, qPrintable(seeded.message));
    QCOMPARE(listing(f.book), QString::fromUtf8(kSkeleton));
}

void TestDefaultChart::chartCommandPrintsSkeleton()
{
    ChartFixture f;
    QVERIFY(f.create());
    QString out, err;
    QCOMPARE(f.cli({QStringLiteral("chart"), f.eName, f.year}, &out, &err), 0);
    QCOMPARE(out, QString::fromUtf8(kSkeleton));
    // Opening the book again (as every command does) adds nothing.
    QCOMPARE(f.cli({QStringLiteral("chart"), f.eName, f.year}, &out, &err), 0);
    QCOMPARE(out, QString::fromUtf8(kSkeleton));

    QCOMPARE(f.cli({QStringLiteral("chart"), f.eName}, &out, &err), 2);
    QCOMPARE(f.cli({QStringLiteral("chart"), QStringLiteral("Nobody"), f.year}, &out, &err), 1);
    QVERIFY(err.contains(QStringLiteral("Nobody")));
}

void TestDefaultChart::missingItemsAreAddedBesideChangedOnes()
{
    ChartFixture f;
    QVERIFY(f.create());
    // A book whose user renamed the cash sub-ledger (it has an account) and created a
    // current-assets group under liabilities, spelt once exactly and once in capitals.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO [Default] VALUES (1, ';Dklt', 'BS', 0)")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO [Default] VALUES (2, 'kÒ+hL tyf bfloTj', 'BS', "
                                  "0)")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Ledger VALUES (1, 2, 'RFNÚ ;DKLT', 'BS', 0)")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type) VALUES "
                                  "(1, 1, 'gub', 'BS')")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype) VALUES "
                                  "(1, 1, 'sf]if', 'BS')")));
    const Outcome seeded = seedDefaultChart(f.book);
    QVERIFY2(seeded, qPrintable(seeded.message));

    // The capitalised group counts as missing: the skeleton's one is added beside it, but the
    // bank and cash sub-ledgers go under the one the database finds first.
    QCOMPARE(f.value(QStringLiteral("SELECT Lcode FROM Ledger WHERE name = 'rfnÚ ;Dklt'")).toInt(),
             2);
    QCOMPARE(f.value(QStringLiteral("SELECT lcode FROM SubLedger WHERE name = 'gub vftf'")).toInt(),
             1);
    QCOMPARE(
        f.value(QStringLiteral("SELECT lcode FROM SubLedger WHERE name = 'a}+s vftf'")).toInt(), 1);
    // The renamed sub-ledger keeps its account.
    QCOMPARE(f.value(QStringLiteral("SELECT subcode FROM Acc WHERE accode = 1")).toInt(), 1);
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM SubLedger")).toInt(), 5);
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 15);
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM [Default]")).toInt(), 4);
}

QTEST_GUILESS_MAIN(TestDefaultChart)
#include "tst_defaultchart.moc"
