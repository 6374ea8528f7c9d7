/*
 * Lets the user explore account balances in one window: a tree whose branches are read when first
 * expanded, a stack of drill-down grids, and a filtered account list. mGrids is that stack; while
 * it is not empty the tree is locked, and its last entry describes the grid opened last. The list
 * is filtered from mListRows, which readListRows fetches for one sub-ledger, and mShownFilter
 * records what is displayed so that prints match it. Change marks taken from the book tell when
 * kept grids or rows must be read again. Keys reach the commands through eventFilter.
 */
#include "accountbalancewindow.h"

#include "periodstatementwindow.h"
#include "reportbusy.h"
#include "reportpreviewwindow.h"
#include "reporttablemodel.h"

#include "reports/groupstatementreport.h"
#include "reports/statementnames.h"
#include "session/frame.h"
#include "session/money.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/childwindow.h"
#include "widgets/appearance.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace vorlanta {

using namespace statementnames;

namespace {

// Keys for the data kept on each tree item. The root gets a level but no code or name, so these
// read back as 0 and an empty string. NameRole holds the stored name, because the item's own text
// has been through ShownText.
enum Role
{
    LevelRole = Qt::UserRole,
    CodeRole,
    NameRole,
    FilledRole
};

const QString kRootText = QStringLiteral("============= n]vf ljj/)FM ============");

// The view starts hidden and takes no room until showGrid or showList shows it. Row height follows
// the font: a font 18 pixels high gives rows of 24. The view does not take ownership of the model.
QTableView *makeGrid(QWidget *parent, ReportTableModel *model, const QFont &font, const char *name)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setFont(font);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    view->hide();
    return view;
}

// The grid captions: primary, ledger, sub-ledger and account level.
QString gridCaption(AccountBalanceReport::Level parentLevel)
{
    using L = AccountBalanceReport::Level;
    // The level is that of the parent, so the caption names what lies one level below it.
    // SubLedger has no case of its own and takes the default, the caption for accounts.
    switch (parentLevel) {
    case L::Root:
        return QStringLiteral(" u|Úk n]h/     ");
    case L::Group:
        return QStringLiteral(" dÚVo n]h/     ");
    case L::Ledger:
        return QStringLiteral(" ;xfos n]h/     ");
    default:
        return QStringLiteral(" n]vf ljj/)F     ");
    }
}

} // namespace

// Order matters here: the sub-ledger box is filled before its signal is connected, and
// updateEnabled runs last because it needs the tree, the filters, the account list and the
// Statement button to exist.
AccountBalanceWindow::AccountBalanceWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame)
{
    setObjectName(QStringLiteral("Account_Balance"));
    setWindowTitle(QStringLiteral("Account Balance"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont nepali = nepaliFont(font());

    mTree = new QTreeWidget(this);
    mTree->setObjectName(QStringLiteral("Tree"));
    mTree->setHeaderHidden(true);
    mTree->setFont(nepali);
    mTree->setContextMenuPolicy(Qt::CustomContextMenu);
    mTree->installEventFilter(this);
    auto *root = new QTreeWidgetItem(mTree, {ShownText(kRootText)});
    root->setData(0, LevelRole, int(Level::Root));
    QFont bold = nepali;
    bold.setBold(true);
    root->setFont(0, bold);
    root->setForeground(0, Qt::white);
    root->setBackground(0, QColor(0x5C, 0x33, 0x17));
    // The root has no children yet. Without a forced indicator the user could not expand it, and
    // itemExpanded, which makes fillChildren read the children, would not come.
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    mTree->setCurrentItem(root);
    connect(mTree, &QTreeWidget::itemExpanded, this, &AccountBalanceWindow::fillChildren);
    connect(mTree, &QTreeWidget::customContextMenuRequested, this, &AccountBalanceWindow::treeMenu);

    mGridLabel = new QLabel(this);
    mGridLabel->setObjectName(QStringLiteral("LblGrid"));
    mGridLabel->setFont(bold);
    mGridModel = new ReportTableModel(this);
    mGridModel->setFont(nepali);
    mGrid = makeGrid(this, mGridModel, nepali, "Grid");
    mGrid->installEventFilter(this);
    mAccountModel = new ReportTableModel(this);
    mAccountModel->setFont(nepali);
    mAccounts = makeGrid(this, mAccountModel, nepali, "AccountList");
    mAccounts->installEventFilter(this);

    mSummary = new QLabel(this);
    mSummary->setObjectName(QStringLiteral("LblSummary"));
    mSummary->setFont(nepali);

    mAllAccounts = new QCheckBox(QStringLiteral("All Accounts"), this);
    mAllAccounts->setObjectName(QStringLiteral("ChkAll"));
    mSubLedger = new QComboBox(this);
    mSubLedger->setObjectName(QStringLiteral("CboSubLedger"));
    mSubLedger->setFont(nepali);
    mSearch = new NepaliLineEdit(this);
    mSearch->setObjectName(QStringLiteral("TxtSearch"));
    mSearch->setFont(nepali);
    mDebitOnly = new QCheckBox(QStringLiteral("Debit Only"), this);
    mCreditOnly = new QCheckBox(QStringLiteral("Credit Only"), this);
    auto *value = new QLineEdit(this);
    value->setEnabled(false);
    auto *op = new QComboBox(this);
    op->addItems({"=", "<", ">", "<>", "<=", ">="});
    op->setEnabled(false);
    auto *previewButton = new QPushButton(QStringLiteral("&Preview"), this);
    previewButton->setObjectName(QStringLiteral("CmdPreview"));
    auto *excel = new QPushButton(QStringLiteral("Excel"), this);
    excel->setObjectName(QStringLiteral("CmdExcel"));
    mStatement = new QPushButton(QStringLiteral("&Statement"), this);
    mStatement->setObjectName(QStringLiteral("CmdStatement"));
    auto *close = new QPushButton(QStringLiteral("X"), this);
    close->setObjectName(QStringLiteral("CmdClose"));

    if (Book *book = frame.session().book.get()) {
        if (const auto read = GroupStatementReport::groups(*book)) {
            QStringList names = *read;
            names.removeLast(); // "all of the above"
            SortByShownName(names, [](const QString &n) { return n; });
            const QSignalBlocker block(mSubLedger);
            // The blank first entry carries no data, so listFilter gets an empty sub-ledger from
            // it, which means no sub-ledger filter. The other entries show converted text but keep
            // the stored name as their data.
            mSubLedger->addItem(QString());
            for (const QString &n : names)
                mSubLedger->addItem(ShownText(n), n);
        }
    }

    // Typing in the search filters the accounts read before; every other change of the
    // filters reads the book again.
    connect(mAllAccounts, &QCheckBox::toggled, this, [this](bool) { rereadAccountList(); });
    connect(mSubLedger, &QComboBox::currentIndexChanged, this,
            &AccountBalanceWindow::rereadAccountList);
    connect(mSearch, &QLineEdit::textChanged, this, &AccountBalanceWindow::refreshAccountList);
    mSearch->installEventFilter(this);
    // Ticking one side unticks the other, so the two are not left on together. The nested toggled
    // signal arrives with on false, does not touch this box again, and so the exchange ends there.
    connect(mDebitOnly, &QCheckBox::toggled, this, [this](bool on) {
        if (on) mCreditOnly->setChecked(false);
        rereadAccountList();
    });
    connect(mCreditOnly, &QCheckBox::toggled, this, [this](bool on) {
        if (on) mDebitOnly->setChecked(false);
        rereadAccountList();
    });
    connect(previewButton, &QPushButton::clicked, this, &AccountBalanceWindow::preview);
    connect(excel, &QPushButton::clicked, this, &AccountBalanceWindow::exportCells);
    connect(mStatement, &QPushButton::clicked, this, [this] {
        const int row = mAccounts->currentIndex().row();
        // Both tests are needed: the hidden list can still have a current row from an earlier
        // filling. Column 0 of a list row holds the account code.
        if (row >= 0 && accountListShown())
            openStatement(mAccountModel->table().cell(row, 0).stored.toLongLong());
    });
    connect(close, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
    connect(mGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { drillDown(i.row()); });

    auto *filters = new QHBoxLayout;
    filters->addWidget(mAllAccounts);
    filters->addWidget(new QLabel(QStringLiteral("Sub Ledger"), this));
    filters->addWidget(mSubLedger, 1);
    auto *searchLabel = new QLabel(QStringLiteral("Search: "), this);
    searchLabel->setBuddy(mSearch);
    filters->addWidget(searchLabel);
    filters->addWidget(mSearch, 1);
    filters->addWidget(mDebitOnly);
    filters->addWidget(mCreditOnly);
    filters->addWidget(new QLabel(QStringLiteral("Value"), this));
    filters->addWidget(op);
    filters->addWidget(value);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mSummary, 1);
    buttons->addWidget(previewButton);
    buttons->addWidget(excel);
    buttons->addWidget(mStatement);
    buttons->addWidget(close);
    auto *grids = new QVBoxLayout;
    grids->addWidget(mGridLabel);
    grids->addWidget(mGrid, 1);
    grids->addWidget(mAccounts, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(mTree, 2);
    body->addLayout(grids, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);
    updateEnabled();
    resize(1100, 620);
}

// The window deletes itself on close, so the returned pointer must not be used after that. Focus
// goes to the tree, whose root is already current, so F2 and Space work at once.
AccountBalanceWindow *AccountBalanceWindow::open(Frame &frame)
{
    auto *w = new AccountBalanceWindow(frame);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) {
        sub->move(0, 22);
        sub->show();
    }
    w->mTree->setFocus();
    return w;
}

// Built from the session on each call, so a change of branch, options or working date takes effect
// at the next read. The session's book is dereferenced here, so a book must be open before this is
// called.
AccountBalanceReport AccountBalanceWindow::report() const
{
    const Session &s = mFrame.session();
    AccountBalanceReport::Params p;
    p.mergeAllBranches = s.options.mergeAllBranches;
    p.branchBid = s.branchBid();
    p.headings = ReportHeadings::fromSession(s);
    p.workingDate = s.workingDate;
    return AccountBalanceReport(*s.book, p);
}

void AccountBalanceWindow::fillChildren(QTreeWidgetItem *node)
{
    // A node is queried once: FilledRole is set before the read, and later expansions show the
    // items already there. Collapsing and expanding a node therefore does not add its children
    // twice.
    if (!node || node->data(0, FilledRole).toBool() || !mFrame.session().book) return;
    node->setData(0, FilledRole, true);
    const auto level = Level(node->data(0, LevelRole).toInt());
    const auto read = report().chartChildren(level, node->data(0, CodeRole).toLongLong());
    if (!showOutcome(this, read.outcome())) return;
    QList<AccountBalanceReport::Node> children = *read;
    const Level childLevel = AccountBalanceReport::childLevel(level);
    // Sorting is by the name as shown, not by the stored text, whose order can differ. It has to
    // come before the items are made, as they are added in list order.
    SortByShownName(children, [](const AccountBalanceReport::Node &c) { return c.name; });
    for (const AccountBalanceReport::Node &c : children) {
        auto *item = new QTreeWidgetItem(node, {ShownText(c.name)});
        item->setData(0, LevelRole, int(childLevel));
        item->setData(0, CodeRole, c.code);
        item->setData(0, NameRole, c.name);
        // Accounts are the leaves of the tree. Other nodes get the indicator before it is known
        // whether they have children, since finding out would take one more read for each node.
        if (childLevel != Level::Account)
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

// Shows totals for a node without opening a grid. The balance is printed without a sign, so the
// Dr/Cr mark alone tells its direction.
void AccountBalanceWindow::showSummary(QTreeWidgetItem *node)
{
    if (!node || !mFrame.session().book) return;
    const auto summary = report().summary(Level(node->data(0, LevelRole).toInt()),
                                          node->data(0, CodeRole).toLongLong());
    if (!showOutcome(this, summary.outcome())) return;
    const AccountBalanceReport::Summary &s = *summary;
    // A zero balance counts as credit. Debit 700 and credit 500 show 200 with the debit mark; 500
    // and 500 show 0 with the credit mark.
    const QString side = ShownText((s.credit > s.debit || isZeroAmount(s.debit - s.credit))
                                             ? kCrMark.toString()
                                             : kDrMark.toString());
    // The code is padded to four digits, so 37 becomes 0037, and longer codes are not cut. The
    // last four values go in through one arg call, which fills %2 to %5 in a single pass.
    mSummary->setText(QStringLiteral("AcNo %1   Debit Amt. %2   Credit Amt. %3   Current Balance "
                                     "%4   Dr/Cr %5")
                          .arg(s.code, 4, 10, QLatin1Char('0'))
                          .arg(formatPlain(s.debit), formatPlain(s.credit),
                               formatPlain(std::abs(s.debit - s.credit)), side));
}

Result<ReportTable> AccountBalanceWindow::readGrid(const Shown &s)
{
    // Counted before the read, so a failed attempt counts too. Going back to a grid whose kept
    // rows are still current does not pass through here.
    ++mGridReads;
    return report().grid(s.parentLevel, s.parent);
}

// Puts a new grid on top of the stack. Nothing is changed until the read has succeeded, so after a
// failure the grid or tree shown before stays as it was.
void AccountBalanceWindow::openGrid(Level parentLevel, qint64 parent, const QString &name)
{
    // The change mark is taken before the rows are read. If the book is written between the two,
    // the mark is the older one and stepBack reads again; taken afterwards, it would hide that
    // write.
    Shown next{parentLevel, parent, name, report().changeMark(), {}, 0};
    Result<ReportTable> table = readGrid(next);
    if (!showOutcome(this, table.outcome())) return;
    // The grid left is kept as it is; the one shown lives in the model alone.
    if (!mGrids.isEmpty()) {
        Shown &from = mGrids.last();
        from.rows = mGridModel->table();
        // With no current row the index gives -1, which is kept as row 0.
        from.row = std::max(0, mGrid->currentIndex().row());
    }
    mGrids.append(std::move(next));
    showGrid(std::move(*table), 0);
}

// Shows the top entry of mGrids, so callers must have pushed or popped the stack first: the
// caption comes from its last entry. The account list is hidden because both views share the same
// place.
void AccountBalanceWindow::showGrid(ReportTable rows, int row)
{
    mGridModel->setTable(std::move(rows));
    ReportTableModel::setUpView(*mGrid, *mGridModel);
    mGridLabel->setText(ShownText(gridCaption(mGrids.last().parentLevel)));
    mAccounts->hide();
    mGrid->show();
    mGrid->setFocus();
    // The row is held within the table: row 7 of a table that now has 5 rows selects row 4. An
    // empty table gives -1, and nothing is selected.
    mGrid->selectRow(std::min(row, mGridModel->rowCount() - 1));
    mGrid->scrollTo(mGrid->currentIndex());
    // The grid has taken the focus by now, so disabling the tree here does not send the focus to
    // some other widget.
    updateEnabled();
}

// Columns 0 and 1 of the row give the code and name for the next grid. In the grid under Root, a
// row with code 12 opens the grid of what belongs to 12, one level further down.
void AccountBalanceWindow::drillDown(int row)
{
    if (mGrids.isEmpty() || row < 0 || row >= mGridModel->table().rowCount()) return;
    const Level parent = mGrids.last().parentLevel;
    if (parent == Level::SubLedger) return; // the accounts grid is the last
    openGrid(AccountBalanceReport::childLevel(parent),
             mGridModel->table().cell(row, 0).stored.toLongLong(),
             mGridModel->table().cell(row, 1).stored);
}

void AccountBalanceWindow::stepBack()
{
    if (mGrids.isEmpty()) {
        close();
        return;
    }
    // The grid being left is dropped with its rows. Drilling into the same row again reads it from
    // the book.
    mGrids.removeLast();
    if (mGrids.isEmpty()) {
        backToTree();
        return;
    }
    // The grid as it was left, unless the book was written since: then read again, on the
    // same row's code where it is still listed.
    Shown &back = mGrids.last();
    // The kept rows are moved out, so the entry is empty again while its grid is shown; openGrid
    // fills it anew on the next way down.
    ReportTable rows = std::exchange(back.rows, ReportTable());
    int row = back.row;
    const AccountBalanceReport::ChangeMark now = report().changeMark();
    if (!back.read.sameAs(now)) {
        // If this read fails, the kept rows are shown after all and the old mark stays, so the
        // next return to this grid tries again.
        Result<ReportTable> fresh = readGrid(back);
        if (showOutcome(this, fresh.outcome())) {
            // The code has to be taken before the old rows are replaced. If it is no longer
            // listed, the old row number is used and showGrid limits it to the new table. With
            // codes 10, 20, 30 and row 1 left current, a new 15 moves the selection to row 2.
            const QString code = row < rows.rowCount() ? rows.cell(row, 0).stored : QString();
            rows = std::move(*fresh);
            back.read = now;
            for (int r = 0; r < rows.rowCount(); ++r)
                if (rows.cell(r, 0).stored == code) row = r;
        }
    }
    showGrid(std::move(rows), row);
}

// Leaves all levels at once. The account list comes back only for a ticked "All Accounts"; one
// that a search alone had opened, and a grid then replaced, stays hidden.
void AccountBalanceWindow::backToTree()
{
    mGrids.clear();
    mGrid->hide();
    mGridLabel->clear();
    if (mAllAccounts->isChecked()) {
        mAccounts->show();
    }
    // The tree must be enabled before it is given the focus, as a disabled widget does not accept
    // it.
    updateEnabled();
    mTree->setFocus();
}

// An open grid locks the tree, "All Accounts" and the sub-ledger box. The search and the debit and
// credit boxes stay usable, so the list can cover an open grid; even then Statement stays
// disabled.
void AccountBalanceWindow::updateEnabled()
{
    const bool gridShown = !mGrids.isEmpty();
    mTree->setEnabled(!gridShown);
    mAllAccounts->setEnabled(!gridShown);
    mSubLedger->setEnabled(!gridShown);
    mStatement->setEnabled(!gridShown && accountListShown());
}

bool AccountBalanceWindow::accountListShown() const
{
    // Asks whether the list would be visible if this window were, so the answer does not change
    // while the window itself is hidden or minimized.
    return mAccounts->isVisibleTo(const_cast<AccountBalanceWindow *>(this));
}

AccountBalanceReport::ListFilter AccountBalanceWindow::listFilter() const
{
    AccountBalanceReport::ListFilter f;
    f.subLedger = mSubLedger->currentData().toString();
    f.search = mSearch->storedText();
    f.side = mDebitOnly->isChecked()    ? AccountBalanceReport::ListFilter::Side::DebitOnly
             : mCreditOnly->isChecked() ? AccountBalanceReport::ListFilter::Side::CreditOnly
                                        : AccountBalanceReport::ListFilter::Side::Any;
    return f;
}

// Decides between hiding the list and filling it. A quote in the search is refused before any
// read, and the list keeps its former content and filter.
void AccountBalanceWindow::refreshAccountList()
{
    if (!mFrame.session().book) return;
    const QString search = mSearch->storedText();
    if (search.contains(QLatin1Char('\'')) || search.contains(QLatin1Char('"'))) {
        showMessage(this, QStringLiteral("Do not use the symbol ' or \"."),
                    Outcome::Icon::Critical);
        return;
    }
    const AccountBalanceReport::ListFilter f = listFilter();
    // The debit and credit boxes are not part of this test: alone they do not open the list, they
    // only narrow one opened by another filter. When the list closes, a grid it had covered is
    // shown again.
    if (!mAllAccounts->isChecked() && f.subLedger.isEmpty() && f.search.isEmpty()) {
        mAccounts->hide();
        if (!mGrids.isEmpty()) mGrid->show();
        updateEnabled();
        return;
    }
    if (!readListRows(f.subLedger)) return;
    showList(f);
}

// Needs mListRows to be filled, as it is dereferenced at once; callers run readListRows first. On
// failure the list and mShownFilter stay as they were.
bool AccountBalanceWindow::showList(const AccountBalanceReport::ListFilter &filter)
{
    Result<ReportTable> table = report().accountList(filter, *mListRows);
    if (!showOutcome(this, table.outcome())) return false;
    // The same account stays current when the list is read again under the same filter.
    const bool same = accountListShown() && filter.search == mShownFilter.search &&
                      filter.subLedger == mShownFilter.subLedger &&
                      filter.side == mShownFilter.side;
    const int current = mAccounts->currentIndex().row();
    const QString code = same && current >= 0 && current < mAccountModel->rowCount()
                             ? mAccountModel->table().cell(current, 0).stored
                             : QString();
    mShownFilter = filter;
    mShownAll = mAllAccounts->isChecked();
    mAccountModel->setTable(std::move(*table));
    ReportTableModel::setUpView(*mAccounts, *mAccountModel);
    mGrid->hide();
    mAccounts->show();
    int row = 0;
    for (int r = 0; !code.isEmpty() && r < mAccountModel->rowCount(); ++r)
        if (mAccountModel->table().cell(r, 0).stored == code) row = r;
    mAccounts->selectRow(row);
    updateEnabled();
    return true;
}

// Works from mShownFilter rather than from the boxes, which may hold a search that was refused:
// after "ram'" is typed, the print still follows the last accepted filter. Passing mShownFilter to
// showList also makes it keep the current account.
bool AccountBalanceWindow::listUpToDate()
{
    if (mListRows && mListRows->subLedger == mShownFilter.subLedger &&
        mListRead.sameAs(report().changeMark()))
        return true;
    mListRows.reset();
    return readListRows(mShownFilter.subLedger) && showList(mShownFilter);
}

void AccountBalanceWindow::rereadAccountList()
{
    // Dropping the rows is what forces the read: with them in place readListRows would return
    // early for the same sub-ledger.
    mListRows.reset();
    refreshAccountList();
}

// Only the sub-ledger decides whether the rows can be reused; search text and side are applied
// later by accountList. That is why typing does not go back to the book.
bool AccountBalanceWindow::readListRows(const QString &subLedger)
{
    if (mListRows && mListRows->subLedger == subLedger) return true;
    mListRows.reset();
    const AccountBalanceReport r = report();
    // Taken before the read, as in openGrid, so that a write arriving meanwhile makes the rows
    // count as outdated.
    const AccountBalanceReport::ChangeMark mark = r.changeMark();
    auto read = r.readListRows(subLedger);
    if (!showOutcome(this, read.outcome())) return false;
    mListRows = std::move(*read);
    mListRead = mark;
    return true;
}

void AccountBalanceWindow::preview()
{
    // A visible list is brought up to date first; if that fails, the user has been told already
    // and nothing is printed.
    if (!mFrame.session().book || (accountListShown() && !listUpToDate())) return;
    // The busy object lives only inside the lambda, so it is gone before a message or the preview
    // window appears.
    Result<ReportTable> table = [&] {
        ReportBusy busy(mFrame.frameWidget());
        return shownReport(kPrimaryGroups.toString());
    }();
    if (showOutcome(this, table.outcome()))
        ReportPreviewWindow::open(mFrame, std::move(*table), QStringLiteral("Ac_Balance"));
}

void AccountBalanceWindow::exportCells()
{
    if (!mFrame.session().book || (accountListShown() && !listUpToDate())) return;
    const Result<ReportTable> table = [&] {
        ReportBusy busy(mFrame.frameWidget(), QStringLiteral("Preparing... "));
        // The empty root title makes the primary groups' grid keep its own name in the export,
        // where preview replaces it with kPrimaryGroups.
        return shownReport({});
    }();
    if (showOutcome(this, table.outcome()))
        ReportHandOff::showOutcome(
            this, ReportHandOff::exportCells(mFrame.session().folder, *table, mOpener));
}

// The list takes precedence over the grids, because it can lie over an open one and is then what
// the user sees. With neither shown there is nothing to report and the result is a failure.
Result<ReportTable> AccountBalanceWindow::shownReport(const QString &rootTitle) const
{
    // The list's print is the list: its accounts, order and figures.
    if (accountListShown()) {
        // The list can be visible without rows at hand, for instance after a reread that failed.
        if (!mListRows)
            return Outcome::failure(QStringLiteral("No record(s) found."),
                                    Outcome::Icon::Information);
        return report().balanceReport(mShownFilter, *mListRows,
                                      AccountBalanceReport::listTitle(mShownFilter, mShownAll));
    }
    if (!mGrids.isEmpty()) {
        const Shown &s = mGrids.last();
        const QString title =
            s.parentLevel == Level::Root && !rootTitle.isEmpty() ? rootTitle : s.name;
        return report().balanceReport(s.parentLevel, s.parent, title, false);
    }
    return Outcome::failure(QStringLiteral("No record(s) found."), Outcome::Icon::Information);
}

// Code 0 stands for no account. This window stays disabled until the statement window is
// destroyed; with this as the connection's context, the call is dropped if this window goes first.
void AccountBalanceWindow::openStatement(qint64 code)
{
    if (code == 0) return;
    PeriodStatementWindow *w = PeriodStatementWindow::open(mFrame, code);
    setEnabled(false);
    connect(w, &QObject::destroyed, this, [this] { enableAndRefocus(this, mAccounts); });
}

// The root has no name to pass here, so its report gets an empty one, unlike in allTransactions.
void AccountBalanceWindow::openingOnly(QTreeWidgetItem *node)
{
    previewNodeReport(node, QStringLiteral("Opening_Only"), QString(),
                      [this](Level level, qint64 code, const QString &name) {
                          return report().openingOnly(level, code, name);
                      });
}

void AccountBalanceWindow::allTransactions(QTreeWidgetItem *node)
{
    previewNodeReport(node, QStringLiteral("Ac_Balance"), kPrimaryGroups.toString(),
                      [this](Level level, qint64 code, const QString &name) {
                          return report().balanceReport(level, code, name, true);
                      });
}

// Shared path of both tree reports: checks the node, lets build make the table, then previews it.
// An account is refused because these reports list what lies below a node.
void AccountBalanceWindow::previewNodeReport(QTreeWidgetItem *node, const QString &layout,
                                             const QString &rootName, const NodeReport &build)
{
    if (!node || !mFrame.session().book) return;
    const auto level = Level(node->data(0, LevelRole).toInt());
    Result<ReportTable> table = [&]() -> Result<ReportTable> {
        if (level == Level::Account)
            return Outcome::failure(QStringLiteral("No record(s) found."),
                                    Outcome::Icon::Information);
        ReportBusy busy(mFrame.frameWidget());
        return build(level, node->data(0, CodeRole).toLongLong(),
                     level == Level::Root ? rootName : node->data(0, NameRole).toString());
    }();
    if (showOutcome(this, table.outcome()))
        ReportPreviewWindow::open(mFrame, std::move(*table), layout);
}

void AccountBalanceWindow::treeMenu(const QPoint &pos)
{
    QTreeWidgetItem *node = mTree->itemAt(pos);
    if (!node) return;
    // The right-clicked node becomes current, so that a later F2 acts on the same node the menu
    // was for.
    mTree->setCurrentItem(node);
    QMenu menu(this);
    if (Level(node->data(0, LevelRole).toInt()) == Level::Account) {
        const qint64 code = node->data(0, CodeRole).toLongLong();
        menu.addAction(QStringLiteral("Account Statements"), this,
                       [this, code] { openStatement(code); });
    } else {
        QMenu *details = menu.addMenu(QStringLiteral("Show in Details"));
        details->addAction(QStringLiteral("Opeining Balance Only"), this,
                           [this, node] { openingOnly(node); });
        details->addAction(QStringLiteral("All Transaction"), this,
                           [this, node] { allTransactions(node); });
        // Ticking the box fills the list at once through its toggled signal, so preview then finds
        // the list visible and prints it. If the box was ticked already no signal comes, and
        // preview itself brings the list up to date.
        menu.addAction(QStringLiteral("Show All Account Details"), this, [this] {
            mAllAccounts->setChecked(true);
            preview();
        });
    }
    menu.exec(mTree->viewport()->mapToGlobal(pos));
}

// Handles the keys of the tree, the grid and the list. Returning true keeps the key from the
// widget, which would otherwise act on it too; the focus event is passed on.
bool AccountBalanceWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Coming back to the search (after a voucher was saved elsewhere, say) reads the accounts
    // afresh, once, before the first key.
    if (watched == mSearch && event->type() == QEvent::FocusIn && mFrame.session().book) {
        mListRows.reset();
        readListRows(listFilter().subLedger);
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == mTree) {
        QTreeWidgetItem *node = mTree->currentItem();
        if (key == Qt::Key_F2) {
            showSummary(node);
            return true;
        }
        // Only the root has no parent, so Space on any other node keeps its normal effect.
        if (key == Qt::Key_Space && node && node->parent() == nullptr) {
            openGrid(Level::Root, 0, {});
            return true;
        }
        if (key == Qt::Key_Escape) {
            closeChildWindow(this);
            return true;
        }
    } else if (watched == mGrid || watched == mAccounts) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == mGrid) {
            drillDown(mGrid->currentIndex().row());
            return true;
        }
        if (key == Qt::Key_Escape) {
            if (watched == mAccounts && mGrids.isEmpty()) {
                // Unticking may refill the list when a search or sub-ledger is still set, so it is
                // hidden explicitly afterwards. With grids open, Escape in the list goes to
                // stepBack instead.
                mAllAccounts->setChecked(false);
                mAccounts->hide();
                updateEnabled();
                mTree->setFocus();
            } else {
                stepBack();
            }
            return true;
        }
        if (key == Qt::Key_F5) {
            backToTree();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorlanta
