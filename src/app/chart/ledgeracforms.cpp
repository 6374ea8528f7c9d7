/*
 * Builds the three entry pages of the account editor and moves data between their widgets, the
 * form records mLedger, mSub and mAcc, and the chart editor. The pages share one path: a new or
 * edit method gets a record from mEditor, a fill method copies it to the widgets, and a save
 * method reads the widgets back, hands the record to mEditor and then updates the tree.
 * mPageNodeKey links opening to saving: for a new record it is the key of the parent node, for an
 * existing one the key of the node itself.
 */
#include "ledgeracwindow.h"

// The three forms of the account editor: ledger groups, sub-ledgers and accounts.

#include "findnodedialog.h"
#include "namepickbox.h"

#include "chart/chartrules.h"
#include "session/frame.h"
#include "session/money.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/amountbox.h"
#include "widgets/appearance.h"
#include "widgets/entrybehaviour.h"
#include "widgets/nepalilineedit.h"
#include "widgets/textbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vorlanta {

namespace {

// A push button named for tests and for the window's key handling.
QPushButton *namedButton(const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

// The buttons of a page, right-aligned in its last row.
void addButtonRow(QFormLayout *fields, const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    fields->addRow(row);
}

// Both marks are set during static initialisation, so debitMark() and creditMark() must not depend
// on anything that main() sets up.
const QString kDebitMark = ChartRules::debitMark();
const QString kCreditMark = ChartRules::creditMark();

// Without focus the box is also left out of the tab order, so the keyboard moves between the
// fields that can be edited.
QLineEdit *readOnlyBox(const QString &name)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The limit counts the stored form of the text, which is what the save methods read, and not the
// characters shown.
NepaliLineEdit *nepaliBox(const QString &name, int maxStored)
{
    auto *box = new NepaliLineEdit;
    box->setObjectName(name);
    box->setMaxStoredLength(maxStored);
    return box;
}

QLineEdit *textBox(const QString &name, int maxLength)
{
    auto *box = new TextBox;
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

AmountBox *amountBox(const QString &name)
{
    auto *box = new AmountBox;
    box->setObjectName(name);
    return box;
}

QComboBox *typeChoice(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems({QStringLiteral("PL"), QStringLiteral("BS")});
    return box;
}

// Debit is added first, so index 0 is debit and index 1 is credit. fillAccountPage() and
// readAccountForm() rely on that order and must change with it. The item data keeps the stored
// mark beside its shown form.
QComboBox *sideChoice(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItem(ShownText(kDebitMark), kDebitMark);
    box->addItem(ShownText(kCreditMark), kCreditMark);
    box->setFont(nepaliFont(box->font()));
    return box;
}

// findText() is case-sensitive here, hence the upper-casing: " bs " becomes "BS" and gives index
// 1. A type that is not in the list gives -1, which leaves the box without a choice, and
// currentText() is then empty when the page is saved.
void setType(QComboBox *box, const QString &type)
{
    const int i = box->findText(type.trimmed().toUpper());
    box->setCurrentIndex(i);
}

// Group and sub-ledger codes use the default width of 4, account codes pass 5. Tree keys are built
// from this text too, so a key must be made with the same width wherever it is looked up.
QString codeText(qint64 code, int width = 4)
{
    return ChartRules::codeText(code, width);
}

// An optional text box left empty shows the placeholder again.
void placeholderWhenEmpty(QLineEdit *box, const QString &text)
{
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, text] {
        if (box->text().isEmpty()) box->setText(text);
    });
}

} // namespace

// ---- ledger groups -----------------------------------------------------------------------

QWidget *LedgerAcWindow::buildLedgerPage()
{
    // Object names such as "code", "name" and "save" are used again on the other pages, so a
    // search by name has to start from this page and not from the window.
    auto *page = new QGroupBox(QStringLiteral("Creating/Editing main ledger"));
    page->setObjectName(QStringLiteral("ledgerForm"));
    mLgPrimary = readOnlyBox(QStringLiteral("primaryCode"));
    mLgCode = readOnlyBox(QStringLiteral("code"));
    mLgName = nepaliBox(QStringLiteral("name"), 50);
    mLgType = typeChoice(QStringLiteral("type"));
    auto *save = namedButton(QStringLiteral("&Save"), QStringLiteral("save"));
    auto *close = namedButton(QStringLiteral("Cl&ose"), QStringLiteral("close"));
    connect(save, &QPushButton::clicked, this, [this] { saveLedgerGroup(); });
    connect(close, &QPushButton::clicked, this, [this] { closePage(); });
    auto *fields = new QFormLayout(page);
    fields->addRow(QStringLiteral("Default Code"), mLgPrimary);
    fields->addRow(QStringLiteral("Group Code"), mLgCode);
    fields->addRow(QStringLiteral("Name:"), mLgName);
    fields->addRow(QStringLiteral("AC Type:"), mLgType);
    addButtonRow(fields, {save, close});
    return page;
}

// The group has no node of its own until it is saved, so the key kept here is that of the primary
// node it will be added to.
void LedgerAcWindow::newLedgerGroup(QTreeWidgetItem *primary)
{
    mLedger = mEditor.newLedgerGroup(primary->data(0, CodeRole).toLongLong());
    mPageNodeKey = primary->data(0, KeyRole).toString();
    fillLedgerPage();
    showPage(Page::LedgerGroup, QStringLiteral("Creating Ledger Group"), mLgName);
}

void LedgerAcWindow::editLedgerGroup(QTreeWidgetItem *item)
{
    const auto f = mEditor.editLedgerGroup(item->data(0, CodeRole).toLongLong());
    // Without a form from the editor, the record and the page already in use stay untouched.
    if (!f) return;
    mLedger = *f;
    mPageNodeKey = item->data(0, KeyRole).toString();
    fillLedgerPage();
    showPage(Page::LedgerGroup, QStringLiteral("Editing Ledger Group"), mLgName);
}

void LedgerAcWindow::fillLedgerPage()
{
    mLgPrimary->setText(codeText(mLedger.primaryCode));
    mLgCode->setText(codeText(mLedger.code));
    mLgName->setStoredText(mLedger.name);
    // A locked name is still shown, and saveLedgerGroup() reads it back like any other, so it
    // reaches the editor unchanged.
    mLgName->setReadOnly(mLedger.nameLocked);
    setType(mLgType, mLedger.type);
}

void LedgerAcWindow::saveLedgerGroup()
{
    // The name and the type are the values taken from the page. The codes and the mode stay as the
    // editor supplied them.
    mLedger.name = mLgName->storedText();
    mLedger.type = mLgType->currentText();
    // Noted before the save, so the choice below between adding a node and renaming one rests on
    // the mode the page was opened in.
    const bool isNew = mLedger.mode == FormMode::New;
    const Outcome o = mEditor.saveLedgerGroup(mLedger);
    if (!o) {
        mPrompter.show(o);
        // A refused name closes the page as a stored row does; other checks keep it open.
        if (!o.followUp.isEmpty())
            closePage();
        else
            focusField(o.field);
        return;
    }
    // For a new group the key leads to the primary node, which gets a child; for an edited one it
    // leads to the group's own node, which is relabelled. If the key finds nothing, the tree is
    // left alone and the page still closes, because the save has already gone through.
    if (isNew) {
        if (QTreeWidgetItem *parent = itemByKey(mPageNodeKey)) {
            addNode(parent, QStringLiteral("L") + codeText(mLedger.code), QStringLiteral("ledger"),
                    mLedger.name, mLedger.code);
            parent->setExpanded(true);
        }
    } else if (QTreeWidgetItem *item = itemByKey(mPageNodeKey)) {
        item->setText(0, ShownText(mLedger.name));
        item->setData(0, StoredTextRole, mLedger.name);
    }
    closePage();
}

// ---- sub-ledgers -------------------------------------------------------------------------

