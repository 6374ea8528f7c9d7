// The chart on the command line: `chart` prints the default skeleton of a new book, and
// `import accounts` creates what a file names or, when one line is refused, nothing.

#include "core/chart/chartfixture.h"

#include "text/legacytext.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::test;

namespace {

// The QFile goes out of scope on return, which flushes and closes it, so the command that reads
// the path next finds the whole text. Opening for writing replaces an earlier file of that name.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    return path;
}

// The import insists on this line. Each line after it needs all five fields, though the later ones
// may be empty.
const char *const kHeader = "group,ledger,subledger,account,number\n";

} // namespace

// Each test function creates its own ChartFixture, so no chart carries over from one test, or one
// data row, to the next.
class TestChartCli : public QObject
{
    Q_OBJECT
private slots:
    void chartPrintsTheSkeleton();
    void importCreatesWhatIsMissing();
    void importRefusedFileChangesNothing_data();
    void importRefusedFileChangesNothing();
};

void TestChartCli::chartPrintsTheSkeleton()
{
    ChartFixture f;
    QVERIFY(f.create());
    QString out, err;
    QCOMPARE(f.cli({QStringLiteral("chart"), f.eName, f.year}, &out, &err), 0);
    QCOMPARE(out, QString::fromUtf8(kSkeleton));
    // Opening the book again (as every command does) adds nothing.
    QCOMPARE(f.cli({QStringLiteral("chart"), f.eName, f.year}, &out, &err), 0);
    QCOMPARE(out, QString::fromUtf8(kSkeleton));

    // Leaving out the year is a usage error (2); a name with no book behind it is a failed command
    // (1), and the message repeats the name.
    QCOMPARE(f.cli({QStringLiteral("chart"), f.eName}, &out, &err), 2);
    QCOMPARE(f.cli({QStringLiteral("chart"), QStringLiteral("Nobody"), f.year}, &out, &err), 1);
    QVERIFY(err.contains(QStringLiteral("Nobody")));
}

void TestChartCli::importCreatesWhatIsMissing()
{
    ChartFixture f;
    QVERIFY(f.create());
    // Stored names and Devanagari ones (which find the default cash sub-ledger), quoted
    // fields, an upper-levels-only line and an account the file names twice.
    const QString csv = QString::fromUtf8(kHeader) + LegacyToUnicode(QStringLiteral(";Dklt")) +
                        QLatin1Char(',') + LegacyToUnicode(QStringLiteral("rfnÚ ;Dklt")) +
                        QLatin1Char(',') + LegacyToUnicode(QStringLiteral("gub vftf")) +
                        QStringLiteral(",Petty cash,\n"
                                       ";Dklt,rfnÚ ;Dklt,a}+s vftf,\"Bank, Ktm\",00123\n"
                                       "cfDbfgL,;b:otf,k|j]z z\"Ns,,\n"
                                       "vr{,k|zf;lgs vr{,tnj,tnj eQmf,\n"
                                       "vr{,k|zf;lgs vr{,tnj,TNJ EQMF,\n");
    const QString path = writeFile(f.dir, QStringLiteral("accounts.csv"), csv);
    QString out, err;
    QCOMPARE(f.cli({QStringLiteral("import"), QStringLiteral("accounts"), f.eName, f.year, path},
                   &out, &err),
             0);
    QCOMPARE(out, QStringLiteral("created 2 ledger groups, 2 sub-ledgers and 3 accounts\n"));

    // The Devanagari names led to the existing cash sub-ledger, code 2, instead of creating a
    // second one beside it.
    QCOMPARE(f.value(QStringLiteral("SELECT subcode FROM Acc WHERE name = 'Petty cash'")).toInt(),
             2);
    // The number is kept as text, so its leading zeros survive.
    QCOMPARE(f.value(QStringLiteral("SELECT AcNum FROM Acc WHERE name = 'Bank, Ktm'")).toString(),
             QStringLiteral("00123"));
    // An empty number field is stored as this marker, not as an empty string.
    QCOMPARE(f.value(QStringLiteral("SELECT AcNum FROM Acc WHERE name = 'Petty cash'")).toString(),
             QStringLiteral("==="));
    // Each new item takes its parent's type.
    QCOMPARE(f.value(QStringLiteral("SELECT Ledger.type || SubLedger.type || Acc.actype FROM Acc "
                                    "JOIN SubLedger ON Acc.subcode = SubLedger.subcode JOIN "
                                    "Ledger ON SubLedger.lcode = Ledger.Lcode WHERE Acc.name = "
                                    "'tnj eQmf'"))
                 .toString(),
             QStringLiteral("PLPLPL"));
    // A line that stops at the sub-ledger still has to place its new ledger group under the
    // primary group it names.
    QCOMPARE(f.value(QStringLiteral("SELECT did FROM Ledger WHERE name = ';b:otf'")).toInt(), 3);

    // A second run finds everything in place.
    QCOMPARE(f.cli({QStringLiteral("import"), QStringLiteral("accounts"), f.eName, f.year, path},
                   &out, &err),
             0);
    // Existing items are matched, not refused, so the same file can be imported again. This also
    // covers the Devanagari and upper-case spellings, which must find what the first run stored.
    QCOMPARE(out, QStringLiteral("created 0 ledger groups, 0 sub-ledgers and 0 accounts\n"));

    // Drops everything up to the first line break. The remaining lines are the ones just accepted,
    // so the missing header is the one thing left to refuse.
    const QString noHeader =
        writeFile(f.dir, QStringLiteral("plain.csv"), csv.mid(csv.indexOf('\n') + 1));
    QCOMPARE(
        f.cli({QStringLiteral("import"), QStringLiteral("accounts"), f.eName, f.year, noHeader},
              &out, &err),
        1);
    QVERIFY(err.contains(QStringLiteral("header")));
    QCOMPARE(
        f.cli({QStringLiteral("import"), QStringLiteral("accounts"), f.eName, f.year}, &out, &err),
        2);
}

