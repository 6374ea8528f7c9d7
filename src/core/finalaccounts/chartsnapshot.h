#pragma once

#include "session/outcome.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vorlanta {

class Book;

// One row of [Default], Ledger or SubLedger.
struct ChartGroup
{
    qint64 code = 0;
    qint64 parent = 0; // owning group (0 for primary groups)
    QString name;
    QString type;
    bool stock = false;
    QString anusuchi; // sub-ledgers only
};

struct ChartAccount
{
    qint64 code = 0;
    qint64 subCode = 0;
    QString name;
    QString type; // ACTYPE
    bool stock = false;
    double pRate = 0;
    bool budgeted = false; // Bcom
    double budgetDr = 0;
    double budgetCr = 0;
};

// The four chart tables of a book, read whole (a chart is small) so that the statements can
// group voucher sums in memory instead of querying per group.
class ChartSnapshot
{
public:
    Outcome load(const Book &book);

    // In code order.
    const QList<ChartGroup> &primaryGroups() const { return mPrimary; }
    const QList<ChartGroup> &ledgers() const { return mLedgers; }
    const QList<ChartGroup> &subLedgers() const { return mSubLedgers; }
    const QList<ChartAccount> &accounts() const { return mAccounts; }

    const ChartGroup *primaryGroup(qint64 did) const;
    const ChartGroup *ledger(qint64 lcode) const;
    const ChartGroup *subLedger(qint64 subCode) const;
    const ChartAccount *account(qint64 code) const;

    // Children in code order.
    QList<const ChartGroup *> ledgersOf(qint64 did) const;
    QList<const ChartGroup *> subLedgersOf(qint64 lcode) const;
    QList<const ChartAccount *> accountsOf(qint64 subCode) const;

    // The chain above an account, each null where the chart has no such row (an inner join
    // up the chart then drops the account).
    const ChartGroup *subLedgerOf(const ChartAccount &a) const { return subLedger(a.subCode); }
    const ChartGroup *ledgerOf(const ChartAccount &a) const;
    const ChartGroup *primaryGroupOf(const ChartAccount &a) const;

private:
    QList<ChartGroup> mPrimary;
    QList<ChartGroup> mLedgers;
    QList<ChartGroup> mSubLedgers;
    QList<ChartAccount> mAccounts;
    QHash<qint64, qsizetype> mPrimaryIndex;
    QHash<qint64, qsizetype> mLedgerIndex;
    QHash<qint64, qsizetype> mSubLedgerIndex;
    QHash<qint64, qsizetype> mAccountIndex;
    QHash<qint64, QList<qsizetype>> mLedgersOf;
    QHash<qint64, QList<qsizetype>> mSubLedgersOf;
    QHash<qint64, QList<qsizetype>> mAccountsOf;
};

} // namespace vorlanta