QWidget *LedgerAcWindow::buildSubLedgerPage()
{
    auto *page = new QGroupBox(QStringLiteral("Creating/Editing sub ledger"));
    page->setObjectName(QStringLiteral("subLedgerForm"));
    mSlCode = readOnlyBox(QStringLiteral("code"));
    mSlParent = readOnlyBox(QStringLiteral("parentCode"));
    mSlName = nepaliBox(QStringLiteral("name"), 50);
    mSlAcNum = textBox(QStringLiteral("acNum"), 12);
    mSlAnusuchi = textBox(QStringLiteral("anusuchi"), 10);
    // Once one of these boxes has been left empty, saveSubLedger() reads a single space from it
    // and not an empty string.
    placeholderWhenEmpty(mSlAcNum, QStringLiteral(" "));
    placeholderWhenEmpty(mSlAnusuchi, QStringLiteral(" "));
    mSlType = typeChoice(QStringLiteral("type"));
    mSlBillPad = new QCheckBox(QStringLiteral("Behaves as general bill pad."));
    mSlBillPad->setObjectName(QStringLiteral("billPad"));
    mSlBillsPerPad = amountBox(QStringLiteral("billsPerPad"));
    mSlRate = amountBox(QStringLiteral("rate"));
    // Both bill fields sit in one widget so that a single setVisible() shows or hides them along
    // with their labels.
    mSlBillBoxes = new QWidget;
    auto *bills = new QFormLayout(mSlBillBoxes);
    bills->setContentsMargins(0, 0, 0, 0);
    bills->addRow(QStringLiteral("Bill per pad"), mSlBillsPerPad);
    bills->addRow(QStringLiteral("Rate"), mSlRate);
    // clicked comes from the user, not from setChecked(), so filling the page does not run
    // setBillPad() on a record that has just been loaded. After a click the record is changed
    // first and the amounts are then shown from it.
    connect(mSlBillPad, &QCheckBox::clicked, this, [this](bool on) {
        ChartEditor::setBillPad(mSub, on);
        mSlBillsPerPad->setAmount(mSub.billsPerPad);
        mSlRate->setAmount(mSub.rate);
        mSlBillBoxes->setVisible(on);
    });
    // Either amount left at 0 becomes 100 again.
    for (AmountBox *box : {mSlBillsPerPad, mSlRate}) {
        // The check waits until editing is finished, so a 0 can stand in the box for a moment
        // while another number is being typed.
        connect(box, &QLineEdit::editingFinished, box, [box] {
            if (isZeroAmount(box->amount())) box->setAmount(100);
        });
    }
    auto *save = namedButton(QStringLiteral("&Save"), QStringLiteral("save"));
    auto *close = namedButton(QStringLiteral("Cl&ose"), QStringLiteral("close"));
    connect(save, &QPushButton::clicked, this, [this] { saveSubLedger(); });
    connect(close, &QPushButton::clicked, this, [this] { closePage(); });

    auto *fields = new QFormLayout(page);
    fields->addRow(QStringLiteral("Sub ledger Code:"), mSlCode);
    fields->addRow(QStringLiteral("Parent Code:"), mSlParent);
    fields->addRow(QStringLiteral("Name:"), mSlName);
    fields->addRow(QStringLiteral("ACNum"), mSlAcNum);
    fields->addRow(QStringLiteral("Anusuchi no:"), mSlAnusuchi);
    fields->addRow(QStringLiteral("AC Type:"), mSlType);
    fields->addRow(mSlBillPad);
    fields->addRow(mSlBillBoxes);
    addButtonRow(fields, {save, close});
    return page;
}

void LedgerAcWindow::newSubLedger(QTreeWidgetItem *ledger)
{
    mSub = mEditor.newSubLedger(ledger->data(0, CodeRole).toLongLong());
    mPageNodeKey = ledger->data(0, KeyRole).toString();
    fillSubLedgerPage();
    // The old window's own caption for a new sub-ledger, kept as users know it.
    showPage(Page::SubLedger, QStringLiteral("Creating ledger"), mSlName);
}

// Unlike newSubLedger(), this keeps the key of the sub-ledger's own node, because saving relabels
// that node and adds none.
void LedgerAcWindow::editSubLedger(QTreeWidgetItem *item)
{
    const auto f = mEditor.editSubLedger(item->data(0, CodeRole).toLongLong());
    if (!f) return;
    mSub = *f;
    mPageNodeKey = item->data(0, KeyRole).toString();
    fillSubLedgerPage();
    showPage(Page::SubLedger, QStringLiteral("Editing Ledger"), mSlName);
}

