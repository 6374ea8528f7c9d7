#pragma once

#include "session/outcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QSqlQuery>
#include <memory>
#include <optional>
#include <unordered_map>

namespace vorlanta {

class Book;

// The four levels of the chart, top down.
enum class ChartLevel
{
    PrimaryGroup = 1,
    LedgerGroup = 2,
    SubLedger = 3,
    Account = 4
};

// One row of any level, as the chart listing shows it.
struct ChartRow
{
    ChartLevel level = ChartLevel::PrimaryGroup;
    qint64 code = 0;
    qint64 parentCode = 0; // 0 for a primary group
    QString name;
    QString type;
    bool stock = false;
};

// A node of the account editor's tree, listed depth first in display order.
struct ChartTreeNode
{
    QString key;       // "MAIN", "D1", "L12", "S3", "A45"
    QString parentKey; // empty for the root
    QString kind;      // "MAIN", "def", "ledger", "subledger", "account"
    QString text;
    ChartLevel level = ChartLevel::PrimaryGroup; // meaningless for the root
    qint64 code = 0;
};

struct LedgerGroupRecord
{
    qint64 lcode = 0;
    qint64 did = 0;
    QString name;
    QString type;
    bool stock = false;
};

struct SubLedgerRecord
{
    qint64 subcode = 0;
    qint64 lcode = 0;
    QString name;
    QString type;
    bool stock = false;
    bool subBill = false;
    QVariant acNum; // null in books that predate the column's use
    QString anusuchi;
};

struct AccountRecord
{
    qint64 accode = 0;
    qint64 subcode = 0;
    QString name;
    QString actype;
    bool stock = false;
    QVariant acNum;
    int pInfo = 0;
    QString title, address, phone, remarks, pan, bank;
    bool bcom = false;
    double budgetDr = 0, budgetCr = 0;
    double mBalance = 0;
    QString bigUnit, smallUnit;
    double bigUnitNo = 0, smallUnitNo = 0;
    double pRate = 0, sRate = 0;
};

// SQL access to the chart of accounts of one book. Name tests "regardless of capitalisation"
// fold ASCII letters only (see ChartRules::foldName); "exact" tests compare the stored text.
// Where several rows match a name, the one with the lowest code is taken.
class ChartStore
{
public:
    explicit ChartStore(Book &book);
    ~ChartStore();

    // An import asks the same questions of the chart for every row it creates. Between
    // beginBatch() and endBatch() the look-ups by name and code (nextCode, nameExists,
    // codeByName, codeExists, typeOf of a ledger group, ledgerGroup, subLedger, isUnderIncome,
    // isUnderFixedAssets) are answered from the chart read once, which this store's own
    // inserts keep current; any other change through the store ends the batch. Only for use
    // inside a write transaction, so that no other program changes the chart meanwhile. The
    // editor's saves in a batch run in that transaction alone: when one fails, the caller
    // rolls the whole transaction back.
    Outcome beginBatch();
    void endBatch();
    bool inBatch() const { return mBatch != nullptr; }
    // Whether a bill kind's setting may be kept for this sub-ledger code (outside a batch, as
    // far as the store knows, always).
    bool mayHaveBillSetting(qint64 subcode) const;

    static QString tableOf(ChartLevel level);
    static QString codeFieldOf(ChartLevel level);
    static QString parentFieldOf(ChartLevel level); // empty for primary groups
    static QString typeFieldOf(ChartLevel level);

