#include "voucherentrywindow.h"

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

namespace {

const QString kProperAccount = QStringLiteral("Select/Type Proper A/C Name...!");
const QString kNotLoaded = QStringLiteral("Voucher not loaded...!");
const QColor kDebitColour(0x00, 0x33, 0xcc);
const QColor kCreditColour(0xc0, 0x00, 0x00);
constexpr int kAmountWidth = 118;

// Keys the window answers before any of its boxes does.
bool isWindowKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (key->key()) {
        case Qt::Key_A:
        case Qt::Key_D:
        case Qt::Key_E:
        case Qt::Key_F:
        case Qt::Key_M:
            return true;
        default:
            return false;
        }
    }
    return mods == Qt::NoModifier && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F2);
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Focus that comes or goes with a message box, a pop-up or another window is no user move.
bool isUserFocusMove(const QEvent *event)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

QLineEdit *lockedBox(const QString &name, bool right = false)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (right) box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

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
    EntryBehaviour::setEnterMovesFocus(box, false);
    return box;
}

QString sn(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace

VoucherEntryWindow::VoucherEntryWindow(Session &session, Frame *frame, QWidget *parent)
    : QWidget(parent), mSession(session), mFrame(frame), mDraft(session)
{
    setObjectName(QStringLiteral("Journal"));
    // The caption shows only while the window is minimised (Ctrl+M).
    setWindowTitle(QString());
    EntryBehaviour::setEnterMovesFocus(this);
    mDraft.setWorkingDateSink([&session](const QString &date) {
        UserStore users(session.folder);
        QString error;
        if (users.open(&error)) users.setWorkingDate(date);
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
    mGrid->setColumnHidden(SnColumn, true);
    mGrid->setFont(nepaliFont(mGrid->font()));
    mGrid->verticalHeader()->setDefaultSectionSize(mGrid->fontMetrics().height() + 8);
    QHeaderView *head = mGrid->horizontalHeader();
    head->setSectionResizeMode(QHeaderView::Interactive);
    head->setSectionResizeMode(ParticularsColumn, QHeaderView::Stretch);
    head->setSectionResizeMode(NarrationColumn, QHeaderView::Stretch);
    mGrid->setColumnWidth(CodeColumn, 64);
    mGrid->setColumnWidth(BillColumn, 80);
    // The amount boxes above and the totals below end where these columns end.
    mGrid->setColumnWidth(DebitColumn, kAmountWidth + 4);
    mGrid->setColumnWidth(CreditColumn, kAmountWidth + 4);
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

    mAccountList = new PickList(mAccount, this);
    mAccountList->setObjectName(QStringLiteral("accountList"));
    connect(mAccountList, &PickList::picked, this, [this](int row) {
        mAccountList->selectRow(row);
        mAccount->setFocus();
        takeAccount();
    });
    mBranchList = new PickList(mBranch, this);
    mBranchList->setObjectName(QStringLiteral("branchList"));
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

    // The edit-mode filter starts on the working date, as date boxes do: listing every
    // voucher of a big book takes seconds, one day's vouchers a few milliseconds.
    if (CheckDateText(session.workingDate) == DateValid) {
        mFilterDate->setDateText(session.workingDate);
        mDraft.setFilterDate(session.workingDate);
    }
    const Outcome opened = mDraft.open();
    showAll();
    mType->setFocus();
    if (!opened) QTimer::singleShot(0, this, [this, opened] { report(opened); });
    resize(1000, 620);
}

VoucherEntryWindow::~VoucherEntryWindow() = default;

VoucherEntryWindow *VoucherEntryWindow::open(Frame &frame)
{
    frame.session().finalTrans.clear();
    auto *w = new VoucherEntryWindow(frame.session(), &frame);
    w->showInFrame();
    if (w->mNew->isEnabled())
        w->mType->setFocus();
    else
        w->mSerialList->setFocus();
    return w;
}

VoucherEntryWindow *VoucherEntryWindow::loadVoucher(Frame &frame, qint64 voucherNo)
{
    Session &s = frame.session();
    auto *w = [&] {
        // The window reads the hand-off while it opens.
        s.finalTrans = QStringLiteral("FinalTrans");
        s.voucherToOpen = voucherNo;
        return new VoucherEntryWindow(s, &frame);
    }();
    w->showInFrame();
    w->mSerialList->setFocus();
    return w;
}

void VoucherEntryWindow::showInFrame()
{
    setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mFrame->openChild(this, ChildRole::Working);
    if (!sub) return;
    sub->move(0, 0);
    connect(sub, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates, Qt::WindowStates now) {
                if (!(now & Qt::WindowMinimized)) setWindowTitle(QString());
            });
    sub->show();
}

// ---- building ---------------------------------------------------------------------------

void VoucherEntryWindow::buildMenus(QLayout *layout)
{
    auto *bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu *option = bar->addMenu(QStringLiteral("Option"));
    mShowBoth = option->addAction(QStringLiteral("Show Accounts (Dr/Cr) Both"));
    mShowBoth->setObjectName(QStringLiteral("showBoth"));
    mShowBoth->setCheckable(true);
    connect(mShowBoth, &QAction::toggled, this, [this](bool on) {
        mDraft.setShowBothSides(on);
        showAccountEntries();
    });
    QMenu *open = bar->addMenu(QStringLiteral("Open"));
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

QWidget *VoucherEntryWindow::buildHeader()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);

    mNew = new QRadioButton(QStringLiteral("&New"));
    mNew->setObjectName(QStringLiteral("newMode"));
    mEdit = new QRadioButton(QStringLiteral("&Edit"));
    mEdit->setObjectName(QStringLiteral("editMode"));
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
    mType->setCurrentIndex(-1);
    mType->setMinimumContentsLength(10);
    mType->setToolTip(QStringLiteral(
        "Voucher Type: Journal-A (For income and account transfer), Journal-B (For Payment)"));
    connect(mType, &QComboBox::activated, this, [this] { typeChosen(); });

    mDate = new DateBox;
    mDate->setObjectName(QStringLiteral("date"));
    mDate->setLeaveCheck(DateBox::OnLeave::Validate);
    EntryBehaviour::setEnterMovesFocus(mDate, false);
    connect(mDate, &QLineEdit::textChanged, this, [this] { mDraft.setDate(mDate->dateText()); });

    mSerial = new QLineEdit;
    mSerial->setObjectName(QStringLiteral("serial"));
    mSerial->setMaxLength(6);
    mSerial->setReadOnly(true);
    mSerial->setFocusPolicy(Qt::NoFocus);
    mSerial->setFixedWidth(mSerial->fontMetrics().horizontalAdvance(QStringLiteral("WA00000")) +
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

QWidget *VoucherEntryWindow::buildEntryRow()
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);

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
    connect(mDebit, &QLineEdit::textEdited, this,
            [this] { mDraft.setDebit(roundPaisa(std::max(0.0, mDebit->amount()))); });
    connect(mCredit, &QLineEdit::textEdited, this,
            [this] { mDraft.setCredit(roundPaisa(std::max(0.0, mCredit->amount()))); });

    const QStringList labels = {QStringLiteral("Code"),        QStringLiteral("Account Head"),
                                QStringLiteral("Particulars"), QStringLiteral("BillNo"),
                                QStringLiteral("Dr (Amount)"), QStringLiteral("Cr(Amount)")};
    const QList<QWidget *> boxes = {mCode, mAccount, mLineNarration, mBill, mDebit, mCredit};
    for (int i = 0; i < boxes.size(); ++i) {
        grid->addWidget(caption(labels[i]), 0, i);
        grid->addWidget(boxes[i], 1, i);
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    // The amount boxes sit over the amount columns of the grid (which has a scroll bar).
    grid->setColumnMinimumWidth(6, style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    return box;
}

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

    mPrint = new QPushButton(QStringLiteral("&Print"));
    mPrint->setObjectName(QStringLiteral("print"));
    mClose = new QPushButton(QStringLiteral("Cl&ose"));
    mClose->setObjectName(QStringLiteral("close"));
    mSave = new QPushButton(QStringLiteral("&Save"));
    mSave->setObjectName(QStringLiteral("save"));
    for (QPushButton *b : {mPrint, mClose, mSave}) {
        b->setAutoDefault(true); // Enter presses the button that has the focus
        b->setMinimumWidth(84);
    }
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

QGroupBox *VoucherEntryWindow::buildEditPanel()
{
    mEditPanel = new QGroupBox(QStringLiteral("Filter by"));
    mEditPanel->setObjectName(QStringLiteral("editPanel"));
    mFilterDate = new DateBox;
    mFilterDate->setObjectName(QStringLiteral("filterDate"));
    mFilterDate->setLeaveCheck(DateBox::OnLeave::Validate);
    mFilterDate->setFocusBehaviour(DateBox::OnFocus::ClearNoDate);
    connect(mFilterDate, &DateBox::leaveChecked, this, [this] { filterDateLeft(); });
    mFilterA = new QCheckBox(QStringLiteral("Journal-A"));
    mFilterA->setObjectName(QStringLiteral("filterA"));
    mFilterB = new QCheckBox(QStringLiteral("Journal-B"));
    mFilterB->setObjectName(QStringLiteral("filterB"));
    connect(mFilterA, &QCheckBox::clicked, this, [this](bool on) { filterTicked(true, on); });
    connect(mFilterB, &QCheckBox::clicked, this, [this](bool on) { filterTicked(false, on); });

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

QFrame *VoucherEntryWindow::buildSearchPanel()
{
    mSearchPanel = new QFrame;
    mSearchPanel->setObjectName(QStringLiteral("searchPanel"));
    mSearchPanel->setFrameShape(QFrame::StyledPanel);
    mSearchIn = new QComboBox;
    mSearchIn->setObjectName(QStringLiteral("searchIn"));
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
    mSearchPanel->hide();
    return mSearchPanel;
}

void VoucherEntryWindow::wireKeys()
{
    const auto key = [this](QKeySequence seq, auto slot) {
        auto *s = new QShortcut(seq, this, this, slot);
        s->setContext(Qt::WidgetWithChildrenShortcut);
    };
    key(QKeySequence(Qt::Key_Escape), [this] { escape(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { openAmountCorrection(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_M), [this] { minimise(); });
    key(QKeySequence(Qt::Key_F2), [this] {
        mDraft.unlockSerial();
        mSerial->setReadOnly(false);
        mSerial->setFocusPolicy(Qt::StrongFocus);
        mSerial->setFocus();
        mSerial->selectAll();
    });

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
        const QSignalBlocker block(mType);
        const int i = mType->findText(mDraft.type());
        mType->setCurrentIndex(i);
        if (i < 0) mType->setEditText(mDraft.type());
    }
    mDate->setDateText(mDraft.date());
    mSerial->setText(mDraft.serial());
    mSerial->setReadOnly(mDraft.serialLocked());
    mSerial->setFocusPolicy(mDraft.serialLocked() ? Qt::NoFocus : Qt::StrongFocus);
    mVoucherNo->setText(mDraft.voucherNoText());
    {
        const QSignalBlocker block(mCheque);
        mCheque->setText(mDraft.cheque());
    }
    {
        const QSignalBlocker block(mNarration);
        mNarration->setStoredText(mDraft.narration());
    }
    mBranchId->setText(mDraft.branchIdText());
    mBranch->setStoredText(mDraft.branchName());
    const QStringList names = mDraft.branchNames();
    QStringList shown;
    for (const QString &n : names)
        shown << LegacyToUnicode(n);
    mBranchList->setEntries(shown, names);
}

void VoucherEntryWindow::showAccountEntries()
{
    QStringList shown;
    QStringList stored;
    for (const VoucherDraft::AccountEntry &e : mDraft.accountEntries()) {
        stored << e.text();
        shown << LegacyToUnicode(e.text());
    }
    if (shown == mShownEntries && mAccountList->count() == shown.size()) return;
    mShownEntries = shown;
    mAccountList->setEntries(shown, stored);
}

void VoucherEntryWindow::showEntry()
{
    const VoucherDraft::LineEntry &e = mDraft.lineEntry();
    mCode->setText(e.account ? ChartRules::codeText(e.account->code) : QString());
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
        const QStringList cells = {sn(r + 1),
                                   ChartRules::codeText(l.code),
                                   LegacyToUnicode(l.entry),
                                   LegacyToUnicode(l.narration),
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
            mGrid->setItem(r, c, item);
        }
    }
    mGrid->setEnabled(mDraft.gridEnabled());
}

void VoucherEntryWindow::showTotals()
{
    mTotalDr->setText(formatAmount(mDraft.debitTotal()));
    mTotalCr->setText(formatAmount(mDraft.creditTotal()));
    mInWords->setText(LegacyToUnicode(mDraft.inWords()));
    mInWords->setCursorPosition(0);
}

void VoucherEntryWindow::showLists()
{
    VoucherListing listing;
    if (mDraft.mode() == VoucherDraft::Mode::Edit) listing = mDraft.listing();
    QStringList numbers;
    numbers.reserve(listing.numbers.size());
    for (qint64 n : listing.numbers)
        numbers << QString::number(n);
    const QSignalBlocker b1(mNumberList), b2(mSerialList);
    static_cast<QStringListModel *>(mNumberList->model())->setStringList(numbers);
    static_cast<QStringListModel *>(mSerialList->model())->setStringList(listing.serials);
    mNumberList->setCurrentIndex(-1);
    mSerialList->setCurrentIndex(-1);
    const bool loaded = mDraft.mode() == VoucherDraft::Mode::Edit && mDraft.voucherNo() != 0;
    mNumberList->setEditText(loaded ? QString::number(mDraft.voucherNo()) : QString());
    mSerialList->setEditText(mDraft.mode() == VoucherDraft::Mode::Edit ? mDraft.selectedSerial()
                                                                       : QString());
}

void VoucherEntryWindow::showCommands()
{
    const bool edit = mDraft.mode() == VoucherDraft::Mode::Edit;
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
    mGrid->setEnabled(mDraft.gridEnabled());
}

void VoucherEntryWindow::showStatus(const QString &text)
{
    mStatus->setText(text.isEmpty() ? mDraft.status() : text);
}

void VoucherEntryWindow::showBalance(qint64 code)
{
    const VoucherDraft::BalanceDisplay b = mDraft.balanceOf(code);
    mBalanceCaption->setText(LegacyToUnicode(b.caption));
    // Only the currency sign is Nepali text: in the old font's encoding the decimal point of
    // the figure would turn into a danda.
    const QString sign = QStringLiteral("?= ");
    mBalanceAmount->setText(
        b.amount.startsWith(sign) ? LegacyToUnicode(sign) + b.amount.mid(sign.size()) : b.amount);
}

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
    if (QWidget *w = fields.value(field); w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
        w->setFocus();
}

void VoucherEntryWindow::report(const Outcome &outcome)
{
    showOutcome(this, outcome);
}

// ---- modes -------------------------------------------------------------------------------

void VoucherEntryWindow::startNew()
{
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
    QTimer::singleShot(0, mBill, [this] {
        if (mBill->hasFocus()) mBill->selectAll();
    });
}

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
    const VoucherDraft::LineEntry &e = mDraft.lineEntry();
    if (!isAmountInRange(e.debit) || !isAmountInRange(e.credit)) {
        report(Outcome::failure(amountLimitMessage(), Outcome::Icon::Information));
        AmountBox *box = e.debitEnabled ? mDebit : mCredit;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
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
    if (mGrid->rowCount() > 0) mGrid->selectRow(std::min(row, mGrid->rowCount() - 1));
}

// ---- saving, printing, closing ------------------------------------------------------------------

void VoucherEntryWindow::save()
{
    if (!mSave->isEnabled()) return;
    mDraft.setDate(mDate->dateText());
    if (!mDraft.serialLocked()) mDraft.setSerial(mSerial->text());
    const bool wasNew = mDraft.mode() == VoucherDraft::Mode::New;
    const Outcome o = mDraft.save();
    if (!o) {
        // The date box explains a bad date itself and selects the faulty part.
        if (o.field == QLatin1String(VoucherDraft::kDateField))
            ValidateDateBox(mDate);
        else {
            report(o);
            focusField(o.field);
        }
        return;
    }
    showAll();
    mBalanceCaption->clear();
    mBalanceAmount->clear();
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
    if (mDraft.closeOrCancel()) {
        closeWindow();
        return;
    }
    voucherChanged();
    mAccount->setFocus();
}

void VoucherEntryWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void VoucherEntryWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted()) return;
    mBusy = true;
    if (mCalculator) mCalculator->closeWindow();
    mDraft.close();
    emit closed();
}

void VoucherEntryWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized) &&
        isWindow())
        setWindowTitle(QString());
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
    for (PickList *list : {mBranchList, mSearchList}) {
        if (list->isShown()) {
            list->hideList();
            return;
        }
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
        if (!check.message.isEmpty()) report(check);
        return;
    }
    const qint64 number = mDraft.voucherNo();
    DeleteTransactionDialog dialog(mSession.book->db(), number, this);
    connect(&dialog, &DeleteTransactionDialog::applied, this,
            [this, number](VoucherDeletion::Choice choice) {
                if (choice == VoucherDeletion::Choice::ReplaceZeroValues) {
                    // By number: a voucher handed over by a statement need not be listed.
                    const Outcome o = mDraft.load(number);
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
                    showLists();
                }
            });
    dialog.exec();
}

