#pragma once

// How the chart store's records meet the chart tables: the columns each level's editor writes,
// the statements that insert and update them, and the reads of whole rows. Inserts and
// updates bind the same fields through one function, so the two cannot drift apart.

#include <QStringList>
#include <QVariantList>

#include <initializer_list>
#include <span>

class QSqlQuery;

namespace vorlanta {

struct LedgerGroupRecord;
struct SubLedgerRecord;
struct AccountRecord;

namespace chartcolumns {

// What the editors write at each level besides the codes, in the order the bind functions
// give the values.
inline constexpr const char *kLedgerColumns[] = {"name", "type", "stock"};
inline constexpr const char *kSubLedgerColumns[] = {"name",  "type",  "stock",
                                                    "subBill", "AcNum", "Anusuchi"};

// The reads of whole ledger-group and sub-ledger rows; readLedgerGroup and readSubLedger
// turn their current row into a record.
inline constexpr char kLedgerSelect[] = "SELECT Lcode, did, name, type, stock FROM Ledger";
inline constexpr char kSubLedgerSelect[] =
    "SELECT subcode, lcode, name, type, stock, subBill, AcNum, Anusuchi FROM SubLedger";

// The key columns, then the others.
QStringList columns(std::initializer_list<const char *> keys, std::span<const char *const> cols);
// The account columns the editor writes; the unit columns only for stock accounts.
QStringList accountColumns(bool withUnits);

// "INSERT INTO table (a, b) VALUES (?, ?)"
QString insertText(const char *table, const QStringList &cols);
// "UPDATE table SET a = ?, b = ? WHERE key = ?"
QString updateText(const char *table, const QStringList &cols, const char *key);

// The values of a record's columns above, in their order.
QVariantList ledgerGroupValues(const LedgerGroupRecord &r);
QVariantList subLedgerValues(const SubLedgerRecord &r);
QVariantList accountValues(const AccountRecord &r, bool withUnits);

void bindLedgerGroup(QSqlQuery &q, const LedgerGroupRecord &r);
void bindSubLedger(QSqlQuery &q, const SubLedgerRecord &r);
void bindAccount(QSqlQuery &q, const AccountRecord &r, bool withUnits);

LedgerGroupRecord readLedgerGroup(const QSqlQuery &q);
SubLedgerRecord readSubLedger(const QSqlQuery &q);

} // namespace chartcolumns
} // namespace vorlanta
