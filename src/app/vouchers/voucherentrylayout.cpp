/*
 * Creates the voucher window's widgets and connects them to the draft, mDraft, and to the window's
 * handlers. The header, entry row and footer are returned without a parent for the caller to
 * place, and buildFooter itself takes in the edit and search panels. What the user enters goes
 * from a box through its signal into mDraft, and handlers read the draft back to refresh the
 * boxes. mBusy and mQuiet keep the mode buttons and the typing handlers from acting on changes the
 * window makes itself. wireKeys has to run after the widgets exist, because it sets their tab
 * order and filters their events.
 */
#include "voucherentrywindow.h"
#include "voucherentryparts.h"

// Building the voucher window: its menus, boxes, grid panels and keys.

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

namespace {

// A box that displays a value the user cannot change. Read-only alone would still let Tab and
// clicks stop in it, so the focus policy is removed as well. Pass right for amounts, so that their
// digits line up.
QLineEdit *lockedBox(const QString &name, bool right = false)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (right) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

// The label's own font is copied and made bold, so the family and size stay those the label would
// otherwise have.
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// A sunken label for a short value. Being a label, it takes no typing and needs no read-only
// setting. The minimum width can be lowered afterwards, as buildFooter does for the branch id.
QLabel *valueLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(54);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// An editable combo box over a model supplied by the caller. The box does not take ownership of
// the model, so the model needs a parent of its own. NoInsert keeps typed text from being added to
// the list as if it were a voucher. With uniform item sizes the view need not measure each row of
// a long list.
QComboBox *voucherList(const QString &name, QStringListModel *model)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setModel(model);
    box->setMaxVisibleItems(16);
    // A whole year of vouchers can be listed.
    if (auto *view = qobject_cast<QListView *>(box->view())) view->setUniformItemSizes(true);
    box->setMinimumContentsLength(7);
    // Enter must not simply step to the next box here, since in these lists it belongs to choosing
    // a voucher.
    EntryBehaviour::setEnterMovesFocus(box, false);
    return box;
}

} // namespace

// ---- building ---------------------------------------------------------------------------

void VoucherEntryWindow::buildMenus(QLayout *layout)
{
    // The bar is made without a parent and gets one when it is handed to the layout at the end.
    // The actions belong to the menus, while this window receives their signals.
    auto *bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu *option = bar->addMenu(QStringLiteral("O&ption"));
    mShowBoth = option->addAction(QStringLiteral("Show Accounts (Dr/Cr) Both"));
    mShowBoth->setObjectName(QStringLiteral("showBoth"));
    mShowBoth->setCheckable(true);
    // The draft is told first, because showAccountEntries then lists the entries as the draft now
    // gives them.
    connect(mShowBoth, &QAction::toggled, this, [this](bool on) {
        mDraft.setShowBothSides(on);
        showAccountEntries();
    });
    QMenu *open = bar->addMenu(QStringLiteral("Op&en"));
    // Makes one entry of the Open menu and returns its action for the caller to keep. The shortcut
    // context limits the key to this window and its children, so the same key in another window of
    // the program is not taken here.
    const auto add = [&](const QString &text, QKeyCombination key, auto slot) {
        QAction *a = open->addAction(text, this, slot);
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a); // the keys work while the focus is anywhere in the window
        return a;
    };
    mCreateAccounts = add(QStringLiteral("Creating Accounts"), Qt::CTRL | Qt::Key_A,
                          &VoucherEntryWindow::createAccounts);
    mCalculatorAction = add(QStringLiteral("E-Calculator"), Qt::CTRL | Qt::Key_E,
                            &VoucherEntryWindow::showCalculator);
    mSearchAction = add(QStringLiteral("Advance Search"), Qt::CTRL | Qt::Key_F,
                        &VoucherEntryWindow::showSearchPanel);
    layout->setMenuBar(bar);
}

