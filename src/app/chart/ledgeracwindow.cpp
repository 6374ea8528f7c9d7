/*
 * Shows the chart of accounts as a tree beside a stack of entry pages, and sends a command on the
 * selected node to the page or the ChartEditor call that fits the node's kind. The constructor
 * builds the tree and pages once; rebuildTree then fills the tree from the editor's store, and the
 * items carry key, kind, stored name and code in data roles that later commands read back.
 * showPage and closePage keep mPage, the caption and mPageDirty in step. Escape and closing the
 * window look at mPageDirty before typed input is dropped.
 */
#include "ledgeracwindow.h"

#include "findnodedialog.h"
#include "namepickbox.h"

#include "chart/chartrules.h"
#include "session/frame.h"
#include "session/money.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/amountbox.h"
#include "widgets/appearance.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"
#include "widgets/textbox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vorlanta {

namespace {

// Kept in stored form like the names of the chart, because addNode passes its text through
// ShownText for display.
const QString kRootText = QStringLiteral("================ n]vf ljj/)FM =================");

} // namespace

// The session is held by reference and its book is dereferenced here, so a book must be open and
// the session must outlive the window. Without settings the window works the same, but its name
// fields are not bound to the keyboard setting.
LedgerAcWindow::LedgerAcWindow(Session &session, AppSettings *settings, QWidget *parent)
    : QWidget(parent), mSession(session), mEditor(*session.book), mPrompter(Prompter::boxes(this))
{
    setObjectName(QStringLiteral("LedgerAc"));
    setWindowTitle(QStringLiteral("Ledger Accounts"));
    EntryBehaviour::setEnterMovesFocus(this);

    mTree = new QTreeWidget;
    mTree->setObjectName(QStringLiteral("tree"));
    mTree->setHeaderHidden(true);
    mTree->setFont(nepaliFont(mTree->font(), 1.1));
    mTree->setContextMenuPolicy(Qt::CustomContextMenu);
    mTree->setMinimumWidth(340);
    // F5, F2 and Ctrl+N are caught in eventFilter and so work only while the tree has the focus;
    // the shortcuts made further down work from the entry pages too.
    mTree->installEventFilter(this);
    // A right click first moves the selection to the node under the mouse, since the menu and its
    // commands work on the current item. When the position hits no node, as can happen with the
    // menu key, the selection stays and the menu opens at that node's lower left corner.
    connect(mTree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QTreeWidgetItem *item = mTree->itemAt(pos)) mTree->setCurrentItem(item);
        if (!mTree->currentItem()) return;
        // exec returns only after the chosen command has run or the menu was dismissed, so the
        // menu can be deleted straight after it.
        QMenu *menu = nodeMenu(this);
        const QRect r = mTree->visualItemRect(mTree->currentItem());
        const QPoint at = mTree->itemAt(pos) ? pos : r.bottomLeft();
        menu->exec(mTree->viewport()->mapToGlobal(at));
        delete menu;
    });
    connect(mTree, &QTreeWidget::itemDoubleClicked, this, [this] { editSelected(); });

    auto *closeLabel = new QLabel(QStringLiteral("<a href=\"x\" style=\"color:#8b0000;"
                                                 "text-decoration:none\"><b>X</b></a>"));
    closeLabel->setObjectName(QStringLiteral("closeLabel"));
    closeLabel->setToolTip(QStringLiteral("Close"));
    connect(closeLabel, &QLabel::linkActivated, this, [this] { closeWindow(); });

    mCaption = new QLabel;
    mCaption->setObjectName(QStringLiteral("pageCaption"));
    QFont cf = mCaption->font();
    cf.setBold(true);
    cf.setPointSizeF(cf.pointSizeF() * 1.2);
    mCaption->setFont(cf);

    mPages = new QStackedWidget;
    // The blank widget at index 0 is what Page::None shows. showPage and closePage rely on that
    // index, so it has to be added before the real pages.
    mPages->addWidget(new QWidget);
    mLedgerPage = buildLedgerPage();
    mSubPage = buildSubLedgerPage();
    mAccPage = buildAccountPage();
    mPages->addWidget(mLedgerPage);
    mPages->addWidget(mSubPage);
    mPages->addWidget(mAccPage);
    // Anything the user changes in an open page counts as unsaved until it is saved or the
    // page is shown afresh; leaving it then asks first.
    for (QWidget *page : {mLedgerPage, mSubPage, mAccPage}) {
        // textEdited, activated and clicked report user actions only. Filling a page from code
        // with setText or setChecked therefore leaves it unmarked, which textChanged or toggled
        // would not.
        for (QLineEdit *edit : page->findChildren<QLineEdit *>())
            connect(edit, &QLineEdit::textEdited, this, [this] { mPageDirty = true; });
        for (QComboBox *combo : page->findChildren<QComboBox *>())
            connect(combo, &QComboBox::activated, this, [this] { mPageDirty = true; });
        for (QAbstractButton *box : page->findChildren<QCheckBox *>())
            connect(box, &QAbstractButton::clicked, this, [this] { mPageDirty = true; });
    }

    auto *right = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(mCaption, 1);
    top->addWidget(closeLabel);
    right->addLayout(top);
    right->addWidget(mPages, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(mTree, 1);
    layout->addLayout(right, 1);

    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { escape(); });
    // Limits the key to times when the focus is inside this window, so the same key in another
    // child of the main window is not taken.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    auto *find =
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this, this, [this] { openFind(); });
    find->setContext(Qt::WidgetWithChildrenShortcut);
    auto *mini =
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this, this, [this] { minimise(); });
    mini->setContext(Qt::WidgetWithChildrenShortcut);

    // The name fields start as null pointers, so this has to follow the building of the pages.
    if (settings) {
        NepaliLineEdit::bindKeyboardSetting(
            {mLgName, mSlName, mAcName, mAcUnder, mAcContact, mAcAddress, mAcRemarks}, *settings);
    }

    // This first fill happens before a caller can use setPrompter, so a duplicate key found now is
    // reported through the default message boxes.
    rebuildTree();
    mTree->setFocus();
    resize(900, 620);
}