void LedgerAcWindow::fillSubLedgerPage()
{
    mSlCode->setText(codeText(mSub.code));
    mSlParent->setText(codeText(mSub.ledgerCode));
    mSlName->setStoredText(mSub.name);
    mSlName->setReadOnly(mSub.nameLocked);
    // An empty number is shown as the same single space that the box falls back to when it is
    // cleared, so opening and saving without edits gives the same text as clearing it.
    mSlAcNum->setText(mSub.acNum.isEmpty() ? QStringLiteral(" ") : mSub.acNum);
    mSlAnusuchi->setText(mSub.anusuchi);
    setType(mSlType, mSub.type);
    mSlBillPad->setChecked(mSub.billPad);
    mSlBillPad->setEnabled(mSub.billPadAllowed);
    mSlBillsPerPad->setAmount(mSub.billsPerPad);
    mSlRate->setAmount(mSub.rate);
    // Set here because setChecked() above does not fire the clicked handler that otherwise shows
    // or hides these fields.
    mSlBillBoxes->setVisible(mSub.billPad);
}

void LedgerAcWindow::saveSubLedger()
{
    mSub.name = mSlName->storedText();
    mSub.acNum = mSlAcNum->text();
    mSub.anusuchi = mSlAnusuchi->text();
    mSub.type = mSlType->currentText();
    mSub.billPad = mSlBillPad->isChecked();
    // The record holds a whole number of bills, so a fraction is cut off and not rounded: 50.9
    // becomes 50.
    mSub.billsPerPad = static_cast<int>(mSlBillsPerPad->amount());
    mSub.rate = mSlRate->amount();
    const bool isNew = mSub.mode == FormMode::New;
    const Outcome o = mEditor.saveSubLedger(mSub);
    // A refusal keeps the page open with the typed values in place and moves to the field
    // concerned. There is no followUp case here as there is in saveLedgerGroup().
    if (!o) {
        mPrompter.show(o);
        focusField(o.field);
        return;
    }
    if (isNew) {
        if (QTreeWidgetItem *parent = itemByKey(mPageNodeKey)) {
            addNode(parent, QStringLiteral("S") + codeText(mSub.code), QStringLiteral("subledger"),
                    mSub.name, mSub.code);
            parent->setExpanded(true);
        }
    } else if (QTreeWidgetItem *item = itemByKey(mPageNodeKey)) {
        // The caption and the stored name must change together. saveAccount() finds a sub-ledger's
        // node by its StoredTextRole, so an outdated name there would keep accounts saved later
        // from getting a node under it.
        item->setText(0, ShownText(mSub.name));
        item->setData(0, StoredTextRole, mSub.name);
    }
    closePage();
}

// ---- accounts ----------------------------------------------------------------------------