void VoucherEntryWindow::createAccounts()
{
    if (!mFrame) return;
    mDraft.beginCreatingAccounts();
    mAccountList->hideList();
    showEntry();
    QWidget *host = parentWidget() ? parentWidget() : this;
    host->hide();
    QPointer<VoucherEntryWindow> self(this);
    LedgerAcWindow::open(*mFrame, [self] {
        if (self) self->returnFromAccounts();
    });
}

void VoucherEntryWindow::returnFromAccounts()
{
    QWidget *host = parentWidget() ? parentWidget() : this;
    host->show();
    mSession.callerMode.clear();
    // The voucher type is applied again, so accounts created meanwhile are offered.
    mDraft.reloadAccounts();
    showAccountEntries();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        if (QMdiArea *area = sub->mdiArea()) area->setActiveSubWindow(sub);
    mAccount->setFocus();
}

// ---- edit mode --------------------------------------------------------------------------------

void VoucherEntryWindow::chooseBySerial()
{
    const Outcome o = mDraft.chooseBySerial(mSerialList->currentText());
    voucherChanged();
    if (!o) report(o);
}

void VoucherEntryWindow::chooseByNumber()
{
    const Outcome o = mDraft.chooseByNumber(mNumberList->currentText());
    voucherChanged();
    {
        const QSignalBlocker b(mSerialList);
        mSerialList->setEditText(o ? mDraft.selectedSerial() : QString());
    }
    if (!o) report(o);
}