// The boxes get their parent when they are added to the row, so whoever places the returned widget
// owns the whole header.
QWidget *VoucherEntryWindow::buildHeader()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);

    mNew = new QRadioButton(QStringLiteral("&New"));
    mNew->setObjectName(QStringLiteral("newMode"));
    mEdit = new QRadioButton(QStringLiteral("E&dit"));
    mEdit->setObjectName(QStringLiteral("editMode"));
    // toggled is sent to the button going off as well as to the one going on, hence the test of
    // on. The mode test stops a restart when the button is merely set to match the draft: if the
    // draft is already in New, checking mNew does nothing and the entered voucher stays. The Edit
    // button follows the same rule.
    connect(mNew, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !mBusy && mDraft.mode() != VoucherDraft::Mode::New) startNew();
    });
    connect(mEdit, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !mBusy && mDraft.mode() != VoucherDraft::Mode::Edit) startEdit();
    });

    mType = new QComboBox;
    mType->setObjectName(QStringLiteral("type"));
    mType->setEditable(true);
    mType->setInsertPolicy(QComboBox::NoInsert);
    mType->addItems(VoucherDraft::voucherTypes());
    // Adding items to an empty combo box selects the first one. Index -1 undoes that, so no type
    // appears chosen until the user or the draft gives one.
    mType->setCurrentIndex(-1);
    mType->setMinimumContentsLength(10);
    mType->setToolTip(QStringLiteral(
        "Voucher Type: Journal-A (For income and account transfer), Journal-B (For Payment)"));
    // activated comes from a choice by the user and not from setCurrentIndex, so typeChosen can
    // set the box itself without being called again.
    connect(mType, &QComboBox::activated, this, [this] { typeChosen(); });

    mDate = new DateBox;
    mDate->setObjectName(QStringLiteral("date"));
    mDate->setLeaveCheck(DateBox::OnLeave::Validate);
    EntryBehaviour::setEnterMovesFocus(mDate, false);
    // textChanged also reports text set by code, so the draft's date follows the box however it
    // was filled.
    connect(mDate, &QLineEdit::textChanged, this, [this] { mDraft.setDate(mDate->dateText()); });

    // The number starts locked and outside the tab chain. The F2 shortcut in wireKeys reverses
    // both settings, so a change to the locking here needs its counterpart there.
    mSerial = new QLineEdit;
    mSerial->setObjectName(QStringLiteral("serial"));
    mSerial->setReadOnly(true);
    mSerial->setFocusPolicy(Qt::NoFocus);
    // The width is measured from a sample number in the box's own font, plus 16 pixels for the
    // frame and margins, so it adapts to the font in use.
    mSerial->setFixedWidth(mSerial->fontMetrics().horizontalAdvance(QStringLiteral("WA0000000")) +
                           16);
    mSerial->setToolTip(QStringLiteral("F2 unlocks the number for typing"));

    mBalanceCaption = new QLabel;
    mBalanceCaption->setObjectName(QStringLiteral("balanceCaption"));
    mBalanceCaption->setFont(nepaliFont(font()));
    mBalanceAmount = new QLabel;
    mBalanceAmount->setObjectName(QStringLiteral("balanceAmount"));
    QFont bf = nepaliFont(font(), 1.1);
    bf.setBold(true);
    mBalanceAmount->setFont(bf);
    mBalanceAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mBalanceAmount->setMinimumWidth(150);

    row->addWidget(mNew);
    row->addWidget(mEdit);
    row->addSpacing(14);
    row->addWidget(new QLabel(QStringLiteral("Vch Type")));
    row->addWidget(mType);
    row->addSpacing(10);
    row->addWidget(new QLabel(QStringLiteral("Date:")));
    row->addWidget(mDate);
    row->addSpacing(10);
    row->addWidget(new QLabel(QStringLiteral("Vch No")));
    row->addWidget(mSerial);
    row->addStretch(1);
    row->addWidget(mBalanceCaption);
    row->addWidget(mBalanceAmount);
    return box;
}

