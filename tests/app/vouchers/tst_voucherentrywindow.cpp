// The voucher window in new mode, driven from the keyboard: entering lines, saving, refusals,
// keys and its tool windows.

#include "voucherwindowfixture.h"

#include <QMenu>

using namespace vouchertest;

// Enters vouchers as a user at the keyboard would: keys go to whichever widget has the focus, so
// each step also proves that the one before moved the focus to the right box. The usual path is
// type, date, account, narration, bill, amount, and back to account until debit and credit agree;
// then cheque, narration, in words and Save. Tests that need lines but not the path itself use the
// addLine helper. Saved results are checked by reading Master back, and refusals through
// MessageCatcher.
class TestVoucherEntryWindow : public QObject, VoucherWindowFixture
{
    Q_OBJECT
private slots:
    // One filter on the application object sees the events of all its widgets, which lets windows
    // opened later in the run get the same key handling without being set up for it.
    void initTestCase() { qApp->installEventFilter(new EntryBehaviour(qApp)); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void keyboardEntryAndSave();
    void saveRefusalsInOrder();
    void billBox_data();
    void billBox();
    void accountListFollowsShowBoth();
    void deletingALineRenumbers();
    void escapeAndCancel();
    void escapeKeepsUnsavedWork();
    void calculator();
    void accountEditorRoundTrip();
};

// Enters a two-line voucher with nothing but keys, then compares the rows saved, the remembered
// working date and the emptied window. Since every key goes to the focused widget, one wrong focus
// step makes the later checks fail too, so look at the first failure.
void TestVoucherEntryWindow::keyboardEntryAndSave()
{
    // Cash already holds 500 in this branch; a line of another branch does not count.
    mBook->addLine(5, QStringLiteral("A0007"), fixture::Cash, 500, 0);
    // Number 6 belongs to the other branch but still counts for the internal number, so the next
    // one is 0007. The serial runs by branch: A0007 is the last here, so A0008 follows.
    mBook->addLine(6, QStringLiteral("A0001"), fixture::Cash, 900, 0, 2);
    MessageCatcher catcher;
    openWindow();
    QVERIFY(mFrame->working == 1);
    QVERIFY(f<QRadioButton>("newMode")->isChecked());
    QCOMPARE(f<QLabel>("voucherNo")->text(), QStringLiteral("0007"));
    // No serial can be offered before a type is chosen, because the type decides the series
    // letter.
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("..."));
    QCOMPARE(f<DateBox>("date")->dateText(), kDate);

    // Type, then the date: Enter moves on to the account box.
    type(QStringLiteral("journal-a"));
    // Enter completes the small letters to the listed Journal-A, and with the type known the
    // serial fills in.
    enter();
    QCOMPARE(f<QComboBox>("type")->currentText(), QStringLiteral("Journal-A"));
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("A0008"));
    QCOMPARE(focused(), f<DateBox>("date"));
    enter();
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));

    // The pick list follows the typing; Enter takes the entry and shows the balance.
    type(QStringLiteral("gu"));
    auto *list = f<PickList>("accountList");
    QVERIFY(list->isShown());
    // The ending of a list entry decides the side: *]= posts as debit and qm]= as credit. The list
    // offers the debit entry first for this account.
    QCOMPARE(list->storedAt(list->selectedRow()), QStringLiteral("gub *]="));
    enter();
    QCOMPARE(f<NepaliLineEdit>("account")->storedText(), QStringLiteral("gub *]="));
    QCOMPARE(f<QLineEdit>("code")->text(), QStringLiteral("0001"));
    QCOMPARE(f<QLabel>("balanceCaption")->text(), LegacyToUnicode(QStringLiteral("c=Nof= -*]=_")));
    // The 500 of this branch alone; with the other branch's 900 it would read 1,400.00.
    QCOMPARE(f<QLabel>("balanceAmount")->text(), LegacyToUnicode(QStringLiteral("?= ")) + "500.00");
    QVERIFY(f<AmountBox>("debit")->isEnabled() && !f<AmountBox>("credit")->isEnabled());
    enter(); // narration
    // A first line starts with bill 0, and the typed range replaces it rather than being added to
    // it.
    QCOMPARE(f<QLineEdit>("bill")->text(), QStringLiteral("0"));
    type(QStringLiteral("5M10"));
    enter();
    QCOMPARE(focused(), f<AmountBox>("debit"));
    type(QStringLiteral("1500.5"));
    enter();
    // Enter in the amount box is what adds the line. From then on there is unsaved work, so the
    // Close button turns into Cancel.
    QCOMPARE(mWindow->grid()->rowCount(), 1);
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));
    QCOMPARE(f<QPushButton>("close")->text(), QStringLiteral("&Cancel"));

    // The credit line: its amount box offers the difference; the bill is remembered.
    type(QStringLiteral("sldzg"));
    enter();
    QVERIFY(!f<AmountBox>("debit")->isEnabled() && f<AmountBox>("credit")->isEnabled());
    enter();
    QCOMPARE(f<QLineEdit>("bill")->text(), QStringLiteral("5M10"));
    enter();
    QCOMPARE(focused(), f<AmountBox>("credit"));
    // The difference offered is total debit less total credit, here 1500.50 - 0. Taking it with
    // Enter balances the voucher.
    QCOMPARE(f<AmountBox>("credit")->text(), QStringLiteral("1500.50"));
    enter();
    // The grid groups thousands with commas; the amount box above shows the same value without
    // them.
    QCOMPARE(gridColumn(VoucherEntryWindow::DebitColumn), (QStringList{"1,500.50", "0.00"}));
    QCOMPARE(gridColumn(VoucherEntryWindow::CreditColumn), (QStringList{"0.00", "1,500.50"}));
    // Debit lines blue, credit lines red.
    const QColor dr = mWindow->grid()->item(0, 2)->foreground().color();
    const QColor cr = mWindow->grid()->item(1, 2)->foreground().color();
    // Compares colour channels rather than exact colours, so the shades may change as long as blue
    // and red stay distinct.
    QVERIFY(dr.blue() > dr.red() && cr.red() > cr.blue());
    QCOMPARE(f<QLineEdit>("totalDebit")->text(), QStringLiteral("1,500.50"));
    // In words is filled once the two sides agree, and stays empty until then.
    QVERIFY(!f<QLineEdit>("inWords")->text().isEmpty());

    // Balanced: the cheque box, then narration, in words and Save, all with Enter.
    QCOMPARE(focused(), f<QLineEdit>("cheque"));
    // 24 characters are typed, but 20 reach the table: CHQ- and the first 16 digits, as the rows
    // below show.
    type(QStringLiteral("CHQ-12345678901234567890"));
    enter();
    QCOMPARE(focused(), f<NepaliLineEdit>("narration"));
    type(QStringLiteral("ef8f"));
    enter();
    QCOMPARE(focused(), f<QLineEdit>("inWords"));
    enter();
    QCOMPARE(focused(), f<QPushButton>("save"));
    enter();
    QCOMPARE(catcher.texts(), QStringList());
    QCOMPARE(mFrame->statusNote,
             QStringLiteral("Voucher A0008 of %1 saved in %2")
                 .arg(kDate, QDir::toNativeSeparators(mBook->session->bookFolder)));

    QSqlQuery q(mBook->db());
    // The order by REC_NO matters because the rows are compared as a list, and the 14 columns must
    // match the count in the loop below.
    QVERIFY(q.exec("SELECT REC_NO, code, acname, debit, credit, Billno, Bill2, CHEQUENO, Remarks, "
                   "vtype, Vno, date, particular, Bid FROM Master WHERE voucher_no = 7 "
                   "ORDER BY REC_NO"));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < 14; ++c)
            cells << q.value(c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    // Saved values differ from those shown: the account name loses its side ending, code 0001
    // becomes 1, and bill 5M10 is split into 5 and 10. Cheque, narration, type, serial and date
    // are repeated on both lines.
    QCOMPARE(rows,
             (QStringList{"1|1|gub|1500.5|0|5|10|CHQ-1234567890123456|ef8f|Journal-A|A0008|" +
                              kDate + "|h{gn|0",
                          "2|4|sldzg cfDbfgL|0|1500.5|5|10|CHQ-1234567890123456|ef8f|Journal-A|"
                          "A0008|" +
                              kDate + "|===|0"}));
    // The working date follows the voucher and is remembered for the next login.
    UserStore users(mBook->session->folder);
    // Opens a store of its own on the folder, so the date is read from what was saved and not from
    // the session in memory.
    QVERIFY(users.open());
    QCOMPARE(users.workingDate(), kDate);

    // Back to an empty new voucher.
    QCOMPARE(mWindow->grid()->rowCount(), 0);
    // Both counters have moved on by one, from 0007 and A0008, which shows that the new voucher
    // was counted.
    QCOMPARE(f<QLabel>("voucherNo")->text(), QStringLiteral("0008"));
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("A0009"));
    QCOMPARE(f<QPushButton>("close")->text(), QStringLiteral("&Close"));
    QCOMPARE(focused(), f<QComboBox>("type"));
    QCOMPARE(f<QLabel>("status")->text(), QStringLiteral("New Voucher...!"));
}

// Each step mends what the last refusal named and presses Save again, so the messages must come in
// the order of the checks: no lines, month, day, balance, narration, serial. A new check in the
// window shifts the later steps and the count at the end.
void TestVoucherEntryWindow::saveRefusalsInOrder()
{
    saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    MessageCatcher catcher;
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    auto *save = f<QPushButton>("save");

    save->click();
    QCOMPARE(catcher.last(), QStringLiteral("Please, Add item first"));
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));

    addLine(QStringLiteral("gub"), QStringLiteral("100"));
    auto *date = f<DateBox>("date");
    date->setDateText(QStringLiteral("2081÷13÷01"));
    save->click();
    QCOMPARE(catcher.last(),
             QStringLiteral("Not a valid Month [Month must be in between 1 to 12]"));
    // The focus may move after the message box has closed, hence the wait. The month alone is
    // selected, so typing replaces just the wrong part.
    QTRY_COMPARE(focused(), date);
    QTRY_COMPARE(date->selectedText(), QStringLiteral("13"));

    // A day the calendar lacks, and a day of another fiscal year, are refused with the year's
    // first and last day; the date box takes the focus.
    mBook->session->fiscalYear = QStringLiteral("8182");
    // The first date is inside the year, but its month has no day 31; the second is a real kind of
    // date from before the year begins. Both get the same message.
    for (const QString &bad : {QStringLiteral("2081÷08÷31"), QStringLiteral("2080÷05÷01")}) {
        date->setDateText(bad);
        save->click();
        // Just the first day of the range is compared, and QVERIFY2 prints the message actually
        // received if it differs.
        QVERIFY2(catcher.last().contains(QStringLiteral("from 2081÷04÷01 to")),
                 qPrintable(catcher.last()));
        QTRY_COMPARE(focused(), date);
    }

    date->setDateText(kDate);
    // The date passes now, so the next check is reached: 100 on the debit side has nothing against
    // it.
    save->click();
    QCOMPARE(catcher.last(),
             QStringLiteral("Voucher in not completed.Please,Do complete the voucher first."));
    // Tab leaves the grid of lines; the arrow keys move inside it.
    QVERIFY(!f<QTableWidget>("grid")->tabKeyNavigation());

    // A credit of the same 100 balances the voucher, which leaves the narration as the next thing
    // missing.
    addLine(QStringLiteral("sldzg"), QStringLiteral("100"));
    save->click();
    QCOMPARE(catcher.last(), QStringLiteral("Enter some words as Narration."));
    QCOMPARE(focused(), f<NepaliLineEdit>("narration"));

    // The serial of another voucher.
    type(QStringLiteral("n"));
    QTest::keyClick(focused(), Qt::Key_F2);
    QCOMPARE(focused(), f<QLineEdit>("serial"));
    // Small letters must not get round the check: a0001 counts as the A0001 already saved.
    type(QStringLiteral("a0001"));
    save->click();
    QCOMPARE(catcher.last(), QStringLiteral("Your Voucher No. already exist."));
    // The two lines of the voucher saved at the start; none of the refused saves wrote anything.
    QCOMPARE(mBook->value("SELECT count(*) FROM Master").toInt(), 2);
    // One refusal each for lines, month, balance, narration and serial, and two for the day: seven
    // in all, with no extra message in between.
    QCOMPARE(catcher.texts().size(), 7);
}

// Each row gives the keys typed and the text the box must hold after Enter, so cleaning while
// typing and checking on leaving are tested together.
void TestVoucherEntryWindow::billBox_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::newRow("range") << "5M10"
                           << "5M10";
    // Start and end are equal, so the range shrinks to the single number 5.
    QTest::newRow("range of one") << "5M5"
                                  << "5";
    // 10 is greater than 5, so the range runs backwards and is refused.
    QTest::newRow("backwards") << "10M5"
                               << "";
    // Traced: x is dropped, 5 stays, m becomes M, the colon adds no second M, and 7 ends the
    // range, giving 5M7.
    QTest::newRow("keys: m and colon are M, letters refused") << "x5m:7"
                                                              << "5M7";
    // The colon turns into M, and as no number follows it, 12M is cut back to 12 on Enter.
    QTest::newRow("trailing M dropped") << "12:"
                                        << "12";
}

// Goes as far as the bill box, types the row's keys and then splits: a refused bill must keep the
// focus, an accepted one must go through to the grid.
void TestVoucherEntryWindow::billBox()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    MessageCatcher catcher;
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    // This Enter leaves the date. After the account is typed, two more pass the account and the
    // narration to reach the bill box.
    enter();
    type(QStringLiteral("gub"));
    enter();
    enter();
    auto *bill = f<QLineEdit>("bill");
    QCOMPARE(focused(), bill);
    type(keys);
    enter();
    if (shown.isEmpty()) {
        QCOMPARE(catcher.last(), QStringLiteral("Not a valid bill number in range."));
        QCOMPARE(catcher.lastIcon(), QMessageBox::Critical);
        QTRY_COMPARE(focused(), bill);
        QCOMPARE(bill->text(), keys);
        // The refused text stays and is selected whole, so the next key typed replaces it.
        QCOMPARE(bill->selectedText(), keys);
        return;
    }
    QCOMPARE(catcher.texts(), QStringList());
    QCOMPARE(bill->text(), shown);
    QCOMPARE(focused(), f<AmountBox>("debit"));
    // The line needs an amount before it is added, and just then can the grid show the bill.
    type(QStringLiteral("10"));
    enter();
    QCOMPARE(gridColumn(VoucherEntryWindow::BillColumn), QStringList{shown});
}

// Checks which sides the account list offers for each account, before and after the showBoth
// action is triggered.
void TestVoucherEntryWindow::accountListFollowsShowBoth()
{
    openWindow();
    type(QStringLiteral("Journal-B"));
    enter();
    auto *list = f<PickList>("accountList");
    // Reads the list again at each call, because the action below changes its contents; a copy
    // taken once would go stale.
    const auto entries = [list] {
        QStringList s;
        for (int i = 0; i < list->count(); ++i)
            s << list->storedAt(i);
        return s;
    };
    // Income only on the credit side, expenditure only on the debit side.
    QVERIFY(entries().contains(QStringLiteral("sldzg cfDbfgL qm]=")));
    QVERIFY(!entries().contains(QStringLiteral("sldzg cfDbfgL *]=")));
    QVERIFY(entries().contains(QStringLiteral("ef*f *]=")));
    QVERIFY(!entries().contains(QStringLiteral("ef*f qm]=")));
    // This account is neither income nor expenditure, so its credit entry is offered without
    // showBoth.
    QVERIFY(entries().contains(QStringLiteral("gub qm]=")));
    // The list displays converted text, while storedAt() returns the stored form that the checks
    // here compare.
    QCOMPARE(list->item(0)->text(), LegacyToUnicode(list->storedAt(0)));

    mWindow->findChild<QAction *>(QStringLiteral("showBoth"))->trigger();
    QVERIFY(entries().contains(QStringLiteral("sldzg cfDbfgL *]=")));
    QVERIFY(entries().contains(QStringLiteral("ef*f qm]=")));
    // An income account offered as a debit entry posts on the debit side.
    f<NepaliLineEdit>("account")->setFocus();
    // The star is needed: the name now stands in the list with both endings, and without it the
    // credit entry would match as well.
    type(QStringLiteral("sldzg cfDbfgL *"));
    enter();
    QVERIFY(f<AmountBox>("debit")->isEnabled());
}

