/*
 * Tests ChartEditor against a real database: forms are loaded, changed and saved, and the
 * resulting rows are read back with SQL. The slots cover ledger groups, sub-ledgers with their
 * bill kinds, accounts, and deletion at all three levels. Every slot builds and seeds its own
 * book, so none depends on another, and the first items it adds get predictable codes: ledger 15,
 * sub-ledger 5, account 1. Much of the SQL has those numbers written in, so adding an item to the
 * default chart, or creating items in another order, breaks the expectations.
 */
#include "core/chart/chartfixture.h"

#include "billpads/billsettingstore.h"
#include "chart/charteditor.h"
#include "chart/chartrules.h"
#include "chart/defaultchart.h"
#include "support/outcomecheck.h"

#include <functional>

using namespace vorlanta;
using namespace vorlanta::test;

namespace {

// Codes of the default chart in a fresh book.
constexpr qint64 kAssets = 1, kIncome = 3, kExpenditure = 4;
constexpr qint64 kLoansLedger = 4, kFixedAssetsLedger = 5;
constexpr qint64 kCashSub = 2;

// A fixture that starts with the default chart. Constructing it is not enough: create() has to
// succeed before a ChartEditor uses the book.
struct SeededBook : ChartFixture
{
    bool create()
    {
        // The && keeps the seeding from running on a book that could not be created.
        return ChartFixture::create() && seedDefaultChart(book);
    }
    // A NULL result comes back as an empty string. In SQL one NULL operand makes a whole || chain
    // NULL, so the joined-column checks below also fail if any of their columns is NULL.
    QString text(const QString &sql) const { return value(sql).toString(); }
};

} // namespace

class TestChartEditor : public QObject
{
    Q_OBJECT
private slots:
    void ledgerGroupChecksAndPropagation();
    void subLedgerChecksAndStoredBoxes();
    void billPadKinds();
    void accountChecksInOrder();
    void accountSaveWritesAndLoads();
    void deletions();
};

