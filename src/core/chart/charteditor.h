#pragma once

#include "chartstore.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QString>
#include <optional>

namespace vorlanta {

class Book;

enum class FormMode
{
    New,
    Edit
};
enum class Side
{
    Debit,
    Credit
}; // "*]=" and "qm]="

// What the ledger group form holds.
struct LedgerGroupForm
{
    FormMode mode = FormMode::New;
    qint64 code = 0;        // "Group Code"
    qint64 primaryCode = 0; // "Default Code"
    QString name = QStringLiteral("===");
    QString type; // "AC Type:"
    bool nameLocked = false;
};

// What the sub-ledger form holds.
struct SubLedgerForm
{
    FormMode mode = FormMode::New;
    qint64 code = 0;       // "Sub ledger Code:"
    qint64 ledgerCode = 0; // "Parent Code:"
    QString name = QStringLiteral("===");
    QString acNum = QStringLiteral("===");
    QString anusuchi = QStringLiteral("===");
    QString type;
    bool billPad = false;        // "Behaves as general bill pad."
    bool billPadAllowed = false; // the tick box is enabled only under the income group
    int billsPerPad = 100;
    double rate = 100;
    bool nameLocked = false;
};

// What the account form holds.
struct AccountForm
{
    FormMode mode = FormMode::New;
    qint64 code = 0;    // "Account Code"
    qint64 subCode = 0; // "Ledger Code"
    QString under;      // the sub-ledger's name
    QString type;       // "AC Type", the sub-ledger's type
    QString name = QStringLiteral("===");
    QString acNum = QStringLiteral("===");
    bool nameLocked = false;

    bool personalInfo = false;
    QString contactPerson = QStringLiteral("===");
    QString address = QStringLiteral("===");
    QString phone = QStringLiteral("===");
    QString remarks = QStringLiteral("===");
    QString pan = QStringLiteral("===");
    QString bank = QStringLiteral("===");

    bool budget = false;
    Side budgetSide = Side::Debit;
    double budgetAmount = 0;
    bool minimumBalance = false;
    Side minimumSide = Side::Debit;
    double minimumAmount = 0;

    bool fixedAsset = false; // the unit frame is shown
    QString unit;
    bool unitMore = false;
    QString smallUnit;
    double bigUnitNo = 0;
    double smallUnitNo = 0;
    double purchaseRate = 0;
    double salesRate = 0;
};

// The rules of the account editor: what each form starts with, the checks of a save in their
// order with their messages, what a save writes (with the type propagation and the bill-pad
// effect) and what blocks a deletion. The window binds its boxes to the forms and shows the
// outcomes; the command line and the demo builder use the same rules.
//
// Outcome::field names the box to focus: "name", "type", "contactPerson", "address",
// "phone", "remarks", "unit", "smallUnit", "bigUnitNo", "smallUnitNo", "under".
class ChartEditor
{
public:
    explicit ChartEditor(Book &book);

    ChartStore &store() { return mStore; }

    // Ledger groups, under a primary group.
    LedgerGroupForm newLedgerGroup(qint64 primaryCode) const;
    // Non-stock ledger groups only.
    std::optional<LedgerGroupForm> editLedgerGroup(qint64 lcode) const;
    // On success a new group's code is in form.code and the form is in edit mode.
    Outcome saveLedgerGroup(LedgerGroupForm &form);

    // Sub-ledgers, under a ledger group.
    SubLedgerForm newSubLedger(qint64 ledgerCode) const;
    std::optional<SubLedgerForm> editSubLedger(qint64 subcode) const;
    // Ticking or clearing the bill-pad box starts both of its amounts at 100.
    static void setBillPad(SubLedgerForm &form, bool ticked);
    Outcome saveSubLedger(SubLedgerForm &form);

    // Accounts, under a sub-ledger.
    AccountForm newAccount(qint64 subCode) const;
    // Non-stock accounts only.
    std::optional<AccountForm> editAccount(qint64 accode) const;
    // The sub-ledgers "Under" offers.
    QList<SubLedgerRecord> underChoices() const { return mStore.subLedgerPickList(); }
    // Leaving "Under" with typed text: the first sub-ledger whose name begins with it
    // (capitalisation aside), else the first of the list; code, type and unit frame follow.
    void setUnder(AccountForm &form, const QString &typed) const;
    static void setUnitMore(AccountForm &form, bool ticked);
    // The checks before the question "Are you sure to save the record?".
    Outcome checkAccount(const AccountForm &form) const;
    // Checks again, then writes. A new account's code ends up in form.code.
    Outcome saveAccount(AccountForm &form);
    // The form after a save: ready for the next account under the same sub-ledger.
    AccountForm nextAccount(const AccountForm &saved) const;
    static QString saveQuestion() { return QStringLiteral("Are you sure to save the record?"); }

    // Deleting needs super rights; the window asks deleteQuestion() in between.
    static Outcome deleteAuthority(bool isSuper);
    static QString deleteQuestion() { return QStringLiteral("Are you sure to delete?"); }
    Outcome deleteLedgerGroup(qint64 lcode, bool isSuper);
    Outcome deleteSubLedger(qint64 subcode, bool isSuper);
    Outcome deleteAccount(qint64 accode, bool isSuper);

    // Shortcuts for callers without a window (import, demo books): fill a new form, save it
    // with the same checks, and give back the new code.
    Result<qint64> createLedgerGroup(qint64 primaryCode, const QString &name,
                                     const QString &type = {});
    Result<qint64> createSubLedger(qint64 ledgerCode, const QString &name);
    Result<qint64> createAccount(qint64 subCode, const QString &name, const QString &acNum);

private:
    Book &mBook;
    ChartStore mStore;
};

} // namespace vorlanta
