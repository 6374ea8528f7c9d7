/*
 * Edits one register at a time through a list, a name box and buttons whose meaning changes with
 * the state. choose() creates the register and reload() fills the list from it. Selecting a line
 * brings its row into the name box through lineChosen(). pressAdd() and pressEdit() each work in
 * two presses, the first opening the box for typing and the second storing it. setState() derives
 * captions and enabled controls from the state and the current line, so it is called again
 * whenever either changes.
 */
#include "registerwindow.h"

#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/nepalilineedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorlanta {

namespace {
// Pairs a radio button's caption, with its & shortcut, with the register it opens.
struct Choice
{
    const char *caption;
    ListRegister::Kind kind;
};
} // namespace

RegisterWindow::RegisterWindow(Session &session, Mode mode, QWidget *parent)
    : QWidget(parent), mSession(session), mMode(mode), mPrompter(Prompter::boxes(this))
{
    const bool branches = mode == Mode::Branches;
    setObjectName(branches ? QStringLiteral("Branches") : QStringLiteral("frmSetting"));
    setWindowTitle(branches ? QStringLiteral("Branch Setting") : QStringLiteral("Info Setting"));

    // The first entry of each list is also the register shown when the window opens.
    const QList<Choice> choices =
        branches ? QList<Choice>{{"&Branch", ListRegister::Kind::Branch},
                                 {"C&ounter", ListRegister::Kind::Counter}}
                 : QList<Choice>{{"&Unit", ListRegister::Kind::Unit},
                                 {"&Room No", ListRegister::Kind::Room},
                                 {"L&ocation", ListRegister::Kind::Location}};
    auto *choiceBox = new QGroupBox;
    auto *choiceRow = new QHBoxLayout(choiceBox);
    auto *group = new QButtonGroup(this);
    for (const Choice &c : choices) {
        auto *r = new QRadioButton(QString::fromLatin1(c.caption));
        // The kind's number is part of the object name, and choose() finds the button to tick by
        // it.
        r->setObjectName(QStringLiteral("choice%1").arg(int(c.kind)));
        group->addButton(r);
        choiceRow->addWidget(r);
        mChoices << r;
        const ListRegister::Kind kind = c.kind;
        connect(r, &QRadioButton::toggled, this, [this, kind](bool on) {
            // Changing the choice toggles two buttons, and only the one switched on counts. The
            // kind test stops a second round when choose() itself ticks the button, and the null
            // test covers the first tick in the constructor.
            if (on && mRegister && mRegister->kind() != kind) choose(kind);
        });
    }

    mList = new QListWidget;
    mList->setObjectName(QStringLiteral("list"));
    mList->setMinimumHeight(160);
    connect(mList, &QListWidget::currentRowChanged, this, &RegisterWindow::lineChosen);

    mName = new NepaliLineEdit;
    mName->setObjectName(QStringLiteral("name"));
    mName->setMaxStoredLength(ListRegister::MaxNameLength);
    mName->setReadOnly(true);
    mHead = new QCheckBox(QStringLiteral("Tick for &Head Office"));
    mHead->setObjectName(QStringLiteral("head"));
    mHead->setVisible(branches);
    mHead->setEnabled(false);

    auto button = [this](const QString &caption, const char *name, void (RegisterWindow::*slot)()) {
        auto *b = new QPushButton(caption);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    mAdd = button(QStringLiteral("&Add"), "add", &RegisterWindow::pressAdd);
    mEdit = button(QStringLiteral("&Edit"), "edit", &RegisterWindow::pressEdit);
    mDelete = button(QStringLiteral("&Delete"), "delete", &RegisterWindow::pressDelete);
    mClose = button(QStringLiteral("&Close"), "close", &RegisterWindow::pressClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(choiceBox);
    layout->addWidget(mList);
    auto *nameRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("&Name"));
    label->setBuddy(mName);
    nameRow->addWidget(label);
    nameRow->addWidget(mName, 1);
    layout->addLayout(nameRow);
    layout->addWidget(mHead);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {mAdd, mEdit, mDelete, mClose}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // No register exists yet, so this tick loads nothing; the explicit choose() below does the
    // first load.
    mChoices.first()->setChecked(true);
    choose(choices.first().kind);
    resize(420, 380);
}

RegisterWindow *RegisterWindow::open(Frame &frame, Mode mode)
{
    auto *w = new RegisterWindow(frame.session(), mode);
    w->setAttribute(Qt::WA_DeleteOnClose);
    frame.openChild(w, ChildRole::Working);
    w->mList->setFocus();
    return w;
}

void RegisterWindow::choose(ListRegister::Kind kind)
{
    // Needs an open book. The register is replaced before a button is ticked, so the toggled
    // handler already sees the new kind and does not call back.
    mRegister = std::make_unique<ListRegister>(*mSession.book, kind);
    for (QRadioButton *r : std::as_const(mChoices)) {
        if (r->objectName() == QStringLiteral("choice%1").arg(int(kind)) && !r->isChecked())
            r->setChecked(true);
    }
    mHead->setVisible(kind == ListRegister::Kind::Branch);
    mName->setStoredText(QString());
    setState(State::Browse);
    reload();
}

// Refills the list and, if a code is given, selects its line; 0 means no selection, and the name
// box is then left as the caller set it.
void RegisterWindow::reload(qint64 select)
{
    const Result<QList<ListRow>> rows = mRegister->rows();
    // Clearing and filling would otherwise fire lineChosen() in between. That is why it is called
    // by hand below when a line was selected.
    const QSignalBlocker block(mList);
    mList->clear();
    if (!rows) mPrompter.show(rows.outcome());
    for (const ListRow &r : *rows) {
        // The code is padded to at least three digits: 7 is shown as 007, 1234 in full. The name
        // is inserted last, so a % sign in it is not taken for a placeholder.
        auto *item = new QListWidgetItem(QStringLiteral("%1\t%2")
                                             .arg(r.sn, 3, 10, QLatin1Char('0'))
                                             .arg(ShownText(r.name)));
        item->setData(Qt::UserRole, r.sn);
        mList->addItem(item);
        if (select && r.sn == select) mList->setCurrentItem(item);
    }
    if (select) lineChosen();
    // The state is unchanged, but Edit and Delete depend on whether a line is current, so they are
    // worked out again.
    setState(mState);
}

std::optional<qint64> RegisterWindow::currentCode() const
{
    const QListWidgetItem *item = mList->currentItem();
    if (!item) return std::nullopt;
    return item->data(Qt::UserRole).toLongLong();
}

bool RegisterWindow::selectCode(qint64 sn)
{
    for (int i = 0; i < mList->count(); ++i) {
        if (mList->item(i)->data(Qt::UserRole).toLongLong() == sn) {
            // Changing the current row emits the list's signal, which loads the row through
            // lineChosen().
            mList->setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void RegisterWindow::lineChosen()
{
    const std::optional<qint64> sn = currentCode();
    // The row is read from the register again, not from the shown line. Cancelling relies on this
    // to put the stored name back over typed text.
    const std::optional<ListRow> row = sn ? mRegister->row(*sn) : std::nullopt;
    mName->setStoredText(row ? row->name : QString());
    if (row && mRegister->kind() == ListRegister::Kind::Branch) {
        mHead->setChecked(row->head);
        mHeadUsable = true;
    }
    setState(mState);
}

// The one place that sets captions and enabling. In Editing, for example, Edit reads Update, Close
// reads Cancel, and Add and Delete are disabled.
void RegisterWindow::setState(State state)
{
    mState = state;
    const bool browse = state == State::Browse;
    const bool chosen = currentCode().has_value();
    mAdd->setText(state == State::Adding ? QStringLiteral("&Save") : QStringLiteral("&Add"));
    mEdit->setText(state == State::Editing ? QStringLiteral("&Update") : QStringLiteral("&Edit"));
    mClose->setText(browse ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
    mAdd->setEnabled(browse || state == State::Adding);
    mEdit->setEnabled((browse && chosen) || state == State::Editing);
    mDelete->setEnabled(browse && chosen);
    // List and choices are locked while typing, so the current line is still the edited row when
    // Update is pressed.
    mList->setEnabled(browse);
    for (QRadioButton *r : std::as_const(mChoices)) r->setEnabled(browse);
    mName->setReadOnly(browse);
    mHead->setEnabled(mHeadUsable && mRegister->kind() == ListRegister::Kind::Branch &&
                      !browse);
}

void RegisterWindow::pressAdd()
{
    if (mState == State::Browse) {
        if (!mPrompter.show(mRegister->canAdd())) return;
        mName->setStoredText(QString());
        mHead->setChecked(false);
        mHeadUsable = true;
        setState(State::Adding);
        // Taken after the box is cleared, so an untouched new entry counts as having nothing to
        // lose.
        keepTyped();
        mName->setFocus();
        return;
    }
    const Result<qint64> sn = mRegister->add(mName->storedText(), mHead->isChecked());
    // If the register refuses, the state stays Adding and the typed name remains for correction.
    if (!mPrompter.show(sn.outcome())) return;
    // Browse must come before the reload, which applies the current state again at its end.
    setState(State::Browse);
    reload(*sn);
    mAdd->setFocus();
}

void RegisterWindow::pressEdit()
{
    const std::optional<qint64> sn = currentCode();
    if (!sn) return;
    if (mState == State::Browse) {
        setState(State::Editing);
        keepTyped();
        mName->setFocus();
        mName->selectAll();
        return;
    }
    // A refused rename likewise leaves the box open with its text.
    if (!mPrompter.show(mRegister->rename(*sn, mName->storedText(), mHead->isChecked()))) return;
    setState(State::Browse);
    reload(*sn);
    mEdit->setFocus();
}

void RegisterWindow::pressDelete()
{
    const std::optional<qint64> sn = currentCode();
    if (!sn || mState != State::Browse) return;
    if (!mPrompter.question(ListRegister::confirmDelete())) return;
    if (!mPrompter.show(mRegister->remove(*sn))) return;
    // A reload without a code does not touch the box, so the deleted name is cleared here.
    mName->setStoredText(QString());
    reload();
    mList->setFocus();
}

// Closes the window in Browse; in the other states it only cancels, without asking. Callers that
// want the question go through mayDropTyped() first.
void RegisterWindow::pressClose()
{
    if (mState == State::Browse) {
        if (auto *sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
        return;
    }
    setState(State::Browse);
    lineChosen();
    mList->setFocus();
}

void RegisterWindow::keepTyped()
{
    mTypedFrom = {mName->storedText(), mHead->isChecked()};
}

bool RegisterWindow::mayDropTyped()
{
    if (mState == State::Browse) return true;
    // Compared by value, so a name changed and then typed back to the original raises no question.
    if (mName->storedText() == mTypedFrom.first && mHead->isChecked() == mTypedFrom.second)
        return true;
    return mPrompter.question(mState == State::Adding
                                  ? QStringLiteral("Discard the unsaved name?")
                                  : QStringLiteral("Discard the unsaved change of the name?"));
}

void RegisterWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape is easily pressed by habit: typed input is dropped only when the user agrees.
        if (mayDropTyped()) pressClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RegisterWindow::closeEvent(QCloseEvent *event)
{
    if (!mayDropTyped()) {
        event->ignore();
        return;
    }
    // Back in Browse, a repeated close request does not ask again.
    setState(State::Browse);
    QWidget::closeEvent(event);
}

} // namespace vorlanta
