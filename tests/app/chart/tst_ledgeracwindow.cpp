/*
 * Tests the window that shows the chart of accounts as a tree and edits it in forms, together with
 * the dialog that searches the tree. A test selects a node by its key, opens a form for a child or
 * for the node itself, fills the fields and saves, then compares the tree, the messages and the
 * rows in the book. Keys are a letter for the level and a code: D for primary groups, L for ledger
 * groups, S for sub-ledgers and A for accounts, under the root MAIN. An empty answer queue in
 * PrompterLog means Yes, so tests queue answers mainly where No matters.
 */
#include "chart/findnodedialog.h"
#include "chart/ledgeracwindow.h"
#include "support/testbook.h"
#include "prompterlog.h"

#include "widgets/amountbox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/nepalilineedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

namespace {

// Keys of the direct children in the order shown, so one comparison checks both which nodes are
// there and how they are sorted.
QStringList childKeys(QTreeWidgetItem *item)
{
    QStringList keys;
    for (int i = 0; i < item->childCount(); ++i)
        keys << item->child(i)->data(0, LedgerAcWindow::KeyRole).toString();
    return keys;
}

// Looks inside one page and not the whole window, because the pages share object names such as
// "name", "code" and "save". A missing field ends the run through qFatal(), so the result is never
// null.
template <typename T> T *field(LedgerAcWindow &w, LedgerAcWindow::Page page, const char *name)
{
    T *f = w.pageWidget(page)->findChild<T *>(QLatin1String(name));
    if (!f) qFatal("no field %s", name);
    return f;
}

// Sends the key straight to the given widget, so that widget need not have the focus and the
// window need not be shown.
void press(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
}

} // namespace

class TestLedgerAcWindow : public QObject
{
    Q_OBJECT

private slots:
    // Installed once for all tests, on the application, as the windows are made and destroyed test
    // by test. qApp owns the filter.
    void initTestCase() { qApp->installEventFilter(new EntryBehaviour(qApp)); }
    void treeLeavesOutStockAndClaims();
    void createLedgerGroupAndSubLedger();
    void duplicateLedgerGroupClosesForm();
    void accountSaveMovesUnderAndResets();
    void accountChecksInOrder();
    void protectedNamesAndDeletion();
    void budgetNeedsTheOption();
    void escapeClosesFormThenWindow();
    void findWalksTheTree();
};

void TestLedgerAcWindow::treeLeavesOutStockAndClaims()
{
    TestBook b(TestChart::Small);
    // Account 7 is put under sub-ledger 1, beside the cash account, before the window is built and
    // fills its tree. It has to be missing from the children of S0001 below.
    b.exec("INSERT INTO Acc (accode, subcode, name, actype) VALUES (7, 1, 'gub_CLAIM', 'BS')");
    LedgerAcWindow w(*b.session);
    QTreeWidget *t = w.tree();
    QCOMPARE(t->topLevelItemCount(), 1);
    QTreeWidgetItem *root = t->topLevelItem(0);
    QCOMPARE(root->data(0, LedgerAcWindow::KeyRole).toString(), QStringLiteral("MAIN"));
    QVERIFY(root->isExpanded());
    QCOMPARE(t->currentItem(), root);
    // Primary groups in Nepali order of their names (आम्दानी, खर्च, पूँजी तथा दायित्व,
    // सम्पत्ति); the stock ledger group and its sub-ledger are absent.
    QCOMPARE(childKeys(root), (QStringList{"D3", "D4", "D2", "D1"}));
    // The fourth child is D1, the assets group, by the order just checked.
    QTreeWidgetItem *assets = root->child(3);
    QCOMPARE(childKeys(assets), (QStringList{"L0001", "L0006"})); // चालु before स्थायी
    QCOMPARE(childKeys(assets->child(0)), (QStringList{"S0001", "S0002"})); // नगद, बैंक
    // The claim account stays out; Devanagari is shown, the stored form kept.
    QTreeWidgetItem *cash = assets->child(0)->child(0);
    QCOMPARE(childKeys(cash), QStringList{"A00001"});
    QCOMPARE(cash->data(0, LedgerAcWindow::StoredTextRole).toString(), QStringLiteral("gub vftf"));
    // Tests that the first letter shown lies in the Devanagari block, U+0900 to U+097F, while the
    // role above still gives the stored form.
    QVERIFY(cash->text(0).at(0).unicode() >= 0x0900 && cash->text(0).at(0).unicode() < 0x0980);
}

