/*
 * Exercises ChartRules and ChartStore: how a name decides type, stock flag and protection, how
 * codes are given out, how lookups treat case, and what a type refresh and the editor tree make of
 * a whole chart. The name checks run row by row from data tables and open no book. Each remaining
 * test creates its own ChartFixture book, so no state passes between tests. They insert rows with
 * plain SQL, past the store, then call the store and compare its answers or read the tables back.
 * Within a test, later steps rely on the rows left by earlier ones.
 */
#include "core/chart/chartfixture.h"

#include "chart/chartrules.h"
#include "chart/chartstore.h"
#include "chart/defaultchart.h"

using namespace vorlanta;
using namespace vorlanta::test;

class TestChartStore : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two must be renamed together.
    void typeByName_data();
    void typeByName();
    void protectedNames_data();
    void protectedNames();
    void codesAndNameLookups();
    void incomeAndFixedAssetTests();
    void refreshGivesEveryRowItsPrimaryGroupsType();
    void editorTreeLeavesOutStockAndClaims();
};

void TestChartStore::typeByName_data()
{
    // QFETCH finds a column by this name and type; a mismatch on either side stops the test at run
    // time.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("stock");
    QTest::newRow("income group") << "cfDbfgL"
                                  << "PL" << false;
    QTest::newRow("salaries") << "tnj tyf eQmf"
                              << "PL" << false;
    QTest::newRow("depreciation") << "x|f; s§"
                                  << "PL" << false;
    QTest::newRow("direct expenses") << "k|ToIF vr{"
                                     << "TR" << false;
    QTest::newRow("export") << "aflx/L (ÚjfgL"
                            << "TR" << false;
    // The letters of the income group's name, all in capitals: the type rules are case-sensitive,
    // so this one is BS and not PL.
    QTest::newRow("capitals count") << "CFDBFGL"
                                    << "BS" << false;
    QTest::newRow("assets") << ";Dklt"
                            << "BS" << false;
    // Stock names are still BS; only the separate stock flag tells them from other balance sheet
    // names.
    QTest::newRow("stock in hand") << "df}Hbft"
                                   << "BS" << true;
    QTest::newRow("stock goods") << ":^s ;fdfg"
                                 << "BS" << true;
}

void TestChartStore::typeByName()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(bool, stock);
    QCOMPARE(ChartRules::typeByName(name), type);
    QCOMPARE(ChartRules::stockByName(name), stock);
}

void TestChartStore::protectedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isProtected");
    QTest::newRow("cash") << "gub vftf" << true;
    // Unlike the type rules, protection ignores the case of Latin letters.
    QTest::newRow("cash in capitals") << "GUB VFTF" << true;
    QTest::newRow("current assets, mixed case") << "RFNÚ ;DKLT" << true;
    QTest::newRow("surplus") << "clws÷GoÒg art" << true;
    // This name and the next differ only in the two last characters, which shows that the whole
    // name is compared and not its beginning.
    QTest::newRow("loans, plural") << "C)f tyf k]ZsLx?" << true;
    QTest::newRow("loans as seeded") << "C)f tyf k]ZsL" << false;
    QTest::newRow("expenditure group") << "vr{" << false;
    QTest::newRow("other") << "tnj" << false;
}

void TestChartStore::protectedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, isProtected);
    QCOMPARE(ChartStore::isProtectedName(name), isProtected);
}

