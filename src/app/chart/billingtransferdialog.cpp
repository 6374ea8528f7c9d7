/*
 * Lets the user pick a source and a destination book and a date, and leaves the confirmed choice
 * in the session. Picking a company refills the fiscal years beside it, and changes of the boxes
 * decide whether Transfer is enabled. transfer() then checks the choice, asks for confirmation and
 * only after a Yes writes the session and accepts. The dialog moves no records itself; it leaves
 * the folders in the session.
 */
#include "billingtransferdialog.h"

#include "session/session.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlanta {

BillingTransferDialog::BillingTransferDialog(Session &session, QWidget *parent)
    : QDialog(parent), mSession(session), mPrompter(Prompter::boxes(this))
{
    setObjectName(QStringLiteral("BillingTransfer"));
    setWindowTitle(QStringLiteral("Account Transfer"));
    EntryBehaviour::setEnterMovesFocus(this);

    auto makeCombo = [](const QString &name) {
        auto *c = new QComboBox;
        c->setObjectName(name);
        c->setMinimumWidth(180);
        return c;
    };
    mSourceCompany = makeCombo(QStringLiteral("sourceCompany"));
    mSourceYear = makeCombo(QStringLiteral("sourceYear"));
    mDestinationCompany = makeCombo(QStringLiteral("destinationCompany"));
    mDestinationYear = makeCombo(QStringLiteral("destinationYear"));
    const QStringList companies = mSession.folder.companyFolders();
    // Filled before the signals are connected, so this does not start fillYears(). Adding items to
    // an empty combo box selects the first one; index -1 undoes that, so each company has to be
    // picked deliberately.
    for (QComboBox *c : {mSourceCompany, mDestinationCompany}) {
        c->addItems(companies);
        c->setCurrentIndex(-1);
    }
    connect(mSourceCompany, &QComboBox::currentIndexChanged, this,
            [this] { fillYears(mSourceCompany, mSourceYear); });
    connect(mDestinationCompany, &QComboBox::currentIndexChanged, this,
            [this] { fillYears(mDestinationCompany, mDestinationYear); });
    // The year boxes need only the button check, since nothing else is filled from them.
    for (QComboBox *c : {mSourceYear, mDestinationYear})
        connect(c, &QComboBox::currentIndexChanged, this, &BillingTransferDialog::updateButton);

    mDate = new DateBox;
    mDate->setObjectName(QStringLiteral("date"));
    mDate->setFocusBehaviour(DateBox::OnFocus::ClearNoDate);
    // The session's working date is the proposal; it is replaced only when the transfer is
    // confirmed.
    mDate->setDateText(mSession.workingDate);

    auto side = [](const QString &title, QComboBox *company, QComboBox *year) {
        auto *box = new QGroupBox(title);
        auto *form = new QFormLayout(box);
        form->addRow(QStringLiteral("Company Name"), company);
        form->addRow(QStringLiteral("Fiscal Year"), year);
        return box;
    };
    auto *caution = new QGroupBox(QStringLiteral("Caution (Warning!)"));
    caution->setObjectName(QStringLiteral("caution"));
    auto *cautionLayout = new QVBoxLayout(caution);
    for (const QString &line : AccountTransfer::cautionLines()) {
        // Runs of spaces and line breaks are folded to single spaces, so the label wraps to the
        // dialog's width instead of at breaks in the text.
        auto *l = new QLabel(line.simplified());
        l->setWordWrap(true);
        cautionLayout->addWidget(l);
    }
    caution->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));

    mTransfer = new QPushButton(QStringLiteral("&Transfer"));
    mTransfer->setObjectName(QStringLiteral("transfer"));
    mTransfer->setEnabled(false);
    connect(mTransfer, &QPushButton::clicked, this, &BillingTransferDialog::transfer);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    DateBox::exemptFromLeaveCheck(close);

    auto *sides = new QHBoxLayout;
    sides->addWidget(side(QStringLiteral("Source"), mSourceCompany, mSourceYear));
    sides->addWidget(side(QStringLiteral("Destination"), mDestinationCompany, mDestinationYear));
    auto *dateRow = new QFormLayout;
    dateRow->addRow(QStringLiteral("Date"), mDate);
    auto *buttons = new QHBoxLayout;
    buttons->addLayout(dateRow);
    buttons->addStretch();
    buttons->addWidget(mTransfer);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addWidget(caution);
    layout->addLayout(buttons);
    // Qt links tab order only between widgets of the same window, so this chain comes after the
    // layouts have placed them all in the dialog. Each call continues from the widget the previous
    // one ended with.
    setTabOrder(mSourceCompany, mSourceYear);
    setTabOrder(mSourceYear, mDestinationCompany);
    setTabOrder(mDestinationCompany, mDestinationYear);
    setTabOrder(mDestinationYear, mDate);
    setTabOrder(mDate, mTransfer);
    setTabOrder(mTransfer, close);
    resize(sizeHint().width(), sizeHint().height());
}

// Rebuilds the year list for the chosen company and leaves no year selected, so a year picked for
// the previous company cannot stay behind.
void BillingTransferDialog::fillYears(QComboBox *company, QComboBox *years)
{
    years->clear();
    if (company->currentIndex() >= 0)
        years->addItems(mSession.folder.fiscalYearFolders(company->currentText()));
    years->setCurrentIndex(-1);
    // Called directly because a list that was empty and stays empty changes no index and sends no
    // signal.
    updateButton();
}

void BillingTransferDialog::updateButton()
{
    // Runs when a combo box changes, not when the date is edited; the date is looked at again by
    // the check in transfer().
    mTransfer->setEnabled(AccountTransfer::complete(choice()));
}

AccountTransfer::Choice BillingTransferDialog::choice() const
{
    // The order must match the fields of Choice. A box without a selection yields an empty text.
    return {mSourceCompany->currentText(), mSourceYear->currentText(),
            mDestinationCompany->currentText(), mDestinationYear->currentText(),
            mDate->dateText()};
}

void BillingTransferDialog::transfer()
{
    if (!mSession.book) return;
    // Read once, so the values checked, shown in the question and stored are the same.
    const AccountTransfer::Choice c = choice();
    const Outcome checked = AccountTransfer::check(c, *mSession.book);
    if (!checked.ok) {
        mPrompter.show(checked);
        // The focus moves after the message is closed, so the user lands in the field to correct.
        if (checked.field == QLatin1String("date")) mDate->setFocus();
        return;
    }
    // On No the dialog stays open with its choices and the session is untouched.
    if (!mPrompter.question(AccountTransfer::question(c))) return;
    // Both session values are set before accept(), so they are in place when the dialog's caller
    // continues.
    mSession.workingDate = c.date;
    mSession.transferFolders = AccountTransfer::folders(mSession.folder, c);
    accept();
}

} // namespace vorlanta