    // Largest code + 1, or 1.
    qint64 nextCode(ChartLevel level) const;
    // Any row of the whole table with this name, capitalisation aside.
    bool nameExists(ChartLevel level, const QString &name) const;
    // A row with exactly this name.
    bool exactNameExists(ChartLevel level, const QString &name) const;
    bool primaryGroupExists(const QString &name) const
    {
        return exactNameExists(ChartLevel::PrimaryGroup, name);
    }
    bool ledgerGroupExists(const QString &name) const
    {
        return exactNameExists(ChartLevel::LedgerGroup, name);
    }
    bool subLedgerExists(const QString &name) const
    {
        return exactNameExists(ChartLevel::SubLedger, name);
    }
    bool accountExists(const QString &name) const
    {
        return exactNameExists(ChartLevel::Account, name);
    }
    // Code of the first row with the name (capitalisation aside), else 0.
    qint64 codeByName(ChartLevel level, const QString &name) const;
    // `field` of the first row with exactly this name, else 0. The field must be a column
    // of the level's table.
    QVariant parentValueByName(ChartLevel level, const QString &field, const QString &name) const;
    // Type of a row by code; empty when there is no such row.
    QString typeOf(ChartLevel level, qint64 code) const;
    QString nameOf(ChartLevel level, qint64 code) const;
    bool codeExists(ChartLevel level, qint64 code) const;

    // The ledger group's primary group is the income group. It is found through the group's
    // sub-ledgers, so a ledger group without any gives false.
    bool isUnderIncome(qint64 lcode) const;
    // The sub-ledger's ledger group is the fixed-assets group (capitalisation aside).
    bool isUnderFixedAssets(qint64 subcode) const;
    static bool isProtectedName(const QString &name);
    // Sum of the value of the closing stock query; 0 when it is not defined or empty.
    double closingStockTotal() const;

    // Gives every row the type of its primary group (the two balance-sheet and the two
    // income and expenditure groups first get their fixed types), and every voucher line the
    // type of its account. One transaction.
    Outcome refreshTypes();

    // Every row of the four tables, by level and code.
    QList<ChartRow> rows() const;
    // The editor's tree: primary groups, their non-stock ledger groups, the sub-ledgers of
    // those, and their non-stock accounts not ending in "_claim"; children by name.
    QList<ChartTreeNode> editorTree() const;
    // Sub-ledgers an account can be put under: non-stock ones, by name.
    QList<SubLedgerRecord> subLedgerPickList() const;
    // The unit list (tblUnit names) for the units of fixed-asset accounts.
    QStringList unitNames() const;

    std::optional<LedgerGroupRecord> ledgerGroup(qint64 lcode) const;
    std::optional<SubLedgerRecord> subLedger(qint64 subcode) const;
    std::optional<AccountRecord> account(qint64 accode) const;

    Outcome insertPrimaryGroup(qint64 did, const QString &name, const QString &type, bool stock);
    Outcome insertLedgerGroup(const LedgerGroupRecord &rec);
    // Name and type; the parent never changes.
    Outcome updateLedgerGroup(const LedgerGroupRecord &rec);
    // Every sub-ledger of the group and every account under them take the type.
    Outcome propagateLedgerGroupType(qint64 lcode, const QString &type);
    Outcome insertSubLedger(const SubLedgerRecord &rec);
    Outcome updateSubLedger(const SubLedgerRecord &rec);
    // Every account of the sub-ledger takes the type.
    Outcome propagateSubLedgerType(qint64 subcode, const QString &type);
    // `withUnits` writes the unit and rate columns (fixed-asset accounts only).
    Outcome insertAccount(const AccountRecord &rec, bool withUnits);
    Outcome updateAccount(const AccountRecord &rec, bool withUnits);

    bool hasSubLedgers(qint64 lcode) const;
    bool hasAccounts(qint64 subcode) const;
    // Voucher lines of the account whose debits or credits do not sum to zero.
    bool hasPostings(qint64 accode) const;
    Outcome deleteRow(ChartLevel level, qint64 code);

private:
    struct Batch;
    // The statement of this text, prepared once per store and reused.
    QSqlQuery &prepared(const QString &sql) const;
    // Inserts one row: in a batch through the batch's own prepared inserts.
    Outcome insertRow(const QString &sql, const QVariantList &values);
    void remember(ChartLevel level, qint64 code, const QString &name);

    Book &mBook;
    std::unique_ptr<Batch> mBatch;
    mutable std::unordered_map<QString, std::unique_ptr<QSqlQuery>> mStatements;
};

} // namespace vorlanta
