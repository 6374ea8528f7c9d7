// The voucher window in edit mode: choosing saved vouchers, search, rights, correcting amounts
// and the hand-offs to and from the statement and the print preview.

#include "voucherwindowfixture.h"

using namespace vouchertest;

// Drives the voucher window over vouchers already in the book: the tests put them there with
// saveVoucher, switch to edit mode or call loadVoucher, and act through clicks and keys sent to
// the focused widget. Results are read in two places, the window's own boxes and the Master table,
// because a change that shows on screen may still not have been written. MessageCatcher stands
// between the window and its message boxes, so a test can check the last text and set the next
// answer in advance. Closing is asynchronous, which is why the tests wait for mWindow to become
// null before they open the next window.
class TestVoucherEntryEdit : public QObject, VoucherWindowFixture
{
    Q_OBJECT
private slots:
    // Installed once for the whole run. In init() each test would add one more filter, and every
    // event would then pass through all of them.
    void initTestCase() { qApp->installEventFilter(new EntryBehaviour(qApp)); }
    // Qt Test calls init() and cleanup() around each data row as well, so the second row of a
    // data-driven test starts with its own setUp().
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void editModeKeepsOrRefusesTheSerial();
    void advanceSearch();
    void rightsAndBillPadLock_data();
    void rightsAndBillPadLock();
    void amountCorrection_data();
    void amountCorrection();
    void printAndLedgerHandOff();
};

// Walks one voucher through load, change and save twice: first found by serial and saved with a
// new narration, then found by internal number and refused because its serial was changed to one
// in use.
void TestVoucherEntryEdit::editModeKeepsOrRefusesTheSerial()
{
    // The returned value is the internal voucher_no, not the serial; the SQL checks and the padded
    // number label below depend on it.
    const qint64 first = saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    saveVoucher(*mBook->session, QStringLiteral("A0002"), 20);
    MessageCatcher catcher;
    openWindow();
    f<QRadioButton>("editMode")->click();
    QCOMPARE(f<QLabel>("status")->text(), QStringLiteral("Editing Voucher...!"));
    auto *serials = f<QComboBox>("serialList");
    QCOMPARE(serials->count(), 2);
    QCOMPARE(focused(), serials);
    // Serials show whole, whatever their length.
    f<QLineEdit>("serial")->setText(QStringLiteral("A176963"));
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("A176963"));
    // Each box is measured with its own font, so the check holds whatever font the platform
    // supplies.
    for (QLineEdit *box : {f<QLineEdit>("serial"), serials->lineEdit()})
        QVERIFY(box->fontMetrics().horizontalAdvance(QStringLiteral("A176963")) <
                box->contentsRect().width());
    // The series ticks exclude each other and filter the lists.
    f<QCheckBox>("filterB")->click();
    // Both saved serials begin with A, so the B tick has to empty the list. Ticking A must then
    // clear B as well as bring the two back.
    QCOMPARE(serials->count(), 0);
    f<QCheckBox>("filterA")->click();
    QVERIFY(!f<QCheckBox>("filterB")->isChecked());
    QCOMPARE(serials->count(), 2);

    // Nothing loaded yet: the account box only says so.
    f<NepaliLineEdit>("account")->setFocus();
    type(QStringLiteral("g"));
    // The key is swallowed: the hint appears in the status label and the box stays empty.
    QCOMPARE(f<QLabel>("status")->text(), QStringLiteral("Voucher not loaded...!"));
    QCOMPARE(f<NepaliLineEdit>("account")->text(), QString());

    serials->setFocus();
    type(QStringLiteral("z9"));
    enter();
    QCOMPARE(catcher.last(), QStringLiteral("Not a valid voucher No."));

    // By serial number; the change is saved under the same serial and number.
    serials->setEditText(QString());
    // The refused z9 was cleared first, or the new keys would be mixed with it. Typed in small
    // letters, the serial still finds A0001.
    type(QStringLiteral("a0001"));
    enter();
    QCOMPARE(mWindow->grid()->rowCount(), 2);
    // Padded with zeros to four digits, so number 1 shows as 0001.
    QCOMPARE(f<QLabel>("voucherNo")->text(), QStringLiteral("%1").arg(first, 4, 10, QChar('0')));
    QCOMPARE(f<NepaliLineEdit>("narration")->storedText(), QStringLiteral("n"));
    f<NepaliLineEdit>("narration")->setStoredText(QStringLiteral("changed"));
    f<QPushButton>("save")->click();
    // Still the one message from the z9 refusal, so this save raised none.
    QCOMPARE(catcher.texts().size(), 1);
    // DISTINCT folds the voucher's lines into one entry if they agree. Had one line kept the old
    // narration, the result would hold two entries separated by a comma.
    QCOMPARE(mBook
                 ->value(QStringLiteral("SELECT group_concat(DISTINCT Vno || '/' || Remarks) "
                                        "FROM Master WHERE voucher_no = %1")
                             .arg(first))
                 .toString(),
             QStringLiteral("A0001/changed"));
    // After a save the lines are gone from the window, but the serial stays chosen in the list.
    QCOMPARE(mWindow->grid()->rowCount(), 0);
    QCOMPARE(serials->currentText(), QStringLiteral("A0001"));
    QVERIFY(mFrame->statusNote.startsWith(
        QStringLiteral("Voucher A0001 of %1 updated in ").arg(kDate)));

    // By internal number; the serial of another voucher is refused and nothing changes.
    auto *numbers = f<QComboBox>("numberList");
    numbers->setFocus();
    type(QString::number(first));
    enter();
    QCOMPARE(serials->currentText(), QStringLiteral("A0001"));
    // F2 goes to the serial box, and what is typed there has to replace the loaded serial:
    // A0001A0002 would not clash with the other voucher.
    QTest::keyClick(focused(), Qt::Key_F2);
    type(QStringLiteral("A0002"));
    f<QPushButton>("save")->click();
    QCOMPARE(catcher.last(), QStringLiteral("Your Voucher No. already exist."));
    // Line count and serial in one string: 2 followed by A0001 means both lines are still there
    // under the old serial.
    QCOMPARE(mBook
                 ->value(QStringLiteral("SELECT count(*) || Vno FROM Master WHERE voucher_no = %1")
                             .arg(first))
                 .toString(),
             QStringLiteral("2A0001"));
}

