/*
 * Reads the four chart tables into lists ordered by code, then builds hashes that lead from a code
 * to a position in its list and from a parent's code to the positions of its children. Every
 * lookup goes through these hashes and hands out pointers into the lists, so nothing is queried
 * after load(). The lookups need a load() that returned success, and a later load() makes the
 * pointers handed out before it invalid.
 */
#include "chartsnapshot.h"

#include "session/book.h"
#include "session/result.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

// Fills the groups by column position: code, parent, name, type, stock and, with withAnusuchi, a
// sixth column. The flag must be set only for a query that selects that column. An empty table
// gives an empty list, not a failure.
Result<QList<ChartGroup>> readGroups(const Book &book, const QString &sql, bool withAnusuchi)
{
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    if (!q.exec(sql)) return Outcome::fromSqlError(q.lastError());
    QList<ChartGroup> out;
    while (q.next()) {
        ChartGroup g;
        g.code = q.value(0).toLongLong();
        g.parent = q.value(1).toLongLong();
        g.name = q.value(2).toString();
        g.type = q.value(3).toString();
        // A NULL in this column converts to 0 and so reads as not stock.
        g.stock = q.value(4).toInt() != 0;
        if (withAnusuchi) g.anusuchi = q.value(5).toString();
        out.append(g);
    }
    return out;
}

// Stores positions instead of pointers, so the index does not depend on where the list keeps its
// elements. Codes 10, 20 and 30 become 10 to 0, 20 to 1 and 30 to 2. If a code occurred twice, the
// later row would win.
template <typename T> void indexByCode(const QList<T> &rows, QHash<qint64, qsizetype> &index)
{
    index.clear();
    index.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        index.insert(rows.at(i).code, i);
}

} // namespace

Outcome ChartSnapshot::load(const Book &book)
{
    // Primary groups have no owner, so the query selects a literal 0 in the place of the parent
    // code and the same reader serves all three group tables.
    const Result<QList<ChartGroup>> primary = readGroups(
        book, QStringLiteral("SELECT did, 0, name, type, stock FROM [Default] ORDER BY did"),
        false);
    if (!primary) return primary.outcome();
    mPrimary = *primary;
    const Result<QList<ChartGroup>> ledgers = readGroups(
        book, QStringLiteral("SELECT Lcode, did, name, type, stock FROM Ledger ORDER BY Lcode"),
        false);
    if (!ledgers) return ledgers.outcome();
    mLedgers = *ledgers;
    const Result<QList<ChartGroup>> subLedgers =
        readGroups(book,
                   QStringLiteral("SELECT subcode, lcode, name, type, stock, Anusuchi "
                                  "FROM SubLedger ORDER BY subcode"),
                   true);
    if (!subLedgers) return subLedgers.outcome();
    mSubLedgers = *subLedgers;

    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT accode, subcode, name, actype, stock, Prate, Bcom, "
                               "Budget_Dr, Budget_Cr FROM Acc ORDER BY accode")))
        return Outcome::fromSqlError(q.lastError());
    mAccounts.clear();
    while (q.next()) {
        ChartAccount a;
        a.code = q.value(0).toLongLong();
        a.subCode = q.value(1).toLongLong();
        a.name = q.value(2).toString();
        a.type = q.value(3).toString();
        a.stock = q.value(4).toInt() != 0;
        a.pRate = q.value(5).toDouble();
        a.budgeted = q.value(6).toInt() != 0;
        a.budgetDr = q.value(7).toDouble();
        a.budgetCr = q.value(8).toDouble();
        mAccounts.append(a);
    }

    // The indexes hold list positions, so they are built only once all four lists are complete.
    indexByCode(mPrimary, mPrimaryIndex);
    indexByCode(mLedgers, mLedgerIndex);
    indexByCode(mSubLedgers, mSubLedgerIndex);
    indexByCode(mAccounts, mAccountIndex);
    // The child lists below are appended to, so without clearing them a second load would list
    // each child twice.
    mLedgersOf.clear();
    mSubLedgersOf.clear();
    mAccountsOf.clear();
    // Walking the ledgers in list order keeps the children of each parent in code order, with no
    // further sort.
    for (qsizetype i = 0; i < mLedgers.size(); ++i)
        mLedgersOf[mLedgers.at(i).parent].append(i);
    for (qsizetype i = 0; i < mSubLedgers.size(); ++i)
        mSubLedgersOf[mSubLedgers.at(i).parent].append(i);
    for (qsizetype i = 0; i < mAccounts.size(); ++i)
        mAccountsOf[mAccounts.at(i).subCode].append(i);
    return Outcome::success();
}

// The pointer refers to an element of the member list and is owned by the snapshot; callers must
// not delete it or keep it past the next load.
const ChartGroup *ChartSnapshot::primaryGroup(qint64 did) const
{
    const auto it = mPrimaryIndex.constFind(did);
    return it == mPrimaryIndex.constEnd() ? nullptr : &mPrimary.at(*it);
}

const ChartGroup *ChartSnapshot::ledger(qint64 lcode) const
{
    const auto it = mLedgerIndex.constFind(lcode);
    return it == mLedgerIndex.constEnd() ? nullptr : &mLedgers.at(*it);
}

const ChartGroup *ChartSnapshot::subLedger(qint64 subCode) const
{
    const auto it = mSubLedgerIndex.constFind(subCode);
    return it == mSubLedgerIndex.constEnd() ? nullptr : &mSubLedgers.at(*it);
}

const ChartAccount *ChartSnapshot::account(qint64 code) const
{
    const auto it = mAccountIndex.constFind(code);
    return it == mAccountIndex.constEnd() ? nullptr : &mAccounts.at(*it);
}

// An unknown code, or a group without children, gives an empty list: value() returns a default and
// adds no entry to the hash.
QList<const ChartGroup *> ChartSnapshot::ledgersOf(qint64 did) const
{
    QList<const ChartGroup *> out;
    for (qsizetype i : mLedgersOf.value(did))
        out.append(&mLedgers.at(i));
    return out;
}

QList<const ChartGroup *> ChartSnapshot::subLedgersOf(qint64 lcode) const
{
    QList<const ChartGroup *> out;
    for (qsizetype i : mSubLedgersOf.value(lcode))
        out.append(&mSubLedgers.at(i));
    return out;
}

QList<const ChartAccount *> ChartSnapshot::accountsOf(qint64 subCode) const
{
    QList<const ChartAccount *> out;
    for (qsizetype i : mAccountsOf.value(subCode))
        out.append(&mAccounts.at(i));
    return out;
}

const ChartGroup *ChartSnapshot::ledgerOf(const ChartAccount &a) const
{
    const ChartGroup *s = subLedger(a.subCode);
    return s ? ledger(s->parent) : nullptr;
}

// Climbs account, sub-ledger, ledger, primary group and stops with null at the first missing link,
// since ledgerOf already returns null for a missing sub-ledger or ledger.
const ChartGroup *ChartSnapshot::primaryGroupOf(const ChartAccount &a) const
{
    const ChartGroup *l = ledgerOf(a);
    return l ? primaryGroup(l->parent) : nullptr;
}

} // namespace vorlanta