// Follows one group through refusal, creation, renaming and a type refresh, watching how its type
// reaches the rows below it.
void TestChartEditor::ledgerGroupChecksAndPropagation()
{
    SeededBook f;
    QVERIFY(f.create());
    ChartEditor ed(f.book);

    // The form proposes the next code, 15 after the 14 seeded ledgers, but stores nothing; the
    // count further down is still 14.
    LedgerGroupForm form = ed.newLedgerGroup(kAssets);
    QCOMPARE(form.code, 15);
    QCOMPARE(form.type, QStringLiteral("BS"));
    QCOMPARE(form.name, QStringLiteral("==="));
    // The first row has both a bad name and no type and expects the name message, which fixes the
    // order of the checks: name first, then type. The field tells which input the message belongs
    // to.
    const struct
    {
        QString name, type, message, field;
    } refusals[] = {
        {QStringLiteral("==="), QString(), QStringLiteral("Enter valid name"), "name"},
        {QStringLiteral("  "), QStringLiteral("BS"), QStringLiteral("Enter valid name"), "name"},
        {QStringLiteral("Hofgf"), QString(), QStringLiteral("Select Final Account Type."), "type"},
        {QStringLiteral("Hofgf"), QStringLiteral("XX"),
         QStringLiteral("Select Final Account Type."), "type"},
        {QStringLiteral("NUFGL"), QStringLiteral("BS"),
         QStringLiteral("Ledger name already exists."), "name"},
    };
    for (const auto &r : refusals) {
        // A fresh copy for each refusal, so one bad value cannot carry over into the next attempt
        // or into the form saved later.
        LedgerGroupForm attempt = form;
        attempt.name = r.name;
        attempt.type = r.type;
        const Outcome o = ed.saveLedgerGroup(attempt);
        QVERIFY2(!o.ok, qPrintable(r.name));
        QCOMPARE(o.message, r.message);
        QCOMPARE(o.field, r.field);
    }
    LedgerGroupForm dup = form;
    dup.name = QStringLiteral("NUFGL");
    QCOMPARE(ed.saveLedgerGroup(dup).followUp, QStringLiteral("Unable to perform operation."));
    // None of the refused saves may have left a row behind.
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 14);

    // Saving as PL under the assets group re-types what is under it.
    form.name = QStringLiteral("Hofgf");
    form.type = QStringLiteral("PL");
    QVERIFY(ed.saveLedgerGroup(form).ok);
    QCOMPARE(form.code, 15);
    qint64 sub = 0, acc = 0;
    // The new sub-ledger gets code 5 and the account code 1, the numbers used in the queries
    // below. Neither call is given a type, so the PL found on the account comes from the group
    // above it.
    QVERIFY_TAKE(sub, ed.createSubLedger(15, QStringLiteral("ef8f")));
    QVERIFY_TAKE(acc, ed.createAccount(sub, QStringLiteral("ef8f ?"), {}));
    QCOMPARE(f.text(QStringLiteral("SELECT actype FROM Acc WHERE accode = 1")),
             QStringLiteral("PL"));
    // Renaming alone writes the group's type down again.
    QVERIFY(f.exec(QStringLiteral("UPDATE Acc SET actype = 'TR'")));
    auto edit = ed.editLedgerGroup(15);
    QVERIFY(edit);
    edit->name = QStringLiteral("Hofgf ?");
    QVERIFY(ed.saveLedgerGroup(*edit).ok);
    QCOMPARE(f.text(QStringLiteral("SELECT actype FROM Acc WHERE accode = 1")),
             QStringLiteral("PL"));
    QCOMPARE(f.text(QStringLiteral("SELECT name FROM Ledger WHERE Lcode = 15")),
             QStringLiteral("Hofgf ?"));
    // A refresh puts them back under the assets group's type.
    QVERIFY(ed.store().refreshTypes().ok);
    QCOMPARE(f.text(QStringLiteral("SELECT type FROM SubLedger WHERE subcode = 5")),
             QStringLiteral("BS"));
    QCOMPARE(f.text(QStringLiteral("SELECT actype FROM Acc WHERE accode = 1")),
             QStringLiteral("BS"));

    // Default items keep their names; stock groups are not edited here.
    auto current = ed.editLedgerGroup(1);
    QVERIFY(current && current->nameLocked);
    current->name = QStringLiteral("other");
    // The save succeeds and drops the new name; a locked name is not an error.
    QVERIFY(ed.saveLedgerGroup(*current).ok);
    QCOMPARE(f.text(QStringLiteral("SELECT name FROM Ledger WHERE Lcode = 1")),
             QStringLiteral("rfnÚ ;Dklt"));
    QVERIFY(!ed.editLedgerGroup(2));
}

