/*
 * Gathers ledger accounts from a group list into a chosen list and turns them into one statement
 * for a span of dates. A change of group or search text refills the source list from the book; the
 * move commands copy accounts across by code, and the chosen list survives a change of group. Both
 * outputs go through build(), which collects and checks the input and returns a finished table for
 * the preview window or the spreadsheet hand-off. The list items carry the state: code at
 * Qt::UserRole, stored name one role above.
 */
#include "groupstatementwindow.h"

#include "reportbusy.h"
#include "reportpreviewwindow.h"

#include "reports/groupstatementreport.h"
#include "reports/reporttable.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/childwindow.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace vorlanta {

namespace {

// An item shows the code and the name; the code and the stored name stay beside it as data.
QListWidgetItem *accountItem(qint64 code, const QString &storedName)
{
    // The code is padded to at least four digits: 7 shows as "0007", while 12345 stays "12345".
    auto *item = new QListWidgetItem(QStringLiteral("%1  %2")
                                         .arg(code, 4, 10, QLatin1Char('0'))
                                         .arg(ShownText(storedName)));
    item->setData(Qt::UserRole, code);
    // The name must stay in its stored form, because copying an account to the other list runs it
    // through ShownText() again.
    item->setData(Qt::UserRole + 1, storedName);
    return item;
}

// Compares account codes only, so two accounts with the same name count as different. It walks the
// whole list on each call, and addAll() calls it once for each item it looks at.
bool holds(const QListWidget *list, qint64 code)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toLongLong() == code) return true;
    return false;
}

} // namespace

