/*
 * Reads and writes the four tables of the chart, from the primary groups in [Default] down to the
 * accounts in Acc. Most lookups run statements kept in mStatements; between beginBatch() and
 * endBatch() many are answered from an in-memory copy instead. Inserts below the primary groups
 * add to that copy once the database has taken the row, while the updates, deleteRow(),
 * insertPrimaryGroup() and refreshTypes() drop it, after which lookups go back to SQL. A type
 * belongs to a primary group and is copied down the levels, which the propagate methods do for one
 * branch and refreshTypes() for the whole book, voucher lines included. Only refreshTypes() opens
 * a transaction here; a caller that needs several other writes to stand or fall together has to
 * open one around them.
 */
#include "chartstore.h"

#include "booktransaction.h"
#include "chartcolumns.h"
#include "chartrules.h"
#include "session/book.h"
#include "session/money.h"
#include "session/rowwriter.h"
#include "text/showntext.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QHash>
#include <QSet>
#include <QSqlRecord>

#include <array>

namespace vorlanta {

namespace {

// One row of SQL names for each level. The parent column holds the code of the level above; it is
// empty for [Default], which has no level above, so a query that selects a parent must put
// something else there.
struct LevelNames
{
    const char *table;
    const char *code;
    const char *parent;
    const char *type;
};

// Table and column names come from here only, never from callers' text.
constexpr std::array<LevelNames, 4> kLevels = {{
    {"[Default]", "did", "", "type"},
    {"Ledger", "Lcode", "did", "type"},
    {"SubLedger", "subcode", "lcode", "type"},
    {"Acc", "accode", "subcode", "actype"},
}};

const LevelNames &names(ChartLevel level)
{
    // The levels must be numbered from 1 in the order of kLevels: level 2 gives index 1, the
    // Ledger row. The subscript is not range-checked, so a new level needs its row here and its
    // place in Batch::levels too.
    return kLevels[static_cast<size_t>(level) - 1];
}

QString sql(const char *text)
{
    return QString::fromLatin1(text);
}

// A cached statement goes back to rest (its read ended) however the function using it ends.
struct Finished
{
    // Held by reference, so the statement must outlive the guard. In "return q.exec() && q.next()"
    // the result is worked out before the destructor runs, so the row is read before finish()
    // discards it.
    QSqlQuery &q;
    ~Finished() { q.finish(); }
};

Outcome exec(QSqlQuery &q)
{
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return Outcome::success();
}

} // namespace

using namespace chartcolumns;

ChartStore::ChartStore(Book &book) : mBook(book) {}

// The name comes back ready to go into SQL text, with the brackets that [Default] needs because
// DEFAULT is an SQL keyword. Code that wants the bare name, as parentValueByName() does, has to
// strip them.
QString ChartStore::tableOf(ChartLevel level)
{
    return sql(names(level).table);
}

QString ChartStore::codeFieldOf(ChartLevel level)
{
    return sql(names(level).code);
}

QString ChartStore::parentFieldOf(ChartLevel level)
{
    return sql(names(level).parent);
}

QString ChartStore::typeFieldOf(ChartLevel level)
{
    return sql(names(level).type);
}

// The whole SQL text is the key, so values must be bound, not written into the text, or each value
// would add another statement. Callers using the same text share one query object; each must be
// done with it before the text is asked for again, which is what Finished sees to.
QSqlQuery &ChartStore::prepared(const QString &sql) const
{
    // An import asks the same few questions for every row; preparing each once saves most
    // of their cost.
    auto it = mStatements.find(sql);
    if (it == mStatements.end()) {
        auto q = std::make_unique<QSqlQuery>(mBook.db());
        q->prepare(sql);
        it = mStatements.emplace(sql, std::move(q)).first;
    }
    // The map holds pointers to the queries, so this reference stays good when other texts are
    // added later.
    return *it->second;
}

// The chart as read by beginBatch(), plus what has been inserted since. Ledger groups and
// sub-ledgers are held as whole records, accounts only by name and code, so questions about other
// account fields still go to the database.
struct ChartStore::Batch
{
    // The inserts a batch runs row after row, each prepared once; they end with the batch.
    std::unordered_map<QString, std::unique_ptr<RowWriter>> inserts;