// Covers the order of the sub-ledger checks, the placeholders stored for optional boxes, and the
// passing of a changed type to the accounts.
void TestChartEditor::subLedgerChecksAndStoredBoxes()
{
    SeededBook f;
    QVERIFY(f.create());
    ChartEditor ed(f.book);
    SubLedgerForm form = ed.newSubLedger(kLoansLedger);
    QCOMPARE(form.code, 5);
    QCOMPARE(form.type, QStringLiteral("BS"));
    QVERIFY(!form.billPadAllowed);

    SubLedgerForm attempt = form;
    // The name is still the one the new form came with, which does not count as entered.
    QCOMPARE(ed.saveSubLedger(attempt).message, QStringLiteral("Please enter valid name"));
    // Same letters as the seeded cash sub-ledger in the other case. While the type is empty the
    // type message wins; only with the type set does the duplicate show, so duplicates are looked
    // for last and without regard to case.
    attempt.name = QStringLiteral("GUB VFTF");
    attempt.type.clear();
    QCOMPARE(ed.saveSubLedger(attempt).message, QStringLiteral("Select Final Account Type."));
    attempt.type = QStringLiteral("BS");
    QCOMPARE(ed.saveSubLedger(attempt).message, QStringLiteral("Duplicated name or Anusuchi no."));
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM SubLedger")).toInt(), 4);

    // Boxes never touched keep "==="; emptied boxes are stored as a blank.
    form.name = QStringLiteral(":^fk nf]g tyf k]ZsL");
    QVERIFY(ed.saveSubLedger(form).ok);
    QCOMPARE(f.text(QStringLiteral("SELECT AcNum || '|' || Anusuchi FROM SubLedger WHERE "
                                   "subcode = 5")),
             QStringLiteral("===|==="));
    auto edit = ed.editSubLedger(5);
    QVERIFY(edit);
    edit->acNum.clear();
    edit->anusuchi = QStringLiteral("5");
    edit->type = QStringLiteral("PL");
    // Inserted by hand as BS after the form was loaded. The save must therefore find the accounts
    // in the table at that moment to turn this one into PL.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype) VALUES "
                                  "(1, 5, 'x', 'BS')")));
    QVERIFY(ed.saveSubLedger(*edit).ok);
    // The emptied number box is stored as one space, so the joined text starts with a blank before
    // the first bar.
    QCOMPARE(f.text(QStringLiteral("SELECT AcNum || '|' || Anusuchi || '|' || type FROM "
                                   "SubLedger WHERE subcode = 5")),
             QStringLiteral(" |5|PL"));
    QCOMPARE(f.text(QStringLiteral("SELECT actype FROM Acc WHERE accode = 1")),
             QStringLiteral("PL"));
    // A default sub-ledger cannot be renamed.
    auto cash = ed.editSubLedger(kCashSub);
    QVERIFY(cash && cash->nameLocked);
    cash->name = QStringLiteral("gub");
    // As with ledger groups, the save reports success and the old name stays.
    QVERIFY(ed.saveSubLedger(*cash).ok);
    QCOMPARE(f.text(QStringLiteral("SELECT name FROM SubLedger WHERE subcode = 2")),
             QStringLiteral("gub vftf"));
}