// Removes the middle one of three lines and checks that numbers, totals and the saved REC_NO close
// up without a gap.
void TestVoucherEntryWindow::deletingALineRenumbers()
{
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    addLine(QStringLiteral("gub"), QStringLiteral("100"));
    addLine(QStringLiteral("ef*f"), QStringLiteral("50"));
    addLine(QStringLiteral("sldzg"), QStringLiteral("100"));
    QCOMPARE(gridColumn(VoucherEntryWindow::SnColumn), (QStringList{"001", "002", "003"}));
    // Debit is 100 + 50 against a credit of 100, so the voucher is 50 out and has no amount in
    // words.
    QVERIFY(f<QLineEdit>("inWords")->text().isEmpty());

    mWindow->grid()->setFocus();
    mWindow->grid()->selectRow(1);
    QTest::keyClick(mWindow->grid(), Qt::Key_Delete);
    QCOMPARE(gridColumn(VoucherEntryWindow::SnColumn), (QStringList{"001", "002"}));
    QCOMPARE(gridColumn(VoucherEntryWindow::CodeColumn), (QStringList{"0001", "0004"}));
    QCOMPARE(f<QLineEdit>("totalDebit")->text(), QStringLiteral("100.00"));
    QVERIFY(!f<QLineEdit>("inWords")->text().isEmpty());

    f<NepaliLineEdit>("narration")->setStoredText(QStringLiteral("n"));
    f<QPushButton>("save")->click();
    QCOMPARE(mBook
                 ->value("SELECT group_concat(REC_NO || ':' || code, ',') FROM "
                         "(SELECT * FROM Master ORDER BY REC_NO)")
                 .toString(),
             QStringLiteral("1:1,2:4"));
}

// Covers the steps that take something back: a half-typed line, a line fetched from the grid for
// change, and all unsaved lines at once.
void TestVoucherEntryWindow::escapeAndCancel()
{
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    addLine(QStringLiteral("gub"), QStringLiteral("100"), QStringLiteral("7"));

    // Escape in a half-typed line abandons it and keeps the window.
    type(QStringLiteral("sld"));
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(mWindow);
    QCOMPARE(f<NepaliLineEdit>("account")->text(), QString());

    // A line taken back keeps its own bill through the bill box.
    addLine(QStringLiteral("sldzg"), QStringLiteral("100"), QStringLiteral("9"));
    mWindow->grid()->setFocus();
    mWindow->grid()->selectRow(0);
    // Enter on a grid row puts that line back into the entry boxes.
    enter(mWindow->grid());
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));
    QCOMPARE(f<QLineEdit>("code")->text(), QStringLiteral("0001"));
    enter();
    enter();
    // The last bill entered was 9, so the remembered bill must not override the 7 that belongs to
    // this line.
    QCOMPARE(f<QLineEdit>("bill")->text(), QStringLiteral("7"));
    enter();
    type(QStringLiteral("100"));
    enter();
    // The changed line returns to its old place; added at the end, it would give 9 before 7.
    QCOMPARE(gridColumn(VoucherEntryWindow::BillColumn), (QStringList{"7", "9"}));

    // "Cancel" drops the unsaved lines; then Escape with an empty account box closes.
    auto *close = f<QPushButton>("close");
    QCOMPARE(close->text(), QStringLiteral("&Cancel"));
    close->click();
    QVERIFY(mWindow);
    QCOMPARE(mWindow->grid()->rowCount(), 0);
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    f<NepaliLineEdit>("account")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!mWindow);
    // The frame's count of working windows falls back once the window is gone, which may take
    // another pass of the event loop.
    QTRY_COMPARE(mFrame->working, 0);
}

// Escape must act on the innermost thing open: first a drop-down, then a menu, and the window
// last, with a question if lines would be lost.
void TestVoucherEntryWindow::escapeKeepsUnsavedWork()
{
    MessageCatcher catcher;
    openWindow();
    // Escape on an open drop-down closes the drop-down only.
    auto *types = f<QComboBox>("type");
    types->showPopup();
    QTRY_VERIFY(types->view()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!types->view()->isVisible());
    QVERIFY(mWindow);
    // And on a menu dropped down from the window's menu bar, the menu only.
    auto *bar = mWindow->findChild<QMenuBar *>();
    QVERIFY(bar && !bar->actions().isEmpty());
    QMenu *menu = bar->actions().last()->menu();
    // popup() returns at once, where exec() would block, so the test itself can send the Escape.
    menu->popup(mWindow->mapToGlobal(QPoint(0, 0)));
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(mWindow);

    type(QStringLiteral("Journal-A"));
    enter();
    addLine(QStringLiteral("gub"), QStringLiteral("100"));
    // With a line entered and not saved, closing asks first; No (the default) keeps it.
    f<NepaliLineEdit>("account")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_COMPARE(catcher.last(), QStringLiteral("Discard the unsaved voucher?"));
    QVERIFY(mWindow);
    QCOMPARE(mWindow->grid()->rowCount(), 1);
    // The answer has to be set before the key is sent, because the question comes up while Escape
    // is being handled.
    catcher.answerNext(QMessageBox::Yes);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!mWindow);
}

