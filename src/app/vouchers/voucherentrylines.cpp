/*
 * Handles the entry of one voucher line, from the account through bill and amount to the grid. The
 * draft, mDraft, holds the voucher and decides what is accepted; these methods pass it the user's
 * input, then redraw from it and move the focus. Boxes are refreshed before the focus moves, so
 * handlers that run on leaving a box see the accepted values. A refused value keeps or returns the
 * focus to its box with a message.
 */
#include "voucherentrywindow.h"
#include "voucherentryparts.h"

// Entering a line: modes, type, account, bill and amounts, and the grid.

#include "calculatorwindow.h"
#include "deletetransactiondialog.h"
#include "picklist.h"

#include "calendar/datecheck.h"
#include "chart/chartrules.h"
#include "chart/ledgeracwindow.h"
#include "reports/reportlayout.h"
#include "reports/reportpreviewwindow.h"
#include "session/frame.h"
#include "session/money.h"
#include "session/session.h"
#include "session/userstore.h"
#include "text/legacytext.h"
#include "vouchers/billnumber.h"
#include "vouchers/voucherprinting.h"
#include "widgets/amountbox.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"
#include "widgets/textbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStringListModel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace vorlanta {

using namespace voucherentry;

// ---- modes -------------------------------------------------------------------------------

void VoucherEntryWindow::startNew()
{
    // The window is redrawn even when the draft reports a failure, and the message comes last, so
    // it appears over the draft's present state. startEdit does the same.
    const Outcome o = mDraft.startNew();
    showAll();
    mBalanceCaption->clear();
    mBalanceAmount->clear();
    mType->setFocus();
    if (!o) report(o);
}

void VoucherEntryWindow::startEdit()
{
    const Outcome o = mDraft.startEdit();
    showAll();
    mBalanceCaption->clear();
    mBalanceAmount->clear();
    mSerialList->setFocus();
    if (!o) report(o);
}

// ---- the voucher fields ----------------------------------------------------------------------

void VoucherEntryWindow::typeChosen()
{
    // The draft answers with the type it settled on, which may differ from the typed text. A type
    // not in the list gives findText -1 and leaves the box without a choice.
    const QString chosen = mDraft.chooseType(mType->currentText());
    {
        const QSignalBlocker block(mType);
        mType->setCurrentIndex(mType->findText(chosen));
    }
    mSerial->setText(mDraft.serial());
    mLineNarration->setStoredText(mDraft.lineEntry().narration);
    showAccountEntries();
}

// ---- the account box ------------------------------------------------------------------------

int VoucherEntryWindow::matchAccount() const
{
    // Returns a row of the draft's account entries, or -1. The second search returns an index into
    // mShownEntries, so that list must stay in the same order as the draft's entries.
    const QString stored = mAccount->storedText().trimmed();
    if (stored.isEmpty()) return -1;
    const int i = mDraft.findAccountEntry(stored);
    if (i >= 0) return i;
    // Devanagari typed through an input method may not spell a prefix of the stored form.
    const QString shown = mAccount->text().trimmed();
    for (int k = 0; k < mShownEntries.size(); ++k) {
        if (mShownEntries[k].startsWith(shown, Qt::CaseInsensitive)) return k;
    }
    return -1;
}

void VoucherEntryWindow::accountTyped()
{
    mAccountList->popUp();
    mAccountList->selectRow(matchAccount());
}

// Returns true once the account is in the draft and the focus has gone to the narration. If the
// list is open with row 2 selected, row 2 is taken even when the text would match row 0. Without a
// usable row, the draft is given the text itself.
bool VoucherEntryWindow::takeAccount()
{
    if (mDraft.voucherNo() == 0) {
        showStatus(kNotLoaded);
        return false;
    }
    // The row picked is taken as it is: two accounts may share a name, and only the row
    // tells which of them the user chose.
    const int row = mAccountList->isShown() ? mAccountList->selectedRow() : matchAccount();
    const Outcome o = row >= 0 && row < mDraft.accountEntries().size()
                          ? mDraft.takeAccountEntry(row)
                          : mDraft.takeAccount(mAccount->storedText());
    if (!o) {
        showStatus(o.message);
        mAccountList->popUp();
        return false;
    }
    mAccountList->hideList();
    showEntry();
    showBalance(mDraft.lineEntry().account->code);
    showStatus();
    mLineNarration->setFocus(Qt::TabFocusReason);
    return true;
}

// Empty text, or text already taken for this line, passes without a message. Other text is taken
// here just when it ends in a debit or credit marker and matches an entry; a bare name is sent
// back for a proper choice.
void VoucherEntryWindow::accountLeft()
{
    mAccountList->hideList();
    const QString stored = mAccount->storedText().trimmed();
    if (stored.isEmpty() || mBusy || !isVisible()) return;
    const VoucherDraft::LineEntry &e = mDraft.lineEntry();
    if (e.account && e.accountText == stored) return;
    const int i = matchAccount();
    const bool marked = stored.endsWith(VoucherDraft::debitMarker()) ||
                        stored.endsWith(VoucherDraft::creditMarker());
    if (marked && i >= 0 && mDraft.voucherNo() != 0) {
        const bool ok = mDraft.takeAccountEntry(i).ok;
        if (ok) {
            showEntry();
            showStatus();
            return;
        }
    }
    showStatus(kProperAccount);
    // The focus is still changing at this point, so it is put back from the event loop. The window
    // may have been hidden by then, hence the second test.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        mAccount->setFocus();
        mAccountList->popUp();
        mAccountList->selectRow(matchAccount());
    });
}

// ---- bill and amounts ---------------------------------------------------------------------------

void VoucherEntryWindow::billEntered()
{
    mBill->setText(mDraft.enterBillBox());
    // Delayed so that the mouse click that brought the focus does not clear the selection
    // afterwards.
    QTimer::singleShot(0, mBill, [this] {
        if (mBill->hasFocus()) mBill->selectAll();
    });
}

// Returns false if the draft refuses the bill, which also stops commitLine. On leaving, an
// unchanged bill is not checked again; Enter has it checked regardless and then moves to the first
// enabled amount box.
bool VoucherEntryWindow::acceptBill(bool fromEnter)
{
    if (!fromEnter && mBill->text() == mDraft.lineEntry().bill) return true;
    const Outcome o = mDraft.setBill(mBill->text());
    if (!o) {
        report(o);
        mBill->setFocus(Qt::OtherFocusReason);
        mBill->selectAll();
        return false;
    }
    mBill->setText(mDraft.lineEntry().bill);
    if (fromEnter) {
        if (mDebit->isEnabled())
            mDebit->setFocus(Qt::TabFocusReason);
        else if (mCredit->isEnabled())
            mCredit->setFocus(Qt::TabFocusReason);
        else
            focusNextChild();
    }
    return true;
}

// Returns true when the key has been dealt with and must not reach the box.
bool VoucherEntryWindow::amountKey(AmountBox *box, QKeyEvent *key)
{
    if (isEnter(key)) {
        amountEntered(box);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = text.at(0);
    if (c.isDigit()) return false;
    // A typed point replaces the selection, so that part is left out of the test. With 12.50
    // wholly selected a point is accepted; with nothing selected it is refused as a second one.
    QString rest = box->text();
    if (box->hasSelectedText()) rest.remove(box->selectionStart(), box->selectedText().size());
    if (c == QLatin1Char('.') && !rest.contains(QLatin1Char('.'))) return false;
    QApplication::beep();
    return true;
}

void VoucherEntryWindow::amountEntered(AmountBox *box)
{
    const double amount = roundPaisa(std::max(0.0, box->amount()));
    if (box == mDebit)
        mDraft.setDebit(amount);
    else
        mDraft.setCredit(amount);
    commitLine();
}

void VoucherEntryWindow::commitLine()
{
    if (!mDraft.lineEntry().account) return;
    // A bill typed but not yet taken is checked first, as leaving its box would.
    if (mBill->text() != mDraft.lineEntry().bill && !acceptBill(false)) return;
    // Read after acceptBill, which can change the entry through setBill.
    const VoucherDraft::LineEntry &e = mDraft.lineEntry();
    if (!isAmountInRange(e.debit) || !isAmountInRange(e.credit)) {
        report(Outcome::failure(amountLimitMessage(), Outcome::Icon::Information));
        AmountBox *box = e.debitEnabled ? mDebit : mCredit;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
    // If the draft does not commit, the boxes keep what was typed.
    if (!mDraft.commitLine()) return;
    showGrid();
    showTotals();
    showEntry();
    showCommands();
    showStatus();
    if (mDraft.readyForCheque())
        mCheque->setFocus(Qt::TabFocusReason);
    else
        mAccount->setFocus(Qt::TabFocusReason);
}

// Redraws the entry row but not the grid or totals.
void VoucherEntryWindow::abandonLine()
{
    mAccountList->hideList();
    mDraft.abandonLine();
    showEntry();
    showStatus();
    if (mDraft.readyForCheque())
        mCheque->setFocus(Qt::TabFocusReason);
    else
        mAccount->setFocus(Qt::TabFocusReason);
}

// ---- grid -----------------------------------------------------------------------------------

void VoucherEntryWindow::takeBackLine()
{
    const int row = mGrid->currentRow();
    if (row < 0 || !mGrid->isEnabled()) return;
    mDraft.takeBackLine(row);
    showEntry();
    showStatus();
    mAccount->setFocus(Qt::TabFocusReason);
}

void VoucherEntryWindow::removeLine()
{
    const int row = mGrid->currentRow();
    if (row < 0 || !mGrid->isEnabled()) return;
    mDraft.removeLine(row);
    showGrid();
    showTotals();
    showEntry();
    // Keeps the selection at the same place: after removing row 4 of five rows numbered from 0,
    // min(4, 3) selects row 3, the new last one.
    if (mGrid->rowCount() > 0) mGrid->selectRow(std::min(row, mGrid->rowCount() - 1));
}

} // namespace vorlanta