void TestChartStore::codesAndNameLookups()
{
    ChartFixture f;
    QVERIFY(f.create());
    ChartStore store(f.book);
    // An empty table starts at 1, which leaves 0 free to mean "not found" in codeByName.
    QCOMPARE(store.nextCode(ChartLevel::Account), 1);
    QCOMPARE(ChartRules::codeText(1, 5), QStringLiteral("00001"));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Acc (accode, subcode, name) VALUES (3, 1, 'ab'), "
                                  "(7, 1, 'AB'), (9, 1, 'cd')")));
    // The next code is the largest stored one plus one, here 9 + 1; the gaps at 4 to 6 and 8 are
    // not filled.
    QCOMPARE(store.nextCode(ChartLevel::Account), 10);
    // Deleting the largest code frees it; no other code comes back.
    QVERIFY(store.deleteRow(ChartLevel::Account, 9).ok);
    QCOMPARE(store.nextCode(ChartLevel::Account), 8);
    QVERIFY(store.deleteRow(ChartLevel::Account, 3).ok);
    QCOMPARE(store.nextCode(ChartLevel::Account), 8);

    // Code 3 returns under sub-ledger 2, while 'AB' (code 7) stays under 1, so the lookups below
    // can show which of the two rows they found.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Acc (accode, subcode, name) VALUES (3, 2, 'ab')")));
    // nameExists ignores case, but accountExists wants the exact spelling: "Ab" is neither 'ab'
    // nor 'AB'.
    QVERIFY(store.nameExists(ChartLevel::Account, QStringLiteral("Ab")));
    QVERIFY(!store.accountExists(QStringLiteral("Ab")));
    QVERIFY(store.accountExists(QStringLiteral("AB")));
    // "aB" fits both 3 and 7 when case is ignored; the expected answer is the lower code.
    QCOMPARE(store.codeByName(ChartLevel::Account, QStringLiteral("aB")), 3);
    QCOMPARE(store.codeByName(ChartLevel::Account, QStringLiteral("none")), 0);
    // A result of 1 is the parent of 'AB' itself; the row 'ab' would have given 2.
    QCOMPARE(
        store
            .parentValueByName(ChartLevel::Account, QStringLiteral("subcode"), QStringLiteral("AB"))
            .toInt(),
        1);
    // Text that is not a plain column name gives a value that reads as 0, even though the account
    // 'AB' exists.
    QCOMPARE(store
                 .parentValueByName(ChartLevel::Account, QStringLiteral("subcode; DROP"),
                                    QStringLiteral("AB"))
                 .toInt(),
             0);
    QCOMPARE(store.closingStockTotal(), 0.0);
}

void TestChartStore::incomeAndFixedAssetTests()
{
    ChartFixture f;
    QVERIFY(f.create());
    QVERIFY(seedDefaultChart(f.book));
    ChartStore store(f.book);
    // An income ledger group is known as one only through its sub-ledgers.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Ledger VALUES (15, 3, ';b:otf', 'PL', 0)")));
    QVERIFY(!store.isUnderIncome(15));
    // Sub-ledger 5 goes under the new ledger group 15, and sub-ledger 6 under ledger group 5.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type) VALUES "
                                  "(5, 15, 'k|of]u z\"Ns', 'PL'), (6, 5, 'kmlg{r/', 'BS')")));
    QVERIFY(store.isUnderIncome(15));
    QVERIFY(!store.isUnderIncome(1));
    // The argument is a sub-ledger code here, where isUnderIncome takes a ledger group code. So
    // the 5 in the next check is the sub-ledger under group 15, not ledger group 5.
    QVERIFY(store.isUnderFixedAssets(6));
    QVERIFY(!store.isUnderFixedAssets(5));
    // The answer must hold when the ledger group's name is in capitals.
    QVERIFY(f.exec(QStringLiteral("UPDATE Ledger SET name = ':YFOL ;DKLT' WHERE Lcode = 5")));
    QVERIFY(store.isUnderFixedAssets(6));
}