    struct Level
    {
        QHash<QString, qint64> byFoldedName; // the lowest code of each name
        // Answers codeExists(), and lets nextCode() tell a level without rows from one that has
        // some.
        QSet<qint64> codes;
        qint64 maxCode = 0;
    };
    Level levels[4];
    // Kept in their stored spelling, because isUnderIncome() compares the name exactly and the
    // folded keys would lose the capitals.
    QHash<qint64, QString> primaryNames;
    QHash<qint64, LedgerGroupRecord> ledgers;
    QHash<qint64, SubLedgerRecord> subLedgers;
    // Codes of the ledger groups that have at least one sub-ledger, so isUnderIncome() need not
    // search all the sub-ledgers for each question.
    QSet<qint64> ledgersWithSubLedgers;
    QSet<qint64> billSettings; // sub-ledger codes with a bill kind's setting when it began

    Level &at(ChartLevel level) { return levels[int(level) - 1]; }
};

// Defined here because Batch is only declared as a nested type elsewhere and is complete from this
// point on; deleting it through its smart pointer needs the complete type.
ChartStore::~ChartStore() = default;

// Values are matched to the placeholders by position, so their order must be that of the columns
// in the text. The in-memory copy is not touched here: the calling insert adds the row to it after
// success.
Outcome ChartStore::insertRow(const QString &sql, const QVariantList &values)
{
    if (mBatch) {
        auto it = mBatch->inserts.find(sql);
        if (it == mBatch->inserts.end())
            it = mBatch->inserts.emplace(sql, std::make_unique<RowWriter>(mBook.db(), sql)).first;
        return it->second->run(values);
    }
    QSqlQuery &q = prepared(sql);
    const Finished finished(q);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return exec(q);
}

// Needs a running batch. When names differ only in ASCII capitals the lowest code wins, as in the
// ORDER BY of codeByName(): with "Cash" as 7 and "CASH" as 3, the shared key first gets 7, then 3,
// and a later 12 leaves it at 3.
void ChartStore::remember(ChartLevel level, qint64 code, const QString &name)
{
    Batch::Level &l = mBatch->at(level);
    const QString folded = ChartRules::foldName(name);
    const auto it = l.byFoldedName.constFind(folded);
    if (it == l.byFoldedName.constEnd() || code < *it) l.byFoldedName.insert(folded, code);
    l.codes.insert(code);
    l.maxCode = std::max(l.maxCode, code);
}

// Starts from a fresh read, replacing a batch that is still running. The copy knows only of
// changes made through this store, so chart rows written by other means during the batch would be
// missing from its answers.
Outcome ChartStore::beginBatch()
{
    mBatch = std::make_unique<Batch>();
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    // A half-read copy would report existing names and codes as free, so any failed read drops it
    // whole. The query object is separate from the batch, so its error can still be read after the
    // reset.
    const auto fail = [&] {
        mBatch.reset();
        return Outcome::fromSqlError(q.lastError());
    };
    if (!q.exec(QStringLiteral("SELECT did, name FROM [Default]"))) return fail();
    while (q.next()) {
        remember(ChartLevel::PrimaryGroup, q.value(0).toLongLong(), q.value(1).toString());
        mBatch->primaryNames.insert(q.value(0).toLongLong(), q.value(1).toString());
    }
    if (!q.exec(sql(kLedgerSelect))) return fail();
    while (q.next()) {
        const LedgerGroupRecord r = readLedgerGroup(q);
        remember(ChartLevel::LedgerGroup, r.lcode, r.name);
        mBatch->ledgers.insert(r.lcode, r);
    }
    if (!q.exec(sql(kSubLedgerSelect))) return fail();
    while (q.next()) {
        const SubLedgerRecord r = readSubLedger(q);
        remember(ChartLevel::SubLedger, r.subcode, r.name);
        mBatch->subLedgers.insert(r.subcode, r);
        mBatch->ledgersWithSubLedgers.insert(r.lcode);
    }
    // Only names and codes are read, which is enough for duplicate checks and the next free code
    // without holding every account's details.
    if (!q.exec(QStringLiteral("SELECT accode, name FROM Acc"))) return fail();
    while (q.next())
        remember(ChartLevel::Account, q.value(0).toLongLong(), q.value(1).toString());
    if (!q.exec(QStringLiteral("SELECT acCode FROM tblBillsetting"))) return fail();
    while (q.next())
        mBatch->billSettings.insert(q.value(0).toLongLong());
    return Outcome::success();
}

// True means "look in the table", not that a setting exists: outside a batch nothing is known and
// the answer is true for any code. False is given only in a batch, for a sub-ledger that had no
// setting when it began.
bool ChartStore::mayHaveBillSetting(qint64 subcode) const
{
    return !mBatch || mBatch->billSettings.contains(subcode);
}

// Drops the copy and the batch's prepared inserts; does nothing when no batch is running. It
// commits nothing, so a transaction around the batch remains the caller's to finish.
void ChartStore::endBatch()
{
    mBatch.reset();
}

// One above the highest code in use, so gaps are not filled: codes 1, 2 and 5 give 6. The code is
// not reserved; asking twice without an insert in between gives the same number.
qint64 ChartStore::nextCode(ChartLevel level) const
{
    if (mBatch) return mBatch->at(level).codes.isEmpty() ? 1 : mBatch->at(level).maxCode + 1;
    QSqlQuery &q = prepared(QStringLiteral("SELECT max(%1) FROM %2").arg(codeFieldOf(level), tableOf(level)));
    const Finished finished(q);
    // max() over an empty table still returns one row, holding NULL, so the null test is what
    // starts an empty table at 1. A failed query gives 1 as well.
    if (!q.exec() ||
        !q.next() || q.value(0).isNull())
        return 1;
    return q.value(0).toLongLong() + 1;
}

// Both branches ignore capitals for ASCII letters only, so a name gets the same answer in a batch
// as outside one.
bool ChartStore::nameExists(ChartLevel level, const QString &name) const
{
    if (mBatch) return mBatch->at(level).byFoldedName.contains(ChartRules::foldName(name));
    QSqlQuery &q = prepared(QStringLiteral("SELECT 1 FROM %1 WHERE upper(name) = upper(?) LIMIT 1")
                  .arg(tableOf(level)));
    const Finished finished(q);
    q.addBindValue(name);
    return q.exec() && q.next();
}

// Asks the database during a batch too, since the copy is keyed by folded names and cannot tell
// "Cash" from "CASH".
bool ChartStore::exactNameExists(ChartLevel level, const QString &name) const
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT 1 FROM %1 WHERE name = ? LIMIT 1").arg(tableOf(level)));
    const Finished finished(q);
    q.addBindValue(name);
    return q.exec() && q.next();
}