QWidget *LedgerAcWindow::buildAccountPage()
{
    auto *page = new QGroupBox(QStringLiteral("Creating/Editing Account"));
    page->setObjectName(QStringLiteral("accountForm"));
    mAcCode = readOnlyBox(QStringLiteral("code"));
    mAcLedgerCode = readOnlyBox(QStringLiteral("ledgerCode"));
    mAcName = nepaliBox(QStringLiteral("name"), 60);
    mAcNum = textBox(QStringLiteral("acNum"), 80);
    // An empty number is stored as the marker but shown empty.
    mAcUnder = new NamePickBox;
    mAcUnder->setObjectName(QStringLiteral("under"));
    // The handler runs when the box is left or Enter is pressed, so the ledger code, the type and
    // the unit frame follow a finished name and not each keystroke.
    connect(mAcUnder, &QLineEdit::editingFinished, this, [this] { underLeft(); });
    // Read-only because an account's type is not chosen on this page: it is shown from mAcc, and
    // underLeft() refreshes it after setUnder().
    mAcType = readOnlyBox(QStringLiteral("type"));

    mAcBudget = new QCheckBox(QStringLiteral("Budget Limitation"));
    mAcBudget->setObjectName(QStringLiteral("budget"));
    mAcBudgetSide = sideChoice(QStringLiteral("budgetSide"));
    mAcBudgetAmount = amountBox(QStringLiteral("budgetAmount"));
    mAcMinimum = new QCheckBox(QStringLiteral("Use Minimum Balance"));
    mAcMinimum->setObjectName(QStringLiteral("minimumBalance"));
    mAcMinimumSide = sideChoice(QStringLiteral("minimumSide"));
    mAcMinimumAmount = amountBox(QStringLiteral("minimumAmount"));

    mAcUnitFrame = new QGroupBox(QStringLiteral("Unit"));
    mAcUnitFrame->setObjectName(QStringLiteral("unitFrame"));
    mAcUnit = new NamePickBox;
    mAcUnit->setObjectName(QStringLiteral("unit"));
    mAcUnitMore = new QCheckBox(QStringLiteral("Unit more"));
    mAcUnitMore->setObjectName(QStringLiteral("unitMore"));
    mAcSmallUnit = new NamePickBox;
    mAcSmallUnit->setObjectName(QStringLiteral("smallUnit"));
    mAcBigUnitNo = amountBox(QStringLiteral("bigUnitNo"));
    mAcSmallUnitNo = amountBox(QStringLiteral("smallUnitNo"));
    mAcPRate = amountBox(QStringLiteral("purchaseRate"));
    mAcSRate = amountBox(QStringLiteral("salesRate"));
    // Part of a unit name is enough, as it is replaced by the best match on leaving the box. With
    // no units to choose from there is nothing to match against, and the typed text stays as it
    // is.
    for (NamePickBox *box : {mAcUnit, mAcSmallUnit}) {
        connect(box, &QLineEdit::editingFinished, box, [box] {
            if (!box->text().isEmpty() && !box->choices().isEmpty())
                box->setStoredText(box->bestMatch());
        });
    }
    // This has to be clicked and not toggled. unitMoreToggled() reads the whole form into mAcc,
    // and toggled would also fire from setChecked() in fillAccountPage(), when some widgets still
    // show the previous account, whose values would then overwrite the new record.
    connect(mAcUnitMore, &QCheckBox::clicked, this, [this](bool on) { unitMoreToggled(on); });
    auto *units = new QFormLayout(mAcUnitFrame);
    units->addRow(QStringLiteral("Unit"), mAcUnit);
    units->addRow(mAcUnitMore);
    units->addRow(QStringLiteral("Small Unit"), mAcSmallUnit);
    auto *equal = new QHBoxLayout;
    equal->addWidget(mAcBigUnitNo);
    equal->addWidget(new QLabel(QStringLiteral("=")));
    equal->addWidget(mAcSmallUnitNo);
    units->addRow(QString(), equal);
    units->addRow(QStringLiteral("Purchase Rate"), mAcPRate);
    units->addRow(QStringLiteral("Sales Rate"), mAcSRate);

    mAcPersonal = new QCheckBox(QStringLiteral("Personal Information ?"));
    mAcPersonal->setObjectName(QStringLiteral("personalInfo"));
    mAcPersonalFrame = new QGroupBox;
    mAcPersonalFrame->setObjectName(QStringLiteral("personalFrame"));
    mAcContact = nepaliBox(QStringLiteral("contactPerson"), 60);
    mAcAddress = nepaliBox(QStringLiteral("address"), 60);
    mAcPhone = textBox(QStringLiteral("phone"), 40);
    mAcBank = textBox(QStringLiteral("bank"), 60);
    mAcPan = textBox(QStringLiteral("pan"), 40);
    mAcRemarks = nepaliBox(QStringLiteral("remarks"), 80);
    auto *personal = new QFormLayout(mAcPersonalFrame);
    personal->addRow(QStringLiteral("Contact Person"), mAcContact);
    personal->addRow(QStringLiteral("Address:"), mAcAddress);
    personal->addRow(QStringLiteral("Phone No"), mAcPhone);
    personal->addRow(QStringLiteral("Bank A/C"), mAcBank);
    personal->addRow(QStringLiteral("PAN/VAT No"), mAcPan);
    personal->addRow(QStringLiteral("Remarks:"), mAcRemarks);
    // toggled is enough here, because the handler changes visibility alone and does not touch
    // mAcc.
    connect(mAcPersonal, &QCheckBox::toggled, mAcPersonalFrame, &QWidget::setVisible);

    // Add and Save are kept as members because later steps change their caption or enabled state,
    // while Close needs no further handling.
    mAcAdd = namedButton(QStringLiteral("&Add"), QStringLiteral("add"));
    auto *close = namedButton(QStringLiteral("Cl&ose"), QStringLiteral("close"));
    mAcSave = namedButton(QStringLiteral("&Save"), QStringLiteral("save"));
    connect(mAcAdd, &QPushButton::clicked, this, [this] { addOrCancel(); });
    connect(close, &QPushButton::clicked, this, [this] { closePage(); });
    connect(mAcSave, &QPushButton::clicked, this, [this] { saveAccount(); });

    auto *fields = new QFormLayout(page);
    fields->addRow(QStringLiteral("Account Code"), mAcCode);
    fields->addRow(QStringLiteral("Ledger Code"), mAcLedgerCode);
    fields->addRow(QStringLiteral("Name:"), mAcName);
    fields->addRow(QStringLiteral("A/C Number"), mAcNum);
    fields->addRow(QStringLiteral("Under"), mAcUnder);
    fields->addRow(QStringLiteral("AC Type"), mAcType);
    auto *budget = new QHBoxLayout;
    budget->addWidget(mAcBudgetSide);
    budget->addWidget(mAcBudgetAmount, 1);
    // The tick box takes the place of the row's label, so the limit, its side and its amount stand
    // on one line.
    fields->addRow(mAcBudget, budget);
    auto *minimum = new QHBoxLayout;
    minimum->addWidget(mAcMinimumSide);
    minimum->addWidget(mAcMinimumAmount, 1);
    fields->addRow(mAcMinimum, minimum);
    fields->addRow(mAcUnitFrame);
    fields->addRow(mAcPersonal);
    fields->addRow(mAcPersonalFrame);
    addButtonRow(fields, {mAcAdd, close, mAcSave});
    return page;
}

void LedgerAcWindow::newAccount(qint64 subCode)
{
    mAcc = mEditor.newAccount(subCode);
    // The key is put together from the code and not read from a node, because addOrCancel() calls
    // this with a sub-ledger code alone. It must match the "S" key under which saveSubLedger()
    // adds its node.
    mPageNodeKey = QStringLiteral("S") + codeText(subCode);
    fillAccountPage();
    mAcAdd->setText(QStringLiteral("&Add"));
    // saveAccount() leaves Save disabled, so opening a form has to enable it again.
    mAcSave->setEnabled(true);
    showPage(Page::Account, QStringLiteral("Creating Account"), mAcName);
}

void LedgerAcWindow::editAccount(QTreeWidgetItem *item)
{
    const auto f = mEditor.editAccount(item->data(0, CodeRole).toLongLong());
    if (!f) return;
    mAcc = *f;
    mPageNodeKey = item->data(0, KeyRole).toString();
    fillAccountPage();
    mAcAdd->setText(QStringLiteral("&Add"));
    mAcSave->setEnabled(true);
    showPage(Page::Account, QStringLiteral("Editing Account"), mAcName);
}

void LedgerAcWindow::fillAccountPage()
{
    // The choices are fetched again at every fill, so sub-ledgers and units added since the last
    // one can be picked.
    QStringList subs;
    for (const SubLedgerRecord &s : mEditor.underChoices())
        subs << s.name;
    mAcUnder->setChoices(subs);
    const QStringList units = mEditor.store().unitNames();
    mAcUnit->setChoices(units);
    mAcSmallUnit->setChoices(QStringList{QStringLiteral("...")} + units);

    mAcCode->setText(codeText(mAcc.code, 5));
    mAcLedgerCode->setText(codeText(mAcc.subCode));
    mAcName->setStoredText(mAcc.name);
    mAcName->setReadOnly(mAcc.nameLocked);
    mAcNum->setText(ShownPlain(mAcc.acNum));
    mAcUnder->setStoredText(mAcc.under);
    mAcType->setText(mAcc.type);

    // With budgeting switched off the account's budget is still shown but cannot be edited.
    // readAccountForm() depends on the disabled state set here.
    const bool budgeting = mSession.options.budgeting;
    mAcBudget->setEnabled(budgeting);
    mAcBudgetSide->setEnabled(budgeting);
    mAcBudgetAmount->setEnabled(budgeting);
    mAcBudget->setChecked(mAcc.budget);
    mAcBudgetSide->setCurrentIndex(mAcc.budgetSide == Side::Debit ? 0 : 1);
    mAcBudgetAmount->setAmount(mAcc.budgetAmount);
    mAcMinimum->setChecked(mAcc.minimumBalance);
    mAcMinimumSide->setCurrentIndex(mAcc.minimumSide == Side::Debit ? 0 : 1);
    mAcMinimumAmount->setAmount(mAcc.minimumAmount);

    // The unit fields apply to fixed assets. underLeft() repeats this line, since another
    // sub-ledger can change the answer.
    mAcUnitFrame->setVisible(mAcc.fixedAsset);
    mAcUnit->setStoredText(mAcc.unit);
    mAcUnitMore->setChecked(mAcc.unitMore);
    // Without a second unit the name is blanked even if the record holds one, and the small unit's
    // name and number are disabled.
    mAcSmallUnit->setStoredText(mAcc.unitMore ? mAcc.smallUnit : QString());
    mAcSmallUnit->setEnabled(mAcc.unitMore);
    mAcSmallUnitNo->setEnabled(mAcc.unitMore);
    mAcBigUnitNo->setAmount(mAcc.bigUnitNo);
    mAcSmallUnitNo->setAmount(mAcc.smallUnitNo);
    mAcPRate->setAmount(mAcc.purchaseRate);
    mAcSRate->setAmount(mAcc.salesRate);

    mAcPersonal->setChecked(mAcc.personalInfo);
    // The toggled connection does not cover this: setChecked() emits nothing when the state stays
    // the same. On a first fill without personal information the box is already unticked, and the
    // frame would remain visible.
    mAcPersonalFrame->setVisible(mAcc.personalInfo);
    mAcContact->setStoredText(mAcc.contactPerson);
    mAcAddress->setStoredText(mAcc.address);
    mAcPhone->setText(mAcc.phone);
    mAcBank->setText(mAcc.bank);
    mAcPan->setText(mAcc.pan);
    mAcRemarks->setStoredText(mAcc.remarks);
}

void LedgerAcWindow::underLeft()
{
    // An empty best match means that nothing in the list fits, and the typed text is then passed
    // on for setUnder() to judge. The widgets are refreshed from mAcc afterwards, so they show the
    // sub-ledger that was settled on and not what was typed.
    const QString picked = mAcUnder->bestMatch();
    mEditor.setUnder(mAcc, picked.isEmpty() ? mAcUnder->storedText() : picked);
    mAcUnder->setStoredText(mAcc.under);
    mAcLedgerCode->setText(codeText(mAcc.subCode));
    mAcType->setText(mAcc.type);
    mAcUnitFrame->setVisible(mAcc.fixedAsset);
}

void LedgerAcWindow::unitMoreToggled(bool on)
{
    // The form must be read first. setUnitMore() works on mAcc, and both unit numbers are written
    // back from it, so without this step numbers typed since the last fill would be replaced by
    // older ones.
    readAccountForm();
    ChartEditor::setUnitMore(mAcc, on);
    mAcBigUnitNo->setAmount(mAcc.bigUnitNo);
    mAcSmallUnitNo->setAmount(mAcc.smallUnitNo);
    // The small unit's name is rewritten on switching off; switching on leaves the box as it is.
    if (!on) mAcSmallUnit->setStoredText(mAcc.smallUnit);
    mAcSmallUnit->setEnabled(on);
    mAcSmallUnitNo->setEnabled(on);
}

