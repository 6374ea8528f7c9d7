/*
 * Carries the state of mDraft into the window's widgets. showAll is the full refresh;
 * voucherChanged is the narrower one for when the draft holds a different voucher, and it leaves
 * the number and serial lists as they were filled. These methods overwrite what stands in the
 * boxes, so typed text that must survive has to reach the draft first. Signal blockers, mQuiet and
 * mBusy set the program's own changes apart from the user's.
 */
#include "voucherentrywindow.h"
#include "voucherentryparts.h"

// Showing the draft: header, entry row, grid, totals, lists and commands.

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
#include "text/showntext.h"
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

// ---- showing the draft ----------------------------------------------------------------------

void VoucherEntryWindow::showAll()
{
    showHeader();
    showAccountEntries();
    showEntry();
    showGrid();
    showTotals();
    showLists();
    showCommands();
    showStatus();
}

void VoucherEntryWindow::showHeader()
{
    {
        // Signals stay blocked while the box is filled, so showing a type does not look like
        // choosing one. A type missing from the list gives index -1, which clears the box; its
        // text is then written in directly.
        const QSignalBlocker block(mType);
        const int i = mType->findText(mDraft.type());
        mType->setCurrentIndex(i);
        if (i < 0) mType->setEditText(mDraft.type());
    }
    mDate->setDateText(mDraft.date());
    mSerial->setText(mDraft.serial());
    mSerial->setReadOnly(mDraft.serialLocked());
    // A locked serial number also drops out of the focus order, and focusField skips it for the
    // same reason.
    mSerial->setFocusPolicy(mDraft.serialLocked() ? Qt::NoFocus : Qt::StrongFocus);
    mVoucherNo->setText(mDraft.voucherNoText());
    {
        const QSignalBlocker block(mCheque);
        mCheque->setText(ShownPlain(mDraft.cheque()));
    }
    {
        const QSignalBlocker block(mNarration);
        mNarration->setStoredText(mDraft.narration());
    }
    mBranchId->setText(mDraft.branchIdText());
    mBranch->setStoredText(mDraft.branchName());
    const QStringList names = mDraft.branchNames();
    // The two lists run in parallel: row n of shown is the display form of row n of names, which
    // lets a picked row be turned back into its stored text.
    QStringList shown;
    for (const QString &n : names)
        shown << ShownText(n);
    mBranchList->setEntries(shown, names);
}

void VoucherEntryWindow::showAccountEntries()
{
    QStringList shown;
    QStringList stored;
    for (const VoucherDraft::AccountEntry &e : mDraft.accountEntries()) {
        stored << e.text();
        shown << ShownText(e.text());
    }
    // Refilling is skipped when the display texts are the same as last time. The row count is
    // compared too, so a list that no longer holds as many rows as were last shown is filled
    // again.
    if (shown == mShownEntries && mAccountList->count() == shown.size()) return;
    mShownEntries = shown;
    mAccountList->setEntries(shown, stored);
}

void VoucherEntryWindow::showEntry()
{
    const VoucherDraft::LineEntry &e = mDraft.lineEntry();
    // Without a chosen account the code box is emptied, so no code of an earlier line stays
    // behind.
    mCode->setText(e.account ? ChartRules::codeText(e.account->code) : QString());
    // mQuiet is up only around the account box, whose text would otherwise count as typed by the
    // user.
    mQuiet = true;
    mAccount->setStoredText(e.accountText);
    mQuiet = false;
    mLineNarration->setStoredText(e.narration);
    mBill->setText(e.bill);
    mDebit->setAmount(e.debit);
    mCredit->setAmount(e.credit);
    mDebit->setEnabled(e.debitEnabled);
    mCredit->setEnabled(e.creditEnabled);
}

