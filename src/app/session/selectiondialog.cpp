/*
 * Lets the user pick a company, a fiscal year and a working date, and passes them to the session
 * through mSelection. Choosing a company in the list fills the year box; OK checks the choice,
 * then the date, then commits both. The two manager buttons open further dialogs and refill the
 * list afterwards. Failures come back as an Outcome that names the field to return to, and that
 * name is matched against the object names given in the constructor.
 */
#include "selectiondialog.h"

#include "session/companymanagerdialog.h"
#include "session/fiscalyeardialog.h"
#include "widgets/datebox.h"
#include "widgets/messages.h"
#include "widgets/okcancelbox.h"

#include "session/session.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlanta {

SelectionDialog::SelectionDialog(Session &session, AppSettings &settings, QWidget *parent)
    : QDialog(parent), mSession(session), mSettings(settings), mSelection(session)
{
    setObjectName(QStringLiteral("SelectionDialog"));
    setWindowTitle(QStringLiteral(" Selection..."));
    // A constructor cannot report failure, so the outcome is kept for exec(), which refuses to
    // open the dialog when loading failed.
    mLoad = mSelection.load();

    mCompanies = new QListWidget(this);
    mCompanies->setObjectName(QStringLiteral("companyList"));
    mCompanies->setMinimumSize(220, 220);
    auto *companyLabel = new QLabel(QStringLiteral("Select Company"), this);
    companyLabel->setBuddy(mCompanies);

    mYears = new QComboBox(this);
    mYears->setObjectName(QStringLiteral("fiscalYear"));
    mYears->setEditable(false);
    mYears->setMinimumWidth(140);
    mDate = new DateBox(this);
    mDate->setObjectName(QStringLiteral("currentDate"));
    mDate->setFocusBehaviour(DateBox::OnFocus::ClearNoDate);
    mDate->setLeaveCheck(DateBox::OnLeave::Validate);
    mDate->setDateText(mSelection.rememberedDate());
    mSelected = new QLineEdit(this);
    mSelected->setObjectName(QStringLiteral("companySelected"));
    mSelected->setReadOnly(true);
    mSelected->setFocusPolicy(Qt::NoFocus);

    auto *details = new QGridLayout;
    details->setVerticalSpacing(8);
    auto *yearLabel = new QLabel(QStringLiteral("Fiscal Year"), this);
    yearLabel->setBuddy(mYears);
    auto *dateLabel = new QLabel(QStringLiteral("Current Date"), this);
    dateLabel->setBuddy(mDate);
    details->addWidget(new QLabel(QStringLiteral("Company Selected"), this), 0, 0);
    details->addWidget(mSelected, 0, 1);
    details->addWidget(yearLabel, 1, 0);
    details->addWidget(mYears, 1, 1);
    details->addWidget(dateLabel, 2, 0);
    details->addWidget(mDate, 2, 1, Qt::AlignLeft);
    details->setRowStretch(3, 1);

    mCompanyButton = new QPushButton(QStringLiteral("Company"), this);
    mCompanyButton->setObjectName(QStringLiteral("companyButton"));
    mYearButton = new QPushButton(QStringLiteral("Fiscal Year"), this);
    mYearButton->setObjectName(QStringLiteral("fiscalYearButton"));
    // Without this, Enter pressed while one of these has the focus would open a manager instead of
    // confirming the selection.
    for (QPushButton *b : {mCompanyButton, mYearButton})
        b->setAutoDefault(false);
    auto *manage = new QHBoxLayout;
    manage->addWidget(mCompanyButton);
    manage->addWidget(mYearButton);
    manage->addStretch();
    details->addLayout(manage, 4, 0, 1, 2);

    const OkCancelBox okCancel = makeOkCancelBox(this);
    QDialogButtonBox *buttons = okCancel.box;
    okCancel.cancel->setAutoDefault(false);
    // Cancel is left out of the date check made on leaving the box, so a half-typed date does not
    // hold the user in the dialog.
    DateBox::exemptFromLeaveCheck(okCancel.cancel);

    auto *left = new QVBoxLayout;
    left->addWidget(companyLabel);
    left->addWidget(mCompanies);
    auto *body = new QHBoxLayout;
    body->setSpacing(18);
    body->addLayout(left, 1);
    body->addLayout(details, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(body);
    layout->addWidget(buttons);

    if (mSession.callerMode == CallerMode::CompanyInfo) {
        mCompanyButton->setEnabled(false);
        mYearButton->setEnabled(false);
    }
    connect(mCompanies, &QListWidget::currentTextChanged, this, &SelectionDialog::chooseCompany);
    connect(mCompanyButton, &QPushButton::clicked, this, &SelectionDialog::openCompanyManager);
    connect(mYearButton, &QPushButton::clicked, this, &SelectionDialog::openFiscalYears);
    // Runs after the connections are made, yet chooseCompany() is not triggered, because
    // fillCompanies() blocks the list's signals.
    fillCompanies();
    setTabOrder(mCompanies, mYears);
    setTabOrder(mYears, mDate);
    setTabOrder(mDate, okCancel.ok);
    mCompanies->setFocus();
}

int SelectionDialog::exec()
{
    if (!mLoad) {
        // The message goes to the parent because this dialog has not been shown.
        showOutcome(parentWidget(), mLoad);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void SelectionDialog::done(int result)
{
    // QDialog's accept() and reject() both end here, so the caller mode is reset for OK, Cancel
    // and Escape alike and does not carry over to the next opening.
    mSession.callerMode = CallerMode::None;
    QDialog::done(result);
}

void SelectionDialog::fillCompanies()
{
    // Setting the current item would otherwise call chooseCompany(), which leaves the year
    // unselected. The same steps are done by hand below so that the session's year can be
    // preselected.
    const QSignalBlocker block(mCompanies);
    mCompanies->clear();
    mCompanies->addItems(mSelection.companyFolders());
    mSelected->clear();
    mYears->clear();
    // The open company is where a re-selection most often starts.
    if (!mSession.companyEName.isEmpty()) {
        const auto found = mCompanies->findItems(mSession.companyEName, Qt::MatchExactly);
        if (!found.isEmpty()) {
            mCompanies->setCurrentItem(found.first());
            mSelection.chooseCompany(mSession.companyEName);
            mSelected->setText(mSession.companyEName);
            mYears->addItems(mSelection.fiscalYears());
            // findText() gives -1 when the session's year is not in the list; the box then shows
            // no choice and accept() treats the year as empty.
            mYears->setCurrentIndex(mYears->findText(mSession.fiscalYear));
        }
    }
}

void SelectionDialog::chooseCompany(const QString &folder)
{
    mYears->clear();
    mSelected->clear();
    // The text is empty when the list has no current item; the details stay cleared.
    if (folder.isEmpty()) return;
    const Outcome chosen = mSelection.chooseCompany(folder);
    if (!chosen) {
        showOutcome(this, chosen);
        focusField(chosen.field);
        return;
    }
    mSelected->setText(mSelection.chosenCompany()->eName);
    mYears->addItems(mSelection.fiscalYears());
    // A combo box selects its first item when filled from empty. Going back to -1 makes the user
    // pick the year deliberately.
    mYears->setCurrentIndex(-1);
    mYears->setPlaceholderText(QStringLiteral("Select..."));
}

// Moves the focus to the box an Outcome names; an unknown or empty name leaves it where it is. A
// disabled Company button cannot take the focus, so the company list gets it instead.
void SelectionDialog::focusField(const QString &field)
{
    if (field == QLatin1String("companyList"))
        mCompanies->setFocus();
    else if (field == QLatin1String("fiscalYear"))
        mYears->setFocus();
    else if (field == QLatin1String("currentDate"))
        mDate->setFocus();
    else if (field == QLatin1String("companyButton"))
        (mCompanyButton->isEnabled() ? static_cast<QWidget *>(mCompanyButton) : mCompanies)
            ->setFocus();
}

void SelectionDialog::accept()
{
    // An unselected box gives an empty year, which checkChoice() receives like any other value.
    const QString year = mYears->currentIndex() >= 0 ? mYears->currentText() : QString();
    if (const Outcome c = mSelection.checkChoice(year, mDate->dateText()); !c) {
        showOutcome(this, c);
        focusField(c.field);
        return;
    }
    // The date box does its own validation after the choice as a whole has passed. Each failed
    // step returns before mSelection.accept(), so the dialog stays open with nothing handed over.
    if (!ValidateDateBox(mDate)) return;
    const Outcome accepted = mSelection.accept(year, mDate->dateText());
    if (!accepted) {
        showOutcome(this, accepted);
        focusField(accepted.field);
        return;
    }
    // Reached once the choice has been accepted; cancelling leaves this flag as it was.
    mSession.mainWindowOpen = false;
    QDialog::accept();
}

void SelectionDialog::openCompanyManager()
{
    CompanyManagerDialog manager(mSession, mSettings, this);
    manager.exec();
    // The list is filled from mSelection, so that has to be read again before fillCompanies() can
    // show what the manager left behind.
    mSelection.load();
    fillCompanies();
}

void SelectionDialog::openFiscalYears()
{
    FiscalYearDialog years(mSession, this);
    years.exec();
    // Kept as text, not as an item pointer, since refilling deletes the items. With company A open
    // and B selected, fillCompanies() goes back to A and the lines below select B again. That
    // second selection is not blocked, so chooseCompany() loads B's years. If A was selected,
    // nothing changes and the session's year stays chosen.
    const QString current =
        mCompanies->currentItem() ? mCompanies->currentItem()->text() : QString();
    fillCompanies();
    if (!current.isEmpty()) {
        const auto found = mCompanies->findItems(current, Qt::MatchExactly);
        if (!found.isEmpty()) mCompanies->setCurrentItem(found.first());
    }
}

} // namespace vorlanta