void TestLedgerAcWindow::createLedgerGroupAndSubLedger()
{
    TestBook b(TestChart::Small);
    LedgerAcWindow w(*b.session);
    PrompterLog log;
    w.setPrompter(log.prompter());
    QVERIFY(w.selectKey(QStringLiteral("D1")));
    // Ctrl+N opens the form for a child of the selected node, so the kind of form follows from the
    // level: a ledger group under D1, and a sub-ledger under L0007 further down.
    press(w.tree(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.shownPage(), LedgerAcWindow::Page::LedgerGroup);
    QCOMPARE(w.pageCaption(), QStringLiteral("Creating Ledger Group"));
    using F = LedgerAcWindow::Page;
    // The new code is one above the highest in use: the book has ledger groups up to 6, so 7 is
    // offered, padded to four digits.
    QCOMPARE(field<QLineEdit>(w, F::LedgerGroup, "code")->text(), QStringLiteral("0007"));
    QCOMPARE(field<QLineEdit>(w, F::LedgerGroup, "primaryCode")->text(), QStringLiteral("0001"));
    QCOMPARE(field<QComboBox>(w, F::LedgerGroup, "type")->currentText(), QStringLiteral("BS"));
    auto *name = field<NepaliLineEdit>(w, F::LedgerGroup, "name");
    // An untouched name holds "===", which the save treats as no name.
    QCOMPARE(name->storedText(), QStringLiteral("==="));
    // A blank name keeps the page open.
    field<QPushButton>(w, F::LedgerGroup, "save")->click();
    QCOMPARE(log.messages, QStringList{"Enter valid name"});
    QCOMPARE(w.shownPage(), F::LedgerGroup);

    name->setStoredText(QStringLiteral("nufgL"));
    field<QPushButton>(w, F::LedgerGroup, "save")->click();
    QCOMPARE(w.shownPage(), F::None);
    QCOMPARE(b.value("SELECT did FROM Ledger WHERE Lcode = 7").toInt(), 1);
    // The new node can be selected without a refresh, so saving has put it into the tree as well
    // as into the table.
    QVERIFY(w.selectKey(QStringLiteral("L0007")));

    // A sub-ledger under it: the bill-pad tick is off outside the income group.
    press(w.tree(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(w.pageCaption(), QStringLiteral("Creating ledger"));
    QVERIFY(!field<QCheckBox>(w, F::SubLedger, "billPad")->isEnabled());
    field<NepaliLineEdit>(w, F::SubLedger, "name")->setStoredText(QStringLiteral("z]o/ nufgL"));
    field<QPushButton>(w, F::SubLedger, "save")->click();
    QCOMPARE(w.shownPage(), F::None);
    QVERIFY(w.selectKey(QStringLiteral("S0008")));
    // The two fields were left untouched and are stored as "===", not as empty text or NULL.
    QCOMPARE(b.value("SELECT AcNum || '|' || Anusuchi FROM SubLedger WHERE subcode = 8").toString(),
             QStringLiteral("===|==="));

    // Renaming through F2 changes the node's text only.
    press(w.tree(), Qt::Key_F2);
    QCOMPARE(w.pageCaption(), QStringLiteral("Editing Ledger"));
    field<NepaliLineEdit>(w, F::SubLedger, "name")->setStoredText(QStringLiteral("z]o/"));
    field<QPushButton>(w, F::SubLedger, "save")->click();
    QCOMPARE(w.tree()->currentItem()->data(0, LedgerAcWindow::StoredTextRole).toString(),
             QStringLiteral("z]o/"));
}

void TestLedgerAcWindow::duplicateLedgerGroupClosesForm()
{
    TestBook b(TestChart::Small);
    LedgerAcWindow w(*b.session);
    PrompterLog log;
    w.setPrompter(log.prompter());
    QVERIFY(w.selectKey(QStringLiteral("D1")));
    w.createChild();
    using F = LedgerAcWindow::Page;
    // The name differs from an existing one in letter case alone, so the check for duplicates has
    // to ignore case.
    field<NepaliLineEdit>(w, F::LedgerGroup, "name")->setStoredText(QStringLiteral("RFNÚ ;DKLT"));
    field<QPushButton>(w, F::LedgerGroup, "save")->click();
    QCOMPARE(log.messages,
             (QStringList{"Ledger name already exists.", "Unable to perform operation."}));
    // A duplicate closes the form, whereas a blank name keeps it open for correction, as the test
    // above shows. The count of 6 confirms that no row was added.
    QCOMPARE(w.shownPage(), F::None);
    QCOMPARE(b.value("SELECT count(*) FROM Ledger").toInt(), 6);
}

void TestLedgerAcWindow::accountSaveMovesUnderAndResets()
{
    TestBook b(TestChart::Small);
    LedgerAcWindow w(*b.session);
    PrompterLog log;
    w.setPrompter(log.prompter());
    using F = LedgerAcWindow::Page;
    QVERIFY(w.selectKey(QStringLiteral("S0001")));
    w.createChild();
    QCOMPARE(w.pageCaption(), QStringLiteral("Creating Account"));
    QCOMPARE(field<QLineEdit>(w, F::Account, "code")->text(), QStringLiteral("00007"));
    // The unit fields belong to accounts under the fixed-asset group, so they stay hidden for
    // cash; accountChecksInOrder() tests the other case. isVisibleTo() is needed as the window is
    // not shown.
    QVERIFY(!field<QWidget>(w, F::Account, "unitFrame")->isVisibleTo(w.pageWidget(F::Account)));
    field<NepaliLineEdit>(w, F::Account, "name")->setStoredText(QStringLiteral("sf]if"));
    // "Under" typed in capitals picks the bank sub-ledger when it is left.
    auto *under = field<NepaliLineEdit>(w, F::Account, "under");
    under->setStoredText(QStringLiteral("A}+S"));
    // The text was set by code and the field never had the focus, so the signal of leaving it is
    // emitted by hand. The beginning "A}+S" is completed to the full stored name, and the code
    // beside it follows.
    emit under->editingFinished();
    QCOMPARE(under->storedText(), QStringLiteral("a}+s vftf"));
    QCOMPARE(field<QLineEdit>(w, F::Account, "ledgerCode")->text(), QStringLiteral("0002"));

    // The first save takes this No and writes nothing, but the form stays filled. The second save
    // finds the queue empty, counts as Yes and stores the account.
    log.answers = {false};
    field<QPushButton>(w, F::Account, "save")->click();
    QCOMPARE(log.questions, QStringList{"Are you sure to save the record?"});
    QCOMPARE(b.value("SELECT count(*) FROM Acc WHERE accode = 7").toInt(), 0);

    field<QPushButton>(w, F::Account, "save")->click();
    // Joins three columns into one text: subcode 2, type BS and the "===" of the untouched account
    // number.
    QCOMPARE(b.value("SELECT subcode || actype || AcNum FROM Acc WHERE accode = 7").toString(),
             QStringLiteral("2BS==="));
    QCOMPARE(w.selectedKey(), QStringLiteral("A00007"));
    QCOMPARE(w.tree()->currentItem()->parent()->data(0, LedgerAcWindow::KeyRole).toString(),
             QStringLiteral("S0002"));
    // Ready for the next account under the same sub-ledger; Save waits for Add.
    QCOMPARE(field<QLineEdit>(w, F::Account, "code")->text(), QStringLiteral("00008"));
    auto *save = field<QPushButton>(w, F::Account, "save");
    auto *add = field<QPushButton>(w, F::Account, "add");
    QVERIFY(!save->isEnabled());
    // Add switches the form into entry: Save is enabled and the button becomes Cancel. Pressing it
    // again goes back to Add without saving.
    add->click();
    QVERIFY(save->isEnabled());
    QCOMPARE(add->text(), QStringLiteral("&Cancel"));
    add->click();
    QCOMPARE(add->text(), QStringLiteral("&Add"));

    // Editing moves the node to the sub-ledger chosen in "Under".
    QVERIFY(w.selectKey(QStringLiteral("A00007")));
    press(w.tree(), Qt::Key_F2);
    QCOMPARE(w.pageCaption(), QStringLiteral("Editing Account"));
    // The pointer fetched for the first form is still good, since the page widget is kept and
    // filled anew when another form opens.
    under->setStoredText(QStringLiteral("gub"));
    emit under->editingFinished();
    field<QPushButton>(w, F::Account, "save")->click();
    QCOMPARE(w.tree()->currentItem()->parent()->data(0, LedgerAcWindow::KeyRole).toString(),
             QStringLiteral("S0001"));
    QCOMPARE(b.value("SELECT subcode FROM Acc WHERE accode = 7").toInt(), 1);
}

// Saving stops at the first check that fails, so a save gives one message. The test mends one
// fault at a time and reads the order from the log: account name, personal info, unit, next unit.
void TestLedgerAcWindow::accountChecksInOrder()
{
    TestBook b(TestChart::Small);
    b.exec("INSERT INTO tblUnit (sn, name) VALUES (1, 'Kg'), (2, 'g')");
    LedgerAcWindow w(*b.session);
    PrompterLog log;
    w.setPrompter(log.prompter());
    using F = LedgerAcWindow::Page;
    QVERIFY(w.selectKey(QStringLiteral("S0007"))); // under the fixed-asset group
    w.createChild();
    QVERIFY(field<QWidget>(w, F::Account, "unitFrame")->isVisibleTo(w.pageWidget(F::Account)));
    auto *save = field<QPushButton>(w, F::Account, "save");
    save->click();
    field<NepaliLineEdit>(w, F::Account, "name")->setStoredText(QStringLiteral("s'{gL{r/"));
    field<QCheckBox>(w, F::Account, "personalInfo")->setChecked(true);
    // With personal info ticked a contact name is required; clearing it makes the second save fail
    // there.
    field<NepaliLineEdit>(w, F::Account, "contactPerson")->setStoredText(QString());
    save->click();
    field<NepaliLineEdit>(w, F::Account, "contactPerson")->setStoredText(QStringLiteral("/fd"));
    field<NepaliLineEdit>(w, F::Account, "address")->setStoredText(QStringLiteral("kf6g"));
    field<QLineEdit>(w, F::Account, "phone")->setText(QStringLiteral("01-5555"));
    field<NepaliLineEdit>(w, F::Account, "remarks")->setStoredText(QStringLiteral("x"));
    save->click();
    auto *unit = field<NepaliLineEdit>(w, F::Account, "unit");
    unit->setStoredText(QStringLiteral("Kg"));
    // Ticking this box asks for a second, larger unit. Its number starts at 1, but its name is
    // still empty, which the fourth save reports.
    field<QCheckBox>(w, F::Account, "unitMore")->click();
    QCOMPARE(field<AmountBox>(w, F::Account, "bigUnitNo")->amount(), 1.0);
    save->click();
    QCOMPARE(log.messages, (QStringList{"Invalid account name.", "Enter Name for personal Info.",
                                        "Select Unit from the list.", "Enter Next Unit."}));
    // The question whether to save comes after all checks, so none was asked here.
    QVERIFY(log.questions.isEmpty());
}

void TestLedgerAcWindow::protectedNamesAndDeletion()
{
    TestBook b(TestChart::Small);
    b.addLine(1, QStringLiteral("A1"), smallchart::Bank, 10, 0);
    b.session->isSuper = false;
    LedgerAcWindow w(*b.session);
    PrompterLog log;
    w.setPrompter(log.prompter());
    QVERIFY(w.selectKey(QStringLiteral("L0001"))); // a default ledger group
    // Made without a parent, the menu belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(w.nodeMenu(nullptr));
    QStringList entries;
    // Appends a minus to disabled entries, so one list checks names, order and state: "Edit-" is
    // there but cannot be chosen.
    for (QAction *a : menu->actions())
        entries << a->text() + (a->isEnabled() ? "" : "-");
    QCOMPARE(menu->title(), QStringLiteral("Sub Ledger"));
    QCOMPARE(entries, (QStringList{"Create Ledger", "Edit-", "Delete-", "Refresh"}));
    press(w.tree(), Qt::Key_F2);
    // The key has to obey the same rule as the menu entry, so F2 opens no form for a default
    // group.
    QCOMPARE(w.shownPage(), LedgerAcWindow::Page::None);

    QVERIFY(w.selectKey(QStringLiteral("A00002")));
    w.deleteSelected();
    // The right to delete is checked before the question, so an ordinary user gets a message at
    // once.
    QCOMPARE(log.messages, QStringList{"No Authority to delete Account or Ledger Name."});
    b.session->isSuper = true;
    log.clear();
    // The same call as a super user: the question is answered Yes by the empty queue, and then the
    // voucher line added at the start holds the account.
    w.deleteSelected();
    QCOMPARE(log.questions, QStringList{"Are you sure to delete?"});
    QCOMPARE(
        log.messages,
        QStringList{"Could not delete because related transaction found for this account item."});
    // Lines that sum to zero do not hold the account.
    b.addLine(2, QStringLiteral("A1"), smallchart::Bank, 0, 10);
    b.exec("UPDATE Master SET credit = 0, debit = 0");
    log.clear();
    w.deleteSelected();
    QVERIFY(log.messages.isEmpty());
    // selectKey() gives false for an unknown key, which shows that the node has left the tree; the
    // count below shows the same for the table.
    QVERIFY(!w.selectKey(QStringLiteral("A00002")));
    QCOMPARE(b.value("SELECT count(*) FROM Acc WHERE accode = 2").toInt(), 0);
}

void TestLedgerAcWindow::budgetNeedsTheOption()
{
    TestBook b(TestChart::Small);
    using F = LedgerAcWindow::Page;
    for (bool on : {false, true}) {
        // The option is set before the window is built, and a new window is made in each pass, so
        // the test does not need an open window to notice a change.
        b.session->options.budgeting = on;
        LedgerAcWindow w(*b.session);
        QVERIFY(w.selectKey(QStringLiteral("S0001")));
        w.createChild();
        QCOMPARE(field<QCheckBox>(w, F::Account, "budget")->isEnabled(), on);
    }
}

void TestLedgerAcWindow::escapeClosesFormThenWindow()
{
    TestBook b(TestChart::Small);
    // The window is made on the heap and deleted at the end, as it is still asked for its state
    // after Escape has closed it.
    auto *w = new LedgerAcWindow(*b.session);
    int closed = 0;
    connect(w, &LedgerAcWindow::closed, [&closed] { ++closed; });
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->selectKey(QStringLiteral("S0001")));
    w->createChild();
    QWidget *name = w->pageWidget(LedgerAcWindow::Page::Account)->findChild<QWidget *>("name");
    // The focus may arrive through the event loop after the form opens, so this check is repeated
    // until it holds or times out.
    QTRY_VERIFY(name->hasFocus());
    // Enter moves on as Tab does.
    press(name, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("acNum"));
    press(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(w->shownPage(), LedgerAcWindow::Page::None);
    // Closing the form gives the focus back to the tree. There the next Escape closes the window,
    // which sends closed once.
    QVERIFY(w->tree()->hasFocus());
    QCOMPARE(closed, 0);
    press(w->tree(), Qt::Key_Escape);
    QCOMPARE(closed, 1);
    QVERIFY(!w->isVisible());
    delete w;
}

void TestLedgerAcWindow::findWalksTheTree()
{
    TestBook b(TestChart::Small);
    LedgerAcWindow w(*b.session);
    PrompterLog log;
    // The dialog works on the tree itself and compares the stored text, not the Devanagari shown.
    // A match becomes the selected node.
    FindNodeDialog find(w.tree(), LedgerAcWindow::StoredTextRole);
    find.setPrompter(log.prompter());
    // Beginning of the name: both "gub vftf" and "gub" match, in tree order.
    find.setText(QStringLiteral("GUB"));
    // Yes to both questions goes on from S0001, "gub vftf", to A00001, "gub", and then to the end
    // of the tree, where the completion message comes. The last match stays selected.
    log.answers = {true, true};
    find.find();
    QCOMPARE(log.questions, (QStringList{"Record Found. Do you find next ? ",
                                         "Record Found. Do you find next ? "}));
    QCOMPARE(w.selectedKey(), QStringLiteral("A00001"));
    QCOMPARE(log.messages, QStringList{"Record Search Completed."});
    // Whole word: only the account; No ends at once.
    log.clear();
    find.setWholeWord(true);
    // No stops at the match and leaves it selected, without the completion message. S0001 is
    // passed over, as its name has a second word. The whole-word question is spelled with a small
    // "found", and the comparison is exact.
    log.answers = {false};
    find.find();
    QCOMPARE(log.questions, QStringList{"Record found. Do you find next ? "});
    QCOMPARE(w.selectedKey(), QStringLiteral("A00001"));
    QVERIFY(log.messages.isEmpty());
}

// Supplies main() with an application object. The moc output is included after it because the
// class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestLedgerAcWindow)
#include "tst_ledgeracwindow.moc"