// Returns 0 when there is no such name, so 0 cannot serve as a real code here. Where several rows
// share the name, the lowest code is returned, in a batch and outside it.
qint64 ChartStore::codeByName(ChartLevel level, const QString &name) const
{
    if (mBatch) return mBatch->at(level).byFoldedName.value(ChartRules::foldName(name), 0);
    QSqlQuery &q = prepared(QStringLiteral("SELECT %1 FROM %2 WHERE upper(name) = upper(?) ORDER BY %1 LIMIT 1")
                  .arg(codeFieldOf(level), tableOf(level)));
    const Finished finished(q);
    q.addBindValue(name);
    if (q.exec() && q.next()) return q.value(0).toLongLong();
    return 0;
}

// Returns one column of the row with exactly this name, capitals counting, and the lowest code if
// there are several. An unknown field, a missing row and a failed query all give 0.
QVariant ChartStore::parentValueByName(ChartLevel level, const QString &field,
                                       const QString &name) const
{
    // The field is checked against the table's own columns before it goes into the SQL.
    const QSqlRecord rec =
        mBook.db().record(tableOf(level).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
    // The lookup ignores the capitalisation of the field, and the SQL below uses the table's own
    // spelling from the record, so the caller's text does not get into the statement.
    const int index = rec.indexOf(field);
    if (index < 0) return 0;
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT [%1] FROM %2 WHERE name = ? ORDER BY %3 LIMIT 1")
                  .arg(rec.fieldName(index), tableOf(level), codeFieldOf(level)));
    q.addBindValue(name);
    if (q.exec() && q.next()) return q.value(0);
    return 0;
}

// In a batch only ledger group types come from the copy; other levels are read from their tables.
// Through the query, a missing code and a NULL type both come back as an empty string.
QString ChartStore::typeOf(ChartLevel level, qint64 code) const
{
    if (mBatch && level == ChartLevel::LedgerGroup) return mBatch->ledgers.value(code).type;
    QSqlQuery &q = prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                  .arg(typeFieldOf(level), tableOf(level), codeFieldOf(level)));
    const Finished finished(q);
    q.addBindValue(code);
    if (q.exec() && q.next()) return q.value(0).toString();
    return {};
}

QString ChartStore::nameOf(ChartLevel level, qint64 code) const
{
    QSqlQuery &q = prepared(
        QStringLiteral("SELECT name FROM %1 WHERE %2 = ?").arg(tableOf(level), codeFieldOf(level)));
    const Finished finished(q);
    q.addBindValue(code);
    if (q.exec() && q.next()) return q.value(0).toString();
    return {};
}

bool ChartStore::codeExists(ChartLevel level, qint64 code) const
{
    if (mBatch) return mBatch->at(level).codes.contains(code);
    QSqlQuery &q = prepared(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(tableOf(level), codeFieldOf(level)));
    const Finished finished(q);
    q.addBindValue(code);
    return q.exec() && q.next();
}