// Follows the bill kind of one sub-ledger from refused to created, updated, removed and created
// again, then checks a group where it is not available. The form flag billPadAllowed and the
// stored result are checked separately.
void TestChartEditor::billPadKinds()
{
    SeededBook f;
    QVERIFY(f.create());
    ChartEditor ed(f.book);
    BillSettingStore kinds(f.book);
    qint64 income = 0, expenditure = 0;
    QVERIFY_TAKE(income, ed.createLedgerGroup(kIncome, QStringLiteral(";b:otf")));
    QVERIFY_TAKE(expenditure, ed.createLedgerGroup(kExpenditure, QStringLiteral("k|zf;lgs")));

    // The first sub-ledger of an income group cannot be a bill kind yet.
    SubLedgerForm first = ed.newSubLedger(income);
    QVERIFY(!first.billPadAllowed);
    first.name = QStringLiteral("k|a]z");
    // The tick is set in spite of billPadAllowed being false. The save still succeeds, but neither
    // subBill nor a kind is stored, so a caller gets no message about the lost tick.
    ChartEditor::setBillPad(first, true);
    QVERIFY(ed.saveSubLedger(first).ok);
    QCOMPARE(f.value(QStringLiteral("SELECT subBill FROM SubLedger WHERE subcode = 5")).toInt(), 0);
    QVERIFY(!kinds.forSubLedger(5));

    // Editing it afterwards allows the tick; amounts left at 0 become 100.
    auto edit = ed.editSubLedger(5);
    QVERIFY(edit && edit->billPadAllowed);
    ChartEditor::setBillPad(*edit, true);
    // Only the zero is replaced: the rate becomes 100 while the 25 bills per pad stay as entered.
    edit->rate = 0;
    edit->billsPerPad = 25;
    QVERIFY(ed.saveSubLedger(*edit).ok);
    auto kind = kinds.forSubLedger(5);
    QVERIFY(kind);
    QCOMPARE(kind->rate, 100.0);
    QCOMPARE(kind->billsPerPad, 25);
    // Kept to tell an updated row from one that was deleted and inserted again: the id must stay
    // the same over the next saves and grow after the kind is removed.
    const qint64 firstId = kind->billId;

    // Saving again (renamed, other rate) keeps one row with the latest values; the stored
    // amounts come back into the form, so a rename alone keeps them.
    edit = ed.editSubLedger(5);
    QCOMPARE(edit->billsPerPad, 25);
    edit->name = QStringLiteral(";b:otf z\"Ns");
    edit->rate = 50;
    QVERIFY(ed.saveSubLedger(*edit).ok);
    // Loaded and saved with no change at all. The rate must stay 50; a form that came back with 0
    // would have turned it into 100.
    edit = ed.editSubLedger(5);
    QVERIFY(ed.saveSubLedger(*edit).ok);
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM tblBillsetting")).toInt(), 1);
    kind = kinds.forSubLedger(5);
    QCOMPARE(kind->billName, QStringLiteral(";b:otf z\"Ns"));
    QCOMPARE(kind->rate, 50.0);
    QCOMPARE(kind->billsPerPad, 25);
    QCOMPARE(kind->billId, firstId);

    // Clearing removes the kind; ticking again gives a new one.
    ChartEditor::setBillPad(*edit, false);
    QVERIFY(ed.saveSubLedger(*edit).ok);
    QVERIFY(!kinds.forSubLedger(5));
    ChartEditor::setBillPad(*edit, true);
    QVERIFY(ed.saveSubLedger(*edit).ok);
    QVERIFY(kinds.forSubLedger(5)->billId > firstId);

    // Never under expenditure, even with sub-ledgers there.
    qint64 sub = 0;
    // This sub-ledger is created first so that the group is not empty. The refusal below then
    // comes from the expenditure group and not from the rule about a first sub-ledger.
    QVERIFY_TAKE(sub, ed.createSubLedger(expenditure, QStringLiteral("sfuh")));
    SubLedgerForm second = ed.newSubLedger(expenditure);
    QVERIFY(!second.billPadAllowed);
    second.name = QStringLiteral("dl;");
    ChartEditor::setBillPad(second, true);
    QVERIFY(ed.saveSubLedger(second).ok);
    QVERIFY(!kinds.forSubLedger(second.code));
}

