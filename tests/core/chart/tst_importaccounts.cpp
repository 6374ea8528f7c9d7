/*
 * Builds the same small chart in two books, once inside a store batch and once with ordinary
 * editor saves, and demands identical stored rows. The lambda make does the work for both, so the
 * batch flag is the only difference between them. storedRows then turns each table into text that
 * shows storage types as well as values, and the two listings are compared table by table.
 */
#include "core/chart/chartfixture.h"

#include "chart/booktransaction.h"
#include "chart/charteditor.h"
#include "chart/chartstore.h"
#include "chart/defaultchart.h"

using namespace vorlanta;
using namespace vorlanta::test;

namespace {

// Every row of a table, each value with its storage type.
QStringList storedRows(const Book &book, const QString &table, const QString &key)
{
    // The column list comes from the table itself, so a column added to the schema is compared
    // without a change here. typeof tells the text '1' from the number 1, and quote turns NULL
    // into the word NULL, which keeps one empty column from making the whole joined row NULL.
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
    void batchStoresWhatTheEditorStores();
};

// An import's batch writes its rows through its own prepared inserts: the rows, and the type
// each value is stored with, are the ones the editor's own saves store.
void TestImportAccounts::batchStoresWhatTheEditorStores()
{
    ChartFixture batched, single;
    QVERIFY(batched.create() && single.create());
    // Reports failure through its result, since QVERIFY returns without a value and cannot be used
    // in a lambda that returns bool.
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
        // The batch begins and ends inside the transaction, which both books use, so only the way
        // of inserting differs.
        if (batch && !editor.store().beginBatch()) return false;
        const qint64 did =
            editor.store().codeByName(ChartLevel::PrimaryGroup, QStringLiteral(";Dklt"));
        for (int g = 0; g < 2; ++g) {
            const Result<qint64> lcode =
                editor.createLedgerGroup(did, QStringLiteral("Group %1").arg(g));
            if (!lcode) return false;
            for (int s = 0; s < 2; ++s) {
                const Result<qint64> subcode =
                    editor.createSubLedger(*lcode, QStringLiteral("Sub %1 %2").arg(g).arg(s));
                if (!subcode) return false;
                for (int a = 0; a < 3; ++a) {
                    // The first account of each sub-ledger has an empty last argument; the others
                    // get "00121" and "00122", whose leading zeros would be lost if they were
                    // stored as numbers.
                    if (!editor.createAccount(
                            *subcode, QStringLiteral("Account %1 %2 %3").arg(g).arg(s).arg(a),
                            a == 0 ? QString() : QStringLiteral("0012%1").arg(a)))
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
        // Two empty listings would compare equal, so rows must be present before the comparison
        // means anything.
        QVERIFY(rows.size() >= 2);
        QCOMPARE(rows,
                 storedRows(single.book, QString::fromLatin1(table), QString::fromLatin1(key)));
    }
    // 2 groups with 2 sub-ledgers of 3 accounts each make 12; seeding adds no accounts of its own.
    QCOMPARE(storedRows(batched.book, QStringLiteral("Acc"), QStringLiteral("accode")).size(), 12);
    // The leftover setting must be gone from both books, whichever way the sub-ledger was saved.
    for (const ChartFixture *f : {&batched, &single})
        QCOMPARE(f->value(QStringLiteral("SELECT count(*) FROM tblBillsetting")).toInt(), 0);
}

QTEST_GUILESS_MAIN(TestImportAccounts)
#include "tst_importaccounts.moc"