// Creates the widgets, connects them, lays them out and only then reads the book. Without an open
// book the window still comes up, with an empty group list and empty dates.
GroupStatementWindow::GroupStatementWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame)
{
    setObjectName(QStringLiteral("GStatement"));
    setWindowTitle(QStringLiteral("Ledger Statement"));
    // Once a close is accepted Qt deletes the window, so the pointer that open() returned must not
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont nepali = nepaliFont(font());

    mGroup = new QComboBox(this);
    mGroup->setObjectName(QStringLiteral("CboGroup"));
    mGroup->setFont(nepali);
    mSearch = new NepaliLineEdit(this);
    mSearch->setObjectName(QStringLiteral("TxtSearch"));
    mSearch->setFont(nepali);
    mSource = new QListWidget(this);
    mSource->setObjectName(QStringLiteral("LstSource"));
    mSource->setFont(nepali);
    mSelected = new QListWidget(this);
    mSelected->setObjectName(QStringLiteral("LstSelected"));
    mSelected->setFont(nepali);
    mAdd = new QPushButton(QStringLiteral(">"), this);
    mAdd->setObjectName(QStringLiteral("CmdAdd"));
    auto *addAll = new QPushButton(QStringLiteral(">>"), this);
    addAll->setObjectName(QStringLiteral("CmdAddAll"));
    mRemove = new QPushButton(QStringLiteral("<"), this);
    mRemove->setObjectName(QStringLiteral("CmdRemove"));
    auto *removeAll = new QPushButton(QStringLiteral("<<"), this);
    removeAll->setObjectName(QStringLiteral("CmdRemoveAll"));
    auto makeDateBox = [this](const char *name) {
        auto *box = new DateBox(this);
        box->setObjectName(QLatin1String(name));
        box->setPrompt(QLatin1Char('_')); // an empty box reads "____÷__÷__" here
        box->setLeaveCheck(DateBox::OnLeave::Validate);
        return box;
    };
    mFrom = makeDateBox("TxtFrom");
    mTo = makeDateBox("TxtTo");
    mPeriodOnly = new QCheckBox(QStringLiteral("Selected Period Only"), this);
    mPeriodOnly->setObjectName(QStringLiteral("ChkPeriod"));
    auto *previewButton = new QPushButton(QStringLiteral("Preview"), this);
    previewButton->setObjectName(QStringLiteral("CmdPreview"));
    auto *excel = new QPushButton(QStringLiteral("Send to Excel"), this);
    excel->setObjectName(QStringLiteral("CmdExcel"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CmdClose"));
    // Both date boxes validate when they are left; Close is exempt so that a half-typed date does
    // not stand in the way of closing.
    DateBox::exemptFromLeaveCheck(close);

    // These two connections read the accounts again at each change. Typing a search before a group
    // is chosen has no effect, since reloadSource() returns early then.
    connect(mGroup, &QComboBox::currentIndexChanged, this, &GroupStatementWindow::reloadSource);
    connect(mSearch, &QLineEdit::textChanged, this, &GroupStatementWindow::reloadSource);
    connect(mAdd, &QPushButton::clicked, this, &GroupStatementWindow::addOne);
    connect(addAll, &QPushButton::clicked, this, &GroupStatementWindow::addAll);
    connect(mRemove, &QPushButton::clicked, this, &GroupStatementWindow::removeOne);
    connect(removeAll, &QPushButton::clicked, this, &GroupStatementWindow::removeAll);
    connect(previewButton, &QPushButton::clicked, this, &GroupStatementWindow::preview);
    connect(excel, &QPushButton::clicked, this, &GroupStatementWindow::sendToExcel);
    connect(close, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
    connect(mSource, &QListWidget::currentRowChanged, this, &GroupStatementWindow::updateButtons);
    connect(mSelected, &QListWidget::currentRowChanged, this, &GroupStatementWindow::updateButtons);
    connect(mSource, &QListWidget::itemDoubleClicked, this, &GroupStatementWindow::addOne);
    connect(mSelected, &QListWidget::itemDoubleClicked, this, &GroupStatementWindow::removeOne);
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), mSource);
    // The shortcut works only while the source list itself has the focus. With a wider context a
    // space typed into the search box would add an account instead.
    space->setContext(Qt::WidgetShortcut);
    connect(space, &QShortcut::activated, this, &GroupStatementWindow::addOne);
    auto *del = new QShortcut(QKeySequence(Qt::Key_Delete), mSelected);
    // Limited in the same way, so Delete keeps its editing meaning in the search and date boxes.
    del->setContext(Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &GroupStatementWindow::removeOne);
    closeOnEscape(this);

    auto *grid = new QGridLayout(this);
    auto *note = new QLabel(
        QStringLiteral("Select Account group and select source account(s). Send them into next "
                       "list for report generation. Enter starting and ending date then Click "
                       "'Preview' button."),
        this);
    note->setWordWrap(true);
    grid->addWidget(note, 0, 0, 1, 4);
    auto *groupLabel = new QLabel(QStringLiteral("A/C &Group"), this);
    // The buddy makes the "&" in the label work: Alt+G moves the focus to the group list.
    groupLabel->setBuddy(mGroup);
    grid->addWidget(groupLabel, 1, 0);
    grid->addWidget(mGroup, 1, 1);
    auto *searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    searchLabel->setBuddy(mSearch);
    grid->addWidget(searchLabel, 2, 0);
    grid->addWidget(mSearch, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Source Accounts"), this), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Selected A/C Name"), this), 3, 3);
    grid->addWidget(mSource, 4, 0, 1, 2);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton *b : {mAdd, addAll, mRemove, removeAll})
        moves->addWidget(b);
    moves->addStretch();
    grid->addLayout(moves, 4, 2);
    grid->addWidget(mSelected, 4, 3);
    auto *bottom = new QHBoxLayout;
    auto *fromLabel = new QLabel(QStringLiteral("Starting Date"), this);
    fromLabel->setBuddy(mFrom);
    auto *toLabel = new QLabel(QStringLiteral("Ending Date"), this);
    toLabel->setBuddy(mTo);
    bottom->addWidget(fromLabel);
    bottom->addWidget(mFrom);
    bottom->addWidget(toLabel);
    bottom->addWidget(mTo);
    bottom->addWidget(mPeriodOnly);
    bottom->addStretch();
    bottom->addWidget(previewButton);
    bottom->addWidget(excel);
    bottom->addWidget(close);
    grid->addLayout(bottom, 5, 0, 1, 4);
    // Row 4 holds the two lists and takes all spare height; columns 1 and 3 share the spare width,
    // so the move buttons between them stay narrow.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Each call puts its second widget right behind its first, so the calls have to form one
    // unbroken chain in this order. A new input needs its own link here.
    setTabOrder(mGroup, mSearch);
    setTabOrder(mSearch, mSource);
    // The move buttons stand between the two lists, and Tab goes through them there.
    setTabOrder(mSource, mAdd);
    setTabOrder(mAdd, addAll);
    setTabOrder(addAll, mRemove);
    setTabOrder(mRemove, removeAll);
    setTabOrder(removeAll, mSelected);
    setTabOrder(mSelected, mFrom);
    setTabOrder(mFrom, mTo);
    setTabOrder(mTo, mPeriodOnly);
    setTabOrder(mPeriodOnly, previewButton);
    setTabOrder(previewButton, excel);
    setTabOrder(excel, close);
    EntryBehaviour::setEnterMovesFocus(this);

    if (Book *book = frame.session().book.get()) {
        const auto read = GroupStatementReport::groups(*book);
        if (showOutcome(this, read.outcome())) {
            QStringList groups = *read;
            // The sub-ledgers in Nepali order; "all of the above" stays last.
            const QString all = groups.isEmpty() ? QString() : groups.takeLast();
            SortByShownName(groups, [](const QString &g) { return g; });
            if (!all.isEmpty()) groups << all;
            // The first item added to an empty combo box becomes current and would send
            // currentIndexChanged. With the signals blocked, neither that nor the reset to -1 runs
            // reloadSource(), and the window opens with no group chosen.
            const QSignalBlocker block(mGroup);
            // The stored name goes along as item data, because reloadSource() queries by it and
            // not by the text on show.
            for (const QString &g : groups)
                mGroup->addItem(ShownText(g), g);
            mGroup->setCurrentIndex(-1);
        }
        // The span is preset to the first and last date of the book; when there is no result, the
        // boxes stay empty.
        if (const auto dates = GroupStatementReport::bookDates(*book)) {
            mFrom->setDateText(dates->first);
            mTo->setDateText(dates->last);
        }
    }
    // Both lists are still empty here, so ">" and "<" start out disabled.
    updateButtons();
    resize(760, 520);
}