// The window deletes itself when it closes, so the returned pointer must not be used after that.
// The callback is stored before the window is shown, and the focus is set again once the frame has
// taken the window in.
LedgerAcWindow *LedgerAcWindow::open(Frame &frame, std::function<void()> onClosed)
{
    auto *w = new LedgerAcWindow(frame.session(), &frame.settings());
    w->mOnClosed = std::move(onClosed);
    w->setAttribute(Qt::WA_DeleteOnClose);
    frame.openChild(w, ChildRole::Working);
    w->mTree->setFocus();
    return w;
}

// ---- frame of the window -----------------------------------------------------------------

QString LedgerAcWindow::pageCaption() const
{
    return mPage == Page::None ? QString() : mCaption->text();
}

// Gives null for Page::None; showPage puts the blank page in its place and focusField gives up.
QWidget *LedgerAcWindow::pageWidget(Page page) const
{
    switch (page) {
    case Page::LedgerGroup:
        return mLedgerPage;
    case Page::SubLedger:
        return mSubPage;
    case Page::Account:
        return mAccPage;
    case Page::None:
        break;
    }
    return nullptr;
}

// Clears the unsaved mark without asking, so a caller that could overwrite typed input has to go
// through mayDiscardPage first. mPageNodeKey is not touched here and must be set by whoever opens
// the page.
void LedgerAcWindow::showPage(Page page, const QString &caption, QLineEdit *first)
{
    mPage = page;
    mPageDirty = false;
    mCaption->setText(caption);
    mPages->setCurrentWidget(page == Page::None ? mPages->widget(0) : pageWidget(page));
    if (first) {
        first->setFocus();
        first->selectAll();
    }
}

// Drops the page without a question; escape asks before it calls this, while deleteSelected does
// not, as the record is gone by then.
void LedgerAcWindow::closePage()
{
    mPage = Page::None;
    mPageDirty = false;
    mCaption->clear();
    mPages->setCurrentIndex(0);
    mTree->setFocus();
}

// Asks through askYesNo and not through mPrompter, so a prompter set from outside does not answer
// this question.
bool LedgerAcWindow::mayDiscardPage()
{
    if (mPage == Page::None || !mPageDirty) return true;
    return askYesNo(this, QStringLiteral("Discard the unsaved changes of %1?").arg(mCaption->text()));
}

// Works one level at a time: with a page open the first Esc closes the page and a second one the
// window. If the user declines to discard, the page stays as it is.
void LedgerAcWindow::escape()
{
    if (mPage != Page::None) {
        if (mayDiscardPage()) closePage();
    } else {
        closeWindow();
    }
}

