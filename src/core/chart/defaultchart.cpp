#include "defaultchart.h"

#include "booktransaction.h"
#include "chartrules.h"
#include "chartstore.h"
#include "session/book.h"

#include <QSqlError>
#include <QStringList>

namespace vorlanta {

namespace {

struct SkeletonLedger
{
    QString name;
    QStringList subLedgers;
};

struct SkeletonGroup
{
    QString name;
    QList<SkeletonLedger> ledgers;
};

// The skeleton every book must carry, in the order its items take codes.
QList<SkeletonGroup> skeleton()
{
    return {
        {ChartRules::kAssetsGroup.toString(),
         {
             {ChartRules::kCurrentAssetsLedger.toString(),
              {ChartRules::kBankSubLedger.toString(), ChartRules::kCashSubLedger.toString()}},
             {ChartRules::kStockInHandLedger.toString(), {}},
             {ChartRules::kInvestmentLedger.toString(), {}},
             {ChartRules::kLoansAdvancesLedger.toString(), {}},
             {ChartRules::kFixedAssetsLedger.toString(), {}},
             {ChartRules::kStockGoodsLedger.toString(), {}},
             {ChartRules::kDebtorsLedger.toString(), {}},
             {ChartRules::kDepositsLedger.toString(), {}},
         }},
        {ChartRules::kCapitalGroup.toString(),
         {
             {ChartRules::kCurrentLiabilitiesLedger.toString(), {}},
             {ChartRules::kCapitalAccountLedger.toString(), {}},
             {ChartRules::kLongTermLoansLedger.toString(), {}},
             {ChartRules::kProvisionsLedger.toString(),
              {ChartRules::kTaxProvisionSubLedger.toString()}},
             {ChartRules::kCreditorsLedger.toString(), {}},
             {ChartRules::kSavingsFundLedger.toString(),
              {ChartRules::kSurplusSubLedger.toString()}},
         }},
        {ChartRules::kIncomeGroup.toString(), {}},
        {ChartRules::kExpenditureGroup.toString(), {}},
    };
}

} // namespace

Outcome seedDefaultChart(Book &book)
{
    ChartStore store(book);
    // A complete chart is the usual case: it is checked without taking the write lock, so
    // opening a book works while another program writes to it, and on a read-only book.
    const auto complete = [&store] {
        for (const SkeletonGroup &group : skeleton()) {
            if (!store.primaryGroupExists(group.name)) return false;
            for (const SkeletonLedger &ledger : group.ledgers) {
                if (!store.ledgerGroupExists(ledger.name)) return false;
                for (const QString &sub : ledger.subLedgers) {
                    if (!store.subLedgerExists(sub)) return false;
                }
            }
        }
        return true;
    };
    if (complete()) return Outcome::success();
    // One transaction for speed. Like the item-by-item stores it replaces, whatever was added
    // before a failure is kept.
    BookTransaction tx(book.db());
    if (!tx.isActive()) return tx.failure();
    auto fail = [&](const Outcome &o) {
        tx.commit();
        return o;
    };

    for (const SkeletonGroup &group : skeleton()) {
        // Presence is decided by the exact name; the row used is the one the database finds
        // first for it, capitalisation aside.
        qint64 did = 0;
        if (store.primaryGroupExists(group.name)) {
            did = store.codeByName(ChartLevel::PrimaryGroup, group.name);
        } else {
            did = store.nextCode(ChartLevel::PrimaryGroup);
            const Outcome o =
                store.insertPrimaryGroup(did, group.name, ChartRules::typeByName(group.name),
                                         ChartRules::stockByName(group.name));
            if (!o) return fail(o);
        }
        for (const SkeletonLedger &ledger : group.ledgers) {
            if (!store.ledgerGroupExists(ledger.name)) {
                LedgerGroupRecord rec;
                rec.lcode = store.nextCode(ChartLevel::LedgerGroup);
                rec.did = did;
                rec.name = ledger.name;
                rec.type = ChartRules::typeByName(ledger.name);
                rec.stock = ChartRules::stockByName(ledger.name);
                if (const Outcome o = store.insertLedgerGroup(rec); !o) return fail(o);
            }
            // Wherever the ledger group stands in the tree.
            const qint64 lcode = store.codeByName(ChartLevel::LedgerGroup, ledger.name);
            for (const QString &sub : ledger.subLedgers) {
                if (store.subLedgerExists(sub)) continue;
                SubLedgerRecord rec;
                rec.subcode = store.nextCode(ChartLevel::SubLedger);
                rec.lcode = lcode;
                rec.name = sub;
                rec.type = ChartRules::typeByName(sub);
                rec.stock = ChartRules::stockByName(sub);
                if (const Outcome o = store.insertSubLedger(rec); !o) return fail(o);
            }
        }
    }
    if (!tx.commit()) return tx.failure();
    return Outcome::success();
}

} // namespace vorlanta
