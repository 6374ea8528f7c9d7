/*
 * Fills the forms for ledger groups, sub-ledgers and accounts, checks them, and writes them to the
 * book through ChartStore. At each level a new or edit call builds a form, the caller changes it,
 * and the save call checks it, builds a record, writes it in a SaveUnit and copies the stored
 * values back. Form fields are only a working copy, so saves ask the store again for codes,
 * parents and fixed-asset status. Deletions check rights and dependents first. The create calls at
 * the end run the same new and save pair for callers without a window.
 */
#include "charteditor.h"

#include "billpads/billsettingstore.h"
#include "booktransaction.h"
#include "chartrules.h"
#include "session/book.h"
#include "session/money.h"

#include <QSqlError>
#include <optional>

namespace vorlanta {

namespace {

// The transaction a save runs in. In a batch the batch's own write transaction holds every
// save: a save that fails there ends the batch, whose caller rolls it all back (an import is
// all or nothing), so a savepoint around each of thousands of saves would buy nothing.
class SaveUnit
{
public:
    SaveUnit(Book &book, const ChartStore &store)
    {
        // Left empty during a batch, and that emptiness is what the three methods below test.
        // Outside a batch the unit owns a transaction for this one save.
        if (!store.inBatch()) mOwn.emplace(book.db());
    }
    // Within a batch there is nothing of its own to open, so the unit counts as active and the
    // save goes on.
    bool isActive() const { return !mOwn || mOwn->isActive(); }
    Outcome failure() const { return mOwn ? mOwn->failure() : Outcome::success(); }
    // Returning true in a batch means only that this save has no objection; nothing is final until
    // the batch's own transaction commits.
    bool commit() { return !mOwn || mOwn->commit(); }

private:
    std::optional<BookTransaction> mOwn;
};

} // namespace

namespace {

const QString kUnable = QStringLiteral("Unable to perform operation.");
// Stands for "no unit" both in the form and in the stored small unit, so hasNoUnit must go on
// recognising it wherever it is written.
const QString kNoSecondUnit = QStringLiteral("...");

// Every refusal of the editor is built here. An empty field means that no particular box is at
// fault, and the exclamation icon applies unless the caller passes another.
Outcome refuse(const QString &message, const QString &field = {},
               Outcome::Icon icon = Outcome::Icon::Exclamation)
{
    return Outcome::failure(message, icon, field);
}

// An emptied optional box is stored as a single blank.
QString optionalText(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Looks at the trimmed text, so a box holding only spaces, such as the single blank optionalText
// stores, counts as empty.
bool isEmptyBox(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Blank text and the "..." mark both mean that no unit is chosen: "..." gives true, "Box" gives
// false.
bool hasNoUnit(const QString &unit)
{
    return unit.trimmed().isEmpty() || unit == kNoSecondUnit;
}

} // namespace

ChartEditor::ChartEditor(Book &book) : mBook(book), mStore(book) {}

// ---- ledger groups ---------------------------------------------------------------------

LedgerGroupForm ChartEditor::newLedgerGroup(qint64 primaryCode) const
{
    LedgerGroupForm f;
    // This code is only a preview for the form. saveLedgerGroup takes the next code again, because
    // another save may have used this one in the meantime.
    f.code = mStore.nextCode(ChartLevel::LedgerGroup);
    f.primaryCode = primaryCode;
    f.type = mStore.typeOf(ChartLevel::PrimaryGroup, primaryCode);
    return f;
}

// Gives nothing for a missing code and also for a stock group, so callers must test the result
// before opening a form.
std::optional<LedgerGroupForm> ChartEditor::editLedgerGroup(qint64 lcode) const
{
    const auto rec = mStore.ledgerGroup(lcode);
    if (!rec || rec->stock) return std::nullopt;
    LedgerGroupForm f;
    f.mode = FormMode::Edit;
    f.code = rec->lcode;
    f.primaryCode = rec->did;
    f.name = rec->name;
    f.type = rec->type;
    f.nameLocked = ChartRules::isProtectedName(rec->name);
    return f;
}

// The form is changed only after the commit, so a refused or failed save leaves the user's input
// and the form's mode as they were. The checks run before the transaction opens.
Outcome ChartEditor::saveLedgerGroup(LedgerGroupForm &form)
{
    if (ChartRules::isBlankName(form.name))
        return refuse(QStringLiteral("Enter valid name"), QStringLiteral("name"));
    // The trimmed upper-case text is what gets checked, stored and handed back, so typing " a " is
    // treated exactly as "A".
    const QString type = form.type.trimmed().toUpper();
    if (!ChartRules::isValidType(type))
        return refuse(QStringLiteral("Select Final Account Type."), QStringLiteral("type"));

    LedgerGroupRecord rec;
    if (form.mode == FormMode::New) {
        if (mStore.nameExists(ChartLevel::LedgerGroup, form.name)) {
            Outcome o =
                refuse(QStringLiteral("Ledger name already exists."), QStringLiteral("name"));
            o.followUp = kUnable;
            return o;
        }
        // A group outside every primary group would show in no statement.
        if (!mStore.codeExists(ChartLevel::PrimaryGroup, form.primaryCode)) return refuse(kUnable);
        rec.did = form.primaryCode;
        rec.name = form.name;
    } else {
        // Stock rows are not edited here: saving would clear their flag.
        const auto old = mStore.ledgerGroup(form.code);
        if (!old || old->stock) return refuse(kUnable);
        // Starting from the stored record keeps the fields the form may not change here, such as
        // the parent did. A protected name stays as stored even if the form carries another, which
        // makes the rule hold for callers that ignore nameLocked.
        rec = *old;
        if (!ChartRules::isProtectedName(old->name)) rec.name = form.name;
    }
    rec.type = type;
    rec.stock = false;

    SaveUnit tx(mBook, mStore);
    if (!tx.isActive()) return tx.failure();
    if (form.mode == FormMode::New) {
        // The code is taken after the transaction has opened, next to the insert that uses it, and
        // replaces the preview in the form.
        rec.lcode = mStore.nextCode(ChartLevel::LedgerGroup);
        if (Outcome o = mStore.insertLedgerGroup(rec); !o) return o;
    } else if (Outcome o = mStore.updateLedgerGroup(rec); !o) {
        return o;
    }
    // A new group has nothing under it to take its type.
    if (form.mode == FormMode::Edit) {
        // Runs before the commit, so outside a batch the group's new type and the types below it
        // are stored together or not at all.
        if (Outcome o = mStore.propagateLedgerGroupType(rec.lcode, rec.type); !o) return o;
    }
    if (!tx.commit()) return tx.failure();
    // The form takes over what was really stored, for instance the old name of a protected group.
    // Edit mode makes a second save update this row instead of inserting another.
    form.code = rec.lcode;
    form.name = rec.name;
    form.type = rec.type;
    form.mode = FormMode::Edit;
    return Outcome::success();
}

// ---- sub-ledgers ------------------------------------------------------------------------

SubLedgerForm ChartEditor::newSubLedger(qint64 ledgerCode) const
{
    SubLedgerForm f;
    f.code = mStore.nextCode(ChartLevel::SubLedger);
    f.ledgerCode = ledgerCode;
    f.type = mStore.typeOf(ChartLevel::LedgerGroup, ledgerCode);
    // Only steers the tick box. saveSubLedger asks the store again, so a tick that should not be
    // there is dropped.
    f.billPadAllowed = mStore.isUnderIncome(ledgerCode);
    return f;
}

std::optional<SubLedgerForm> ChartEditor::editSubLedger(qint64 subcode) const
{
    const auto rec = mStore.subLedger(subcode);
    if (!rec || rec->stock) return std::nullopt;
    SubLedgerForm f;
    f.mode = FormMode::Edit;
    f.code = rec->subcode;
    f.ledgerCode = rec->lcode;
    f.name = rec->name;
    // A null number is shown as an empty box. Saving that box unchanged stores a single blank
    // through optionalText.
    f.acNum = rec->acNum.isNull() ? QString() : rec->acNum.toString();
    f.anusuchi = rec->anusuchi;
    f.type = rec->type;
    f.billPad = rec->subBill;
    f.billPadAllowed = mStore.isUnderIncome(rec->lcode);
    f.nameLocked = ChartRules::isProtectedName(rec->name);
    // The kind's own amounts, so that saving a renamed bill-pad sub-ledger keeps them.
    if (const auto kind = BillSettingStore(mBook).forSubLedger(subcode)) {
        f.billsPerPad = kind->billsPerPad;
        f.rate = kind->rate;
    }
    return f;
}

void ChartEditor::setBillPad(SubLedgerForm &form, bool ticked)
{
    form.billPad = ticked;
    form.billsPerPad = 100;
    form.rate = 100;
}

// Follows the same course as saveLedgerGroup, with the bill setting as an extra write inside the
// transaction. As there, the form is untouched until the commit has succeeded.
Outcome ChartEditor::saveSubLedger(SubLedgerForm &form)
{
    if (ChartRules::isBlankName(form.name))
        return refuse(QStringLiteral("Please enter valid name"), QStringLiteral("name"));
    const QString type = form.type.trimmed().toUpper();
    if (!ChartRules::isValidType(type))
        return refuse(QStringLiteral("Select Final Account Type."), QStringLiteral("type"));
    // Built once because several checks and failed writes below return this same outcome, which
    // points to the name box.
    const Outcome duplicate =
        refuse(QStringLiteral("Duplicated name or Anusuchi no."), QStringLiteral("name"));

    SubLedgerRecord rec;
    if (form.mode == FormMode::New) {
        if (mStore.nameExists(ChartLevel::SubLedger, form.name)) return duplicate;
        if (!mStore.codeExists(ChartLevel::LedgerGroup, form.ledgerCode)) return duplicate;
        rec.lcode = form.ledgerCode;
        rec.name = form.name;
    } else {
        const auto old = mStore.subLedger(form.code);
        if (!old || old->stock) return duplicate;
        rec = *old;
        if (!ChartRules::isProtectedName(old->name)) rec.name = form.name;
    }
    // Only income sub-ledgers can be bill kinds; a new first sub-ledger of a group is not
    // yet known to be one.
    const bool billPad = form.billPad && mStore.isUnderIncome(rec.lcode);
    // Zero in either amount falls back to 100: 0 bills at a rate of 0 is saved as 100 and 100,
    // while 50 at 25 stays as it is.
    const int billsPerPad = form.billsPerPad == 0 ? 100 : form.billsPerPad;
    const double rate = isZeroAmount(form.rate) ? 100 : form.rate;
    rec.type = type;
    rec.stock = false;
    rec.subBill = billPad;
    rec.acNum = optionalText(form.acNum);
    rec.anusuchi = optionalText(form.anusuchi);

    SaveUnit tx(mBook, mStore);
    if (!tx.isActive()) return tx.failure();
    if (form.mode == FormMode::New) {
        rec.subcode = mStore.nextCode(ChartLevel::SubLedger);
        if (!mStore.insertSubLedger(rec)) return duplicate;
    } else if (!mStore.updateSubLedger(rec)) {
        return duplicate;
    }
    // Three cases follow. A bill pad saves its setting under the final code and name, an edited
    // sub-ledger without the tick has its setting removed, and a new one without the tick calls
    // remove only if the store reports a possible leftover. This must come after rec.subcode is
    // set for a new row.
    BillSettingStore bills(mBook);
    // A setting left behind by a deleted sub-ledger of the same code is cleared; an import
    // asks the table only when the chart read at its start has one for the code.
    const Outcome billEffect =
        billPad ? bills.save(rec.subcode, rec.name, rate, billsPerPad)
        : form.mode == FormMode::Edit || mStore.mayHaveBillSetting(rec.subcode)
            ? bills.remove(rec.subcode)
            : Outcome::success();
    // A new sub-ledger has no accounts yet to take its type.
    if (!billEffect ||
        (form.mode == FormMode::Edit && !mStore.propagateSubLedgerType(rec.subcode, rec.type)))
        return duplicate;
    if (!tx.commit()) return tx.failure();
    form.code = rec.subcode;
    form.name = rec.name;
    form.type = rec.type;
    // The effective values go back to the form. A tick outside the income group returns cleared,
    // and an amount of 0 returns as 100.
    form.billPad = billPad;
    form.billsPerPad = billsPerPad;
    form.rate = rate;
    form.acNum = rec.acNum.toString();
    form.anusuchi = rec.anusuchi;
    form.mode = FormMode::Edit;
    return Outcome::success();
}

// ---- accounts ---------------------------------------------------------------------------

AccountForm ChartEditor::newAccount(qint64 subCode) const
{
    AccountForm f;
    f.code = mStore.nextCode(ChartLevel::Account);
    f.subCode = subCode;
    // With an unknown sub-ledger the name and type stay empty, and checkAccount later refuses the
    // save. The minimum balance box starts ticked only under the staff loans sub-ledger.
    if (const auto sub = mStore.subLedger(subCode)) {
        f.under = sub->name;
        f.type = sub->type;
        f.minimumBalance = sub->name == ChartRules::staffLoansSubLedger();
    }
    f.fixedAsset = mStore.isUnderFixedAssets(subCode);
    return f;
}

std::optional<AccountForm> ChartEditor::editAccount(qint64 accode) const
{
    const auto rec = mStore.account(accode);
    if (!rec || rec->stock) return std::nullopt;
    AccountForm f;
    f.mode = FormMode::Edit;
    f.code = rec->accode;
    f.subCode = rec->subcode;
    // Name and type come from the parent sub-ledger, not from the account's own row, so the form
    // shows the type a save would write.
    if (const auto sub = mStore.subLedger(rec->subcode)) {
        f.under = sub->name;
        f.type = sub->type;
    }
    f.name = rec->name;
    f.nameLocked = ChartRules::isProtectedName(rec->name);
    f.acNum = rec->acNum.isNull() ? QString() : rec->acNum.toString();
    f.fixedAsset = mStore.isUnderFixedAssets(rec->subcode);
    // Unit fields are loaded only under fixed assets; elsewhere they keep the form's defaults. The
    // second unit has no flag of its own, so its tick is derived: a stored small unit of "..." or
    // blank clears it.
    if (f.fixedAsset) {
        f.unit = rec->bigUnit;
        f.unitMore = !hasNoUnit(rec->smallUnit);
        f.smallUnit = f.unitMore ? rec->smallUnit : kNoSecondUnit;
        f.bigUnitNo = rec->bigUnitNo;
        f.smallUnitNo = rec->smallUnitNo;
        f.purchaseRate = rec->pRate;
        f.salesRate = rec->sRate;
    }
    f.budget = rec->bcom;
    // The side is derived from which amount is filled. Credit 0 and debit 500 give Debit 500;
    // credit 300 gives Credit 300; with both at zero the form shows Debit 0.
    if (isZeroAmount(rec->budgetCr)) {
        f.budgetSide = Side::Debit;
        f.budgetAmount = rec->budgetDr;
    } else {
        f.budgetSide = Side::Credit;
        f.budgetAmount = rec->budgetCr;
    }
    // One signed number holds both side and amount, with debit positive. A stored -500 becomes
    // Credit 500, and saveAccount turns it back into -500. Zero means no minimum balance, so the
    // box is cleared.
    f.minimumBalance = !isZeroAmount(rec->mBalance);
    f.minimumSide = rec->mBalance > 0 ? Side::Debit : Side::Credit;
    f.minimumAmount = std::abs(rec->mBalance);
    f.personalInfo = rec->pInfo != 0;
    if (f.personalInfo) {
        f.contactPerson = rec->title;
        f.address = rec->address;
        f.phone = rec->phone;
        f.remarks = rec->remarks;
        f.pan = rec->pan;
        f.bank = rec->bank;
    }
    return f;
}

// Keeps subCode, under, type and fixedAsset in step, which is why they are set together in both
// branches. With no sub-ledgers to offer, the typed text stays and the code becomes 0.
void ChartEditor::setUnder(AccountForm &form, const QString &typed) const
{
    const QList<SubLedgerRecord> choices = mStore.subLedgerPickList();
    if (choices.isEmpty()) {
        form.subCode = 0;
        form.under = typed;
        form.type.clear();
        form.fixedAsset = false;
        return;
    }
    const QString prefix = ChartRules::foldName(typed);
    // The first entry is preset as the fallback, so pick is valid even when nothing matches. An
    // empty folded prefix matches the first name as well.
    const SubLedgerRecord *pick = &choices.first();
    for (const SubLedgerRecord &s : choices) {
        if (ChartRules::foldName(s.name).startsWith(prefix)) {
            pick = &s;
            break;
        }
    }
    form.subCode = pick->subcode;
    form.under = pick->name;
    form.type = pick->type;
    form.fixedAsset = mStore.isUnderFixedAssets(pick->subcode);
}

// Ticking presets one big unit, leaving the small unit and its equivalent to be entered, such as
// 12 small units to 1 big. Clearing resets the second unit to the values saveAccount stores
// without it.
void ChartEditor::setUnitMore(AccountForm &form, bool ticked)
{
    form.unitMore = ticked;
    if (ticked) {
        form.bigUnitNo = 1;
    } else {
        form.bigUnitNo = 0;
        form.smallUnitNo = 0;
        form.smallUnit = kNoSecondUnit;
    }
}

// Stops at the first failing check, so the order decides which message appears and which box gets
// the focus. PAN and bank may stay empty. Nothing is written, so a window can call it before
// asking its question.
Outcome ChartEditor::checkAccount(const AccountForm &form) const
{
    if (ChartRules::isBlankName(form.name))
        return refuse(QStringLiteral("Invalid account name."), QStringLiteral("name"));
    const auto sub = mStore.subLedger(form.subCode);
    if (form.personalInfo) {
        if (isEmptyBox(form.contactPerson))
            return refuse(QStringLiteral("Enter Name for personal Info."),
                          QStringLiteral("contactPerson"));
        if (isEmptyBox(form.address))
            return refuse(QStringLiteral("Enter Address for personal info."),
                          QStringLiteral("address"));
        if (isEmptyBox(form.phone))
            return refuse(QStringLiteral("Enter phone."), QStringLiteral("phone"));
        if (isEmptyBox(form.remarks))
            return refuse(QStringLiteral("Enter remarks."), QStringLiteral("remarks"));
        if (!sub || sub->type.trimmed().isEmpty())
            return refuse(QStringLiteral("Final Account not defined."), QStringLiteral("under"));
    }
    // Asks the store instead of trusting form.fixedAsset, since the form's sub-ledger may have
    // changed without that flag following.
    if (mStore.isUnderFixedAssets(form.subCode)) {
        if (hasNoUnit(form.unit))
            return refuse(QStringLiteral("Select Unit from the list."), QStringLiteral("unit"));
        if (form.unitMore) {
            if (hasNoUnit(form.smallUnit))
                return refuse(QStringLiteral("Enter Next Unit."), QStringLiteral("smallUnit"));
            if (isZeroAmount(form.bigUnitNo))
                return refuse(QStringLiteral("Enter Big Unit Name."), QStringLiteral("bigUnitNo"));
            if (isZeroAmount(form.smallUnitNo))
                return refuse(QStringLiteral("Enter Equivalent between units."),
                              QStringLiteral("smallUnitNo"));
        }
    }
    // An account under no sub-ledger (or a stock one the editor cannot show) would drop out
    // of every statement.
    if (!sub || sub->stock)
        return refuse(QStringLiteral("Select the ledger from the list."), QStringLiteral("under"));
    return Outcome::success();
}

Outcome ChartEditor::saveAccount(AccountForm &form)
{
    // Besides the messages, this establishes that the sub-ledger exists and is not a stock one.
    // The unconditional use of sub further down depends on it.
    if (Outcome o = checkAccount(form); !o) return o;
    AccountRecord rec;
    if (form.mode == FormMode::New) {
        if (mStore.nameExists(ChartLevel::Account, form.name)) {
            Outcome o = refuse(QStringLiteral("Same Record already exists."),
                               QStringLiteral("name"), Outcome::Icon::Critical);
            o.followUp = kUnable;
            return o;
        }
        rec.name = form.name;
    } else {
        const auto old = mStore.account(form.code);
        if (!old || old->stock) return refuse(kUnable);
        rec.accode = old->accode;
        rec.name = ChartRules::isProtectedName(old->name) ? old->name : form.name;
    }
    const auto sub = mStore.subLedger(form.subCode);
    rec.subcode = form.subCode;
    // The type always comes from the sub-ledger and form.type is ignored, so an account cannot be
    // saved with a type different from its parent's.
    rec.actype = sub->type;
    rec.stock = false;
    rec.acNum = optionalText(form.acNum);
    // With personal info unticked, all six text fields are written as the placeholder, replacing
    // details stored earlier.
    const QString none = ChartRules::placeholder();
    rec.pInfo = form.personalInfo ? 1 : 0;
    rec.title = form.personalInfo ? form.contactPerson : none;
    rec.address = form.personalInfo ? form.address : none;
    rec.phone = form.personalInfo ? form.phone : none;
    rec.remarks = form.personalInfo ? form.remarks : none;
    rec.pan = form.personalInfo ? form.pan : none;
    rec.bank = form.personalInfo ? form.bank : none;
    rec.bcom = form.budget;
    if (form.budget) {
        // Only the chosen side gets the amount and the other is set to 0, which is what
        // editAccount relies on to recover the side.
        rec.budgetDr = form.budgetSide == Side::Debit ? form.budgetAmount : 0;
        rec.budgetCr = form.budgetSide == Side::Credit ? form.budgetAmount : 0;
    }
    if (form.minimumBalance)
        rec.mBalance = form.minimumSide == Side::Debit ? form.minimumAmount : -form.minimumAmount;
    // Decided once and passed to the insert or update together with the record, so the unit values
    // filled here and the write agree on whether units belong to the account.
    const bool withUnits = mStore.isUnderFixedAssets(form.subCode);
    if (withUnits) {
        rec.bigUnit = form.unit;
        rec.smallUnit = form.unitMore ? form.smallUnit : kNoSecondUnit;
        rec.bigUnitNo = form.unitMore ? form.bigUnitNo : 0;
        rec.smallUnitNo = form.unitMore ? form.smallUnitNo : 0;
        rec.pRate = form.purchaseRate;
        rec.sRate = form.salesRate;
    }

    SaveUnit tx(mBook, mStore);
    if (!tx.isActive()) return tx.failure();
    if (form.mode == FormMode::New) {
        rec.accode = mStore.nextCode(ChartLevel::Account);
        if (Outcome o = mStore.insertAccount(rec, withUnits); !o) return o;
    } else if (Outcome o = mStore.updateAccount(rec, withUnits); !o) {
        return o;
    }
    if (!tx.commit()) return tx.failure();
    form.code = rec.accode;
    form.name = rec.name;
    form.under = sub->name;
    form.type = rec.actype;
    form.acNum = rec.acNum.toString();
    form.fixedAsset = withUnits;
    form.mode = FormMode::Edit;
    return Outcome::success();
}

// Only the sub-ledger carries over. Name, budget, personal info and the rest start fresh, with a
// new preview code.
AccountForm ChartEditor::nextAccount(const AccountForm &saved) const
{
    return newAccount(saved.subCode);
}

// ---- deleting ---------------------------------------------------------------------------

Outcome ChartEditor::deleteAuthority(bool isSuper)
{
    if (!isSuper)
        return refuse(QStringLiteral("No Authority to delete Account or Ledger Name."), {},
                      Outcome::Icon::Critical);
    return Outcome::success();
}

namespace {
const QString kDefaultItem = QStringLiteral("A default item of the chart cannot be deleted.");
}

// Rights are tested before anything is read. Then the group must exist, must not be a default item
// and must have no sub-ledgers, which would otherwise be left without a parent.
Outcome ChartEditor::deleteLedgerGroup(qint64 lcode, bool isSuper)
{
    if (Outcome o = deleteAuthority(isSuper); !o) return o;
    const auto rec = mStore.ledgerGroup(lcode);
    if (!rec) return refuse(kUnable);
    if (ChartRules::isProtectedName(rec->name)) return refuse(kDefaultItem);
    if (mStore.hasSubLedgers(lcode))
        return refuse(QStringLiteral(
            "Could not delete because related subledger found for this ledger item."));
    return mStore.deleteRow(ChartLevel::LedgerGroup, lcode);
}

Outcome ChartEditor::deleteSubLedger(qint64 subcode, bool isSuper)
{
    if (Outcome o = deleteAuthority(isSuper); !o) return o;
    const auto rec = mStore.subLedger(subcode);
    if (!rec) return refuse(kUnable);
    if (ChartRules::isProtectedName(rec->name)) return refuse(kDefaultItem);
    if (mStore.hasAccounts(subcode))
        return refuse(QStringLiteral(
            "Could not delete because related account found for this sub ledger item."));
    return mStore.deleteRow(ChartLevel::SubLedger, subcode);
}

Outcome ChartEditor::deleteAccount(qint64 accode, bool isSuper)
{
    if (Outcome o = deleteAuthority(isSuper); !o) return o;
    if (!mStore.codeExists(ChartLevel::Account, accode)) return refuse(kUnable);
    // An account with postings is kept, since its transactions would otherwise refer to an account
    // that is gone.
    if (mStore.hasPostings(accode))
        return refuse(QStringLiteral(
            "Could not delete because related transaction found for this account item."));
    return mStore.deleteRow(ChartLevel::Account, accode);
}

// ---- without a window -------------------------------------------------------------------

Result<qint64> ChartEditor::createLedgerGroup(qint64 primaryCode, const QString &name,
                                              const QString &type)
{
    LedgerGroupForm f = newLedgerGroup(primaryCode);
    f.name = name;
    // An empty type keeps the one newLedgerGroup took from the primary group.
    if (!type.isEmpty()) f.type = type;
    if (Outcome o = saveLedgerGroup(f); !o) return o;
    // The save has replaced the preview, so this is the code of the stored row.
    return f.code;
}

Result<qint64> ChartEditor::createSubLedger(qint64 ledgerCode, const QString &name)
{
    SubLedgerForm f = newSubLedger(ledgerCode);
    f.name = name;
    if (Outcome o = saveSubLedger(f); !o) return o;
    return f.code;
}

Result<qint64> ChartEditor::createAccount(qint64 subCode, const QString &name, const QString &acNum)
{
    AccountForm f = newAccount(subCode);
    f.name = name;
    // Without a number the form's "===" stays and is stored as such, because optionalText replaces
    // only empty text.
    if (!acNum.isEmpty()) f.acNum = acNum;
    if (Outcome o = saveAccount(f); !o) return o;
    return f.code;
}

} // namespace vorlanta
