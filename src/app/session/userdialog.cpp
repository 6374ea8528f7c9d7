/*
 * Edits the users of the store one record at a time. The dialog holds no editing state of its own:
 * mEditor keeps the mode and the current row and decides captions and permissions. Each button
 * passes its press to the editor and then redraws with showRow() for the values and showState()
 * for the buttons and locks. The fourth button closes the dialog while browsing and commits the
 * record in the other modes.
 */
#include "userdialog.h"

#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/textbox.h"

#include "session/session.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlanta {

namespace {
// Stands for a stored password in the box; never a real password.
const QString kStoredPassword = QStringLiteral("\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
} // namespace

// The editor is given the store, so mStore has to stay declared before mEditor in the class:
// members are built in that order.
UserDialog::UserDialog(Session &session, QWidget *parent)
    : QDialog(parent), mStore(session.folder), mEditor(mStore)
{
    setObjectName(QStringLiteral("UserDialog"));
    setWindowTitle(QStringLiteral("Set UserName and Password"));
    EntryBehaviour::setEnterMovesFocus(this);
    // Only the message is kept; exec() shows it and refuses to open the dialog if it is not empty.
    mOpenError = mStore.open().message;

    mUserId = new QLineEdit(this);
    mUserId->setObjectName(QStringLiteral("userId"));
    mUserId->setReadOnly(true);
    mUserId->setFocusPolicy(Qt::NoFocus);
    mUserId->setMaximumWidth(80);
    mName = new TextBox(this);
    mName->setObjectName(QStringLiteral("userName"));
    mName->setMinimumWidth(240);
    mPassword = new QLineEdit(this);
    mPassword->setObjectName(QStringLiteral("password"));
    mPassword->setEchoMode(QLineEdit::Password);
    mSuper = new QCheckBox(QStringLiteral("Administrator"), this);
    mSuper->setObjectName(QStringLiteral("super"));

    auto *form = new QFormLayout;
    form->setVerticalSpacing(8);
    form->addRow(QStringLiteral("User ID:"), mUserId);
    form->addRow(QStringLiteral("User Name:"), mName);
    form->addRow(QStringLiteral("Password:"), mPassword);
    form->addRow(QString(), mSuper);

    auto button = [this](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Keeps Enter in a text box from pressing one of these buttons, as Enter is used to move
        // the focus.
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        return b;
    };
    mBack = button(QStringLiteral("<Back"), QStringLiteral("backButton"));
    mNext = button(QStringLiteral("Next>"), QStringLiteral("nextButton"));
    mAdd = button(QStringLiteral("Add"), QStringLiteral("addButton"));
    mEdit = button(QStringLiteral("Edit"), QStringLiteral("editButton"));
    mDelete = button(QStringLiteral("Delete"), QStringLiteral("deleteButton"));
    mFourth = button(QStringLiteral("Close"), QStringLiteral("fourthButton"));
    auto *nav = new QHBoxLayout;
    nav->addWidget(mBack);
    nav->addWidget(mNext);
    nav->addStretch();
    auto *actions = new QHBoxLayout;
    for (QPushButton *b : {mAdd, mEdit, mDelete, mFourth})
        actions->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(nav);
    layout->addLayout(actions);

    connect(mBack, &QPushButton::clicked, this, [this] {
        mEditor.back();
        showRow();
        showState();
    });
    connect(mNext, &QPushButton::clicked, this, [this] {
        mEditor.next();
        showRow();
        showState();
    });
    connect(mAdd, &QPushButton::clicked, this, &UserDialog::pressAdd);
    connect(mEdit, &QPushButton::clicked, this, &UserDialog::pressEdit);
    connect(mDelete, &QPushButton::clicked, this, &UserDialog::pressDelete);
    connect(mFourth, &QPushButton::clicked, this, &UserDialog::pressFourth);

    mEditor.load();
    showRow();
    showState();
}

int UserDialog::exec()
{
    if (!mOpenError.isEmpty()) {
        showMessage(parentWidget(), mOpenError, Outcome::Icon::Critical);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// Fills the boxes from the editor's current row, overwriting whatever was typed. Without a row
// they are emptied, and an id of 0 or less shows as blank.
void UserDialog::showRow()
{
    const auto row = mEditor.current();
    const int id = mEditor.shownUserId();
    mUserId->setText(id > 0 ? QString::number(id) : QString());
    mName->setText(row ? row->uname : QString());
    mPassword->setText(row ? kStoredPassword : QString());
    // typedPassword() tells the placeholder from real input by this flag, so it has to be false
    // after each filling.
    mPassword->setModified(false);
    mSuper->setChecked(row && row->isSuper);
}

void UserDialog::showState()
{
    mAdd->setText(mEditor.addCaption());
    mEdit->setText(mEditor.editCaption());
    mFourth->setText(mEditor.commitCaption());
    mAdd->setEnabled(mEditor.addEnabled());
    mEdit->setEnabled(mEditor.editEnabled());
    mDelete->setEnabled(mEditor.deleteEnabled());
    // With three rows, Back is off at index 0 and Next is off at index 2, since 2 + 1 is not below
    // 3.
    mBack->setEnabled(mEditor.navigationEnabled() && mEditor.index() > 0);
    mNext->setEnabled(mEditor.navigationEnabled() && mEditor.index() + 1 < mEditor.count());
    mName->setReadOnly(!mEditor.nameEditable());
    mPassword->setReadOnly(!mEditor.passwordEditable());
    mSuper->setEnabled(mEditor.superEditable());
}

std::optional<QString> UserDialog::typedPassword() const
{
    // No value means "keep the stored password". Emptying the box while editing counts as a
    // modification, so that returns an empty string, which is a different answer. When adding
    // there is nothing stored to keep, and the text is returned as it is.
    if (mEditor.mode() == UserEditor::Mode::Editing && !mPassword->isModified())
        return std::nullopt;
    return mPassword->text();
}

void UserDialog::pressAdd()
{
    mEditor.pressAdd();
    showRow();
    showState();
    // The caption and meaning of this button come from the editor, so a press need not start a new
    // record; the focus moves when it did.
    if (mEditor.mode() == UserEditor::Mode::Adding) mName->setFocus();
}

void UserDialog::pressEdit()
{
    mEditor.pressEdit();
    showRow();
    showState();
    // Where the name is locked, the password is the first box that can be typed in.
    if (mEditor.mode() == UserEditor::Mode::Editing)
        (mEditor.nameEditable() ? static_cast<QWidget *>(mName) : mPassword)->setFocus();
}

void UserDialog::pressDelete()
{
    // Asked before the question, so the user is not made to confirm a deletion that would be
    // refused.
    if (!showOutcome(this, mEditor.checkDelete())) return;
    if (askYesNo(this, QStringLiteral("Are you sure to delete the record ?"))) {
        showOutcome(this, mEditor.deleteCurrent());
        // Redrawn after a failed deletion too, so the boxes match the editor's row either way.
        showRow();
    }
    showState();
}

void UserDialog::pressFourth()
{
    if (mEditor.mode() == UserEditor::Mode::Browsing) {
        accept();
        return;
    }
    const QString name = mName->text();
    const std::optional<QString> password = typedPassword();
    // Checks come before the confirmation, and the focus goes to the box at fault: the password if
    // it is named, otherwise the name.
    if (const Outcome c = mEditor.check(name, password); !c) {
        showOutcome(this, c);
        (c.field == QLatin1String("password") ? static_cast<QWidget *>(mPassword) : mName)
            ->setFocus();
        return;
    }
    const bool adding = mEditor.mode() == UserEditor::Mode::Adding;
    if (!askOkCancel(this, adding
                               ? QStringLiteral("Are you sure to Add UserName and Password ?")
                               : QStringLiteral("Are you sure to Update UserName and Password ?")))
        return;
    // A failed commit returns without redrawing, so what was typed stays in the boxes for another
    // try.
    if (!showOutcome(this, mEditor.commit(name, password, mSuper->isChecked()))) return;
    showRow();
    showState();
}

void UserDialog::reject()
{
    // Answering No keeps the dialog and the typed record. The Close button does not pass here: it
    // calls accept(), and does so while browsing, when there is nothing to discard.
    if (mEditor.mode() != UserEditor::Mode::Browsing &&
        !askYesNo(this, QStringLiteral("Discard the unsaved user?")))
        return;
    QDialog::reject();
}

} // namespace vorlanta
