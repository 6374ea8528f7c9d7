/*
 * Asks what to do with one voucher, either replace its values with zero or delete it, and carries
 * that out on the database. The voucher number is fixed when the dialog is built and can't be
 * edited. Apply confirms, runs the change, reports the outcome and, on success, emits applied()
 * and closes.
 */
#include "deletetransactiondialog.h"

#include "widgets/messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorlanta {

DeleteTransactionDialog::DeleteTransactionDialog(const QSqlDatabase &db, qint64 voucherNo,
                                                 QWidget *parent)
    : QDialog(parent), mDb(db), mVoucherNo(voucherNo)
{
    setObjectName(QStringLiteral("DeleteTransaction"));
    setWindowTitle(QStringLiteral("Delete Transaction"));
    setModal(true);

    // Padded to at least four digits: 37 shows as 0037, while 12345 stays whole. Zero or less
    // shows an empty box.
    mNumber = new QLineEdit(
        voucherNo > 0 ? QStringLiteral("%1").arg(voucherNo, 4, 10, QLatin1Char('0')) : QString());
    mNumber->setObjectName(QStringLiteral("voucherNo"));
    mNumber->setReadOnly(true);
    mNumber->setFocusPolicy(Qt::NoFocus);
    mZero = new QRadioButton(QStringLiteral("Replace Zero Value In Voucher ?"));
    mZero->setObjectName(QStringLiteral("replaceZero"));
    // The milder choice is preselected. The radio buttons share this dialog as parent, so checking
    // one unchecks the other, and choice() needs to read just one.
    mZero->setChecked(true);
    mDelete = new QRadioButton(QStringLiteral("Delete Selected Voucher No ?"));
    mDelete->setObjectName(QStringLiteral("deleteVoucher"));
    mApply = new QPushButton(QStringLiteral("Apply"));
    mApply->setObjectName(QStringLiteral("apply"));
    mApply->setDefault(true);
    // Nothing to apply to without a voucher: "applied" would report a change that never was.
    mApply->setEnabled(voucherNo > 0);
    connect(mApply, &QPushButton::clicked, this, &DeleteTransactionDialog::apply);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Voucher No"), mNumber);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mApply);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(mZero);
    layout->addWidget(mDelete);
    layout->addLayout(buttons);
    mZero->setFocus();
}

VoucherDeletion::Choice DeleteTransactionDialog::choice() const
{
    return mDelete->isChecked() ? VoucherDeletion::Choice::DeleteVoucher
                                : VoucherDeletion::Choice::ReplaceZeroValues;
}

void DeleteTransactionDialog::setChoice(VoucherDeletion::Choice choice)
{
    (choice == VoucherDeletion::Choice::DeleteVoucher ? mDelete : mZero)->setChecked(true);
}

void DeleteTransactionDialog::apply()
{
    // Repeats the condition on the button, for calls that do not come from a click.
    if (mVoucherNo <= 0) return;
    // Read once, so the question, the change and the signal all speak of the same choice.
    const VoucherDeletion::Choice c = choice();
    if (!askYesNo(this, VoucherDeletion::question(c))) return;
    const Outcome o = VoucherDeletion::apply(mDb, mVoucherNo, c);
    showOutcome(this, o);
    // After a failure the dialog stays open and applied() is not sent, so the user can try again
    // or close it.
    if (!o) return;
    // Sent before accept(), so directly connected receivers run while the dialog is still open.
    emit applied(c);
    accept();
}

} // namespace vorlanta