// Starts from an account form that passes every check and breaks it in one or two places per case.
// Cases with two faults show which check comes first.
void TestChartEditor::accountChecksInOrder()
{
    SeededBook f;
    QVERIFY(f.create());
    ChartEditor ed(f.book);
    qint64 sub = 0;
    QVERIFY_TAKE(sub, ed.createSubLedger(kFixedAssetsLedger, QStringLiteral("kmlg{r/")));

    AccountForm base = ed.newAccount(sub);
    QVERIFY(base.fixedAsset);
    QCOMPARE(base.code, 1);
    base.name = QStringLiteral("d]h");
    base.personalInfo = true;
    base.contactPerson = QStringLiteral("/fd");
    base.address = QStringLiteral("sf&df*f}+");
    base.phone = QStringLiteral("01");
    base.remarks = QStringLiteral("-");
    base.unit = QStringLiteral("yfg");
    // Switching this on makes the second unit and its number required. The number of the big unit
    // is not filled in here; the form already holds a value the check accepts, and only 0 is
    // refused.
    ChartEditor::setUnitMore(base, true);
    base.smallUnit = QStringLiteral("j6f");
    base.smallUnitNo = 12;
    // Without this a case could get its message from a fault in the base form instead of from its
    // own change.
    QVERIFY(ed.checkAccount(base).ok);

    using Change = std::function<void(AccountForm &)>;
    // An empty message means the form must pass. With both name and contact missing the name is
    // reported, and with both contact and unit missing the contact is, so the order is name,
    // personal information, units. A sub-ledger code that does not exist gives one of two
    // messages, depending on whether personal information is ticked.
    const struct
    {
        const char *label;
        Change change;
        QString message;
    } cases[] = {
        {"placeholder name", [](AccountForm &a) { a.name = QStringLiteral("==="); },
         QStringLiteral("Invalid account name.")},
        {"blank name before contact",
         [](AccountForm &a) {
             a.name = QStringLiteral(" ");
             a.contactPerson.clear();
         },
         QStringLiteral("Invalid account name.")},
        {"contact before unit",
         [](AccountForm &a) {
             a.contactPerson.clear();
             a.unit.clear();
         },
         QStringLiteral("Enter Name for personal Info.")},
        {"address", [](AccountForm &a) { a.address.clear(); },
         QStringLiteral("Enter Address for personal info.")},
        {"phone", [](AccountForm &a) { a.phone = QStringLiteral(" "); },
         QStringLiteral("Enter phone.")},
        {"remarks", [](AccountForm &a) { a.remarks.clear(); }, QStringLiteral("Enter remarks.")},
        {"no unit", [](AccountForm &a) { a.unit = QStringLiteral("..."); },
         QStringLiteral("Select Unit from the list.")},
        {"no second unit", [](AccountForm &a) { a.smallUnit = QStringLiteral("..."); },
         QStringLiteral("Enter Next Unit.")},
        {"big unit number", [](AccountForm &a) { a.bigUnitNo = 0; },
         QStringLiteral("Enter Big Unit Name.")},
        {"equivalence", [](AccountForm &a) { a.smallUnitNo = 0; },
         QStringLiteral("Enter Equivalent between units.")},
        {"second unit not asked without unit more",
         [](AccountForm &a) { ChartEditor::setUnitMore(a, false); }, QString()},
        {"contact not asked without personal information",
         [](AccountForm &a) {
             a.personalInfo = false;
             a.contactPerson.clear();
         },
         QString()},
        {"no sub-ledger, with personal information", [](AccountForm &a) { a.subCode = 99; },
         QStringLiteral("Final Account not defined.")},
        {"no sub-ledger",
         [](AccountForm &a) {
             a.subCode = 99;
             a.personalInfo = false;
         },
         QStringLiteral("Select the ledger from the list.")},
    };
    for (const auto &c : cases) {
        // Each change works on its own copy, so the cases can be reordered or extended freely.
        AccountForm a = base;
        c.change(a);
        QCOMPARE(ed.checkAccount(a).message, c.message);
    }
    // The sub-ledger's type is the account's; without one, personal information is refused.
    QVERIFY(f.exec(QStringLiteral("UPDATE SubLedger SET type = '' WHERE subcode = 5")));
    QCOMPARE(ed.checkAccount(base).message, QStringLiteral("Final Account not defined."));
}

// Takes one account through saving, a refused duplicate, loading, a move to another sub-ledger and
// the next empty form.
void TestChartEditor::accountSaveWritesAndLoads()
{
    SeededBook f;
    QVERIFY(f.create());
    ChartEditor ed(f.book);
    qint64 assets = 0, salaries = 0, staff = 0, expenses = 0;
    QVERIFY_TAKE(assets, ed.createSubLedger(kFixedAssetsLedger, QStringLiteral("kmlg{r/")));
    QVERIFY_TAKE(staff, ed.createSubLedger(kLoansLedger, ChartRules::staffLoansSubLedger()));
    QVERIFY_TAKE(expenses, ed.createLedgerGroup(kExpenditure, QStringLiteral("k|zf;lgs")));
    QVERIFY_TAKE(salaries, ed.createSubLedger(expenses, QStringLiteral("tnj")));
    // The minimum balance box starts ticked only by the kind of sub-ledger: on for staff loans,
    // off for salaries.
    QVERIFY(ed.newAccount(staff).minimumBalance);
    QVERIFY(!ed.newAccount(salaries).minimumBalance);

    AccountForm a = ed.newAccount(assets);
    a.name = QStringLiteral("d]h");
    a.acNum.clear();
    // Personal information is not ticked, so this text must be lost: the placeholder === is what
    // comes back when the account is loaded.
    a.contactPerson = QStringLiteral("typed but not kept");
    a.budget = true;
    a.budgetSide = Side::Credit;
    a.budgetAmount = 500;
    a.minimumBalance = true;
    a.minimumSide = Side::Credit;
    a.minimumAmount = 200;
    a.unit = QStringLiteral("yfg");
    a.purchaseRate = 1500;
    QVERIFY(ed.saveAccount(a).ok);
    QCOMPARE(a.code, 1);
    // The two amounts are stored differently. A credit budget of 500 fills Budget_Cr and leaves
    // Budget_Dr at 0, while a credit minimum of 200 goes into the single column MBalance as -200,
    // the sign carrying the side. Without a second unit SmallUnit holds the dots and both unit
    // numbers are 0.
    QCOMPARE(
        f.text(QStringLiteral(
            "SELECT AcNum || '|' || actype || '|' || pInfo || '|' || title || '|' || Address || "
            "'|' || Phone || '|' || remarks || '|' || PAN || '|' || Bank || '|' || Bcom || "
            "'|' || Budget_Dr || '|' || Budget_Cr || '|' || MBalance || '|' || AFB || '|' || "
            "BigUnit || '|' || SmallUnit || '|' || BigUnitNo || '|' || SmallUnitNo || '|' || "
            "Prate FROM Acc WHERE accode = 1")),
        QStringLiteral(" |BS|0|===|===|===|===|===|===|1|0.0|500.0|-200.0|0|yfg|...|0.0|0.0|"
                       "1500.0"));

    // The other account is called d]h and sits under a different sub-ledger, so names must be
    // unique over the whole chart, ignoring case.
    AccountForm dup = ed.newAccount(salaries);
    dup.name = QStringLiteral("D]H");
    const Outcome refused = ed.saveAccount(dup);
    QCOMPARE(refused.message, QStringLiteral("Same Record already exists."));
    QCOMPARE(refused.icon, Outcome::Icon::Critical);
    QCOMPARE(refused.followUp, QStringLiteral("Unable to perform operation."));

    // What was saved comes back into the form.
    auto edit = ed.editAccount(1);
    QVERIFY(edit);
    QCOMPARE(edit->under, QStringLiteral("kmlg{r/"));
    QCOMPARE(edit->budgetSide, Side::Credit);
    QCOMPARE(edit->budgetAmount, 500.0);
    // The stored -200 is split again into the credit side and a positive 200.
    QCOMPARE(edit->minimumSide, Side::Credit);
    QCOMPARE(edit->minimumAmount, 200.0);
    QVERIFY(!edit->unitMore);
    QVERIFY(!edit->personalInfo);
    QCOMPARE(edit->contactPerson, QStringLiteral("==="));

    // Moving it under another sub-ledger through "Under" gives it that sub-ledger's type.
    ed.setUnder(*edit, QStringLiteral("TN"));
    QCOMPARE(edit->subCode, salaries);
    QCOMPARE(edit->type, QStringLiteral("PL"));
    QVERIFY(!edit->fixedAsset);
    QVERIFY(ed.saveAccount(*edit).ok);
    QCOMPARE(f.text(QStringLiteral("SELECT subcode || actype FROM Acc WHERE accode = 1")),
             QString::number(salaries) + QStringLiteral("PL"));
    // Nothing matching takes the first choice.
    ed.setUnder(*edit, QStringLiteral("zzz"));
    QCOMPARE(edit->under, ed.underChoices().first().name);

    // Account 1 is stored, so the new form proposes 2. It starts with the placeholder name and
    // takes nothing over from the account just edited.
    const AccountForm next = ed.nextAccount(*edit);
    QCOMPARE(next.code, 2);
    QCOMPARE(next.mode, FormMode::New);
    QCOMPARE(next.name, QStringLiteral("==="));
}

// Deletion must go from the bottom up: accounts, then the sub-ledger, then the ledger group. Each
// level is first refused while something depends on it and then deleted once that is gone.
void TestChartEditor::deletions()
{
    SeededBook f;
    QVERIFY(f.create());
    ChartEditor ed(f.book);
    qint64 ledger = 0, sub = 0, posted = 0, balanced = 0, empty = 0;
    QVERIFY_TAKE(ledger, ed.createLedgerGroup(kExpenditure, QStringLiteral("k|zf;lgs")));
    QVERIFY_TAKE(sub, ed.createSubLedger(ledger, QStringLiteral("tnj")));
    // The order matters: these three get codes 1, 2 and 3, which the insert into Master below uses
    // as plain numbers.
    QVERIFY_TAKE(posted, ed.createAccount(sub, QStringLiteral("a"), {}));
    QVERIFY_TAKE(balanced, ed.createAccount(sub, QStringLiteral("b"), {}));
    QVERIFY_TAKE(empty, ed.createAccount(sub, QStringLiteral("c"), {}));
    // Account 1 has a debit of 100. Account 2 has 100 on each side, so its balance is 0 but its
    // sides are not. Account 3 has only zeros and a debit of 0.001, small enough to count as zero.
    QVERIFY(f.exec(QStringLiteral("INSERT INTO Master (code, debit, credit) VALUES (1, 100, 0), "
                                  "(2, 100, 0), (2, 0, 100), (3, 0, 0), (3, 0.001, 0)")));

    // This account can be deleted, as shown further down, so the refusal here comes from the
    // missing right alone.
    const Outcome noRight = ed.deleteAccount(empty, false);
    QCOMPARE(noRight.message, QStringLiteral("No Authority to delete Account or Ledger Name."));
    QCOMPARE(ed.deleteLedgerGroup(ledger, true).message,
             QStringLiteral("Could not delete because related subledger found for this ledger "
                            "item."));
    QCOMPARE(ed.deleteSubLedger(sub, true).message,
             QStringLiteral("Could not delete because related account found for this sub ledger "
                            "item."));
    // Lines that sum to zero on both sides do not keep an account; a zero balance does.
    const QString related =
        QStringLiteral("Could not delete because related transaction found for this account item.");
    QCOMPARE(ed.deleteAccount(posted, true).message, related);
    QCOMPARE(ed.deleteAccount(balanced, true).message, related);
    QVERIFY(ed.deleteAccount(empty, true).ok);
    QVERIFY(!ed.store().codeExists(ChartLevel::Account, empty));

    // With no voucher lines left, nothing holds the two refused accounts any more.
    QVERIFY(f.exec(QStringLiteral("DELETE FROM Master")));
    QVERIFY(ed.deleteAccount(posted, true).ok);
    QVERIFY(ed.deleteAccount(balanced, true).ok);
    QVERIFY(ed.deleteSubLedger(sub, true).ok);
    QVERIFY(ed.deleteLedgerGroup(ledger, true).ok);
    // Default items stay.
    QVERIFY(!ed.deleteSubLedger(kCashSub, true).ok);
    QVERIFY(!ed.deleteLedgerGroup(3, true).ok);
    // Ledger 15 is gone and the 14 seeded ones are all still there.
    QCOMPARE(f.value(QStringLiteral("SELECT count(*) FROM Ledger")).toInt(), 14);
}

// Supplies main() without needing a display. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestChartEditor)
#include "tst_charteditor.moc"
