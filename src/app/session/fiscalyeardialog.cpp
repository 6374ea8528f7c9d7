/*
 * Records a fiscal year for a company picked from the company folders and has the register create
 * its book. The dialog alternates between two states set by setTyping(): at rest the fields are
 * locked and Save is off; after New they open, Save is on and New reads "Cancel". pressSave()
 * checks the entry, asks for confirmation, calls the register and returns to rest. If the register
 * could not be opened, the constructor keeps the message and exec() reports it instead of showing
 * the dialog.
 */
#include "fiscalyeardialog.h"

#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"

#include "session/session.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vorlanta {

FiscalYearDialog::FiscalYearDialog(Session &session, QWidget *parent)
    : QDialog(parent), mSession(session), mRegister(session.folder)
{
    setObjectName(QStringLiteral("FiscalYearDialog"));
    setWindowTitle(QStringLiteral("Financial Year Setting"));
    EntryBehaviour::setEnterMovesFocus(this);
    mOpenError = mRegister.open().message;

    mCompany = new QComboBox(this);
    mCompany->setObjectName(QStringLiteral("company"));
    mCompany->setEditable(false);
    mCompany->addItems(session.folder.companyFolders());
    // Sorted before the index is set to -1, because filling an empty combo box selects an item.
    // With -1 the placeholder shows, and pressSave() takes the company as empty until one is
    // picked.
    mCompany->model()->sort(0);
    mCompany->setCurrentIndex(-1);
    mCompany->setPlaceholderText(QStringLiteral("Select..."));
    mCompany->setMinimumWidth(220);
    mYear = new QLineEdit(this);
    mYear->setObjectName(QStringLiteral("year"));
    mYear->setMaxLength(4);
    // Only digits get in, so the box never holds anything that is not numeric.
    mYear->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), mYear));
    mYear->setMaximumWidth(80);
    const QStringList recorded = mRegister.recordedYears();
    // At rest the box shows the first recorded year; with none recorded it stays empty.
    if (!recorded.isEmpty()) mYear->setText(recorded.first());

    auto *form = new QFormLayout;
    form->setVerticalSpacing(10);
    form->addRow(QStringLiteral("Select Name of Company"), mCompany);
    form->addRow(QStringLiteral("Fiscal Year"), mYear);

    auto *buttons = new QDialogButtonBox(this);
    mNew = buttons->addButton(QStringLiteral("New"), QDialogButtonBox::ActionRole);
    mNew->setObjectName(QStringLiteral("newButton"));
    mSave = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::ActionRole);
    mSave->setObjectName(QStringLiteral("saveButton"));
    QPushButton *close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    // Buttons in a dialog are auto-default, so Enter in a field would press one of them; here
    // Enter is meant to move the focus.
    for (QPushButton *b : {mNew, mSave, close})
        b->setAutoDefault(false);
    connect(mNew, &QPushButton::clicked, this, &FiscalYearDialog::pressNew);
    connect(mSave, &QPushButton::clicked, this, &FiscalYearDialog::pressSave);
    connect(buttons, &QDialogButtonBox::rejected, this, &FiscalYearDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // Comes last because it touches both fields and both buttons, which must exist by then.
    setTyping(false);
}

int FiscalYearDialog::exec()
{
    if (!mOpenError.isEmpty()) {
        // The dialog itself is not on screen at this point, so the message belongs to its parent.
        showMessage(parentWidget(), mOpenError, Outcome::Icon::Critical);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void FiscalYearDialog::setTyping(bool typing)
{
    mTyping = typing;
    mNew->setText(typing ? QStringLiteral("Cancel") : QStringLiteral("New"));
    mSave->setEnabled(typing);
    mYear->setReadOnly(!typing);
    mCompany->setEnabled(typing);
}

// One button, two meanings. Cancel locks the fields and puts the recorded year back but keeps the
// chosen company, so the next New goes straight to the year box.
void FiscalYearDialog::pressNew()
{
    if (mTyping) {
        setTyping(false);
        const QStringList recorded = mRegister.recordedYears();
        if (!recorded.isEmpty()) mYear->setText(recorded.first());
        return;
    }
    setTyping(true);
    mYear->clear();
    (mCompany->currentIndex() < 0 ? static_cast<QWidget *>(mCompany) : mYear)->setFocus();
}

void FiscalYearDialog::pressSave()
{
    const QString company = mCompany->currentIndex() >= 0 ? mCompany->currentText() : QString();
    const QString year = mYear->text();
    // Checked before the question, so the user is not asked to confirm an entry that would be
    // refused. The dialog stays in typing state with the focus on the field at fault; a field name
    // other than "year" leads to the company box.
    if (const Outcome c = CompanyRegister::checkFiscalYear(company, year); !c) {
        showOutcome(this, c);
        (c.field == QLatin1String("year") ? static_cast<QWidget *>(mYear) : mCompany)->setFocus();
        return;
    }
    if (askYesNo(this,
                 QStringLiteral("If you save this record, it will create a new 'Back End' and "
                                "Working Directory.\nAre you sure ? "))) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome added = mRegister.addFiscalYear(company, year);
        // Override cursors are stacked, so each set needs its restore. It comes before the outcome
        // is shown, so the message has the normal pointer.
        QApplication::restoreOverrideCursor();
        showOutcome(this, added);
    }
    setTyping(false);
}

} // namespace vorlanta
