#include "core/chart/chartfixture.h"

#include "chart/chartstore.h"
#include "chart/defaultchart.h"

using namespace vorlanta;
using namespace vorlanta::test;

namespace {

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
