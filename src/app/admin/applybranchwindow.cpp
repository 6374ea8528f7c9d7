/*
 * Lets the user pick one of the book's registered branches by list or by typing, and applies it to
 * the book. The constructor fills the drop-down with names for display and keeps each branch's sn
 * as the item's data, which pressOk later looks up and hands to BranchSetting. After a successful
 * apply the callback set by open queues a reload of the frame.
 */
#include "applybranchwindow.h"

#include "admin/branchsetting.h"
#include "admin/listregister.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlanta {

ApplyBranchWindow::ApplyBranchWindow(Session &session, QWidget *parent)
    : QWidget(parent), mSession(session), mPrompter(Prompter::boxes(this))
{
    setObjectName(QStringLiteral("Branch"));
    setWindowTitle(QStringLiteral("Branch Setting"));
    mBranches = new QComboBox;
    mBranches->setObjectName(QStringLiteral("branches"));
    mBranches->setEditable(true);
    // Typed text is only a way to search the list; pressing Enter never adds it as a new entry.
    mBranches->setInsertPolicy(QComboBox::NoInsert);
    mBranches->setMinimumWidth(260);
    const Result<QList<ListRow>> rows =
        ListRegister(*session.book, ListRegister::Kind::Branch).rows();
    if (!rows) mPrompter.show(rows.outcome());
    for (const ListRow &r : *rows)
        mBranches->addItem(ShownText(r.name), r.sn);
    // Filling a combo box selects its first entry, which would look like an applied branch. The
    // selection is cleared first, and findData also gives -1 when the applied sn is not in the
    // list.
    mBranches->setCurrentIndex(-1);
    if (const auto applied = BranchSetting(*session.book).applied())
        mBranches->setCurrentIndex(mBranches->findData(applied->sn));

    mOk = new QPushButton(QStringLiteral("&OK"));
    mOk->setObjectName(QStringLiteral("ok"));
    mOk->setDefault(true);
    connect(mOk, &QPushButton::clicked, this, &ApplyBranchWindow::pressOk);

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Select &Branch Name"));
    label->setBuddy(mBranches);
    layout->addWidget(label);
    layout->addWidget(mBranches);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mOk);
    layout->addLayout(buttons);
    resize(320, sizeHint().height());
}

ApplyBranchWindow *ApplyBranchWindow::open(Frame &frame)
{
    auto *w = new ApplyBranchWindow(frame.session());
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The reload closes this window, so it runs once the button's handler has returned.
    w->setOnApplied([&frame] { QTimer::singleShot(0, [&frame] { frame.reloadBook(); }); });
    frame.openChild(w, ChildRole::Working);
    w->mBranches->setFocus();
    return w;
}

// Three cases reach apply: empty text gives no value, a name in the list gives its sn, and any
// other text gives -1. Matching ignores case, so " main " finds an entry shown as "Main" once the
// spaces are trimmed.
void ApplyBranchWindow::pressOk()
{
    const QString typed = mBranches->currentText().trimmed();
    std::optional<qint64> sn;
    if (!typed.isEmpty()) {
        // A typed name must be one of the list; the code is the list's, never the text's.
        const int i = mBranches->findText(typed, Qt::MatchFixedString);
        sn = i >= 0 ? mBranches->itemData(i).toLongLong() : -1;
    }
    // When the prompter answers false, the window stays as it is and no reload is queued.
    if (!mPrompter.show(BranchSetting(*mSession.book).apply(sn))) return;
    if (mOnApplied) mOnApplied();
}

void ApplyBranchWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Inside an MDI area the parent is the sub-window, and that is what has to be closed;
        // without one the widget closes itself. Escape with a modifier goes on to the base class.
        if (auto *sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorlanta
