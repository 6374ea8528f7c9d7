/*
 * Builds the voucher window around its draft and runs the commands that reach beyond single boxes:
 * save, print, close, the calculator, amount correction and the trip to the account editor. The
 * constructor creates the widgets first, then the pick lists that attach to them, then opens the
 * draft and shows it. Commands generally ask the draft to act, report its Outcome on failure and
 * redraw from the draft afterwards. Several of them work with or without a Frame, and inside or
 * outside a QMdiSubWindow, and branch on that.
 */
#include "voucherentrywindow.h"
#include "voucherentryparts.h"

// The window as a whole: opening, saving, printing, closing and its tools.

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
#include "widgets/workprogress.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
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

VoucherEntryWindow::VoucherEntryWindow(Session &session, Frame *frame, QWidget *parent)
    : VoucherEntryWindow(session, frame, std::nullopt, parent)
{
}

VoucherEntryWindow::VoucherEntryWindow(Session &session, Frame *frame,
                                       std::optional<qint64> voucherToOpen, QWidget *parent)
    : QWidget(parent), mSession(session), mFrame(frame), mDraft(session)
{
    setObjectName(QStringLiteral("Journal"));
    // The caption shows only while the window is minimised (Ctrl+M).
    setWindowTitle(QStringLiteral("Voucher Entry"));
    EntryBehaviour::setEnterMovesFocus(this);
    // The sink keeps a reference to the session, so the session must outlive this window. If the
    // user store does not open, the date is simply not stored.
    mDraft.setWorkingDateSink([&session](const QString &date) {
        UserStore users(session.folder);
        if (users.open()) users.setWorkingDate(date);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    buildMenus(layout);
    layout->addWidget(buildHeader());
    layout->addWidget(buildEntryRow());

    mGrid = new QTableWidget(0, ColumnCount);
    mGrid->setObjectName(QStringLiteral("grid"));
    mGrid->setHorizontalHeaderLabels({QStringLiteral("SN"), QStringLiteral("CODE"),
                                      QStringLiteral("PARTICULARS"), QStringLiteral("NARRATION"),
                                      QStringLiteral("BILLNO"), QStringLiteral("DEBIT"),
                                      QStringLiteral("CREDIT")});
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    mGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    mGrid->verticalHeader()->hide();
    // The column is hidden rather than left out, so the Column values still match the grid's
    // indexes.
    mGrid->setColumnHidden(SnColumn, true);
    mGrid->setFont(nepaliFont(mGrid->font()));
    // The row height is taken from the grid's font, so this must follow setFont; the other way
    // round the rows would be sized for the default font.
    mGrid->verticalHeader()->setDefaultSectionSize(mGrid->fontMetrics().height() + 8);
    QHeaderView *head = mGrid->horizontalHeader();
    head->setSectionResizeMode(QHeaderView::Interactive);
    // Particulars and narration share whatever width is left over; the other columns keep the
    // widths set below.
    head->setSectionResizeMode(ParticularsColumn, QHeaderView::Stretch);
    head->setSectionResizeMode(NarrationColumn, QHeaderView::Stretch);
    mGrid->setColumnWidth(CodeColumn, 64);
    mGrid->setColumnWidth(BillColumn, 80);
    // The amount boxes above and the totals below end where these columns end.
    mGrid->setColumnWidth(DebitColumn, kAmountWidth + 4);
    mGrid->setColumnWidth(CreditColumn, kAmountWidth + 4);
    // A scroll bar that came and went with the number of rows would shift the right edge of the
    // amount columns away from the boxes aligned with them.
    mGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mGrid->setMinimumHeight(170);
    connect(mGrid, &QTableWidget::cellDoubleClicked, this, [this] { takeBackLine(); });
    layout->addWidget(mGrid, 1);
    layout->addWidget(buildFooter());

    mStatus = new QLabel;
    mStatus->setObjectName(QStringLiteral("status"));
    mStatus->setFrameShape(QFrame::StyledPanel);
    mStatus->setFrameShadow(QFrame::Sunken);
    layout->addWidget(mStatus);

    // The pick lists are given the boxes they serve, so they can only be created after the build
    // calls above have made those boxes.
    mAccountList = new PickList(mAccount, this);
    mAccountList->setObjectName(QStringLiteral("accountList"));
    // takeAccount receives no row, so the picked row is made current before it runs.
    connect(mAccountList, &PickList::picked, this, [this](int row) {
        mAccountList->selectRow(row);
        mAccount->setFocus();
        takeAccount();
    });
    mBranchList = new PickList(mBranch, this);
    mBranchList->setObjectName(QStringLiteral("branchList"));
    // The stored text goes into the box, not the display text, and branchLeft then handles it as
    // if the user had left the box.
    connect(mBranchList, &PickList::picked, this, [this](int row) {
        mBranch->setStoredText(mBranchList->storedAt(row));
        mBranchList->hideList();
        branchLeft();
    });
    mSearchList = new PickList(mSearchText, this);
    mSearchList->setObjectName(QStringLiteral("searchList"));
    connect(mSearchList, &PickList::picked, this, [this](int row) {
        mSearchList->selectRow(row);
        runSearch();
    });

    wireKeys();
    if (frame) {
        NepaliLineEdit::bindKeyboardSetting(
            {mAccount, mLineNarration, mBranch, mNarration, mSearchText}, frame->settings());
    }

    // The progress callback and the filter date must be in place before the draft is opened below,
    // since opening may already list vouchers.
    mDraft.setListingProgress(
        [this](qint64 done, qint64 total) { return listingReached(done, total); });
    // The edit-mode filter starts on the working date, as date boxes do: listing every
    // voucher of a big book takes seconds, one day's vouchers a few milliseconds.
    if (CheckDateText(session.workingDate) == DateValid) {
        mFilterDate->setDateText(session.workingDate);
        mDraft.setFilterDate(session.workingDate);
    }
    // showAll runs even when opening failed, so the window shows the state the draft was left in.
    const Outcome opened = voucherToOpen ? mDraft.openVoucher(*voucherToOpen) : mDraft.open();
    showAll();
    mType->setFocus();
    // The message waits for the event loop, because the window is not yet on screen while its
    // constructor runs. With this as context, the call is dropped if the window is deleted first.
    if (!opened) QTimer::singleShot(0, this, [this, opened] { report(opened); });
    resize(1000, 620);
}

VoucherEntryWindow::~VoucherEntryWindow() = default;

VoucherEntryWindow *VoucherEntryWindow::open(Frame &frame)
{
    auto *w = new VoucherEntryWindow(frame.session(), &frame);
    w->showInFrame();
    // With the mode buttons off, the cursor goes to the serial list instead of the type box.
    if (w->mNew->isEnabled())
        w->mType->setFocus();
    else
        w->mSerialList->setFocus();
    return w;
}

VoucherEntryWindow *VoucherEntryWindow::loadVoucher(Frame &frame, qint64 voucherNo)
{
    auto *w = new VoucherEntryWindow(frame.session(), &frame, voucherNo, nullptr);
    w->showInFrame();
    w->mSerialList->setFocus();
    return w;
}

// Needs a frame; both callers pass one. When openChild returns no subwindow, placing and showing
// are skipped.
void VoucherEntryWindow::showInFrame()
{
    // The window deletes itself on closing, so pointers returned by open and loadVoucher end with
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mFrame->openChild(this, ChildRole::Working);
    if (!sub) return;
    sub->move(0, 0);
    sub->show();
}

// ---- saving, printing, closing ------------------------------------------------------------------

void VoucherEntryWindow::save()
{
    // Callers other than the button can lead here, so the button's state is checked again.
    if (!mSave->isEnabled()) return;
    // Date and serial number are copied from their boxes at this point, which covers text still
    // being edited. A locked serial keeps the draft's value.
    mDraft.setDate(mDate->dateText());
    if (!mDraft.serialLocked()) mDraft.setSerial(mSerial->text());
    // Mode, serial and date are read before the save, because the message and the focus below
    // concern the voucher just written, whatever the draft holds afterwards.
    const bool wasNew = mDraft.mode() == VoucherDraft::Mode::New;
    const QString serial = mDraft.serial();
    const QString date = mDraft.date();
    const Outcome o = mDraft.save();
    if (!o) {
        // The date box explains a malformed date itself and selects the faulty part; a day the
        // calendar or the fiscal year lacks is explained here.
        if (o.field == QLatin1String(VoucherDraft::kDateField)) {
            // A true result means the box found nothing wrong with the form of the date, so the
            // draft's reason is reported. Otherwise the box has already spoken, and a second
            // message would repeat it.
            if (ValidateDateBox(mDate)) {
                report(o);
                mDate->setFocus();
                mDate->selectAll();
            }
        } else {
            report(o);
            focusField(o.field);
        }
        return;
    }
    showAll();
    mBalanceCaption->clear();
    mBalanceAmount->clear();
    // One arg call with four texts replaces the markers in a single pass. A serial such as A%2 is
    // therefore printed literally, where chained calls would put the date into it.
    if (mFrame)
        mFrame->showStatusMessage(
            QStringLiteral("Voucher %1 of %2 %3 in %4")
                .arg(serial, date, wasNew ? QStringLiteral("saved") : QStringLiteral("updated"),
                     QDir::toNativeSeparators(mSession.bookFolder)));
    // The focus follows the mode the save began in: on to the next voucher's type, or back to the
    // list to choose another saved one.
    if (wasNew)
        mType->setFocus();
    else
        mSerialList->setFocus();
}

void VoucherEntryWindow::print()
{
    if (const Outcome o = mDraft.checkPrint(); !o) {
        report(o);
        return;
    }
    VoucherPrinting::Preview p = VoucherPrinting::printShown(mSession, mDraft.voucherNo());
    if (!p.shown) {
        // A failure without a message of its own gets a general one, so the command never ends in
        // silence.
        report(p.outcome.message.isEmpty()
                   ? Outcome::failure(QStringLiteral("Voucher Number or Record(s) Not Found."),
                                      Outcome::Icon::Information)
                   : p.outcome);
        return;
    }
    if (mFrame) {
        ReportPreviewWindow::open(*mFrame, std::move(p.table), p.layout);
        return;
    }
    // Without a frame the layout is looked up by name here, and an unknown name falls back to a
    // plain layout.
    ReportPreviewWindow::open(
        mSession, std::move(p.table),
        ReportLayout::byName(p.layout).value_or(ReportLayout::plain(p.layout)));
}

void VoucherEntryWindow::runStandard(Standard command)
{
    if (command == Standard::Print) print();
}

void VoucherEntryWindow::closeOrCancel()
{
    // True means the window should close. False means the draft stays open, so its new state is
    // shown and entry resumes at the account box.
    if (mDraft.closeOrCancel()) {
        closeWindow();
        return;
    }
    voucherChanged();
    mAccount->setFocus();
}

// Inside the main window it is the subwindow that must close, or an empty shell would remain. Its
// close passes through closeEvent here, so the question about unsaved work is asked on either
// route.
void VoucherEntryWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void VoucherEntryWindow::closeEvent(QCloseEvent *event)
{
    // Answering no keeps the window and the draft as they are. While mBusy is set the question is
    // skipped.
    if (!mBusy && mDraft.hasUnsavedChanges() &&
        !askYesNo(this, QStringLiteral("Discard the unsaved voucher?"))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    if (!event->isAccepted()) return;
    // mBusy stays set once the close is accepted, so a further close event does not ask again. The
    // calculator goes with the window, and closed() is emitted after the draft has been closed.
    mBusy = true;
    if (mCalculator) mCalculator->closeWindow();
    mDraft.close();
    emit closed();
}

void VoucherEntryWindow::minimise()
{
    setWindowTitle(QStringLiteral("Voucher Entry"));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

void VoucherEntryWindow::escape()
{
    // An open drop-down takes the key for itself, as everywhere else.
    for (QComboBox *box : {mType, mNumberList, mSerialList, mSearchIn}) {
        if (box->view()->isVisible()) {
            box->hidePopup();
            return;
        }
    }
    for (PickList *list : {mBranchList, mSearchList}) {
        if (list->isShown()) {
            list->hideList();
            return;
        }
    }
    // So does a menu dropped down from the window's menu bar.
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    if (!mAccount->text().isEmpty()) {
        abandonLine();
        return;
    }
    if (mSearchPanel->isVisible()) {
        hideSearchPanel();
        return;
    }
    closeWindow();
}

// ---- tools --------------------------------------------------------------------------------------

void VoucherEntryWindow::showCalculator()
{
    // mCalculator is a QPointer and the calculator deletes itself on closing, so a closed one
    // reads as null and a new one is made below. A living one is restored and raised instead of
    // doubled.
    if (mCalculator) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(mCalculator->parentWidget())) {
            sub->showNormal();
            sub->raise();
        } else {
            mCalculator->raise();
            mCalculator->activateWindow();
        }
        mCalculator->setFocus();
        return;
    }
    mCalculator = new CalculatorWindow;
    mCalculator->setAttribute(Qt::WA_DeleteOnClose);
    if (mFrame) {
        if (QMdiSubWindow *sub = mFrame->openChild(mCalculator, ChildRole::Plain)) {
            sub->resize(mCalculator->size());
            // Beside the voucher window where there is room, else over its right edge.
            QWidget *area = sub->parentWidget();
            const QWidget *host = parentWidget() ? parentWidget() : this;
            // For a host 800 wide at the left edge, right() is 799 and x is 803. A calculator 250
            // wide would end at 1053, so in an area 1000 wide x becomes 750. The lower bound of 0
            // keeps the left edge visible in a narrow area.
            int x = host->geometry().right() + 4;
            if (area && x + sub->width() > area->width())
                x = std::max(0, area->width() - sub->width());
            sub->move(x, host->geometry().top());
        }
    } else {
        mCalculator->setWindowFlag(Qt::Tool);
        mCalculator->show();
    }
    mCalculator->setFocus();
}

void VoucherEntryWindow::openAmountCorrection()
{
    const Outcome check = mDraft.checkAmountCorrection();
    if (!check) {
        // A refusal without a message is deliberately quiet.
        if (!check.message.isEmpty()) report(check);
        return;
    }
    // The number is fixed before the dialog opens, and the handler reloads by this copy.
    const qint64 number = mDraft.voucherNo();
    DeleteTransactionDialog dialog(mSession.book->db(), number, this);
    connect(&dialog, &DeleteTransactionDialog::applied, this,
            [this, number](VoucherDeletion::Choice choice) {
                if (choice == VoucherDeletion::Choice::ReplaceZeroValues) {
                    // By number: a voucher handed over by a statement need not be listed.
                    const Outcome o = mDraft.load(number);
                    // The window is redrawn before a failed load is reported, so the message
                    // appears over the state that load left. The serial box needs its own update
                    // because voucherChanged does not touch it.
                    voucherChanged();
                    {
                        const QSignalBlocker b(mSerialList);
                        mSerialList->setEditText(mDraft.selectedSerial());
                    }
                    if (!o) report(o);
                } else {
                    // The voucher is gone: the lists lose it and the window empties.
                    mDraft.reloadLists();
                    mDraft.chooseBySerial(QString());
                    voucherChanged();
                    // voucherChanged does not refill the lists, so the deleted voucher would still
                    // be offered without this call.
                    showLists();
                }
            });
    dialog.exec();
}

void VoucherEntryWindow::createAccounts()
{
    if (!mFrame) return;
    // The draft is told first, and showEntry then displays the line as that call leaves it.
    mDraft.beginCreatingAccounts();
    mAccountList->hideList();
    showEntry();
    QWidget *host = parentWidget() ? parentWidget() : this;
    host->hide();
    // The callback may run after this window has been deleted; the QPointer is null by then and
    // the return is skipped.
    QPointer<VoucherEntryWindow> self(this);
    LedgerAcWindow::open(*mFrame, [self] {
        if (self) self->returnFromAccounts();
    });
}

void VoucherEntryWindow::returnFromAccounts()
{
    QWidget *host = parentWidget() ? parentWidget() : this;
    host->show();
    mSession.callerMode = CallerMode::None;
    // The voucher type is applied again, so accounts created meanwhile are offered.
    mDraft.reloadAccounts();
    showAccountEntries();
    // Showing the subwindow again does not by itself make it the active one, so it is activated
    // before the account box takes the focus.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        if (QMdiArea *area = sub->mdiArea()) area->setActiveSubWindow(sub);
    mAccount->setFocus();
}

} // namespace vorlanta