void VoucherEntryWindow::filterTicked(bool journalA, bool on)
{
    if (journalA)
        mDraft.setFilterJournalA(on);
    else
        mDraft.setFilterJournalB(on);
    showCommands();
    showLists();
}

void VoucherEntryWindow::filterDateLeft()
{
    mDraft.setFilterDate(mFilterDate->dateText());
    showLists();
}

void VoucherEntryWindow::branchLeft()
{
    QString typed = mBranch->storedText();
    if (mBranchList->isShown() && mBranchList->selectedRow() >= 0)
        typed = mBranchList->storedAt(mBranchList->selectedRow());
    mBranchList->hideList();
    if (!mDraft.branchEnabled()) return;
    mDraft.chooseBranch(typed);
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
        shown << LegacyToUnicode(f);
    mSearchList->setEntries(shown, found);
    if (found.isEmpty()) {
        mSearchList->hideList();
        return;
    }
    mSearchList->popUp();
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
    if (r.searched) {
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

// ---- keys ---------------------------------------------------------------------------------------

bool VoucherEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride && isWindowKey(static_cast<QKeyEvent *>(event))) {
        // Left unaccepted, so the window's own shortcut answers instead of the box.
        event->ignore();
        return true;
    }

    if (watched == mAccount) {
        if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isEnter(key)) {
                takeAccount();
                return true;
            }
            if (mDraft.voucherNo() == 0 && key->key() != Qt::Key_Tab &&
                key->key() != Qt::Key_Backtab && !isWindowKey(key)) {
                showStatus(kNotLoaded);
                return true;
            }
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                mAccountList->moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
        } else if (type == QEvent::MouseButtonDblClick) {
            mAccountList->popUp();
            mAccountList->selectRow(matchAccount());
        } else if (type == QEvent::FocusOut && isUserFocusMove(event)) {
            accountLeft();
        }
    } else if (watched == mBill) {
        if (type == QEvent::FocusIn) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
            // Coming back after a refusal keeps what was typed.
            if (r != Qt::OtherFocusReason && isUserFocusMove(event)) billEntered();
        } else if (type == QEvent::FocusOut && isUserFocusMove(event)) {
            if (mBill->isVisible() && mDraft.lineEntry().account) acceptBill(false);
        } else if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isEnter(key)) {
                acceptBill(true);
                return true;
            }
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                QString current = mBill->text();
                if (mBill->hasSelectedText())
                    current.remove(mBill->selectionStart(), mBill->selectedText().size());
                const QChar c = BillNumber::filterKey(current, text.at(0));
                if (c.isNull())
                    QApplication::beep();
                else
                    mBill->insert(QString(c));
                return true;
            }
        }
    } else if (watched == mDebit || watched == mCredit) {
        auto *box = static_cast<AmountBox *>(watched);
        if (type == QEvent::KeyPress) return amountKey(box, static_cast<QKeyEvent *>(event));
        if (type == QEvent::FocusIn && isUserFocusMove(event)) {
            const double before =
                box == mDebit ? mDraft.lineEntry().debit : mDraft.lineEntry().credit;
            if (box == mDebit)
                mDraft.enterDebitBox();
            else
                mDraft.enterCreditBox();
            const double now = box == mDebit ? mDraft.lineEntry().debit : mDraft.lineEntry().credit;
            if (!sameAmount(before, now) || !AmountBox::isBlankAmount(box->text())) {
                if (!isZeroAmount(now)) box->setAmount(now);
                QTimer::singleShot(0, box, [box] {
                    if (box->hasFocus()) box->selectAll();
                });
            }
        } else if (type == QEvent::FocusOut && isUserFocusMove(event)) {
            bool ok = false;
            const double value = parseAmountText(box->text(), &ok);
            if (!ok || value < 0) box->clear();
        }
    } else if (watched == mDate && type == QEvent::KeyPress &&
               isEnter(static_cast<QKeyEvent *>(event))) {
        if (ValidateDateBox(mDate)) mAccount->setFocus(Qt::TabFocusReason);
        return true;
    } else if (watched == mGrid && type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            takeBackLine();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            removeLine();
            return true;
        }
    } else if ((watched == mSerialList || watched == mNumberList) && type == QEvent::KeyPress &&
               isEnter(static_cast<QKeyEvent *>(event))) {
        if (watched == mSerialList)
            chooseBySerial();
        else
            chooseByNumber();
        return true;
    } else if (watched == mType && type == QEvent::FocusOut && isUserFocusMove(event)) {
        typeChosen();
    } else if (watched == mSerial && type == QEvent::FocusOut && isUserFocusMove(event)) {
        mDraft.setSerial(mSerial->text());
        mSerial->setText(mDraft.serial());
    } else if (watched == mBranch) {
        if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                mBranchList->moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
        } else if (type == QEvent::FocusOut && isUserFocusMove(event)) {
            branchLeft();
        }
    } else if (watched == mSearchText && type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            runSearch();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            mSearchList->moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorlanta
