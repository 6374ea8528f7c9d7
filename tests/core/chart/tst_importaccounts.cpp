#include "core/chart/chartfixture.h"

#include "chart/booktransaction.h"
#include "chart/charteditor.h"
#include "chart/chartstore.h"
#include "chart/defaultchart.h"
#include "text/legacytext.h"

using namespace vorlanta;
using namespace vorlanta::test;

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    return path;
}

const char *const kHeader = "group,ledger,subledger,account,number\n";

// Every row of a table, each value with its storage type.
QStringList storedRows(const Book &book, const QString &table, const QString &key)
{
    QSqlQuery columns(book.db());
    columns.exec(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    QStringList values;
    while (columns.next())
        values << QStringLiteral("typeof([%1]) || ':' || quote([%1])")
                      .arg(columns.value(0).toString());
    QSqlQuery q(book.db());
    q.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
               .arg(values.join(QStringLiteral(" || ' ' || ")), table, key));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

} // namespace

class TestImportAccounts : public QObject
{
    Q_OBJECT
private slots:
    void createsWhatIsMissing();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void batchStoresWhatTheEditorStores();
};

void TestImportAccounts::createsWhatIsMissing()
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

    QCOMPARE(f.value(QStringLiteral("SELECT subcode FROM Acc WHERE name = 'Petty cash'")).toInt(),
             2);
    QCOMPARE(f.value(QStringLiteral("SELECT AcNum FROM Acc WHERE name = 'Bank, Ktm'")).toString(),
             QStringLiteral("00123"));
    QCOMPARE(f.value(QStringLiteral("SELECT AcNum FROM Acc WHERE name = 'Petty cash'")).toString(),
             QStringLiteral("==="));
    // Each new item takes its parent's type.
    QCOMPARE(f.value(QStringLiteral("SELECT Ledger.type || SubLedger.type || Acc.actype FROM Acc "
                                    "JOIN SubLedger ON Acc.subcode = SubLedger.subcode JOIN "
                                    "Ledger ON SubLedger.lcode = Ledger.Lcode WHERE Acc.name = "
                                    "'tnj eQmf'"))
                 .toString(),
             QStringLiteral("PLPLPL"));
    QCOMPARE(f.value(QStringLiteral("SELECT did FROM Ledger WHERE name = ';b:otf'")).toInt(), 3);

    // A second run finds everything in place.
    QCOMPARE(f.cli({QStringLiteral("import"), QStringLiteral("accounts"), f.eName, f.year, path},
                   &out, &err),
             0);
    QCOMPARE(out, QStringLiteral("created 0 ledger groups, 0 sub-ledgers and 0 accounts\n"));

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

void TestImportAccounts::refusedFileChangesNothing_data()
{
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown group") << "Assets,x,y,z,"
                                   << "no primary group \"Assets\"";
    QTest::newRow("group elsewhere") << "vr{,nufgL,y,z,"
                                     << "ledger group \"nufgL\" exists under another primary group";
    QTest::newRow("stock group") << ";Dklt,df}Hbft,y,z,"
                                 << "ledger group \"df}Hbft\" is a stock group";
    QTest::newRow("sub-ledger elsewhere")
        << ";Dklt,nufgL,gub vftf,z,"
        << "sub-ledger \"gub vftf\" exists under another ledger group";
    QTest::newRow("account elsewhere") << ";Dklt,rfnÚ ;Dklt,gub vftf,new account,"
                                       << "account \"new account\" exists under another sub-ledger";
    QTest::newRow("account without sub-ledger") << ";Dklt,nufgL,,z,"
                                                << "an account needs a sub-ledger";
    QTest::newRow("short line") << ";Dklt,nufgL"
                                << "expected 5 fields, found 2";
}

void TestImportAccounts::refusedFileChangesNothing()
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

// An import's batch writes its rows through its own prepared inserts: the rows, and the type
// each value is stored with, are the ones the editor's own saves store.
void TestImportAccounts::batchStoresWhatTheEditorStores()
{
    ChartFixture batched, single;
    QVERIFY(batched.create() && single.create());
    const auto make = [](Book &book, bool batch) {
        if (!seedDefaultChart(book)) return false;
        // A bill kind's setting left by a deleted sub-ledger whose code the next one takes:
        // the new sub-ledger is no bill kind, so the setting goes.
        QSqlQuery stale(book.db());
        if (!stale.exec(QStringLiteral("INSERT INTO tblBillsetting (BillName, acCode, Rate, NoBPP) "
                                       "SELECT 'old', max(subcode) + 1, 100, 100 FROM SubLedger")))
            return false;
        ChartEditor editor(book);
        BookTransaction tx(book.db());
        if (batch && !editor.store().beginBatch()) return false;
        const qint64 did =
            editor.store().codeByName(ChartLevel::PrimaryGroup, QStringLiteral(";Dklt"));
        for (int g = 0; g < 2; ++g) {
            qint64 lcode = 0, subcode = 0, accode = 0;
            if (!editor.createLedgerGroup(did, QStringLiteral("Group %1").arg(g), &lcode))
                return false;
            for (int s = 0; s < 2; ++s) {
                if (!editor.createSubLedger(lcode, QStringLiteral("Sub %1 %2").arg(g).arg(s),
                                            &subcode))
                    return false;
                for (int a = 0; a < 3; ++a) {
                    if (!editor.createAccount(
                            subcode, QStringLiteral("Account %1 %2 %3").arg(g).arg(s).arg(a),
                            a == 0 ? QString() : QStringLiteral("0012%1").arg(a), &accode))
                        return false;
                }
            }
        }
        editor.store().endBatch();
        return tx.commit();
    };
    QVERIFY(make(batched.book, true));
    QVERIFY(make(single.book, false));
    for (const auto &[table, key] :
         {std::pair{"Ledger", "Lcode"}, std::pair{"SubLedger", "subcode"},
          std::pair{"Acc", "accode"}}) {
        const QStringList rows =
            storedRows(batched.book, QString::fromLatin1(table), QString::fromLatin1(key));
        QVERIFY(rows.size() >= 2);
        QCOMPARE(rows,
                 storedRows(single.book, QString::fromLatin1(table), QString::fromLatin1(key)));
    }
    QCOMPARE(storedRows(batched.book, QStringLiteral("Acc"), QStringLiteral("accode")).size(), 12);
    for (const ChartFixture *f : {&batched, &single})
        QCOMPARE(f->value(QStringLiteral("SELECT count(*) FROM tblBillsetting")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestImportAccounts)
#include "tst_importaccounts.moc"
