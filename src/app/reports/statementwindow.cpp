/*
 * Lets the user choose an account and two dates, lists the account's statement, and passes the
 * list on to print, export or voucher entry. An account is chosen by typing, by picking from the
 * list or by openForAccount; these routes meet in chooseAccount, which fills the name, code and
 * dates. showStatement builds the list and remembers the account and dates it was built for, and
 * print compares them with the boxes to decide whether to build again. A code of 0 means that no
 * account is chosen, and mFilling marks text set by the program so that it does not start a
 * search.
 */
#include "statementwindow.h"

#include "reportbusy.h"
#include "reporthandoff.h"
#include "reportpreviewwindow.h"
#include "reporttablemodel.h"

#include "reports/ledgerstatementreport.h"
#include "reports/output/listcopy.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "vouchers/voucherentrywindow.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace vorlanta {

StatementWindow::StatementWindow(Frame &frame, QWidget *parent)
    : ReportListWindow(frame, parent)
{
    setObjectName(QStringLiteral("Statement"));
    setWindowTitle(QStringLiteral("Statement"));
    // The window is destroyed after it closes, so a pointer returned by open must not be used past
    // the closed signal.
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont nepali = nepaliFont(font());

    mSearch = new NepaliLineEdit(this);
    mSearch->setObjectName(QStringLiteral("TxtSearch"));
    mSearch->setFont(nepali);
    mSearch->setMinimumWidth(240);
    mSearch->installEventFilter(this);
    // Enter in the box takes the highlighted name; moved on as a Tab, the box was left with
    // only the typed letters and no account.
    EntryBehaviour::setEnterMovesFocus(mSearch, false);
    connect(mSearch, &QLineEdit::textChanged, this, [this] {
        if (!mFilling) searchChanged();
    });

    mPick = new QListWidget(this);
    mPick->setObjectName(QStringLiteral("LstAccounts"));
    mPick->setFont(nepali);
    // Without this a click on a name would take the focus from the search box, and leaveSearch
    // would hide the list before the click had chosen anything.
    mPick->setFocusPolicy(Qt::NoFocus);
    mPick->hide();
    // The clicked item is made current first because confirmAccount reads the account from the
    // current item.
    connect(mPick, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        mPick->setCurrentItem(item);
        setCode(item->data(Qt::UserRole).toLongLong());
        confirmAccount();
    });

    mCodeLabel = new QLabel(this);
    mCodeLabel->setObjectName(QStringLiteral("LblCode"));
    mCodeLabel->setMinimumWidth(50);

    auto makeDateBox = [this](const char *name) {
        auto *box = new DateBox(this);
        box->setObjectName(QLatin1String(name));
        box->setFocusBehaviour(DateBox::OnFocus::SelectAll);
        box->setLeaveCheck(DateBox::OnLeave::Validate);
        return box;
    };
    mFrom = makeDateBox("TxtFrom");
    mTo = makeDateBox("TxtTo");

    mShow = new QPushButton(QStringLiteral("&Show"), this);
    mShow->setObjectName(QStringLiteral("CmdShow"));
    mPrint = new QPushButton(QStringLiteral("&Print"), this);
    mPrint->setObjectName(QStringLiteral("CmdPrint"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CmdClose"));
    DateBox::exemptFromLeaveCheck(close);
    connect(mShow, &QPushButton::clicked, this, &StatementWindow::showStatement);
    connect(mPrint, &QPushButton::clicked, this, &StatementWindow::print);
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });

    mList = newRowList(nepali);
    auto *copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), mList);
    // Ctrl+C copies the statement when the list itself has the focus; in the text boxes it keeps
    // its usual meaning.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &StatementWindow::exportData);
    closeOnEscape();

    auto *top = new QGridLayout;
    auto *accountLabel = new QLabel(QStringLiteral("&Account:"), this);
    accountLabel->setBuddy(mSearch);
    top->addWidget(accountLabel, 0, 0);
    top->addWidget(mSearch, 0, 1);
    top->addWidget(mCodeLabel, 0, 2);
    auto *fromLabel = new QLabel(QStringLiteral("Beginning Date"), this);
    fromLabel->setBuddy(mFrom);
    auto *toLabel = new QLabel(QStringLiteral("Ending Date"), this);
    toLabel->setBuddy(mTo);
    top->addWidget(fromLabel, 0, 3);
    top->addWidget(mFrom, 0, 4);
    top->addWidget(toLabel, 0, 5);
    top->addWidget(mTo, 0, 6);
    top->addWidget(mShow, 0, 8);
    top->addWidget(mPrint, 0, 9);
    top->addWidget(close, 0, 10);
    top->addWidget(mPick, 1, 1, 1, 2);
    top->setColumnStretch(7, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mList, 1);

    setTabOrder(mSearch, mFrom);
    setTabOrder(mFrom, mTo);
    setTabOrder(mTo, mShow);
    setTabOrder(mShow, mPrint);
    setTabOrder(mPrint, close);
    setTabOrder(close, mList);
    EntryBehaviour::setEnterMovesFocus(this);
    updateCommands();
    resize(1100, 600);
}