void VoucherEntryWindow::showGrid()
{
    const QList<VoucherDraft::Line> &lines = mDraft.lines();
    mGrid->setRowCount(static_cast<int>(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const VoucherDraft::Line &l = lines[r];
        // The cells must stand in the order of the Column enum, because c is both the index into
        // this list and the grid column. The hidden serial column is filled as well.
        const QStringList cells = {sn(r + 1),
                                   ChartRules::codeText(l.code),
                                   ShownText(l.entry),
                                   ShownText(l.narration),
                                   l.bill,
                                   formatAmount(l.debit),
                                   formatAmount(l.credit)};
        const QColor colour = l.side == VoucherDraft::Side::Debit ? kDebitColour : kCreditColour;
        for (int c = 0; c < ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setForeground(colour);
            if (c == DebitColumn || c == CreditColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (c == CodeColumn || c == BillColumn)
                item->setTextAlignment(Qt::AlignCenter);
            // The grid owns the item from here on and deletes the one it replaces, so repeated
            // refreshes do not pile up items.
            mGrid->setItem(r, c, item);
        }
    }
    mGrid->setEnabled(mDraft.gridEnabled());
}

void VoucherEntryWindow::showTotals()
{
    mTotalDr->setText(formatAmount(mDraft.debitTotal()));
    mTotalCr->setText(formatAmount(mDraft.creditTotal()));
    mInWords->setText(ShownText(mDraft.inWords()));
    mInWords->setCursorPosition(0);
}

void VoucherEntryWindow::showLists()
{
    // In new mode the listing stays empty, which clears both lists instead of leaving numbers from
    // an earlier edit session.
    VoucherListing listing;
    if (mDraft.mode() == VoucherDraft::Mode::Edit) listing = mDraft.listing();
    QStringList numbers;
    numbers.reserve(listing.numbers.size());
    for (qint64 n : listing.numbers)
        numbers << QString::number(n);
    // Replacing the rows moves a combo box's current index. Only the boxes' own signals are
    // blocked; their models still notify them, so the new rows do appear.
    const QSignalBlocker b1(mNumberList), b2(mSerialList);
    static_cast<QStringListModel *>(mNumberList->model())->setStringList(numbers);
    static_cast<QStringListModel *>(mSerialList->model())->setStringList(listing.serials);
    // No row is left selected; the edit texts below name the voucher instead, and so can name one
    // that is not in the list.
    mNumberList->setCurrentIndex(-1);
    mSerialList->setCurrentIndex(-1);
    // Voucher number 0 means that none is loaded, and the number box then stays empty rather than
    // showing 0.
    const bool loaded = mDraft.mode() == VoucherDraft::Mode::Edit && mDraft.voucherNo() != 0;
    mNumberList->setEditText(loaded ? QString::number(mDraft.voucherNo()) : QString());
    mSerialList->setEditText(mDraft.mode() == VoucherDraft::Mode::Edit ? mDraft.selectedSerial()
                                                                       : QString());
}

void VoucherEntryWindow::showCommands()
{
    const bool edit = mDraft.mode() == VoucherDraft::Mode::Edit;
    // mBusy is raised just for this call, as the mode button follows the draft here and is not a
    // click by the user.
    mBusy = true;
    (edit ? mEdit : mNew)->setChecked(true);
    mBusy = false;
    mNew->setEnabled(mDraft.modeButtonsEnabled());
    mEdit->setEnabled(mDraft.modeButtonsEnabled());
    mSave->setEnabled(mDraft.saveEnabled());
    mBranch->setEnabled(mDraft.branchEnabled());
    mSearchAction->setEnabled(mDraft.advanceSearchEnabled());
    mEditPanel->setEnabled(mDraft.filterEnabled());
    {
        const QSignalBlocker b1(mFilterA), b2(mFilterB);
        mFilterA->setChecked(mDraft.filterJournalA());
        mFilterB->setChecked(mDraft.filterJournalB());
    }
    if (!edit) mSearchPanel->hide();
    mClose->setText(mDraft.closeCaption());
    // showGrid sets this too; repeating it keeps the grid right when only the commands are
    // refreshed.
    mGrid->setEnabled(mDraft.gridEnabled());
}

void VoucherEntryWindow::showStatus(const QString &text)
{
    // An empty text falls back to the draft's own status, so calling without an argument restores
    // it after a passing message.
    mStatus->setText(text.isEmpty() ? mDraft.status() : text);
}

void VoucherEntryWindow::showBalance(qint64 code)
{
    const VoucherDraft::BalanceDisplay b = mDraft.balanceOf(code);
    mBalanceCaption->setText(ShownText(b.caption));
    // Only the currency sign is Nepali text: in the old font's encoding the decimal point of
    // the figure would turn into a danda.
    const QString sign = QStringLiteral("?= ");
    // Just the leading sign goes through ShownText and the rest is appended untouched, so a figure
    // such as 1250.50 keeps its point. An amount that does not start with the sign is shown as it
    // is.
    mBalanceAmount->setText(
        b.amount.startsWith(sign) ? ShownText(sign) + b.amount.mid(sign.size()) : b.amount);
}

// Callers that changed the set of vouchers must call showLists as well, as openAmountCorrection
// does after a deletion. The serial box is not touched either, so a caller sets its text where
// needed.
void VoucherEntryWindow::voucherChanged()
{
    showHeader();
    showAccountEntries();
    showEntry();
    showGrid();
    showTotals();
    showCommands();
    showStatus();
    {
        const QSignalBlocker b(mNumberList);
        mNumberList->setEditText(mDraft.mode() == VoucherDraft::Mode::Edit && mDraft.voucherNo()
                                     ? QString::number(mDraft.voucherNo())
                                     : QString());
    }
    // The balance belonged to the account of the previous entry.
    mBalanceCaption->clear();
    mBalanceAmount->clear();
}

void VoucherEntryWindow::focusField(const QString &field)
{
    const QHash<QString, QWidget *> fields = {
        {QLatin1String(VoucherDraft::kAccountField), mAccount},
        {QLatin1String(VoucherDraft::kDateField), mDate},
        {QLatin1String(VoucherDraft::kTypeField), mType},
        {QLatin1String(VoucherDraft::kNarrationField), mNarration},
        {QLatin1String(VoucherDraft::kInWordsField), mInWords},
        {QLatin1String(VoucherDraft::kSerialField), mSerial},
        {QLatin1String(VoucherDraft::kBillField), mBill}};
    // An unknown field name yields a null pointer and leaves the focus where it is. So does a
    // disabled box or one with Qt::NoFocus, such as a locked serial number.
    if (QWidget *w = fields.value(field); w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus();
}

void VoucherEntryWindow::report(const Outcome &outcome)
{
    showOutcome(this, outcome);
}

} // namespace vorlanta