// The boxes for the line being entered, in the order of the grid's columns. Enter is taken away
// from the account, bill and amount boxes because the window gives it a meaning there:
// takeAccount, acceptBill and amountEntered decide whether the value is accepted before the focus
// moves on.
QWidget *VoucherEntryWindow::buildEntryRow()
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);

    // The code is shown for information and is not typed; the account is chosen by name in the
    // next box.
    mCode = lockedBox(QStringLiteral("code"));
    mCode->setFixedWidth(64);
    mAccount = new NepaliLineEdit;
    mAccount->setObjectName(QStringLiteral("account"));
    EntryBehaviour::setEnterMovesFocus(mAccount, false);
    // textChanged, not textEdited: the box's stored form is brought up to date first.
    connect(mAccount, &QLineEdit::textChanged, this, [this] {
        if (!mQuiet && mAccount->hasFocus()) accountTyped();
    });
    mLineNarration = new NepaliLineEdit;
    mLineNarration->setObjectName(QStringLiteral("lineNarration"));
    // The line entry is read after the narration has been stored, and both amount boxes are set
    // from it. Whatever setLineNarration does to the amounts or to the side that is open therefore
    // shows at once.
    connect(mLineNarration, &QLineEdit::editingFinished, this, [this] {
        mDraft.setLineNarration(mLineNarration->storedText());
        const VoucherDraft::LineEntry &e = mDraft.lineEntry();
        mDebit->setEnabled(e.debitEnabled);
        mCredit->setEnabled(e.creditEnabled);
        mDebit->setAmount(e.debit);
        mCredit->setAmount(e.credit);
    });
    mBill = new QLineEdit;
    mBill->setObjectName(QStringLiteral("bill"));
    mBill->setFixedWidth(90);
    EntryBehaviour::setEnterMovesFocus(mBill, false);
    mDebit = new AmountBox;
    mDebit->setObjectName(QStringLiteral("debit"));
    mDebit->setFixedWidth(kAmountWidth);
    EntryBehaviour::setEnterMovesFocus(mDebit, false);
    mCredit = new AmountBox;
    mCredit->setObjectName(QStringLiteral("credit"));
    mCredit->setFixedWidth(kAmountWidth);
    EntryBehaviour::setEnterMovesFocus(mCredit, false);
    // The draft follows the amounts at each key. textEdited is not sent for text set by setText,
    // so a refresh of the box by that route does not write back to the draft. A negative amount
    // becomes zero: -5 gives max(0, -5) = 0.
    connect(mDebit, &QLineEdit::textEdited, this,
            [this] { mDraft.setDebit(roundPaisa(std::max(0.0, mDebit->amount()))); });
    connect(mCredit, &QLineEdit::textEdited, this,
            [this] { mDraft.setCredit(roundPaisa(std::max(0.0, mCredit->amount()))); });

    // Labels and boxes are matched by position, so the two lists must keep the same order and
    // length. A box added without a label would make labels[i] run past the end of its list.
    const QStringList labels = {QStringLiteral("Code"),        QStringLiteral("Account Head"),
                                QStringLiteral("Particulars"), QStringLiteral("BillNo"),
                                QStringLiteral("Dr (Amount)"), QStringLiteral("Cr(Amount)")};
    const QList<QWidget *> boxes = {mCode, mAccount, mLineNarration, mBill, mDebit, mCredit};
    for (int i = 0; i < boxes.size(); ++i) {
        grid->addWidget(caption(labels[i]), 0, i);
        grid->addWidget(boxes[i], 1, i);
    }
    // The account and particulars columns share the spare width 3 to 2: of 500 spare pixels they
    // get 300 and 200. The other boxes have fixed widths.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    // The amount boxes sit over the amount columns of the grid (which has a scroll bar).
    grid->setColumnMinimumWidth(6, style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    return box;
}

