/*
 * Lets the user browse, add, change and delete company records. The dialog holds only widgets:
 * mEditor keeps the mode and the shown record and decides captions and enablement. Each button
 * handler passes the press to mEditor and then copies the result back with showRecord(),
 * showState() and, where the list may have changed, fillList(). A failure to open the register is
 * kept by the constructor and reported by exec().
 */
#include "companymanagerdialog.h"

#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"
#include "widgets/textbox.h"

#include "session/session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vorlanta {

// mEditor is constructed from mRegister, and members are initialised in the order of their
// declaration, so mRegister has to be declared before it.
CompanyManagerDialog::CompanyManagerDialog(Session &session, AppSettings &settings, QWidget *parent)
    : QDialog(parent), mSession(session), mRegister(session.folder), mEditor(mRegister, session)
{
    setObjectName(QStringLiteral("CompanyManagerDialog"));
    setWindowTitle(QStringLiteral("Company Manager"));
    EntryBehaviour::setEnterMovesFocus(this);
    // Only the message is kept, since a constructor cannot turn the caller away; exec() reads it
    // before showing the dialog.
    mOpenError = mRegister.open().message;

    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("companyList"));
    mList->setMinimumWidth(180);
    auto *listLabel = new QLabel(QStringLiteral("Company Available"), this);
    listLabel->setBuddy(mList);

    mCode = new QLineEdit(this);
    mCode->setObjectName(QStringLiteral("code"));
    // The code is displayed but cannot be typed, and without a focus policy the keyboard passes
    // over it.
    mCode->setReadOnly(true);
    mCode->setFocusPolicy(Qt::NoFocus);
    mCode->setMaximumWidth(70);
    mEName = new TextBox(this);
    mEName->setObjectName(QStringLiteral("eName"));
    mEName->setMaxLength(80);
    // A folder name: no path separators.
    mEName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^/\\\\:*?<>|]*")), mEName));
    mName = new NepaliLineEdit(this);
    mName->setObjectName(QStringLiteral("name"));
    mName->setMaxStoredLength(80);
    mFirstHeading = new NepaliLineEdit(this);
    mFirstHeading->setObjectName(QStringLiteral("runby"));
    mFirstHeading->setMaxStoredLength(80);
    mSecondHeading = new NepaliLineEdit(this);
    mSecondHeading->setObjectName(QStringLiteral("add1"));
    mSecondHeading->setMaxStoredLength(100);
    NepaliLineEdit::bindKeyboardSetting({mName, mFirstHeading, mSecondHeading}, settings);
    // The casts give the braced list one element type; the boxes belong to different classes and
    // the loop could not deduce it otherwise.
    for (QLineEdit *e :
         {static_cast<QLineEdit *>(mEName), static_cast<QLineEdit *>(mName),
          static_cast<QLineEdit *>(mFirstHeading), static_cast<QLineEdit *>(mSecondHeading)})
        e->setMinimumWidth(320);

    auto *form = new QFormLayout;
    form->setVerticalSpacing(8);
    form->addRow(QStringLiteral("Code"), mCode);
    form->addRow(QStringLiteral("Working Directory Name"), mEName);
    form->addRow(QStringLiteral("Name of Company"), mName);
    form->addRow(QStringLiteral("First Heading"), mFirstHeading);
    form->addRow(QStringLiteral("Second Heading"), mSecondHeading);
    auto *fields = new QGroupBox(this);
    fields->setLayout(form);

    // Three of the buttons get no caption here because theirs changes with the editor's mode;
    // showState() sets it.
    mNew = new QPushButton(this);
    mNew->setObjectName(QStringLiteral("newButton"));
    mEdit = new QPushButton(this);
    mEdit->setObjectName(QStringLiteral("editButton"));
    mDelete = new QPushButton(QStringLiteral("Delete"), this);
    mDelete->setObjectName(QStringLiteral("deleteButton"));
    mFourth = new QPushButton(this);
    mFourth->setObjectName(QStringLiteral("fourthButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {mNew, mEdit, mDelete, mFourth}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }

    auto *left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(mList);
    auto *right = new QVBoxLayout;
    right->addWidget(fields);
    right->addStretch();
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(14);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // An empty text means that no row is current, and there is nothing to choose. If the choice
    // fails, the boxes keep the record they show, but the buttons are brought up to date either
    // way.
    connect(mList, &QListWidget::currentTextChanged, this, [this](const QString &eName) {
        if (!eName.isEmpty() && mEditor.choose(eName)) showRecord();
        showState();
    });
    connect(mNew, &QPushButton::clicked, this, &CompanyManagerDialog::pressNew);
    connect(mEdit, &QPushButton::clicked, this, &CompanyManagerDialog::pressEdit);
    connect(mDelete, &QPushButton::clicked, this, &CompanyManagerDialog::pressDelete);
    connect(mFourth, &QPushButton::clicked, this, &CompanyManagerDialog::pressFourth);
    // A trailing dot is not part of a folder name; the user stays in the box to see it go.
    connect(mEName, &QLineEdit::editingFinished, this, [this] {
        // While the box is read-only it shows a stored name, which merely leaving the box must not
        // alter.
        if (!mEName->isReadOnly() && mEName->text().endsWith(QLatin1Char('.'))) {
            mEName->setText(normaliseEName(mEName->text()));
            mEName->setFocus();
        }
    });

    // The list is filled from what load() brings in. fillList() blocks the list's signals, so the
    // record and the buttons have to be shown by explicit calls.
    mEditor.load();
    fillList();
    showRecord();
    showState();
}

// The message takes the parent widget as its owner because the dialog itself is not on screen yet.
// The caller sees Rejected, the same result as when the user cancels.
int CompanyManagerDialog::exec()
{
    if (!mOpenError.isEmpty()) {
        showMessage(parentWidget(), mOpenError, Outcome::Icon::Critical);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

// Rebuilds the list and selects the record that mEditor shows.
void CompanyManagerDialog::fillList()
{
    // Clearing the list and setting its current row would otherwise fire currentTextChanged and
    // make mEditor choose a record in the middle of the refill. Callers must therefore call
    // showRecord() and showState() themselves.
    const QSignalBlocker block(mList);
    mList->clear();
    for (const CompanyRecord &c : mEditor.companies())
        mList->addItem(c.eName);
    if (const auto shown = mEditor.shown()) {
        const auto found = mList->findItems(shown->eName, Qt::MatchExactly);
        if (!found.isEmpty()) mList->setCurrentItem(found.first());
    }
}

// Overwrites whatever is typed in the boxes, so it must not run after a commit that failed.
// Without a shown record the four boxes are emptied.
void CompanyManagerDialog::showRecord()
{
    const auto rec = mEditor.shown();
    mCode->setText(mEditor.shownCode());
    mEName->setText(rec ? rec->eName : QString());
    mName->setStoredText(rec ? rec->name : QString());
    mFirstHeading->setStoredText(rec ? rec->runby : QString());
    mSecondHeading->setStoredText(rec ? rec->add1 : QString());
}

// Takes everything from mEditor, so it has to be called after each step that may change its mode.
void CompanyManagerDialog::showState()
{
    mNew->setText(mEditor.newCaption());
    mEdit->setText(mEditor.editCaption());
    mFourth->setText(mEditor.commitCaption());
    mNew->setEnabled(mEditor.newEnabled());
    mEdit->setEnabled(mEditor.editEnabled());
    mDelete->setEnabled(mEditor.deleteEnabled());
    mList->setEnabled(mEditor.listEnabled());
    const bool open = mEditor.fieldsEditable();
    for (QLineEdit *e :
         {static_cast<QLineEdit *>(mEName), static_cast<QLineEdit *>(mName),
          static_cast<QLineEdit *>(mFirstHeading), static_cast<QLineEdit *>(mSecondHeading)})
        e->setReadOnly(!open);
    // QDialog lets Enter press a default or auto-default button. With both off, Enter in a box
    // moves the focus and does not commit or close the dialog through this button.
    mFourth->setDefault(false);
    mFourth->setAutoDefault(false);
}

// Collects the four editable boxes. The code is not among them; it stays with mEditor, which
// supplies it for display.
CompanyRecord CompanyManagerDialog::typed() const
{
    CompanyRecord rec;
    rec.eName = mEName->text();
    rec.name = mName->storedText();
    rec.runby = mFirstHeading->storedText();
    rec.add1 = mSecondHeading->storedText();
    return rec;
}

// Takes the field name from a failed outcome; the names match the object names of the boxes. With
// an empty or unknown name the focus stays where it is.
void CompanyManagerDialog::focusField(const QString &field)
{
    if (field == QLatin1String("eName"))
        mEName->setFocus();
    else if (field == QLatin1String("name"))
        mName->setFocus();
    else if (field == QLatin1String("runby"))
        mFirstHeading->setFocus();
    else if (field == QLatin1String("add1"))
        mSecondHeading->setFocus();
}

// What the press did is read from the mode afterwards. If it led into adding, typing starts at the
// folder name; if not, the list is rebuilt and its selection put back on the shown record.
void CompanyManagerDialog::pressNew()
{
    mEditor.pressNew();
    showRecord();
    showState();
    if (mEditor.mode() == CompanyEditor::Mode::Adding)
        mEName->setFocus();
    else
        fillList();
}

void CompanyManagerDialog::pressEdit()
{
    // On failure nothing is redrawn, so the text in the boxes stays as the user left it.
    if (!showOutcome(this, mEditor.pressEdit())) return;
    showRecord();
    showState();
    if (mEditor.mode() == CompanyEditor::Mode::Editing) mEName->setFocus();
}

// Works in two steps: prepareDelete() reports whether there is anything to delete or a reason
// against it, and only a yes to the question leads to deleteShown().
void CompanyManagerDialog::pressDelete()
{
    const Result<CompanyEditor::DeleteStep> step = mEditor.prepareDelete();
    if (!step) {
        showOutcome(this, step.outcome());
        return;
    }
    switch (*step) {
    case CompanyEditor::DeleteStep::Nothing:
        return;
    case CompanyEditor::DeleteStep::Confirm:
        break;
    }
    if (!askYesNo(this, QStringLiteral("Are you to delete the Company Name ?"),
                  Outcome::Icon::Exclamation))
        return;
    // The outcome is kept until the dialog has been redrawn, so the list behind the message
    // already matches the register. The redraw happens after a failure too.
    const Outcome deleted = mEditor.deleteShown();
    fillList();
    showRecord();
    showState();
    showOutcome(this, deleted);
}

// One button with two meanings: while browsing it closes the dialog, and while adding or editing
// it stores the typed record.
void CompanyManagerDialog::pressFourth()
{
    if (mEditor.mode() == CompanyEditor::Mode::Browsing) {
        accept();
        return;
    }
    const Outcome stored = mEditor.commit(typed());
    // Returning before the redraw keeps the typed text, so the user can correct the field that
    // receives the focus.
    if (!stored) {
        showOutcome(this, stored);
        focusField(stored.field);
        return;
    }
    fillList();
    showRecord();
    showState();
    mEName->setFocus();
}

// Reached by Escape and by closing the window, both of which QDialog sends here. Answering no
// keeps the dialog open with the typed text. The closing in pressFourth() needs no such question,
// as it happens only while browsing.
void CompanyManagerDialog::reject()
{
    if (mEditor.mode() != CompanyEditor::Mode::Browsing &&
        !askYesNo(this, QStringLiteral("Discard the unsaved company?")))
        return;
    QDialog::reject();
}

} // namespace vorlanta