// A ledger group is found through its sub-ledgers, so one without any gives false even if its did
// points at the income group. The group's name must match exactly, unlike in isUnderFixedAssets(),
// which ignores capitals.
bool ChartStore::isUnderIncome(qint64 lcode) const
{
    if (mBatch) {
        // As the query: a ledger group without sub-ledgers is under no group.
        if (!mBatch->ledgersWithSubLedgers.contains(lcode)) return false;
        const auto it = mBatch->ledgers.constFind(lcode);
        return it != mBatch->ledgers.constEnd() &&
               mBatch->primaryNames.value(it->did) == ChartRules::kIncomeGroup;
    }
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT [Default].name FROM ([Default] INNER JOIN Ledger ON [Default].did = Ledger.did) "
        "INNER JOIN SubLedger ON Ledger.Lcode = SubLedger.lcode WHERE SubLedger.lcode = ? "
        "ORDER BY SubLedger.subcode LIMIT 1"));
    const Finished finished(q);
    q.addBindValue(lcode);
    return q.exec() && q.next() && q.value(0).toString() == ChartRules::kIncomeGroup;
}

// Goes one step up, from the sub-ledger to its ledger group, and compares that group's name. For a
// sub-ledger 12 with lcode 5, the name of ledger group 5 decides; if either row is missing the
// answer is false.
bool ChartStore::isUnderFixedAssets(qint64 subcode) const
{
    if (mBatch) {
        const auto sub = mBatch->subLedgers.constFind(subcode);
        if (sub == mBatch->subLedgers.constEnd()) return false;
        const auto ledger = mBatch->ledgers.constFind(sub->lcode);
        return ledger != mBatch->ledgers.constEnd() &&
               ChartRules::sameName(ledger->name, ChartRules::fixedAssetsLedger());
    }
    QSqlQuery &q = prepared(QStringLiteral("SELECT Ledger.name FROM Ledger INNER JOIN SubLedger ON "
                             "Ledger.Lcode = SubLedger.lcode WHERE SubLedger.subcode = ?"));
    const Finished finished(q);
    q.addBindValue(subcode);
    return q.exec() && q.next() &&
           ChartRules::sameName(q.value(0).toString(), ChartRules::fixedAssetsLedger());
}

bool ChartStore::isProtectedName(const QString &name)
{
    return ChartRules::isProtectedName(name);
}

// The total comes from the book's own "Closing Stock" query, and a book without it counts as
// having no stock. Sum() over no rows is NULL, which also becomes 0.
double ChartStore::closingStockTotal() const
{
    if (!mBook.queryExists(QStringLiteral("Closing Stock"))) return 0;
    QSqlQuery q(mBook.db());
    if (!q.exec(QStringLiteral("SELECT Sum(StockAmt) AS Total FROM [Closing Stock]")) ||
        !q.next() || q.value(0).isNull())
        return 0;
    return q.value(0).toDouble();
}

// Everything runs in one transaction, committed only after the last step, because types that had
// changed on some levels and not on others would contradict each other. The early returns leave it
// uncommitted.
Outcome ChartStore::refreshTypes()
{
    mBatch.reset(); // the chart read once no longer holds
    QSqlDatabase db = mBook.db();
    BookTransaction tx(db);
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(db);
    // The four primary groups keep their fixed types.
    q.prepare(
        QStringLiteral("UPDATE [Default] SET type = ? WHERE upper(name) IN (upper(?), upper(?))"));
    // Bound in the order of the question marks: the type, then the two names. A primary group with
    // any other name is matched by neither update and hands down the type it already has.
    q.addBindValue(QStringLiteral("BS"));
    q.addBindValue(ChartRules::kAssetsGroup.toString());
    q.addBindValue(ChartRules::kCapitalGroup.toString());
    if (Outcome o = exec(q); !o) return o;
    q.prepare(
        QStringLiteral("UPDATE [Default] SET type = ? WHERE upper(name) IN (upper(?), upper(?))"));
    q.addBindValue(QStringLiteral("PL"));
    q.addBindValue(ChartRules::kIncomeGroup.toString());
    q.addBindValue(ChartRules::kExpenditureGroup.toString());
    if (Outcome o = exec(q); !o) return o;
    // Then each level from its parent, top down; rows whose parent is missing keep their
    // type, and only rows that change are written, so a refresh of an unchanged book writes
    // nothing to the voucher lines. (A joined UPDATE reads Master once; a correlated
    // sub-query per line took twice as long on a million lines.)
    const char *const steps[] = {
        "UPDATE Ledger SET type = d.type FROM [Default] d WHERE d.did = Ledger.did AND "
        "(Ledger.type IS NULL OR d.type IS NULL OR d.type <> Ledger.type)",
        "UPDATE SubLedger SET type = l.type FROM Ledger l WHERE l.Lcode = SubLedger.lcode AND "
        "(SubLedger.type IS NULL OR l.type IS NULL OR l.type <> SubLedger.type)",
        "UPDATE Acc SET actype = s.type FROM SubLedger s WHERE s.subcode = Acc.subcode AND "
        "(Acc.actype IS NULL OR s.type IS NULL OR s.type <> Acc.actype)",
        "UPDATE Master SET actype = a.actype FROM Acc a WHERE a.accode = Master.code AND "
        "(Master.actype IS NULL OR a.actype IS NULL OR a.actype <> Master.actype)",
    };
    // The order matters, as each step reads the type that the step before it wrote. If a ledger
    // group now belongs to a PL group, the first step makes it PL, the second its sub-ledgers, the
    // third their accounts and the last the voucher lines. Run from the bottom up, the accounts
    // would copy the old type.
    for (const char *step : steps) {
        if (!q.exec(sql(step))) return Outcome::fromSqlError(q.lastError());
    }
    if (!tx.commit()) return tx.failure();
    return Outcome::success();
}