void TestChartCli::importRefusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<QString>("reason");
    // Primary groups have to exist already; the import creates just the three levels below them.
    // The x, y and z merely fill the remaining columns.
    QTest::newRow("unknown group") << "Assets,x,y,z,"
                                   << "no primary group \"Assets\"";
    // nufgL is a ledger group of ;Dklt, as rows below use it, so naming it under vr{ is a conflict
    // and not a request for a second group.
    QTest::newRow("group elsewhere") << "vr{,nufgL,y,z,"
                                     << "ledger group \"nufgL\" exists under another primary group";
    QTest::newRow("stock group") << ";Dklt,df}Hbft,y,z,"
                                 << "ledger group \"df}Hbft\" is a stock group";
    QTest::newRow("sub-ledger elsewhere")
        << ";Dklt,nufgL,gub vftf,z,"
        << "sub-ledger \"gub vftf\" exists under another ledger group";
    QTest::newRow("account elsewhere") << ";Dklt,rfnÚ ;Dklt,gub vftf,new account,"
                                       << "account \"new account\" exists under another sub-ledger";
    // The empty third field leaves the account without a parent, though its group and ledger group
    // are good.
    QTest::newRow("account without sub-ledger") << ";Dklt,nufgL,,z,"
                                                << "an account needs a sub-ledger";
    QTest::newRow("short line") << ";Dklt,nufgL"
                                << "expected 5 fields, found 2";
}

void TestChartCli::importRefusedFileChangesNothing()
{
    QFETCH(QString, badLine);
    QFETCH(QString, reason);
    ChartFixture f;
    QVERIFY(f.create());
    QString out, err;
    QCOMPARE(f.cli({QStringLiteral("chart"), f.eName, f.year}, &out, &err), 0);
    const QString before = out;
    // Line 2 is good and would create three items; line 3 is refused.
    const QString path =
        writeFile(f.dir, QStringLiteral("accounts.csv"),
                  QString::fromUtf8(kHeader) +
                      QStringLiteral("cfDbfgL,;b:otf,k|j]z,new account,\n") + badLine + '\n');
    QCOMPARE(f.cli({QStringLiteral("import"), QStringLiteral("accounts"), f.eName, f.year, path},
                   &out, &err),
             1);
    QCOMPARE(
        err.trimmed(),
        QStringLiteral("vorlanta-cli: %1: line 3: %2; nothing was imported").arg(path, reason));
    QCOMPARE(f.cli({QStringLiteral("chart"), f.eName, f.year}, &out, &err), 0);
    QCOMPARE(out, before);
}

QTEST_GUILESS_MAIN(TestChartCli)
#include "tst_chartcli.moc"