StatementWindow::~StatementWindow() = default;

StatementWindow *StatementWindow::open(Frame &frame)
{
    auto *w = new StatementWindow(frame);
    // Without a sub-window there is nothing to place or show, but the window is still returned to
    // the caller.
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) {
        sub->move(0, 0);
        sub->show();
    }
    w->mSearch->setFocus();
    return w;
}

// Opens the window with an account already chosen, as if it had been picked from the list. With no
// book open, or a code that is not found, the window still opens, just without an account.
StatementWindow *StatementWindow::openForAccount(Frame &frame, qint64 code, ReturnTo returnTo)
{
    // Stays set while the statement is open; closeEvent puts it back to None.
    frame.session().returnTo = returnTo;
    StatementWindow *w = open(frame);
    if (frame.session().book) {
        if (const auto found = AccountLookup(*frame.session().book).byCode(code)) {
            const StatementAccount &account = *found;
            // Keeps the text change from running searchChanged, which would fill and show the pick
            // list.
            w->mFilling = true;
            w->mSearch->setStoredText(account.name);
            w->mFilling = false;
            w->mPick->clear();
            // The account becomes the single, current entry of the hidden pick list, so Enter in
            // the search box confirms this code instead of looking the name up again.
            auto *item = new QListWidgetItem(ShownText(account.name), w->mPick);
            item->setData(Qt::UserRole, account.code);
            w->mPick->setCurrentItem(item);
            // With its dates, as a pick from the list gives them, so Show and Print work at once.
            w->chooseAccount(account);
        }
    }
    w->mSearch->selectAll();
    return w;
}

// Sets the chosen code with its label and buttons, but neither the name nor the dates. The label
// pads to three digits: 7 shows as 007, 1234 stays as it is, and 0 empties it.
void StatementWindow::setCode(qint64 code)
{
    mCode = code;
    mCodeLabel->setText(code ? QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')) : QString());
    updateCommands();
}

void StatementWindow::updateCommands()
{
    mShow->setEnabled(mCode != 0);
    // Print lists the statement first when it is not listed yet, so Alt+P works at once.
    mPrint->setEnabled(mCode != 0);
    mFrame.updateChildCommands();
}

// Refills the pick list for the typed text. The chosen code is left alone here; it changes when a
// name is highlighted with the arrow keys, confirmed, or when the box is left.
void StatementWindow::searchChanged()
{
    if (!mFrame.session().book) return;
    const QString typed = mSearch->storedText();
    mPick->clear();
    QList<StatementAccount> found = AccountLookup(*mFrame.session().book).candidates(typed);
    // Sorted before the items are made, so that row 0, highlighted below, is the first name in
    // shown order.
    SortByShownName(found, [](const StatementAccount &a) { return a.name; });
    for (const StatementAccount &a : found) {
        auto *item = new QListWidgetItem(ShownText(a.name), mPick);
        item->setData(Qt::UserRole, a.code);
    }
    mPick->setVisible(!found.isEmpty());
    // The first name that begins with the text is highlighted.
    if (!found.isEmpty() && !typed.isEmpty())
        mPick->setCurrentRow(0);
    else
        mPick->setCurrentRow(-1);
}

// Moves the highlight up or down and stops at both ends. With nothing highlighted the current row
// is -1, so Down gives 0 and Up gives -2, which is clamped to 0 as well. The code follows the
// highlight at once, while name and dates wait for confirmAccount; if the box is left without
// confirming, leaveSearch goes by the typed text again.
void StatementWindow::moveHighlight(int step)
{
    if (mPick->count() == 0) return;
    const int row = std::clamp(mPick->currentRow() + step, 0, mPick->count() - 1);
    mPick->setCurrentRow(row);
    mPick->show();
    setCode(mPick->item(row)->data(Qt::UserRole).toLongLong());
}

// Turns the highlighted name, or the typed text when none is highlighted, into the chosen account.
// On success the pick list is hidden and chooseAccount fills the boxes; if nothing matches the
// typed text, the code becomes 0.
void StatementWindow::confirmAccount()
{
    QListWidgetItem *item = mPick->currentItem();
    if (!mFrame.session().book) return;
    const AccountLookup lookup(*mFrame.session().book);
    StatementAccount account;
    if (!item) {
        // No name begins with the text: a code or an exact name still chooses its account,
        // with its dates, as a pick from the list does.
        const QString typed = mSearch->storedText();
        // Blank text counts as not found without asking the lookup.
        const auto found = typed.trimmed().isEmpty()
                               ? Result<StatementAccount>(Outcome::failure({}))
                               : lookup.find(typed);
        if (!found) {
            setCode(0);
            mPrint->setEnabled(false);
            return;
        }
        account = *found;
    } else {
        const auto found = lookup.byCode(item->data(Qt::UserRole).toLongLong());
        // The item holds just the code, so the account is read again from the book; a failure is
        // shown and the earlier choice stays.
        if (!showOutcome(this, found.outcome())) return;
        account = *found;
    }
    mPick->hide();
    chooseAccount(account);
}

// Fills in the name, code and date range of an account. The session's book must be open, which the
// callers check first. The code is set before the dates are read, so if reading them fails the
// account is still chosen and the date boxes keep what they had.
void StatementWindow::chooseAccount(const StatementAccount &account)
{
    mFilling = true;
    mSearch->setStoredText(account.name);
    mFilling = false;
    setCode(account.code);
    const auto dates = AccountLookup(*mFrame.session().book).dateRange(account.code);
    if (!showOutcome(this, dates.outcome())) return;
    mFrom->setDateText(dates->first);
    mTo->setDateText(dates->last);
}

// Settles the choice when the search box loses the focus. After Enter this runs too, because the
// focus moves to the beginning date; the name then matches the chosen code and nothing changes.
void StatementWindow::leaveSearch()
{
    mPick->hide();
    if (!mFrame.session().book || mFilling) return;
    // The typed name is looked up exactly; an unknown name leaves no account chosen.
    const QString typed = mSearch->storedText();
    const AccountLookup lookup(*mFrame.session().book);
    // Returning early keeps dates the user has edited, which chooseAccount would overwrite. It
    // also keeps the chosen code when another account has the same name.
    if (mCode != 0) {
        const auto current = lookup.byCode(mCode);
        if (current && current->name == typed) return;
    }
    const auto found = lookup.find(typed);
    if (found && !typed.trimmed().isEmpty())
        chooseAccount(*found);
    else
        setCode(0);
}

// Handles the arrow keys and Enter while the search box has the focus. Returning true keeps these
// keys from the box; the loss of focus is acted on and still passed on, since the box needs it as
// well.
bool StatementWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mSearch && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            moveHighlight(1);
            return true;
        case Qt::Key_Up:
            moveHighlight(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            confirmAccount();
            // If no account was found the focus stays in the box, so the text can be corrected.
            if (mCode != 0) mFrom->setFocus();
            return true;
        default:
            break;
        }
    } else if (watched == mSearch && event->type() == QEvent::FocusOut) {
        leaveSearch();
    }
    return ReportListWindow::eventFilter(watched, event);
}

// Checks the account and dates, builds the statement and puts it in the list. The shown account
// and dates are stored after success alone, so a failed run does not pass for the listed
// statement. It also runs from print and after a voucher window closes.
void StatementWindow::showStatement()
{
    Session &session = mFrame.session();
    if (!session.book) return;
    StatementParams p;
    p.code = mCode;
    p.from = mFrom->dateText();
    p.to = mTo->dateText();
    p.headings = ReportHeadings::fromSession(session);
    if (const Outcome o = p.check(); !o) {
        showOutcome(this, o);
        if (o.field == QLatin1String("from"))
            mFrom->setFocus();
        else if (o.field == QLatin1String("to"))
            mTo->setFocus();
        else
            mSearch->setFocus();
        return;
    }
    // A half-typed date would be read as text and shown as the statement's date.
    if (!ValidateDateBox(mFrom) || !ValidateDateBox(mTo)) return;
    StatementAccount account;
    bool shownEarly = false;
    // The report is built inside a lambda so that the busy display ends before an error message
    // appears or the full list is set.
    Result<ReportTable> list = [&] {
        ReportBusy busy(mFrame.frameWidget(), QStringLiteral("Running Query: ..."));
        LedgerStatementReport report(*session.book, p);
        // A long statement shows its first rows while the rest is read.
        report.setFirstRows(
            [this, &shownEarly](const ReportTable &first) {
                // The events processed below let the first rows be painted while clicks and keys
                // are held back, so the user cannot start another command during the build.
                shownEarly = true;
                mModel->setTable(first);
                ReportTableModel::setUpView(*mList, *mModel);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            },
            mFirstRowsAfterMs);
        Result<ReportTable> built = report.build();
        // Copied out here because the report is gone once the lambda returns.
        account = report.account();
        return built;
    }();
    if (!list) {
        if (shownEarly) mModel->setTable({}); // never part of a statement as if it were all
        showOutcome(this, list.outcome());
        return;
    }
    mShownAccount = account;
    mShownFrom = p.from;
    mShownTo = p.to;
    // The voucher belonged to a row of the old list, and the reset below clears the selection.
    mVoucher = 0;
    mModel->setTable(std::move(*list));
    ReportTableModel::setUpView(*mList, *mModel);
    updateCommands();
}