// Totals come first, then the voucher's fields and buttons on the left, with the edit and search
// panels to their right. The two panels are built from here, so their members exist once this
// method has returned.
QWidget *VoucherEntryWindow::buildFooter()
{
    auto *box = new QWidget;
    auto *outer = new QVBoxLayout(box);
    outer->setContentsMargins(0, 0, 0, 0);

    mTotalDr = lockedBox(QStringLiteral("totalDebit"), true);
    mTotalCr = lockedBox(QStringLiteral("totalCredit"), true);
    mTotalDr->setFixedWidth(kAmountWidth);
    mTotalCr->setFixedWidth(kAmountWidth);
    QFont tf = mTotalDr->font();
    tf.setBold(true);
    mTotalDr->setFont(tf);
    mTotalCr->setFont(tf);
    auto *totals = new QHBoxLayout;
    totals->setSpacing(4);
    totals->addStretch(1);
    totals->addWidget(caption(QStringLiteral("Total Amt")));
    totals->addWidget(mTotalDr);
    totals->addWidget(mTotalCr);
    // Leaves the strip of the grid's scroll bar free on the right, so the totals stand under the
    // amount columns, as the spare column 6 does for the entry row.
    totals->addSpacing(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1);
    outer->addLayout(totals);

    mCheque = new TextBox;
    mCheque->setObjectName(QStringLiteral("cheque"));
    connect(mCheque, &QLineEdit::textChanged, this, [this] { mDraft.setCheque(mCheque->text()); });
    mVoucherNo = valueLabel(QStringLiteral("voucherNo"));
    mBranchId = valueLabel(QStringLiteral("branchId"));
    mBranchId->setMinimumWidth(40);
    mBranch = new NepaliLineEdit;
    mBranch->setObjectName(QStringLiteral("branch"));
    // Finds the first branch whose shown text begins with what is typed, ignoring case. With the
    // rows Main and Mall, typing "ma" selects row 0 and "mal" selects row 1. An empty box skips
    // the loop and leaves found at -1, so the list opens with no branch picked. mBranchList is
    // used when the user types, not while the footer is being built.
    connect(mBranch, &QLineEdit::textEdited, this, [this] {
        const QString shown = mBranch->text();
        int found = -1;
        for (int i = 0; i < mBranchList->count() && !shown.isEmpty(); ++i) {
            if (mBranchList->item(i)->text().startsWith(shown, Qt::CaseInsensitive)) {
                found = i;
                break;
            }
        }
        mBranchList->popUp();
        mBranchList->selectRow(found);
    });
    mNarration = new NepaliLineEdit;
    mNarration->setObjectName(QStringLiteral("narration"));
    // The limit applies to the stored form of the text, which is also what goes to the draft, and
    // not to the Nepali text on the screen.
    mNarration->setMaxStoredLength(200);
    connect(mNarration, &QLineEdit::textChanged, this,
            [this] { mDraft.setNarration(mNarration->storedText()); });
    mInWords = new QLineEdit;
    mInWords->setObjectName(QStringLiteral("inWords"));
    mInWords->setReadOnly(true);
    mInWords->setFont(nepaliFont(font()));

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->addWidget(new QLabel(QStringLiteral("Cheque No")), 0, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(mCheque, 2);
    line->addSpacing(8);
    line->addWidget(new QLabel(QStringLiteral("Serial No")));
    line->addWidget(mVoucherNo);
    line->addSpacing(8);
    line->addWidget(new QLabel(QStringLiteral("Branch")));
    line->addWidget(mBranchId);
    line->addWidget(mBranch, 3);
    fields->addLayout(line, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Narration")), 1, 0);
    fields->addWidget(mNarration, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Inwords")), 2, 0);
    fields->addWidget(mInWords, 2, 1);

    mPrint = new QPushButton(QStringLiteral("P&rint"));
    mPrint->setObjectName(QStringLiteral("print"));
    mClose = new QPushButton(QStringLiteral("&Close"));
    mClose->setObjectName(QStringLiteral("close"));
    mSave = new QPushButton(QStringLiteral("&Save"));
    mSave->setObjectName(QStringLiteral("save"));
    for (QPushButton *b : {mPrint, mClose, mSave}) {
        b->setAutoDefault(true); // Enter presses the button that has the focus
        b->setMinimumWidth(84);
    }
    // Moving from a date box to Close skips the date check, so an incomplete date does not hold
    // the user in the window.
    DateBox::exemptFromLeaveCheck(mClose);
    connect(mPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(mClose, &QPushButton::clicked, this, [this] { closeOrCancel(); });
    connect(mSave, &QPushButton::clicked, this, [this] { save(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mPrint);
    buttons->addWidget(mClose);
    buttons->addWidget(mSave);

    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addStretch(1);
    left->addLayout(buttons);

    auto *bottom = new QHBoxLayout;
    bottom->addLayout(left, 1);
    bottom->addWidget(buildEditPanel());
    bottom->addWidget(buildSearchPanel());
    outer->addLayout(bottom);
    return box;
}

// Filters and lists for finding an existing voucher. Mind the captions: mNumberList stands under
// SN and goes with the Serial No label of the footer, mVoucherNo, while mSerialList stands under
// Vch No and goes with the header box mSerial.
QGroupBox *VoucherEntryWindow::buildEditPanel()
{
    mEditPanel = new QGroupBox(QStringLiteral("Filter by"));
    mEditPanel->setObjectName(QStringLiteral("editPanel"));
    mFilterDate = new DateBox;
    mFilterDate->setObjectName(QStringLiteral("filterDate"));
    mFilterDate->setLeaveCheck(DateBox::OnLeave::Validate);
    mFilterDate->setFocusBehaviour(DateBox::OnFocus::ClearNoDate);
    // The filter is applied when the box is left and its date checked, not at each key, so a
    // half-typed date does not filter the lists.
    connect(mFilterDate, &DateBox::leaveChecked, this, [this] { filterDateLeft(); });
    mFilterA = new QCheckBox(QStringLiteral("Journal-A"));
    mFilterA->setObjectName(QStringLiteral("filterA"));
    mFilterB = new QCheckBox(QStringLiteral("Journal-B"));
    mFilterB->setObjectName(QStringLiteral("filterB"));
    // clicked, unlike toggled, is not sent by setChecked, so the window can change the ticks
    // without filtering again. The first argument tells the boxes apart: true for Journal-A, false
    // for Journal-B.
    connect(mFilterA, &QCheckBox::clicked, this, [this](bool on) { filterTicked(true, on); });
    connect(mFilterB, &QCheckBox::clicked, this, [this](bool on) { filterTicked(false, on); });

    // The window is made the parent because setModel leaves ownership with the caller.
    auto *numbers = new QStringListModel(this);
    auto *serials = new QStringListModel(this);
    mNumberList = voucherList(QStringLiteral("numberList"), numbers);
    mSerialList = voucherList(QStringLiteral("serialList"), serials);
    // A pick from the drop-down chooses; a combo box also reports "activated" when it is left
    // holding a listed text, which must not load the voucher again.
    connect(mNumberList, &QComboBox::activated, this, [this] {
        if (QApplication::focusWidget() == mNumberList) chooseByNumber();
    });
    connect(mSerialList, &QComboBox::activated, this, [this] {
        if (QApplication::focusWidget() == mSerialList) chooseBySerial();
    });

    auto *grid = new QGridLayout(mEditPanel);
    grid->addWidget(mFilterDate, 0, 0, 1, 2);
    auto *ticks = new QHBoxLayout;
    ticks->addWidget(mFilterA);
    ticks->addWidget(mFilterB);
    grid->addLayout(ticks, 1, 0, 1, 2);
    grid->addWidget(caption(QStringLiteral("SN")), 2, 0);
    grid->addWidget(caption(QStringLiteral("Vch No")), 2, 1);
    grid->addWidget(mNumberList, 3, 0);
    grid->addWidget(mSerialList, 3, 1);
    grid->setRowStretch(4, 1);
    return mEditPanel;
}

// A panel that stays hidden until Ctrl+F or the menu asks for it. Both the field list and the text
// box lead to searchTyped, the first at once and the second through the timer.
QFrame *VoucherEntryWindow::buildSearchPanel()
{
    mSearchPanel = new QFrame;
    mSearchPanel->setObjectName(QStringLiteral("searchPanel"));
    mSearchPanel->setFrameShape(QFrame::StyledPanel);
    mSearchIn = new QComboBox;
    mSearchIn->setObjectName(QStringLiteral("searchIn"));
    // The field itself is kept as the item's data, so a caption can be reworded or the rows
    // reordered without changing which field a row stands for.
    const QList<QPair<QString, VoucherStore::SearchField>> fields = {
        {QStringLiteral("AcName"), VoucherStore::SearchField::AcName},
        {QStringLiteral("Particulars"), VoucherStore::SearchField::Particular},
        {QStringLiteral("Narration"), VoucherStore::SearchField::Remarks},
        {QStringLiteral("BillNo"), VoucherStore::SearchField::BillNo},
        {QStringLiteral("Cheque No"), VoucherStore::SearchField::ChequeNo}};
    for (const auto &[text, field] : fields)
        mSearchIn->addItem(text, static_cast<int>(field));
    connect(mSearchIn, &QComboBox::activated, this, [this] { searchTyped(); });
    mSearchText = new NepaliLineEdit;
    mSearchText->setObjectName(QStringLiteral("searchText"));
    EntryBehaviour::setEnterMovesFocus(mSearchText, false);
    // The candidates are read from every line of the book: a short pause in the typing reads
    // them once instead of at every key.
    mSearchTimer = new QTimer(this);
    mSearchTimer->setSingleShot(true);
    mSearchTimer->setInterval(200);
    connect(mSearchTimer, &QTimer::timeout, this, [this] { searchTyped(); });
    // start on a running timer begins the interval again. Keys at 0, 150 and 300 ms therefore give
    // one search, at about 500 ms. The tests keep text set by the window, or set while the focus
    // is elsewhere, from starting a search.
    connect(mSearchText, &QLineEdit::textChanged, this, [this] {
        if (!mQuiet && mSearchText->hasFocus()) mSearchTimer->start();
    });
    mSearchResults = new QLabel;
    mSearchResults->setObjectName(QStringLiteral("searchResults"));
    mSearchResults->setWordWrap(true);
    mSearchResults->setMinimumWidth(220);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("searchOk"));
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { hideSearchPanel(); });

    auto *form = new QGridLayout(mSearchPanel);
    form->addWidget(caption(QStringLiteral("Advance Search")), 0, 0, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Search In")), 1, 0);
    form->addWidget(mSearchIn, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Search Text")), 2, 0);
    form->addWidget(mSearchText, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Results:")), 3, 0, Qt::AlignTop);
    form->addWidget(mSearchResults, 3, 1);
    form->addWidget(ok, 4, 1, Qt::AlignRight);
    form->setRowStretch(3, 1);
    // Hidden explicitly, since a child left alone would appear together with its window.
    mSearchPanel->hide();
    return mSearchPanel;
}

// Call this after the header, entry row, grid and footer have been built. The tab order needs both
// widgets of a pair to exist in the same window, and the event filter at the end reaches just the
// children present at that moment; a box created later has to be given the filter separately.
void VoucherEntryWindow::wireKeys()
{
    // These keys and the three of the Open menu are the ones listed in isWindowKey. A key added
    // here should be added there too, or the focused box may use it first.
    const auto key = [this](QKeySequence seq, auto slot) {
        auto *s = new QShortcut(seq, this, this, slot);
        s->setContext(Qt::WidgetWithChildrenShortcut);
    };
    key(QKeySequence(Qt::Key_Escape), [this] { escape(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { openAmountCorrection(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { minimise(); });
    // The draft is unlocked before the box opens, so it is ready for a typed number. StrongFocus
    // lets Tab and clicks reach the box again, and selecting the old number makes the first key
    // replace it.
    key(QKeySequence(Qt::Key_F2), [this] {
        mDraft.unlockSerial();
        mSerial->setReadOnly(false);
        mSerial->setFocusPolicy(Qt::StrongFocus);
        mSerial->setFocus();
        mSerial->selectAll();
    });

    // The pairs run from front to back because setTabOrder moves its second widget to just behind
    // the first; in another order a later call could break a link already made. mSerial has its
    // place in the chain, but Tab passes over it until F2 gives it a focus policy.
    setTabOrder(mType, mDate);
    setTabOrder(mDate, mSerial);
    setTabOrder(mSerial, mAccount);
    setTabOrder(mAccount, mLineNarration);
    setTabOrder(mLineNarration, mBill);
    setTabOrder(mBill, mDebit);
    setTabOrder(mDebit, mCredit);
    setTabOrder(mCredit, mGrid);
    setTabOrder(mGrid, mCheque);
    setTabOrder(mCheque, mBranch);
    setTabOrder(mBranch, mNarration);
    setTabOrder(mNarration, mInWords);
    setTabOrder(mInWords, mSave);
    setTabOrder(mSave, mPrint);
    setTabOrder(mPrint, mClose);
    setTabOrder(mClose, mFilterDate);
    setTabOrder(mFilterDate, mFilterA);
    setTabOrder(mFilterA, mFilterB);
    setTabOrder(mFilterB, mNumberList);
    setTabOrder(mNumberList, mSerialList);

    // The window sees its keys first: a box's own Ctrl+A (select all) or Ctrl+D must not
    // swallow them.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

} // namespace vorlanta
