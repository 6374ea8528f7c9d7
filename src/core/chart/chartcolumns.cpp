/*
 * SQL text and bound values for the chart's records are produced side by side and must agree: the
 * statements use bare question marks, so a value reaches its column by position alone. Column
 * lists go into insertText() or updateText(), and the bind functions then append the values in the
 * same order. Reading is positional as well, so the caller's SELECT must list its columns in the
 * order the read functions expect.
 */
#include "chartcolumns.h"

#include "chartstore.h"

#include <QSqlQuery>

namespace vorlanta::chartcolumns {

namespace {

QString sql(const char *text)
{
    return QString::fromLatin1(text);
}

// Columns the account editor writes, in the order of bindAccount's values.
const char *const kAccountColumns[] = {
    "subcode", "name", "actype", "stock", "AcNum",     "pInfo",     "title",    "Address", "Phone",
    "remarks", "PAN",  "Bank",   "Bcom",  "Budget_Dr", "Budget_Cr", "MBalance", "AFB"};
// accountValues() appends the unit values in this same order.
const char *const kUnitColumns[] = {"BigUnit",     "SmallUnit", "BigUnitNo",
                                    "SmallUnitNo", "Prate",     "Srate"};

} // namespace

// Keys come first, so for an INSERT their values must be bound before the bind function runs.
QStringList columns(std::initializer_list<const char *> keys, std::span<const char *const> cols)
{
    QStringList list;
    for (const char *c : keys) list << sql(c);
    for (const char *c : cols) list << sql(c);
    return list;
}

// Columns a and b give "(a, b) VALUES (?, ?)". Names are pasted in as they are, so they must be
// plain SQL identifiers, and the list must not be empty.
QString insertText(const char *table, const QStringList &cols)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(sql(table), cols.join(QStringLiteral(", ")),
             QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// The key's mark comes last: bind the column values first, then the key.
QString updateText(const char *table, const QStringList &cols, const char *key)
{
    QStringList sets;
    for (const QString &c : cols) sets << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(sql(table), sets.join(QStringLiteral(", ")), sql(key));
}

QVariantList ledgerGroupValues(const LedgerGroupRecord &r)
{
    return {r.name, r.type, r.stock ? 1 : 0};
}

QVariantList subLedgerValues(const SubLedgerRecord &r)
{
    return {r.name, r.type, r.stock ? 1 : 0, r.subBill ? 1 : 0, r.acNum, r.anusuchi};
}

QVariantList accountValues(const AccountRecord &r, bool withUnits)
{
    // These 17 values match kAccountColumns one for one; AFB is written as 0 whatever the row
    // held. With units there are 23, so withUnits must be the same here and in accountColumns().
    QVariantList v{r.subcode,      r.name,     r.actype,   r.stock ? 1 : 0, r.acNum, r.pInfo,
                   r.title,        r.address,  r.phone,    r.remarks,       r.pan,   r.bank,
                   r.bcom ? 1 : 0, r.budgetDr, r.budgetCr, r.mBalance,      0 /* AFB */};
    if (withUnits)
        v << r.bigUnit << r.smallUnit << r.bigUnitNo << r.smallUnitNo << r.pRate << r.sRate;
    return v;
}

namespace {
void bindAll(QSqlQuery &q, const QVariantList &values)
{
    for (const QVariant &v : values)
        q.addBindValue(v);
}
} // namespace

void bindLedgerGroup(QSqlQuery &q, const LedgerGroupRecord &r)
{
    bindAll(q, ledgerGroupValues(r));
}

void bindSubLedger(QSqlQuery &q, const SubLedgerRecord &r)
{
    bindAll(q, subLedgerValues(r));
}

void bindAccount(QSqlQuery &q, const AccountRecord &r, bool withUnits)
{
    bindAll(q, accountValues(r, withUnits));
}

QStringList accountColumns(bool withUnits)
{
    QStringList cols = columns({}, kAccountColumns);
    if (withUnits) cols << columns({}, kUnitColumns);
    return cols;
}

LedgerGroupRecord readLedgerGroup(const QSqlQuery &q)
{
    // The braces fill the record in its own field order, so reordering its fields would misplace
    // values. A NULL stock flag reads as false.
    return LedgerGroupRecord{q.value(0).toLongLong(), q.value(1).toLongLong(),
                             q.value(2).toString(), q.value(3).toString(), q.value(4).toInt() != 0};
}

SubLedgerRecord readSubLedger(const QSqlQuery &q)
{
    SubLedgerRecord r;
    r.subcode = q.value(0).toLongLong();
    r.lcode = q.value(1).toLongLong();
    r.name = q.value(2).toString();
    r.type = q.value(3).toString();
    r.stock = q.value(4).toInt() != 0;
    r.subBill = q.value(5).toInt() != 0;
    // Stored without conversion, so NULL stays distinct from 0 or an empty text when
    // subLedgerValues() passes it on.
    r.acNum = q.value(6);
    r.anusuchi = q.value(7).toString();
    return r;
}

} // namespace vorlanta::chartcolumns