// Returns the window even when the frame gives no sub-window; it is then neither placed nor shown
// here. The focus goes to the group list, the first thing to choose.
GroupStatementWindow *GroupStatementWindow::open(Frame &frame)
{
    auto *w = new GroupStatementWindow(frame);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) {
        sub->move(207, 80);
        sub->show();
    }
    w->mGroup->setFocus();
    return w;
}

// currentRow() is -1 when no row is current, which covers an empty list too.
void GroupStatementWindow::updateButtons()
{
    mAdd->setEnabled(mSource->currentRow() >= 0);
    mRemove->setEnabled(mSelected->currentRow() >= 0);
}

// The old list is cleared only after the search has passed its check and the accounts have been
// read, so a failure leaves it as it was. The chosen list is not touched, which lets the user
// collect accounts from several groups.
void GroupStatementWindow::reloadSource()
{
    Book *book = mFrame.session().book.get();
    if (!book || mGroup->currentIndex() < 0) return;
    const QString search = mSearch->storedText();
    // This runs at each change of the text, so a refused search is reported while the user is
    // still typing.
    if (const Outcome o = GroupStatementReport::checkSearch(search); !o) {
        showOutcome(this, o);
        mSearch->setFocus();
        return;
    }
    const auto read =
        GroupStatementReport::accounts(*book, mGroup->currentData().toString(), search);
    if (!showOutcome(this, read.outcome())) return;
    QList<GroupStatementAccount> accounts = *read;
    // Shown in Nepali order of their names, as the group list is; the stored order is not.
    SortByShownName(accounts, [](const GroupStatementAccount &a) { return a.name; });
    mSource->clear();
    for (const GroupStatementAccount &a : accounts)
        mSource->addItem(accountItem(a.code, a.name));
    // After the refill there may be no current row, and ">" has to follow.
    updateButtons();
}

// Copies the current account and leaves it in the source list. A code that is already chosen is
// passed over, so no account is listed twice.
void GroupStatementWindow::addOne()
{
    QListWidgetItem *item = mSource->currentItem();
    // Space triggers this even when ">" is disabled, so there may be no current item.
    if (!item) return;
    const qint64 code = item->data(Qt::UserRole).toLongLong();
    if (!holds(mSelected, code))
        mSelected->addItem(accountItem(code, item->data(Qt::UserRole + 1).toString()));
}

void GroupStatementWindow::addAll()
{
    // Stops at the first account already chosen.
    for (int i = 0; i < mSource->count(); ++i) {
        QListWidgetItem *item = mSource->item(i);
        const qint64 code = item->data(Qt::UserRole).toLongLong();
        // With 11, 12 and 13 in the source list and 12 already chosen, 11 is added and the loop
        // ends at 12, before 13 is reached.
        if (holds(mSelected, code)) break;
        mSelected->addItem(accountItem(code, item->data(Qt::UserRole + 1).toString()));
    }
}

void GroupStatementWindow::removeOne()
{
    // takeItem() hands the item over to the caller, who must delete it. Without a current row it
    // returns null, and deleting null does nothing, so the Delete key is harmless on an empty
    // list.
    delete mSelected->takeItem(mSelected->currentRow());
    updateButtons();
}

void GroupStatementWindow::removeAll()
{
    mSelected->clear();
    updateButtons();
}

// Returns true only when *out has been filled. On false *out is unchanged, and the caller has no
// message to add: failures have been reported here, and a session without a book ends silently.
bool GroupStatementWindow::build(bool spreadsheet, ReportTable *out)
{
    Session &session = mFrame.session();
    if (!session.book) return false;
    GroupStatementParams p;
    p.from = mFrom->dateText();
    p.to = mTo->dateText();
    p.periodOnly = mPeriodOnly->isChecked();
    p.form =
        spreadsheet ? GroupStatementParams::Form::Spreadsheet : GroupStatementParams::Form::Preview;
    p.headings = ReportHeadings::fromSession(session);
    // The codes are passed in the order of the chosen list, which is the order in which the
    // accounts were added.
    for (int i = 0; i < mSelected->count(); ++i)
        p.codes.append(mSelected->item(i)->data(Qt::UserRole).toLongLong());
    if (const Outcome o = p.check(); !o) {
        showOutcome(this, o);
        // The field named by the failed check decides where the focus goes; a name other than
        // "source" or "to", or none, leads to the starting date.
        if (o.field == QLatin1String("source"))
            mSource->setFocus();
        else if (o.field == QLatin1String("to"))
            mTo->setFocus();
        else
            mFrom->setFocus();
        return false;
    }
    // A half-typed date would be read as text and printed as the statement's date.
    if (!ValidateDateBox(mFrom) || !ValidateDateBox(mTo)) return false;
    // ReportBusy lives only inside the lambda, so it is gone before showOutcome() can put up a
    // message.
    Result<ReportTable> built = [&] {
        ReportBusy busy(mFrame.frameWidget(), QStringLiteral("Running Query: ..."));
        return GroupStatementReport(*session.book, p).build();
    }();
    if (!showOutcome(this, built.outcome())) return false;
    *out = std::move(*built);
    return true;
}

// The preview receives the finished table by move, so later changes to the lists or dates here do
// not reach a preview that is already open.
void GroupStatementWindow::preview()
{
    ReportTable table;
    if (build(false, &table))
        ReportPreviewWindow::open(mFrame, std::move(table), QStringLiteral("GLedger"));
}

// Asks build() for the spreadsheet form of the table. Its failures have been shown by the time it
// returns false, so only the result of the hand-off itself is reported here.
void GroupStatementWindow::sendToExcel()
{
    ReportTable table;
    if (build(true, &table))
        ReportHandOff::showOutcome(this, ReportHandOff::handToSpreadsheetWithHeadings(
                                             mFrame.session().folder, table, mOpener));
}

} // namespace vorlanta