// A flat list, level after level and by code within each, so parents stand before their children.
// A level whose query fails is skipped and the others are still returned.
QList<ChartRow> ChartStore::rows() const
{
    QList<ChartRow> rows;
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    for (ChartLevel level : {ChartLevel::PrimaryGroup, ChartLevel::LedgerGroup,
                             ChartLevel::SubLedger, ChartLevel::Account}) {
        // parentFieldOf() is empty for the primary groups, which would leave a hole between two
        // commas in the SELECT; a literal 0 fills it and becomes their parent code.
        const QString parent =
            level == ChartLevel::PrimaryGroup ? QStringLiteral("0") : parentFieldOf(level);
        if (!q.exec(QStringLiteral("SELECT %1, %2, name, %3, stock FROM %4 ORDER BY %1")
                        .arg(codeFieldOf(level), parent, typeFieldOf(level), tableOf(level))))
            continue;
        while (q.next()) {
            ChartRow r;
            r.level = level;
            r.code = q.value(0).toLongLong();
            r.parentCode = q.value(1).toLongLong();
            r.name = q.value(2).toString();
            r.type = q.value(3).toString();
            // NULL reads as 0 and so as not stock; any other number, -1 as well as 1, counts as
            // stock.
            r.stock = q.value(4).toInt() != 0;
            rows << r;
        }
    }
    return rows;
}