// The code, subCode, under, type and fixedAsset are not read here. They come from the editor when
// the form is opened and from setUnder() when the Under box is left, so that step must have run
// before a changed parent counts.
void LedgerAcWindow::readAccountForm()
{
    mAcc.name = mAcName->storedText();
    // The counterpart of ShownPlain() in fillAccountPage(): a number left empty goes back into the
    // record as the placeholder.
    mAcc.acNum = mAcNum->text().isEmpty() ? ChartRules::placeholder() : mAcNum->text();
    mAcc.personalInfo = mAcPersonal->isChecked();
    mAcc.contactPerson = mAcContact->storedText();
    mAcc.address = mAcAddress->storedText();
    mAcc.phone = mAcPhone->text();
    mAcc.remarks = mAcRemarks->storedText();
    mAcc.pan = mAcPan->text();
    mAcc.bank = mAcBank->text();
    // A disabled box counts as no budget even when it is ticked, so with budgeting off the flag is
    // read as false. The side and the amount are read in either case.
    mAcc.budget = mAcBudget->isEnabled() && mAcBudget->isChecked();
    mAcc.budgetSide = mAcBudgetSide->currentIndex() == 0 ? Side::Debit : Side::Credit;
    mAcc.budgetAmount = mAcBudgetAmount->amount();
    mAcc.minimumBalance = mAcMinimum->isChecked();
    mAcc.minimumSide = mAcMinimumSide->currentIndex() == 0 ? Side::Debit : Side::Credit;
    mAcc.minimumAmount = mAcMinimumAmount->amount();
    mAcc.unit = mAcUnit->chosenName();
    mAcc.unitMore = mAcUnitMore->isChecked();
    mAcc.smallUnit = mAcSmallUnit->chosenName();
    mAcc.bigUnitNo = mAcBigUnitNo->amount();
    mAcc.smallUnitNo = mAcSmallUnitNo->amount();
    mAcc.purchaseRate = mAcPRate->amount();
    mAcc.salesRate = mAcSRate->amount();
}

void LedgerAcWindow::saveAccount()
{
    readAccountForm();
    // The check comes before the question, so the user is not asked to confirm a form that would
    // be turned down at once. saveAccount() on the editor can still refuse afterwards, and the
    // page then stays open in the same way.
    if (const Outcome c = mEditor.checkAccount(mAcc); !c) {
        mPrompter.show(c);
        focusField(c.field);
        return;
    }
    if (!mPrompter.question(ChartEditor::saveQuestion(), true)) return;
    const bool isNew = mAcc.mode == FormMode::New;
    const QString oldKey = mPageNodeKey;
    const Outcome o = mEditor.saveAccount(mAcc);
    if (!o) {
        mPrompter.show(o);
        focusField(o.field);
        return;
    }
    // An edited account may have a new name or another sub-ledger, so its node is removed and made
    // afresh below. Deleting a QTreeWidgetItem takes it out of the tree, and deleting null, when
    // the key finds no node, does nothing. Doing this before addNode() avoids having two nodes for
    // one account.
    if (!isNew) delete itemByKey(oldKey);
    // The node goes under the sub-ledger the account now belongs to.
    QTreeWidgetItem *parent = nullptr;
    // The sub-ledger is looked up by name and the first match is taken. The test of the kind keeps
    // a ledger group or an account of the same name from being picked as the parent.
    for (QTreeWidgetItemIterator it(mTree); *it; ++it) {
        if ((*it)->data(0, KindRole).toString() == QLatin1String("subledger") &&
            ChartRules::sameName((*it)->data(0, StoredTextRole).toString(), mAcc.under)) {
            parent = *it;
            break;
        }
    }
    // If no parent is found, or addNode() returns null, the account is saved all the same and the
    // tree just gets no node for it.
    if (parent) {
        if (QTreeWidgetItem *node = addNode(parent, QStringLiteral("A") + codeText(mAcc.code, 5),
                                            QStringLiteral("account"), mAcc.name, mAcc.code)) {
            parent->setExpanded(true);
            mTree->setCurrentItem(node);
        }
    }
    // Ready for the next account under the same sub-ledger, once "&Add" is pressed.
    mAcc = mEditor.nextAccount(mAcc);
    // The prepared record is a new one, so the key must point to its sub-ledger again and no
    // longer to the account just edited.
    mPageNodeKey = QStringLiteral("S") + codeText(mAcc.subCode);
    fillAccountPage();
    // Save stays off until newAccount() or editAccount() opens a form, so a second press cannot
    // store the prepared record by accident.
    mAcSave->setEnabled(false);
    mAcAdd->setText(QStringLiteral("&Add"));
    mAcAdd->setFocus();
}

void LedgerAcWindow::addOrCancel()
{
    // The caption serves as the button's state and is compared with its ampersand, so a change of
    // wording must be made everywhere the caption is set or tested.
    if (mAcAdd->text() == QLatin1String("&Add")) {
        newAccount(mAcc.subCode);
        // newAccount() sets the caption to "&Add" itself, so this has to follow the call.
        mAcAdd->setText(QStringLiteral("&Cancel"));
    } else {
        mAcAdd->setText(QStringLiteral("&Add"));
    }
}

} // namespace vorlanta