// The two vouchers differ in narration, so a search that finds one must leave the other out of the
// serial list.
void TestVoucherEntryEdit::advanceSearch()
{
    saveVoucher(*mBook->session, QStringLiteral("A0001"), 10, QStringLiteral("ef8f z'Ns"));
    saveVoucher(*mBook->session, QStringLiteral("A0002"), 20, QStringLiteral("cGo"));
    openWindow();
    auto *panel = f<QFrame>("searchPanel");
    QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!panel->isVisible()); // new mode

    f<QRadioButton>("editMode")->click();
    QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(panel->isVisible());
    QCOMPARE(focused(), f<NepaliLineEdit>("searchText"));
    f<QComboBox>("searchIn")->setCurrentText(QStringLiteral("Narration"));
    // Capitals on purpose: the search still has to offer the narration stored as ef8f z'Ns.
    type(QStringLiteral("EF"));
    auto *list = f<PickList>("searchList");
    // The list need not be up as soon as the keys are sent, so this waits for it.
    QTRY_VERIFY(list->isShown());
    QCOMPARE(list->storedAt(list->selectedRow()), QStringLiteral("ef8f z'Ns"));
    enter();
    QCOMPARE(f<QLabel>("searchResults")->text(),
             QStringLiteral("1 Record(s) Found. Select Voucher_No or Serial No from below to view "
                            "records."));
    QCOMPARE(f<QComboBox>("serialList")->itemText(0), QStringLiteral("A0001"));
    QCOMPARE(f<QComboBox>("serialList")->count(), 1);

    // Escape hides the panel, then (with nothing typed in the account box) closes the window.
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QCOMPARE(focused(), f<QComboBox>("serialList"));
    QTest::keyClick(focused(), Qt::Key_Escape);
    // The frame sets WA_DeleteOnClose, and Qt carries out that deletion in a later pass of the
    // event loop; an immediate check would still see the window.
    QTRY_VERIFY(!mWindow);
}