// Tells whether the list still matches the boxes. If account 12 is listed and the ending date is
// then changed, the dates differ and print builds the statement again.
bool StatementWindow::listedAsChosen() const
{
    return mModel->table().rowCount() > 0 && mShownAccount.code == mCode &&
           mShownFrom == mFrom->dateText() && mShownTo == mTo->dateText();
}

void StatementWindow::print()
{
    // The second test catches a run that failed or was refused, so an older list is not printed
    // under the new choice.
    if (mCode != 0 && !listedAsChosen()) {
        showStatement();
        if (!listedAsChosen()) return; // the statement said why
    }
    const ReportTable &list = mModel->table();
    if (list.rowCount() == 0) {
        showMessage(this, QStringLiteral("Record Not Found."), Outcome::Icon::Information);
        return;
    }
    // Taken from what was listed and not from the boxes, which may differ when no account is
    // chosen now.
    StatementParams p;
    p.code = mShownAccount.code;
    p.from = mShownFrom;
    p.to = mShownTo;
    p.headings = ReportHeadings::fromSession(mFrame.session());
    ReportPreviewWindow::open(mFrame, LedgerStatementReport::printForm(list, mShownAccount, p),
                              QStringLiteral("AcLedger1"));
}

void StatementWindow::exportData()
{
    if (mModel->table().rowCount() == 0) return;
    handListToSpreadsheet();
}

// Remembers the voucher of the selected row for loadVoucher; 0 stands for a row without one.
void StatementWindow::selectRow(int row)
{
    mVoucher = LedgerStatementReport::voucherOfRow(mModel->table(), row);
}

// Builds the menu for a row, or returns null for a row without a voucher. The window is the menu's
// parent, so the menu is destroyed with it at the latest.
QMenu *StatementWindow::rowMenu(int row)
{
    if (LedgerStatementReport::voucherOfRow(mModel->table(), row) == 0) return nullptr;
    auto *menu = new QMenu(QStringLiteral("Data"), this);
    menu->addAction(QStringLiteral("Load Voucher"), this, &StatementWindow::loadVoucher);
    menu->addAction(QStringLiteral("Export Data"), this, &StatementWindow::exportData);
    return menu;
}

void StatementWindow::loadVoucher()
{
    if (mVoucher == 0) return;
    if (!askYesNo(this, QStringLiteral("Do you want to open voucher ?"))) return;
    // Number 1 marks the opening balance, which has no voucher to open.
    if (mVoucher == 1) {
        showMessage(this, QStringLiteral("The Voucher of Opening Balance can't be displayed."),
                    Outcome::Icon::Information);
        return;
    }
    VoucherEntryWindow *voucher = VoucherEntryWindow::loadVoucher(mFrame, mVoucher);
    // A corrected voucher shows in the statement as soon as its window closes.
    connect(voucher, &VoucherEntryWindow::closed, this, [this] {
        if (mModel->table().rowCount() > 0 && mCode != 0) {
            // Read before showStatement, whose model reset clears the current index.
            const int row = mList->currentIndex().row();
            showStatement();
            // The list's scroll range still fits the first rows shown early until its delayed
            // layout runs; laid out now, the row of the voucher comes into view.
            mList->doItemsLayout();
            mList->selectRow(row);
            mList->scrollTo(mList->currentIndex(), QAbstractItemView::PositionAtCenter);
        }
    });
}

// Clears the return target and announces the closing while the window still exists; listeners such
// as the final reports window enable themselves again on this signal.
void StatementWindow::closeEvent(QCloseEvent *event)
{
    mFrame.session().returnTo = ReturnTo::None;
    emit closed();
    QWidget::closeEvent(event);
}

} // namespace vorlanta