void LedgerAcWindow::minimise()
{
    setWindowTitle(QStringLiteral("Account Head"));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

void LedgerAcWindow::closeWindow()
{
    // Inside an MDI area the parent is the sub-window, and closing only the inner widget would
    // leave its frame behind. The sub-window closes its inner widget in turn, so closeEvent can
    // still refuse.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// Refusing to discard ignores the event and keeps the window open. Otherwise listeners are told
// after the base class has accepted the close; deletion on close is deferred by Qt, so the object
// still exists while the signal and callback run.
void LedgerAcWindow::closeEvent(QCloseEvent *event)
{
    if (!mayDiscardPage()) {
        event->ignore();
        return;
    }
    // The user has agreed by now, so a further close event must not ask again.
    mPageDirty = false;
    QWidget::closeEvent(event);
    if (event->isAccepted() && !mClosedSent) {
        // Set before the callbacks, so that a second close event, even one caused by them, does
        // not report the closing twice.
        mClosedSent = true;
        emit closed();
        if (mOnClosed) mOnClosed();
    }
}

bool LedgerAcWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mTree && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F5) {
            rebuildTree();
            return true;
        }
        if (key->key() == Qt::Key_F2) {
            editSelected();
            return true;
        }
        // The modifiers are compared for equality, so Ctrl+Shift+N is left to the tree.
        if (key->key() == Qt::Key_N && key->modifiers() == Qt::ControlModifier) {
            createChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the tree ------------------------------------------------------------------------------

QTreeWidgetItem *LedgerAcWindow::addNode(QTreeWidgetItem *parent, const QString &key,
                                         const QString &kind, const QString &stored, qint64 code)
{
    // Keys are unique in the whole tree, not just under one parent, and case is ignored: "l2" is
    // refused when "L2" exists. The caller then gets null and no item is made.
    if (itemByKey(key)) {
        mPrompter.inform(QStringLiteral("Duplicate name. Already added in this location."),
                         Outcome::Icon::Exclamation);
        return nullptr;
    }
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(mTree);
    // The item displays the converted name, while StoredTextRole keeps the original that the
    // protected-name test and the find dialog work with.
    item->setText(0, ShownText(stored));
    item->setData(0, KeyRole, key);
    item->setData(0, KindRole, kind);
    item->setData(0, StoredTextRole, stored);
    item->setData(0, CodeRole, code);
    return item;
}

// Empties the tree and fills it again, which loses the expanded branches and leaves the root
// selected. Item pointers taken earlier are invalid afterwards. Two walks through the tree are
// made for a node, so the time grows with the square of the chart's size.
void LedgerAcWindow::rebuildTree()
{
    mTree->clear();
    QTreeWidgetItem *root =
        addNode(nullptr, QStringLiteral("MAIN"), QStringLiteral("MAIN"), kRootText, 0);
    QFont bold = mTree->font();
    bold.setBold(true);
    root->setFont(0, bold);
    root->setForeground(0, Qt::white);
    root->setBackground(0, QColor(0x8b, 0x00, 0x00));
    for (const ChartTreeNode &n : mEditor.store().editorTree()) {
        // The root was added above; a second "MAIN" would only bring up the duplicate message.
        if (n.kind == QLatin1String("MAIN")) continue;
        // Parents have to come before their children in editorTree. If "S3" with parent "L2" came
        // before "L2", the lookup would find nothing and "S3" would hang directly under the root.
        QTreeWidgetItem *parent =
            itemByKey(n.parentKey.isEmpty() ? QStringLiteral("MAIN") : n.parentKey);
        addNode(parent ? parent : root, n.key, n.kind, n.text, n.code);
    }
    root->setExpanded(true);
    mTree->setCurrentItem(root);
}

QTreeWidgetItem *LedgerAcWindow::itemByKey(const QString &key) const
{
    const QString wanted = key.toUpper();
    for (QTreeWidgetItemIterator it(mTree); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString().toUpper() == wanted) return *it;
    }
    return nullptr;
}

bool LedgerAcWindow::selectKey(const QString &key)
{
    QTreeWidgetItem *item = itemByKey(key);
    if (!item) return false;
    mTree->setCurrentItem(item);
    return true;
}

QString LedgerAcWindow::selectedKey() const
{
    QTreeWidgetItem *item = mTree->currentItem();
    return item ? item->data(0, KeyRole).toString().toUpper() : QString();
}

// The commands act on the node that is current when they are triggered, not on the one the menu
// was built for. Without a selection, or on the "MAIN" node, the menu comes back empty, without
// even Refresh.
QMenu *LedgerAcWindow::nodeMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QTreeWidgetItem *item = mTree->currentItem();
    if (!item) return menu;
    const QString kind = item->data(0, KindRole).toString();
    // A protected name greys out Edit and Delete of a group or sub-ledger, but children can still
    // be created under it.
    const bool isProtected = ChartRules::isProtectedName(item->data(0, StoredTextRole).toString());
    auto add = [&](const QString &text, auto slot, bool enabled = true) {
        QAction *a = menu->addAction(text, this, slot);
        a->setEnabled(enabled);
    };
    if (kind == QLatin1String("def")) {
        menu->setTitle(QStringLiteral("Ledger"));
        add(QStringLiteral("Create Ledger Group"), [this] { createChild(); });
    } else if (kind == QLatin1String("ledger") || kind == QLatin1String("subledger")) {
        const bool ledger = kind == QLatin1String("ledger");
        menu->setTitle(ledger ? QStringLiteral("Sub Ledger") : QStringLiteral("SubLedger"));
        add(ledger ? QStringLiteral("Create Ledger") : QStringLiteral("Create Account"),
            [this] { createChild(); });
        add(
            QStringLiteral("Edit"), [this] { editSelected(); }, !isProtected);
        add(
            QStringLiteral("Delete"), [this] { deleteSelected(); }, !isProtected);
    } else if (kind == QLatin1String("account")) {
        menu->setTitle(QStringLiteral("Account"));
        add(QStringLiteral("Edit"), [this] { editSelected(); });
        add(QStringLiteral("Delete"), [this] { deleteSelected(); });
    } else {
        return menu;
    }
    add(QStringLiteral("Refresh"), [this] { rebuildTree(); });
    return menu;
}