// Returns the nodes parent first, each followed by its whole branch, so a tree can be built in one
// pass. Rows are reached only through their parents: leaving out a stock ledger group also leaves
// out its sub-ledgers and accounts, and a row whose parent code matches nothing does not appear.
QList<ChartTreeNode> ChartStore::editorTree() const
{
    // Four set-based reads, then the tree is put together in memory.
    struct Item
    {
        qint64 code;
        qint64 parent;
        QString name;
    };
    // A failed query gives an empty list, so that level and whatever hangs below it are absent
    // from the tree.
    auto read = [this](const QString &select) {
        QList<Item> items;
        QSqlQuery q(mBook.db());
        q.setForwardOnly(true);
        if (q.exec(select)) {
            while (q.next())
                items.append(
                    {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
        }
        return items;
    };
    // Children are ordered by name; the code breaks ties so the order is stable.
    QList<Item> groups =
        read(QStringLiteral("SELECT did, 0, name FROM [Default] ORDER BY name, did"));
    QList<Item> ledgers = read(
        QStringLiteral("SELECT Lcode, did, name FROM Ledger WHERE stock = 0 ORDER BY name, Lcode"));
    QList<Item> subs =
        read(QStringLiteral("SELECT subcode, lcode, name FROM SubLedger ORDER BY name, subcode"));
    // Names ending in "_claim", in any capitals, are left out: the last six characters of
    // "Fire_Claim" fold to "_CLAIM". NULL names need their own test, as comparing NULL yields
    // neither true nor false and would drop the row.
    QList<Item> accounts = read(QStringLiteral(
        "SELECT accode, subcode, name FROM Acc WHERE stock = 0 AND "
        "(name IS NULL OR upper(substr(name, -6)) <> '_CLAIM') ORDER BY name, accode"));

    // Shown in Nepali order of their names (the query's order is that of the stored bytes).
    const auto byName = [](QList<Item> list) {
        SortByShownName(list, [](const Item &i) { return i.name; });
        return list;
    };
    groups = byName(groups);
    ledgers = byName(ledgers);
    subs = byName(subs);
    accounts = byName(accounts);
    // These hold pointers into the four lists, so the sorting has to be finished by now and the
    // lists must not change afterwards. values() returns the latest insert first: accounts A, B, C
    // go in as C, B, A and come out as A, B, C.
    QMultiHash<qint64, const Item *> ledgersOf, subsOf, accountsOf;
    // Inserting in reverse keeps each parent's values() in name order.
    for (auto it = ledgers.crbegin(); it != ledgers.crend(); ++it)
        ledgersOf.insert(it->parent, &*it);
    for (auto it = subs.crbegin(); it != subs.crend(); ++it)
        subsOf.insert(it->parent, &*it);
    for (auto it = accounts.crbegin(); it != accounts.crend(); ++it)
        accountsOf.insert(it->parent, &*it);

    QList<ChartTreeNode> nodes;
    // The root is not a row of any table. It carries the primary group level with code 0, so its
    // key, not its level, tells it from a real group.
    nodes.append({QStringLiteral("MAIN"),
                  {},
                  QStringLiteral("MAIN"),
                  QStringLiteral("================ n]vf ljj/)FM ================="),
                  ChartLevel::PrimaryGroup,
                  0});
    for (const Item &g : groups) {
        // The leading letter keeps equal codes of different levels apart: code 5 gives D5, L0005,
        // S0005 or A00005. The width is a minimum, so a longer code is not cut.
        const QString gKey = QStringLiteral("D%1").arg(g.code);
        nodes.append({gKey, QStringLiteral("MAIN"), QStringLiteral("def"), g.name,
                      ChartLevel::PrimaryGroup, g.code});
        for (const Item *l : ledgersOf.values(g.code)) {
            const QString lKey = QStringLiteral("L") + ChartRules::codeText(l->code);
            nodes.append(
                {lKey, gKey, QStringLiteral("ledger"), l->name, ChartLevel::LedgerGroup, l->code});
            for (const Item *s : subsOf.values(l->code)) {
                const QString sKey = QStringLiteral("S") + ChartRules::codeText(s->code);
                nodes.append({sKey, lKey, QStringLiteral("subledger"), s->name,
                              ChartLevel::SubLedger, s->code});
                for (const Item *a : accountsOf.values(s->code))
                    nodes.append({QStringLiteral("A") + ChartRules::codeText(a->code, 5), sKey,
                                  QStringLiteral("account"), a->name, ChartLevel::Account,
                                  a->code});
            }
        }
    }
    return nodes;
}

// Only the four selected fields are filled in; use subLedger() for a whole record. A failed query
// gives an empty list.
QList<SubLedgerRecord> ChartStore::subLedgerPickList() const
{
    QList<SubLedgerRecord> list;
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT subcode, lcode, name, type FROM SubLedger WHERE stock = 0 "
                               "ORDER BY name, subcode")))
        return list;
    while (q.next()) {
        SubLedgerRecord r;
        r.subcode = q.value(0).toLongLong();
        r.lcode = q.value(1).toLongLong();
        r.name = q.value(2).toString();
        r.type = q.value(3).toString();
        list << r;
    }
    SortByShownName(list, [](const SubLedgerRecord &r) { return r.name; });
    return list;
}

// The single read uses the same column list and reader as beginBatch(), so a record has the same
// fields whichever way it is fetched.
std::optional<LedgerGroupRecord> ChartStore::ledgerGroup(qint64 lcode) const
{
    if (mBatch) {
        const auto it = mBatch->ledgers.constFind(lcode);
        if (it == mBatch->ledgers.constEnd()) return std::nullopt;
        return *it;
    }
    QSqlQuery &q = prepared(sql(kLedgerSelect) + QStringLiteral(" WHERE Lcode = ?"));
    const Finished finished(q);
    q.addBindValue(lcode);
    if (!q.exec() || !q.next()) return std::nullopt;
    return readLedgerGroup(q);
}

std::optional<SubLedgerRecord> ChartStore::subLedger(qint64 subcode) const
{
    if (mBatch) {
        const auto it = mBatch->subLedgers.constFind(subcode);
        if (it == mBatch->subLedgers.constEnd()) return std::nullopt;
        return *it;
    }
    QSqlQuery &q = prepared(sql(kSubLedgerSelect) + QStringLiteral(" WHERE subcode = ?"));
    const Finished finished(q);
    q.addBindValue(subcode);
    if (!q.exec() || !q.next()) return std::nullopt;
    return readSubLedger(q);
}

// Reads the table even during a batch, as the copy does not hold account details.
std::optional<AccountRecord> ChartStore::account(qint64 accode) const
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT accode, subcode, name, actype, stock, AcNum, pInfo, title, Address, Phone, "
        "remarks, PAN, Bank, Bcom, Budget_Dr, Budget_Cr, MBalance, BigUnit, SmallUnit, "
        "BigUnitNo, SmallUnitNo, Prate, Srate FROM Acc WHERE accode = ?"));
    const Finished finished(q);
    q.addBindValue(accode);
    if (!q.exec() || !q.next()) return std::nullopt;
    AccountRecord r;
    // Fields are taken by position, so the lines below must follow the order of the SELECT
    // exactly. A column added to one and not at the same place in the other would shift every
    // field after it.
    int i = 0;
    r.accode = q.value(i++).toLongLong();
    r.subcode = q.value(i++).toLongLong();
    r.name = q.value(i++).toString();
    r.actype = q.value(i++).toString();
    r.stock = q.value(i++).toInt() != 0;
    // Kept as the raw value, unlike its neighbours, so a NULL number stays distinct from an empty
    // one.
    r.acNum = q.value(i++);
    r.pInfo = q.value(i++).toInt();
    r.title = q.value(i++).toString();
    r.address = q.value(i++).toString();
    r.phone = q.value(i++).toString();
    r.remarks = q.value(i++).toString();
    r.pan = q.value(i++).toString();
    r.bank = q.value(i++).toString();
    r.bcom = q.value(i++).toInt() != 0;
    r.budgetDr = q.value(i++).toDouble();
    r.budgetCr = q.value(i++).toDouble();
    r.mBalance = q.value(i++).toDouble();
    r.bigUnit = q.value(i++).toString();
    r.smallUnit = q.value(i++).toString();
    r.bigUnitNo = q.value(i++).toDouble();
    r.smallUnitNo = q.value(i++).toDouble();
    r.pRate = q.value(i++).toDouble();
    r.sRate = q.value(i++).toDouble();
    return r;
}

// Ends a running batch, unlike the other inserts, so an import should add its primary groups
// before calling beginBatch().
Outcome ChartStore::insertPrimaryGroup(qint64 did, const QString &name, const QString &type,
                                       bool stock)
{
    mBatch.reset(); // the chart read once no longer holds
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("INSERT INTO [Default] (did, name, type, stock) VALUES (?, ?, ?, ?)"));
    q.addBindValue(did);
    q.addBindValue(name);
    q.addBindValue(type);
    q.addBindValue(stock ? 1 : 0);
    return exec(q);
}

Outcome ChartStore::insertLedgerGroup(const LedgerGroupRecord &rec)
{
    // The two key columns come first and the values below are joined in that same order; the lists
    // must be changed together.
    static const QString text = insertText("Ledger", columns({"Lcode", "did"}, kLedgerColumns));
    if (Outcome o = insertRow(text, QVariantList{rec.lcode, rec.did} + ledgerGroupValues(rec)); !o)
        return o;
    // Reached only after a successful insert, so a refused row does not take up its name or code.
    // Both calls are needed: one serves the name and code checks, the other the record lookups.
    if (mBatch) {
        remember(ChartLevel::LedgerGroup, rec.lcode, rec.name);
        mBatch->ledgers.insert(rec.lcode, rec);
    }
    return Outcome::success();
}

// Changes the ledger group's own row only. When the type changes, propagateLedgerGroupType() has
// to follow, or the levels below keep the old one.
Outcome ChartStore::updateLedgerGroup(const LedgerGroupRecord &rec)
{
    mBatch.reset(); // the chart read once no longer holds
    QSqlQuery q(mBook.db());
    q.prepare(updateText("Ledger", columns({}, kLedgerColumns), "Lcode"));
    bindLedgerGroup(q, rec);
    q.addBindValue(rec.lcode);
    return exec(q);
}

// Writes the type to the sub-ledgers and then to their accounts, not to the ledger group itself or
// the voucher lines. The two updates are separate statements, so without a caller's transaction
// the first stands if the second fails.
Outcome ChartStore::propagateLedgerGroupType(qint64 lcode, const QString &type)
{
    // The batch is corrected in place rather than dropped, so an import can go on using it after a
    // type change.
    if (mBatch) {
        for (SubLedgerRecord &r : mBatch->subLedgers) {
            if (r.lcode == lcode) r.type = type;
        }
    }
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("UPDATE SubLedger SET type = ? WHERE lcode = ?"));
    q.addBindValue(type);
    q.addBindValue(lcode);
    if (Outcome o = exec(q); !o) return o;
    q.prepare(QStringLiteral("UPDATE Acc SET actype = ? WHERE subcode IN "
                             "(SELECT subcode FROM SubLedger WHERE lcode = ?)"));
    q.addBindValue(type);
    q.addBindValue(lcode);
    return exec(q);
}

Outcome ChartStore::insertSubLedger(const SubLedgerRecord &rec)
{
    static const QString text =
        insertText("SubLedger", columns({"subcode", "lcode"}, kSubLedgerColumns));
    if (Outcome o = insertRow(text, QVariantList{rec.subcode, rec.lcode} + subLedgerValues(rec));
        !o)
        return o;
    if (mBatch) {
        remember(ChartLevel::SubLedger, rec.subcode, rec.name);
        mBatch->subLedgers.insert(rec.subcode, rec);
        // From here on isUnderIncome() can answer true for this ledger group; without this the
        // copy would still treat it as having no sub-ledgers.
        mBatch->ledgersWithSubLedgers.insert(rec.lcode);
    }
    return Outcome::success();
}

Outcome ChartStore::updateSubLedger(const SubLedgerRecord &rec)
{
    mBatch.reset(); // the chart read once no longer holds
    QSqlQuery q(mBook.db());
    q.prepare(updateText("SubLedger", columns({}, kSubLedgerColumns), "subcode"));
    bindSubLedger(q, rec);
    q.addBindValue(rec.subcode);
    return exec(q);
}

// The batch needs no change here, because it holds no account types.
Outcome ChartStore::propagateSubLedgerType(qint64 subcode, const QString &type)
{
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("UPDATE Acc SET actype = ? WHERE subcode = ?"));
    q.addBindValue(type);
    q.addBindValue(subcode);
    return exec(q);
}

// withUnits chooses the column list, and the same flag must go to accountValues(), so that there
// are as many values as placeholders. Both texts are built once and kept.
Outcome ChartStore::insertAccount(const AccountRecord &rec, bool withUnits)
{
    static const QString texts[2] = {
        insertText("Acc", QStringList{QStringLiteral("accode")} + accountColumns(false)),
        insertText("Acc", QStringList{QStringLiteral("accode")} + accountColumns(true))};
    if (Outcome o = insertRow(texts[withUnits ? 1 : 0],
                              QVariantList{rec.accode} + accountValues(rec, withUnits));
        !o)
        return o;
    if (mBatch) remember(ChartLevel::Account, rec.accode, rec.name);
    return Outcome::success();
}

Outcome ChartStore::updateAccount(const AccountRecord &rec, bool withUnits)
{
    mBatch.reset(); // the chart read once no longer holds
    QSqlQuery q(mBook.db());
    q.prepare(updateText("Acc", accountColumns(withUnits), "accode"));
    bindAccount(q, rec, withUnits);
    // The code goes last because the key's placeholder stands in the WHERE clause, after those of
    // the columns being set.
    q.addBindValue(rec.accode);
    return exec(q);
}

bool ChartStore::hasSubLedgers(qint64 lcode) const
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT 1 FROM SubLedger WHERE lcode = ? LIMIT 1"));
    const Finished finished(q);
    q.addBindValue(lcode);
    return q.exec() && q.next();
}

bool ChartStore::hasAccounts(qint64 subcode) const
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT 1 FROM Acc WHERE subcode = ? LIMIT 1"));
    const Finished finished(q);
    q.addBindValue(subcode);
    return q.exec() && q.next();
}

// Debit and credit are tested apart, not as a balance: 500 debited and 500 credited still counts
// as posted. An account without lines gets NULL sums, which read as 0 and give false, as do lines
// whose debits and credits each add up to zero.
bool ChartStore::hasPostings(qint64 accode) const
{
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT Sum(debit), Sum(credit) FROM Master WHERE code = ?"));
    q.addBindValue(accode);
    if (!q.exec() || !q.next()) return true; // when in doubt, keep the account
    return !isZeroAmount(q.value(0).toDouble()) || !isZeroAmount(q.value(1).toDouble());
}

// Removes just this row and does not look for anything below it; hasSubLedgers(), hasAccounts()
// and hasPostings() are there to be asked first. A code that matches no row is still a success.
Outcome ChartStore::deleteRow(ChartLevel level, qint64 code)
{
    mBatch.reset(); // the chart read once no longer holds
    QSqlQuery q(mBook.db());
    q.prepare(
        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tableOf(level), codeFieldOf(level)));
    q.addBindValue(code);
    return exec(q);
}

// Ordered by sn, with the name settling ties. NULL names are left out, and a failed query gives an
// empty list.
QStringList ChartStore::unitNames() const
{
    QStringList names;
    QSqlQuery q(mBook.db());
    if (!q.exec(QStringLiteral("SELECT name FROM tblUnit WHERE name IS NOT NULL ORDER BY sn, name")))
        return names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

} // namespace vorlanta