// Each result is written below its expression and followed by a new line, so the next expression
// is typed straight after it.
void TestVoucherEntryWindow::calculator()
{
    openWindow();
    QTest::keyClick(focused(), Qt::Key_E, Qt::ControlModifier);
    // A guarded pointer, so the last check can see the calculator being destroyed along with the
    // voucher window.
    QPointer<CalculatorWindow> calc = mWindow->calculator();
    QVERIFY(calc);
    QCOMPARE(calc->windowTitle(), QStringLiteral("E-Calculator"));
    QPlainTextEdit *text = calc->textArea();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("2+3*4"));
    enter(text);
    // Multiplication binds first: 2 + 12 = 14, not 20.
    QCOMPARE(text->toPlainText(), QStringLiteral("2+3*4\nResult: 14\n"));
    QTest::keyClicks(text, QStringLiteral("1,250+0.5"));
    enter(text);
    // The comma does not group thousands: the result is 250 + 0.5 = 250.5, not 1250.5. Earlier
    // results are still above, so just the end of the text is compared.
    QVERIFY(text->toPlainText().endsWith(QStringLiteral("1,250+0.5\nResult: 250.5\n")));
    QTest::keyClicks(text, QStringLiteral("2+*"));
    enter(text);
    QVERIFY(text->toPlainText().endsWith(
        QStringLiteral("2+*\nError: <Syntax Error or type mismatch>\n")));
    QTest::keyClicks(text, QStringLiteral(" cls "));
    enter(text);
    // The command works with blanks around it and clears the whole area, leaving no result line of
    // its own.
    QCOMPARE(text->toPlainText(), QString());

    // It closes with the voucher window.
    mWindow->closeWindow();
    QTRY_VERIFY(!calc);
}

// Leaves the voucher window for the account editor and comes back, checking that the window is
// hidden meanwhile and picks up a new account on return.
void TestVoucherEntryWindow::accountEditorRoundTrip()
{
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    f<NepaliLineEdit>("account")->setFocus();
    // A half-typed account name, there to show that it is gone after the return.
    type(QStringLiteral("g"));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(mBook->session->callerMode, CallerMode::VoucherEntry);
    // The sub-window is hidden, not closed: mWindow has to survive until the editor is done.
    QVERIFY(!mWindow->parentWidget()->isVisible());
    QList<LedgerAcWindow *> editors = mFrame->children<LedgerAcWindow>();
    QCOMPARE(editors.size(), 1);
    // The hidden voucher window still counts as working, together with the editor.
    QCOMPARE(mFrame->working, 2);

    // An account made meanwhile is offered when the voucher window comes back.
    mBook->exec("INSERT INTO Acc (accode, subcode, name, actype, stock) "
                "VALUES (9, 1, 'gofF vftf', 'BS', 0)");
    // Closes the sub-window around the editor, and that is what brings the voucher window back.
    editors.first()->parentWidget()->close();
    QTRY_VERIFY(mWindow->parentWidget()->isVisible());
    QTRY_COMPARE(mFrame->working, 1);
    QCOMPARE(mBook->session->callerMode, CallerMode::None);
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));
    QCOMPARE(f<NepaliLineEdit>("account")->text(), QString());
    type(QStringLiteral("gofF"));
    enter();
    // The account went straight into the table, so it can be found just because the list was read
    // again on return.
    QCOMPARE(f<QLineEdit>("code")->text(), QStringLiteral("0009"));
}

// Generates a main() of its own, so this test must be built as a separate program from the
// edit-mode one.
QTEST_MAIN(TestVoucherEntryWindow)
#include "tst_voucherentrywindow.moc"
