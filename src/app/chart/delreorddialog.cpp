/*
 * Lets the user pick how much of the book to empty and runs that deletion. press() goes through
 * authority, confirmation and deletion in that order, then turns its button into Close. Closing
 * ends in done(), which fires the callback.
 */
#include "delreorddialog.h"

#include "session/session.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorlanta {

// The book is dereferenced here, so the session must have one open.
DelReordDialog::DelReordDialog(Session &session, QWidget *parent)
    : QDialog(parent), mSession(session), mDeletion(*session.book), mPrompter(Prompter::boxes(this))
{
    setObjectName(QStringLiteral("DelReord"));
    setWindowTitle(QStringLiteral("Delete Record"));
    mChart = new QRadioButton(QStringLiteral("Ledgers && Accounts."));
    mChart->setObjectName(QStringLiteral("chartAndTransactions"));
    mTransactions = new QRadioButton(QStringLiteral("Transaction Only."));
    mTransactions->setObjectName(QStringLiteral("transactionsOnly"));
    mTransactions->setChecked(true);
    mButton = new QPushButton(QStringLiteral("&Delete"));
    mButton->setObjectName(QStringLiteral("button"));
    mButton->setDefault(true);
    connect(mButton, &QPushButton::clicked, this, &DelReordDialog::press);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mChart);
    layout->addWidget(mTransactions);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mButton);
    layout->addLayout(buttons);
    resize(360, sizeHint().height());
}

void DelReordDialog::chooseChartAndTransactions(bool on)
{
    (on ? mChart : mTransactions)->setChecked(true);
}

void DelReordDialog::press()
{
    // After a successful run the same button closes the window, so it cannot delete twice.
    if (mDeleted) {
        reject();
        return;
    }
    const auto scope = mChart->isChecked() ? RecordDeletion::Scope::ChartAndTransactions
                                           : RecordDeletion::Scope::TransactionsOnly;
    // A refusal at one of these steps returns with mDeleted still false, so the button can be
    // pressed again.
    if (!mPrompter.show(RecordDeletion::authority(mSession.isSuper))) return;
    if (!mPrompter.question(RecordDeletion::question(scope))) return;
    if (!mPrompter.show(mDeletion.run(scope))) return;
    mDeleted = true;
    mButton->setText(QStringLiteral("Close"));
}

void DelReordDialog::done(int result)
{
    QDialog::done(result);
    // The flag is set before the callback, so a callback that closes this window again cannot
    // start a second one.
    if (mClosing) return;
    mClosing = true;
    if (mOnClosed) mOnClosed();
}

} // namespace vorlanta