void TestChartStore::refreshGivesEveryRowItsPrimaryGroupsType()
{
    ChartFixture f;
    QVERIFY(f.create());
    QVERIFY(seedDefaultChart(f.book));
    // Per-item choices and a wrong primary group type, with voucher lines carrying them.
    QVERIFY(f.exec(QStringLiteral("UPDATE [Default] SET type = 'PL' WHERE did = 1")));
    QVERIFY(f.exec(QStringLiteral("UPDATE [Default] SET type = 'BS' WHERE did = 4")));
    // By its name alone this group would be TR, but it stands under primary group 4, so the
    // refresh must make it PL.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Ledger VALUES (15, 4, 'k|ToIF vr{', 'TR', 0)")));
    QVERIFY(f.exec(QStringLiteral("UPDATE SubLedger SET type = 'PL' WHERE subcode = 2")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type) VALUES "
                                  "(5, 15, 'Hofnf', 'TR')")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype) VALUES "
                                  "(1, 2, 'gub', 'PL'), (2, 5, 'Hofnf', 'TR'), "
                                  "(3, 99, 'orphan', 'TR')")));
    // The two lines of code 2 start with different types and must both end as PL; code 77 has no
    // account at all.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Master (code, actype, debit) VALUES (1, 'PL', 5), "
                                  "(2, 'TR', 5), (2, 'BS', 1), (3, 'TR', 1), (77, 'XX', 1)")));

    QVERIFY(ChartStore(f.book).refreshTypes().ok);
    // The inner SELECT orders the rows before they are joined, so the position in the text tells
    // which group has which type.
    QCOMPARE(f.value(QStringLiteral("SELECT group_concat(type) FROM (SELECT type FROM [Default] "
                                    "ORDER BY did)"))
                 .toString(),
             QStringLiteral("BS,BS,PL,PL"));
    // The one exception is ledger group 15, checked next, so no seeded group may have moved away
    // from BS.
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Ledger WHERE type <> 'BS'")).toInt(), 1);
    QCOMPARE(f.value(QStringLiteral("SELECT type FROM Ledger WHERE Lcode = 15")).toString(),
             QStringLiteral("PL"));
    QCOMPARE(f.value(QStringLiteral("SELECT type FROM SubLedger WHERE subcode = 2")).toString(),
             QStringLiteral("BS"));
    QCOMPARE(f.value(QStringLiteral("SELECT type FROM SubLedger WHERE subcode = 5")).toString(),
             QStringLiteral("PL"));
    QCOMPARE(f.value(QStringLiteral("SELECT group_concat(actype) FROM (SELECT actype FROM Acc "
                                    "ORDER BY accode)"))
                 .toString(),
             QStringLiteral("BS,PL,TR")); // an account under no sub-ledger keeps its type
    // Lines follow their account: code 1 becomes BS, both lines of code 2 become PL. Code 3 keeps
    // TR like its account, and 77 keeps XX because there is no account to take a type from.
    QCOMPARE(f.value(QStringLiteral("SELECT group_concat(actype) FROM (SELECT actype FROM Master "
                                    "ORDER BY rowid)"))
                 .toString(),
             QStringLiteral("BS,PL,PL,TR,XX"));
}

void TestChartStore::editorTreeLeavesOutStockAndClaims()
{
    ChartFixture f;
    QVERIFY(f.create());
    QVERIFY(seedDefaultChart(f.book));
    // Placed under ledger group 6, which the tree leaves out, so this sub-ledger must go with it.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type) VALUES "
                                  "(5, 6, 'dfn', 'BS')")));
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype, stock) VALUES "
                                  "(1, 2, 'sf]if', 'BS', 0), (2, 2, 'a', 'BS', 0), "
                                  "(3, 2, 'x_CLAIM', 'BS', 0), (4, 2, 'item', 'BS', 1), "
                                  "(5, 5, 'rfdn', 'BS', 0)")));
    const QList<ChartTreeNode> tree = ChartStore(f.book).editorTree();
    QStringList keys;
    for (const ChartTreeNode &n : tree)
        keys << n.key;
    QVERIFY(!keys.contains(QStringLiteral("L0002"))); // stock ledger groups
    QVERIFY(!keys.contains(QStringLiteral("L0006")));
    QVERIFY(!keys.contains(QStringLiteral("S0005")));
    // Account 3 is left out for its name, account 4 for its stock flag; both share a parent with
    // accounts 1 and 2, which stay.
    QVERIFY(!keys.contains(QStringLiteral("A00003")));
    QVERIFY(!keys.contains(QStringLiteral("A00004")));
    // Children in Nepali order of their names (कोष before ब), under their parents.
    const qsizetype cash = keys.indexOf(QStringLiteral("S0002"));
    // Index 0 belongs to the root and -1 means missing, so a real sub-ledger is above 0.
    QVERIFY(cash > 0);
    // Compared as raw stored text, 'a' would come before 'sf]if'; this order needs the names read
    // as Nepali.
    QCOMPARE(keys.mid(cash, 3), QStringList({QStringLiteral("S0002"), QStringLiteral("A00001"),
                                             QStringLiteral("A00002")}));
    QCOMPARE(tree.at(cash + 1).parentKey, QStringLiteral("S0002"));
    QCOMPARE(tree.first().key, QStringLiteral("MAIN"));
    QCOMPARE(tree.at(1).text, QStringLiteral("cfDbfgL")); // आम्दानी comes first
}

QTEST_GUILESS_MAIN(TestChartStore)
#include "tst_chartstore.moc"
