/*
 * Lets the user set the opening debit or credit of accounts, see the totals and apply the balances
 * to the book. Account, amounts and rules live in mBalances; the window passes the boxes' content
 * to it and reads back which boxes and buttons may be used. Choosing a row loads an account,
 * amountsChanged hands over what is typed, and update stores it. Applying is a separate, longer
 * step during which mBusy blocks row changes. The progress target, report viewer and working-date
 * sink are supplied from outside, by open in normal use.
 */
#include "openingbalancewindow.h"

#include "calendar/datecheck.h"
#include "chart/chartrules.h"
#include "chart/openingbalancereport.h"
#include "reports/reportpreviewwindow.h"
#include "session/frame.h"
#include "session/money.h"
#include "session/session.h"
#include "session/userstore.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/amountbox.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"
#include "widgets/workprogress.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorlanta {

namespace {

// Without a focus policy the box is passed over by Tab and by Enter acting as Tab, so entry goes
// straight to the fields that can be changed.
QLineEdit *readOnlyBox(const QString &name, bool right = false)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (right) box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The session is kept by reference and has to outlive the window.
OpeningBalanceWindow::OpeningBalanceWindow(Session &session, QWidget *parent)
    : QWidget(parent), mSession(session), mBalances(session), mPrompter(Prompter::boxes(this))
{
    setObjectName(QStringLiteral("Opening_Balance"));
    setWindowTitle(QStringLiteral("Set Opening Balance"));
    EntryBehaviour::setEnterMovesFocus(this);
    const QFont nepali = nepaliFont(font());

    auto *bar = new QMenuBar;
    QMenu *setup = bar->addMenu(QStringLiteral("S&etup"));
    mApply = setup->addAction(QStringLiteral("Apply Opening Balance"), this,
                              [this] { applyOpeningBalance(); });
    QMenu *printer = bar->addMenu(QStringLiteral("&Printer"));
    QMenu *previewMenu = printer->addMenu(QStringLiteral("Print Preview"));
    previewMenu->addAction(QStringLiteral("All Accounts"), this, [this] { previewAllAccounts(); });
    previewMenu->addAction(QStringLiteral("Stock Only"), this, [this] { previewStockOnly(); });

    mGeneral = new QRadioButton(QStringLiteral("&General Account"));
    mGeneral->setChecked(true);
    mLookIn = new QComboBox;
    mLookIn->setObjectName(QStringLiteral("lookIn"));
    mLookIn->setFont(nepali);
    // The entry shows the converted name but carries the stored one as its data, which is what
    // accounts, search and the report are given.
    for (const QString &name : mBalances.lookInNames())
        mLookIn->addItem(ShownText(name), name);
    // Starts on the last entry. activated is emitted for user choices only, so this does not call
    // lookInChanged; the list is filled separately at the end of the constructor.
    mLookIn->setCurrentIndex(mLookIn->count() - 1);
    connect(mLookIn, &QComboBox::activated, this, [this] { lookInChanged(); });

    mList = new QListWidget;
    mList->setObjectName(QStringLiteral("accounts"));
    mList->setFont(nepali);
    mList->setMinimumWidth(320);
    connect(mList, &QListWidget::currentRowChanged, this, [this](int row) { selectRow(row); });
    mCount = new QLabel;
    mCount->setObjectName(QStringLiteral("count"));

    mSearch = new NepaliLineEdit;
    mSearch->setObjectName(QStringLiteral("search"));
    mSearch->setMaxStoredLength(15);
    mSearch->installEventFilter(this);
    // Enter in the search box goes to the amounts (below), not on as a Tab.
    EntryBehaviour::setEnterMovesFocus(mSearch, false);
    connect(mSearch, &QLineEdit::textEdited, this, [this] { searchChanged(); });

    mLCode = readOnlyBox(QStringLiteral("lCode"));
    mAcCode = readOnlyBox(QStringLiteral("acCode"));
    mAcType = readOnlyBox(QStringLiteral("acType"));
    mAcName = readOnlyBox(QStringLiteral("acName"));
    mAcName->setFont(nepali);
    mDebit = new AmountBox;
    mDebit->setObjectName(QStringLiteral("debit"));
    mCredit = new AmountBox;
    mCredit->setObjectName(QStringLiteral("credit"));
    // textChanged also fires when code sets an amount, unlike textEdited. That is why selectRow
    // blocks the signals of both boxes while it loads an account.
    connect(mDebit, &QLineEdit::textChanged, this, [this] { amountsChanged(); });
    connect(mCredit, &QLineEdit::textChanged, this, [this] { amountsChanged(); });
    mTotalDr = readOnlyBox(QStringLiteral("totalDebit"), true);
    mTotalCr = readOnlyBox(QStringLiteral("totalCredit"), true);
    mDiff = new QLabel;
    mDiff->setObjectName(QStringLiteral("difference"));
    mDiff->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mDate = new DateBox;
    mDate->setObjectName(QStringLiteral("date"));
    mDate->setLeaveCheck(DateBox::OnLeave::Validate);
    mDate->setDateText(mSession.workingDate);

    mUpdate = new QPushButton(QStringLiteral("&Update"));
    mUpdate->setObjectName(QStringLiteral("update"));
    mUpdate->setEnabled(false);
    mClose = new QPushButton(QStringLiteral("&Close"));
    mClose->setObjectName(QStringLiteral("close"));
    connect(mUpdate, &QPushButton::clicked, this, [this] { update(); });
    connect(mClose, &QPushButton::clicked, this, [this] { closeWindow(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { closeWindow(); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);

    auto *left = new QVBoxLayout;
    left->addWidget(mGeneral);
    auto *look = new QFormLayout;
    look->addRow(QStringLiteral("Look In"), mLookIn);
    look->addRow(QStringLiteral("&Search"), mSearch);
    left->addLayout(look);
    left->addWidget(mList, 1);
    left->addWidget(mCount);

    auto *details = new QGroupBox;
    auto *form = new QFormLayout(details);
    form->addRow(QStringLiteral("L.Code:"), mLCode);
    form->addRow(QStringLiteral("Ac.Code:"), mAcCode);
    form->addRow(QStringLiteral("Ac Type:"), mAcType);
    form->addRow(QStringLiteral("Ac Name"), mAcName);
    form->addRow(QStringLiteral("Debit Rs."), mDebit);
    form->addRow(QStringLiteral("Credit Rs."), mCredit);
    form->addRow(QStringLiteral("Current Date"), mDate);
    auto *totals = new QGroupBox(QStringLiteral("Total"));
    auto *tgrid = new QGridLayout(totals);
    tgrid->addWidget(new QLabel(QStringLiteral("Debit")), 0, 0);
    tgrid->addWidget(mTotalDr, 0, 1);
    tgrid->addWidget(new QLabel(QStringLiteral("Credit")), 1, 0);
    tgrid->addWidget(mTotalCr, 1, 1);
    tgrid->addWidget(new QLabel(QStringLiteral("Diff. In Opening Balance")), 2, 0);
    tgrid->addWidget(mDiff, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mUpdate);
    buttons->addWidget(mClose);
    auto *right = new QVBoxLayout;
    right->addWidget(details);
    right->addWidget(totals);
    right->addStretch();
    right->addLayout(buttons);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addLayout(body);

    // Makes the keyboard path follow the entry of one account: search, list, debit, credit, date,
    // Update, Close.
    setTabOrder(mSearch, mList);
    setTabOrder(mList, mDebit);
    setTabOrder(mDebit, mCredit);
    setTabOrder(mCredit, mDate);
    setTabOrder(mDate, mUpdate);
    setTabOrder(mUpdate, mClose);

    fillList(mBalances.accounts());
    mDebit->setAmount(0);
    mCredit->setAmount(0);
    showTotals();
    resize(820, 560);
}

// The viewer and the date sink capture the frame and its session by reference, so both must
// outlive the window. The window deletes itself on closing, after which the returned pointer is
// invalid.
OpeningBalanceWindow *OpeningBalanceWindow::open(Frame &frame)
{
    auto *w = new OpeningBalanceWindow(frame.session());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProgressTarget(frame.frameWidget());
    w->setReportViewer([&frame](const ReportTable &table, const QString &layout) {
        ReportPreviewWindow::open(frame, table, layout);
    });
    Session &session = frame.session();
    // The user store is opened afresh for a date to be saved, and the date is not stored when
    // opening fails.
    w->setWorkingDateSink([&session](const QString &date) {
        UserStore users(session.folder);
        if (users.open()) users.setWorkingDate(date);
    });
    frame.openChild(w, ChildRole::Working);
    w->mSearch->setFocus();
    return w;
}

void OpeningBalanceWindow::setWorkingDateSink(std::function<void(const QString &)> sink)
{
    mBalances.setWorkingDateSink(std::move(sink));
}

bool OpeningBalanceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // While the debit box is disabled the focus stays in the search box; the key is
            // consumed either way, so it does not travel on to the parent.
            if (mDebit->isEnabled()) mDebit->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OpeningBalanceWindow::closeEvent(QCloseEvent *event)
{
    // Hands the boxes' present content to mBalances first, so the test for unsaved amounts judges
    // what is on the screen.
    amountsChanged();
    if (!mBusy && mBalances.hasUnsavedAmounts() &&
        !askYesNo(this, QStringLiteral("Discard the opening balance not updated?"))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void OpeningBalanceWindow::closeWindow()
{
    // In an MDI area the sub-window has to be closed, not just the widget in it; it closes this
    // widget in turn, so closeEvent still gets to ask.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// Signals are blocked because clearing and refilling would otherwise report row changes and make
// selectRow load accounts nobody chose. The detail boxes are left alone, so a caller that wants
// them empty clears them itself.
void OpeningBalanceWindow::fillList(const QList<OpeningAccount> &accounts)
{
    const QSignalBlocker block(mList);
    mList->clear();
    for (const OpeningAccount &a : accounts) {
        auto *item = new QListWidgetItem(ChartRules::codeText(a.code) + QLatin1Char('\t') +
                                         ShownText(a.name));
        // selectRow identifies the account by this code; the row's text is for display only.
        item->setData(Qt::UserRole, a.code);
        mList->addItem(item);
    }
    // With no current row, a click on the first one counts as a change and loads it.
    mList->setCurrentRow(-1);
    mCount->setText(OpeningBalances::countLabel(static_cast<int>(accounts.size())));
}

// No account of the new list is chosen yet, so its details are emptied and Update stays off until
// a row is selected.
void OpeningBalanceWindow::lookInChanged()
{
    fillList(mBalances.accounts(mLookIn->currentData().toString()));
    mLCode->clear();
    mAcCode->clear();
    mAcType->clear();
    mAcName->clear();
    mUpdate->setEnabled(false);
}

void OpeningBalanceWindow::searchChanged()
{
    QString text = mSearch->storedText();
    if (const Outcome o = OpeningBalances::checkSearchText(text); !o) {
        mPrompter.show(o);
        // A refused text loses its last character, and the rest is both put back into the box and
        // searched for. If "ab?" were refused, the list would show the matches of "ab".
        text.chop(1);
        mSearch->setStoredText(text);
    }
    fillList(mBalances.search(text, mLookIn->currentData().toString()));
}

void OpeningBalanceWindow::selectRow(int row)
{
    // Row -1 means that no row is current. During an apply the selection is ignored, so that the
    // account held by mBalances does not change under it.
    if (row < 0 || mBusy) return;
    const qint64 code = mList->item(row)->data(Qt::UserRole).toLongLong();
    // When the account cannot be selected, the boxes keep the previous one. Only after success is
    // selected() dereferenced.
    if (!mPrompter.show(mBalances.select(code))) return;
    const OpeningAccount &a = *mBalances.selected();
    mLCode->setText(ChartRules::codeText(a.subcode));
    mAcCode->setText(ChartRules::codeText(a.code));
    mAcType->setText(a.actype);
    mAcName->setText(ShownText(a.name));
    {
        // Setting one box at a time would mix two accounts. Going from debit 500 to credit 200,
        // the first setAmount would hand over 500 and 200 together. With the signals blocked,
        // amountsChanged runs once below with the complete pair.
        const QSignalBlocker b1(mDebit), b2(mCredit);
        mCredit->setAmount(a.openingCr);
        mDebit->setAmount(a.openingDr);
    }
    amountsChanged();
    showTotals();
    mUpdate->setEnabled(mBalances.updateEnabled());
}

// A negative amount counts as zero, so -50 is passed on as 0. Both amounts are handed over before
// the enabled states are asked, so that both answers rest on the same pair.
void OpeningBalanceWindow::amountsChanged()
{
    mBalances.setDebit(std::max(0.0, mDebit->amount()));
    mBalances.setCredit(std::max(0.0, mCredit->amount()));
    mCredit->setEnabled(mBalances.creditEnabled());
    mDebit->setEnabled(mBalances.debitEnabled());
}

// Hides QWidget::update, so a plain update() inside this class stores the balance and does not
// repaint. The amounts are passed on once more first. After success the focus returns to the
// search box for the next account, and Update stays off until a row is selected.
void OpeningBalanceWindow::update()
{
    amountsChanged();
    if (!mPrompter.show(mBalances.update())) return;
    showTotals();
    mSearch->setFocus();
    mClose->setEnabled(true);
    mUpdate->setEnabled(false);
}

// The totals are asked for without the look-in or search text, so narrowing the list does not
// change them.
void OpeningBalanceWindow::showTotals()
{
    const Result<OpeningBalances::Totals> t = mBalances.totals();
    if (!t) mPrompter.show(t.outcome());
    mTotalDr->setText(formatPlain(t->debit));
    mTotalCr->setText(formatPlain(t->credit));
    mDiff->setText(mBalances.differenceLabel());
}

void OpeningBalanceWindow::applyOpeningBalance()
{
    if (!mPrompter.show(mBalances.checkApply())) return;
    if (!mPrompter.question(OpeningBalances::confirmQuestion())) return;
    // Set before the work starts and cleared as soon as it ends, ahead of the message, because
    // selectRow and closeEvent behave differently while it is on.
    mBusy = true;
    mClose->setEnabled(false);
    mUpdate->setEnabled(false);
    mList->setEnabled(false);
    // The progress is written into the title of the target window, so the old title is kept and
    // put back whether or not applying succeeds.
    const QString caption = mProgressTarget ? mProgressTarget->windowTitle() : QString();
    Outcome o;
    {
        // The inner block ends the progress display before the result is shown. The callback
        // refers to it by reference and so may only be called while apply runs.
        WorkProgress work(this, QStringLiteral("Applying opening balances..."), 100);
        o = mBalances.apply(mDate->dateText(), [this, &work](int percent) {
            if (mProgressTarget)
                mProgressTarget->setWindowTitle(OpeningBalances::progressCaption(percent));
            work.setValue(percent);
        });
    }
    if (mProgressTarget) mProgressTarget->setWindowTitle(caption);
    mBusy = false;
    // After a failure the list and "Close" stay off; Esc still closes the window.
    if (!mPrompter.show(o)) return;
    // Update is not switched on again here; selecting a row does that if mBalances allows it.
    mClose->setEnabled(true);
    mList->setEnabled(true);
}

// Builds the statement from the book for the chosen look-in and date, and ends before building
// anything when the date is not valid.
void OpeningBalanceWindow::preview(bool stockOnly)
{
    if (!ValidateDateBox(mDate->dateText()).valid) return;
    OpeningBalanceReport::Params p;
    p.stockOnly = stockOnly;
    p.lookIn = mLookIn->currentData().toString();
    p.date = mDate->dateText();
    p.companyName = mSession.companyName;
    p.firstHeading = mSession.firstHeading;
    p.secondHeading = mSession.secondHeading;
    const Result<ReportTable> table = OpeningBalanceReport(*mSession.book).build(p);
    if (!mPrompter.show(table.outcome())) return;
    // The statement may show figures not yet applied; applying waits for a fresh window.
    mApply->setEnabled(false);
    // Without a viewer nothing is displayed, though the report has been built and Apply is
    // switched off all the same.
    if (mViewer) mViewer(*table, OpeningBalanceReport::layoutName());
}

} // namespace vorlanta