// The new record belongs one level below the selected node, except on an account, which has no
// level below: with "A4" under "S3" selected, the code of "S3" is passed and the new account
// becomes a sibling of "A4". "MAIN" is ignored.
void LedgerAcWindow::createChild()
{
    QTreeWidgetItem *item = mTree->currentItem();
    if (!item) return;
    const QString kind = item->data(0, KindRole).toString();
    if (kind == QLatin1String("def"))
        newLedgerGroup(item);
    else if (kind == QLatin1String("ledger"))
        newSubLedger(item);
    else if (kind == QLatin1String("subledger"))
        newAccount(item->data(0, CodeRole).toLongLong());
    else if (kind == QLatin1String("account") && item->parent())
        newAccount(item->parent()->data(0, CodeRole).toLongLong());
}

// A "def" node has no page of its own, so editing it starts a new ledger group instead. The
// protected-name test comes first and also stops F2 and double-click, which do not pass through
// the greyed menu.
void LedgerAcWindow::editSelected()
{
    QTreeWidgetItem *item = mTree->currentItem();
    if (!item) return;
    if (ChartRules::isProtectedName(item->data(0, StoredTextRole).toString())) return;
    const QString kind = item->data(0, KindRole).toString();
    if (kind == QLatin1String("def"))
        newLedgerGroup(item);
    else if (kind == QLatin1String("ledger"))
        editLedgerGroup(item);
    else if (kind == QLatin1String("subledger"))
        editSubLedger(item);
    else if (kind == QLatin1String("account"))
        editAccount(item);
}

// Authority is checked before the user is asked to confirm, and the editor gets isSuper once more
// with the deletion itself. The item leaves the tree only after the editor reports success, so
// tree and store stay alike when a step fails.
void LedgerAcWindow::deleteSelected()
{
    QTreeWidgetItem *item = mTree->currentItem();
    if (!item) return;
    const QString kind = item->data(0, KindRole).toString();
    if (kind != QLatin1String("ledger") && kind != QLatin1String("subledger") &&
        kind != QLatin1String("account"))
        return;
    if (!mPrompter.show(ChartEditor::deleteAuthority(mSession.isSuper))) return;
    if (!mPrompter.question(ChartEditor::deleteQuestion())) return;
    const qint64 code = item->data(0, CodeRole).toLongLong();
    Outcome o;
    if (kind == QLatin1String("ledger"))
        o = mEditor.deleteLedgerGroup(code, mSession.isSuper);
    else if (kind == QLatin1String("subledger"))
        o = mEditor.deleteSubLedger(code, mSession.isSuper);
    else
        o = mEditor.deleteAccount(code, mSession.isSuper);
    if (!mPrompter.show(o)) return;
    // Has to run while the item still exists, as its key is compared. It keeps a page started from
    // the deleted node from staying open.
    if (mPageNodeKey == item->data(0, KeyRole).toString()) closePage();
    delete item;
}

// The session is shared with other windows, so the caller mode is put back to what it was before
// rather than to a fixed value.
void LedgerAcWindow::openFind()
{
    const CallerMode previous = mSession.callerMode;
    mSession.callerMode = CallerMode::AccountEditor;
    FindNodeDialog dialog(mTree, StoredTextRole, this);
    dialog.setPrompter(mPrompter);
    setEnabled(false);
    // Disabling the window also disables its children, the dialog among them. Being a window of
    // its own, the dialog can be enabled again while its parent stays off.
    dialog.setEnabled(true);
    dialog.exec();
    setEnabled(true);
    mSession.callerMode = previous;
    // Comes after setEnabled(true), because a disabled widget cannot take the focus.
    mTree->setFocus();
}

// Finds the field by object name on the open page, so the names given to the widgets must match
// the field names passed in. An unknown name leaves the focus where it is.
void LedgerAcWindow::focusField(const QString &field)
{
    QWidget *page = pageWidget(mPage);
    if (!page || field.isEmpty()) return;
    if (auto *w = page->findChild<QWidget *>(field)) {
        w->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(w)) edit->selectAll();
    }
}

} // namespace vorlanta
