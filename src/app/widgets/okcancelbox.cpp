/*
 * Builds the button row as a child of the dialog and wires it to accept() and reject(). The dialog
 * owns the box and both buttons, so the returned pointers are valid only while it lives; placing
 * the row is left to the caller.
 */
#include "okcancelbox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace vorlanta {

OkCancelBox makeOkCancelBox(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton *cancel =
        buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // accept() and reject() are virtual: a dialog's own checks run.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return {buttons, ok, cancel};
}

} // namespace vorlanta