// Each row has just one reason for Save to be off: missing rights without a lock, or a lock with
// full rights.
void TestVoucherEntryEdit::rightsAndBillPadLock_data()
{
    QTest::addColumn<bool>("isSuper");
    QTest::addColumn<bool>("locked");
    QTest::newRow("ordinary user") << false << false;
    QTest::newRow("bill-pad movement") << true << true;
}

// Save is off in both rows, so the grid tells them apart: it is disabled for the ordinary user and
// stays enabled for the super user whose voucher is locked.
void TestVoucherEntryEdit::rightsAndBillPadLock()
{
    QFETCH(bool, isSuper);
    QFETCH(bool, locked);
    const qint64 n = saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    // The lock is simply a tblTransaction row whose Vno holds the internal voucher number.
    if (locked)
        mBook->exec(
            QStringLiteral("INSERT INTO tblTransaction (tranid, Vno) VALUES (1, %1)").arg(n));
    mBook->session->isSuper = isSuper;
    MessageCatcher catcher;
    openWindow();
    f<QRadioButton>("editMode")->click();
    f<QComboBox>("serialList")->setEditText(QStringLiteral("A0001"));
    enter(f<QComboBox>("serialList"));
    QCOMPARE(mWindow->grid()->rowCount(), 2);
    QVERIFY(!f<QPushButton>("save")->isEnabled());
    QCOMPARE(mWindow->grid()->isEnabled(), isSuper);
    if (!isSuper) {
        QTest::keyClick(focused(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(catcher.last(), QStringLiteral("No authority."));
    }
}

void TestVoucherEntryEdit::amountCorrection_data()
{
    QTest::addColumn<bool>("deleteIt");
    QTest::newRow("replace zero values") << false;
    QTest::newRow("delete voucher") << true;
}

// Runs the correction dialog from a window opened by loadVoucher, once for each of its two
// choices, and checks both the table and what the window shows afterwards.
void TestVoucherEntryEdit::amountCorrection()
{
    QFETCH(bool, deleteIt);
    const qint64 n = saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    saveVoucher(*mBook->session, QStringLiteral("A0002"), 20);
    MessageCatcher catcher;
    openWindow();
    // New mode has nothing to correct.
    QTest::keyClick(focused(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(catcher.texts(), QStringList());
    mWindow->closeWindow();
    QTRY_VERIFY(!mWindow);

    // A voucher handed over by a statement, outside the day the lists show.
    mBook->session->workingDate = QStringLiteral("2081÷06÷01");
    // loadVoucher goes by internal number, so the voucher loads although the changed working date
    // leaves the serial list empty.
    mWindow = VoucherEntryWindow::loadVoucher(*mFrame, n);
    QCOMPARE(f<QComboBox>("serialList")->count(), 0);
    QCOMPARE(mWindow->grid()->rowCount(), 2);
    // Proves that the timer's steps ran. Without it, a dialog that never opened would leave the
    // checks inside unexecuted and unnoticed.
    bool seen = false;
    // Scheduled before the shortcut because keyClick does not return until the dialog is done. The
    // steps run inside that call, while the locals captured by reference still exist. A failing
    // QVERIFY in here leaves just the lambda, not the test.
    QTimer::singleShot(50, this, [&] {
        auto *dialog = mWindow->findChild<DeleteTransactionDialog *>();
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(field<QLineEdit>(dialog, "voucherNo")->text(),
                 QStringLiteral("%1").arg(n, 4, 10, QChar('0')));
        QVERIFY(field<QRadioButton>(dialog, "replaceZero")->isChecked());
        if (deleteIt) field<QRadioButton>(dialog, "deleteVoucher")->setChecked(true);
        // A No keeps the dialog open; the second attempt is answered Yes.
        catcher.answerNext(QMessageBox::No);
        field<QPushButton>(dialog, "apply")->click();
        QVERIFY(dialog->isVisible());
        catcher.answerNext(QMessageBox::Yes);
        field<QPushButton>(dialog, "apply")->click();
    });
    QTest::keyClick(focused(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(seen);
    QVERIFY(!mWindow->findChild<DeleteTransactionDialog *>());
    if (deleteIt) {
        QCOMPARE(catcher.last(), QStringLiteral("All records of selected Voucher are deleted."));
        QCOMPARE(
            mBook->value(QStringLiteral("SELECT count(*) FROM Master WHERE voucher_no = %1").arg(n))
                .toInt(),
            0);
        QCOMPARE(mWindow->grid()->rowCount(), 0);
        QCOMPARE(f<QLabel>("voucherNo")->text(), QString());
        QCOMPARE(f<QComboBox>("serialList")->currentText(), QString()); // the gone voucher
    } else {
        QCOMPARE(catcher.last(), QStringLiteral("Zero Value replaced in the selected Voucher."));
        // Adds debit and credit because their difference is zero for any balanced voucher. The 2
        // shows that the lines are kept and just their amounts are cleared.
        QCOMPARE(mBook
                     ->value(QStringLiteral("SELECT count(*) || '/' || sum(debit + credit) FROM "
                                            "Master WHERE voucher_no = %1")
                                 .arg(n))
                     .toString(),
                 QStringLiteral("2/0.0"));
        // The window shows the voucher again, with its zero lines.
        QCOMPARE(gridColumn(VoucherEntryWindow::DebitColumn), (QStringList{"0.00", "0.00"}));
    }
}

// Follows the caller mode through a whole hand-off: set by the statement, in force while the
// window is open, and back to None once it has closed.
void TestVoucherEntryEdit::printAndLedgerHandOff()
{
    const qint64 n = saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    MessageCatcher catcher;
    openWindow();
    f<QPushButton>("print")->click();
    QCOMPARE(catcher.last(), QStringLiteral("Voucher Number or Record(s) Not Found."));
    mWindow->closeWindow();
    QTRY_VERIFY(!mWindow);

    // The ledger statement opens one voucher in edit mode; the mode buttons stay off.
    mBook->session->callerMode = CallerMode::AccountBalance;
    // The caller mode has to be in the session before this call, since the window takes from it
    // that the mode buttons stay off.
    mWindow = VoucherEntryWindow::loadVoucher(*mFrame, n);
    QVERIFY(f<QRadioButton>("editMode")->isChecked());
    QVERIFY(!f<QRadioButton>("newMode")->isEnabled());
    QCOMPARE(mWindow->grid()->rowCount(), 2);
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("A0001"));

    // Drops the earlier refusal, so an empty list afterwards means that this print raised no
    // message.
    catcher.clear();
    f<QPushButton>("print")->click();
    QCOMPARE(catcher.texts(), QStringList());
    QCOMPARE(mFrame->previews, 1);
    QCOMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    // The page is seen whole from its top left, not pushed beside the voucher window.
    QMdiSubWindow *previewSub = mFrame->area().subWindowList().last();
    // subWindowList() is in creation order by default, so its last entry is the preview that was
    // just opened.
    QCOMPARE(previewSub->pos(), QPoint(0, 0));
    QCOMPARE(previewSub->size(), mFrame->area().viewport()->size());
    // Its Close leaves no empty frame behind.
    QPointer<QMdiSubWindow> closing(previewSub);
    mFrame->children<ReportPreviewWindow>().first()->close();
    QTRY_VERIFY(!closing);
    // The one left is the voucher window.
    QCOMPARE(mFrame->area().subWindowList().size(), 1);

    mWindow->closeWindow();
    QTRY_VERIFY(!mWindow);
    // If the mode stayed set, the window opened next would still act as if a statement had called
    // it.
    QCOMPARE(mBook->session->callerMode, CallerMode::None);
    // Nothing of the hand-off outlives its window: "Journal Voucher" opens for new vouchers.
    openWindow();
    QVERIFY(f<QRadioButton>("newMode")->isChecked());
    QVERIFY(f<QRadioButton>("newMode")->isEnabled() && f<QRadioButton>("editMode")->isEnabled());
}

// Q_OBJECT is used in a .cpp file here, so the moc output has to be included after the class;
// without it the program does not link.
QTEST_MAIN(TestVoucherEntryEdit)
#include "tst_voucherentryedit.moc"
