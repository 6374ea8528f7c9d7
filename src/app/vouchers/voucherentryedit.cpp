/*
 * Finds a saved voucher by serial, number, filter ticks, date, branch or search text. The methods
 * pass what the boxes hold to mDraft, which keeps the state, and then show what mDraft holds, so a
 * stopped listing brings the old filter back into view. Progress of a long listing goes through
 * listingReached(), which shares mListingWork with the two filter methods. A typed search fills
 * mSearchList, and runSearch() takes its marked row, or else the typed text, to refill the number
 * and serial lists.
 */
#include "voucherentrywindow.h"
#include "voucherentryparts.h"

// Edit mode: choosing a saved voucher by number, serial, date, branch or search.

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
#include "widgets/workprogress.h"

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
#include <optional>

namespace vorlanta {

using namespace voucherentry;

// ---- edit mode --------------------------------------------------------------------------------

void VoucherEntryWindow::chooseBySerial()
{
    const Outcome o = mDraft.chooseBySerial(mSerialList->currentText());
    // Runs after a failure as well, and before the message, so the window already shows the
    // draft's state while the message is up.
    voucherChanged();
    if (!o) report(o);
}

void VoucherEntryWindow::chooseByNumber()
{
    const Outcome o = mDraft.chooseByNumber(mNumberList->currentText());
    voucherChanged();
    {
        // The serial box follows the number, or is emptied after a failure. Its signals are
        // blocked so that this does not pass for a choice made by the user.
        const QSignalBlocker b(mSerialList);
        mSerialList->setEditText(o ? mDraft.selectedSerial() : QString());
    }
    if (!o) report(o);
}

namespace {

// Listing the vouchers of every date of a big book takes a second or two: the busy pointer
// comes at once and the status bar says what the window is doing. One date lists at once.
std::optional<WorkProgress> listingWork(QWidget *window, const QString &filterDate)
{
    if (ValidateDateBox(filterDate).valid) return std::nullopt;
    return std::make_optional<WorkProgress>(window, QStringLiteral("Listing vouchers..."));
}

} // namespace

// Creates the progress display at the first report and drops it at the last one or on a stop, so
// the next listing starts with a new one. With a total of 5000, reports up to 4999 keep it and
// 5000 removes it. The answer is false when the listing should stop.
bool VoucherEntryWindow::listingReached(qint64 done, qint64 total)
{
    if (!mListingWork)
        mListingWork =
            std::make_unique<CancellableWork>(this, QStringLiteral("Listing vouchers..."), 1000);
    const bool go = mListingWork->reached(done, total);
    if (!go || done >= total) mListingWork.reset();
    return go;
}

void VoucherEntryWindow::filterTicked(bool journalA, bool on)
{
    {
        // Never read, only held: the progress lasts until the end of this block and is gone before
        // the lists are shown.
        const auto work = listingWork(this, mDraft.filterDate());
        if (journalA)
            mDraft.setFilterJournalA(on);
        else
            mDraft.setFilterJournalB(on);
        // listingReached() drops the display only at a last report or a stop; a listing that ends
        // without either would leave it standing.
        mListingWork.reset();
    }
    // A stopped listing leaves the ticks as they were; showing the commands puts them back.
    showCommands();
    showLists();
}

void VoucherEntryWindow::filterDateLeft()
{
    {
        // Judged by the text in the box, because the draft still holds the previous date here.
        const auto work = listingWork(this, mFilterDate->dateText());
        mDraft.setFilterDate(mFilterDate->dateText());
        mListingWork.reset();
    }
    // A stopped listing keeps the date it had.
    if (mDraft.filterDate() != mFilterDate->dateText())
        mFilterDate->setDateText(mDraft.filterDate());
    showLists();
}

void VoucherEntryWindow::branchLeft()
{
    // A row marked in the open list wins over the typed text. It has to be read before hideList(),
    // after which isShown() is false.
    QString typed = mBranch->storedText();
    if (mBranchList->isShown() && mBranchList->selectedRow() >= 0)
        typed = mBranchList->storedAt(mBranchList->selectedRow());
    mBranchList->hideList();
    if (!mDraft.branchEnabled()) return;
    mDraft.chooseBranch(typed);
    // Both boxes are refilled from the draft, so they show the branch it holds, whatever was
    // typed.
    mBranch->setStoredText(mDraft.branchName());
    mBranchId->setText(mDraft.branchIdText());
}

void VoucherEntryWindow::showSearchPanel()
{
    if (!mDraft.advanceSearchEnabled()) return;
    mSearchPanel->show();
    mSearchText->setFocus();
}

void VoucherEntryWindow::hideSearchPanel()
{
    // Stopped first, so that a pending timeout does not act on a panel already hidden.
    mSearchTimer->stop();
    mSearchList->hideList();
    mSearchPanel->hide();
    mSerialList->setFocus();
}

void VoucherEntryWindow::searchTyped()
{
    const auto field = static_cast<VoucherStore::SearchField>(mSearchIn->currentData().toInt());
    const QString typed = mSearchText->storedText();
    if (typed.trimmed().isEmpty()) {
        mSearchList->hideList();
        return;
    }
    const QStringList found = mDraft.searchCandidates(field, typed);
    QStringList shown;
    for (const QString &f : found)
        shown << ShownText(f);
    // Both lists run in the same order, so the marked row leads back to the stored text, which is
    // what the search needs.
    mSearchList->setEntries(shown, found);
    // popUp() would draw a box of one row even for an empty list.
    if (found.isEmpty()) {
        mSearchList->hideList();
        return;
    }
    mSearchList->popUp();
    // With the first match marked, runSearch() uses it instead of the typed text.
    mSearchList->selectRow(0);
}

void VoucherEntryWindow::runSearch()
{
    mSearchTimer->stop();
    const auto field = static_cast<VoucherStore::SearchField>(mSearchIn->currentData().toInt());
    QString text = mSearchText->storedText();
    if (mSearchList->isShown() && mSearchList->selectedRow() >= 0) {
        text = mSearchList->storedAt(mSearchList->selectedRow());
        mQuiet = true;
        mSearchText->setStoredText(text);
        mQuiet = false;
    }
    mSearchList->hideList();
    if (text.trimmed().isEmpty()) return;
    const VoucherStore::SearchResult r = mDraft.search(field, text);
    mSearchResults->setText(r.message);
    // When nothing was searched, both lists keep their entries and only the message changes.
    if (r.searched) {
        // Replacing the entries and clearing the index would signal a choice; the blockers hold to
        // the end of this block. The casts below are unchecked, so both boxes must keep a
        // QStringListModel.
        const QSignalBlocker b1(mNumberList), b2(mSerialList);
        static_cast<QStringListModel *>(mNumberList->model())->setStringList([&] {
            QStringList numbers;
            for (qint64 n : r.found.numbers)
                numbers << QString::number(n);
            return numbers;
        }());
        static_cast<QStringListModel *>(mSerialList->model())->setStringList(r.found.serials);
        mNumberList->setCurrentIndex(-1);
        mSerialList->setCurrentIndex(-1);
    }
}

} // namespace vorlanta
