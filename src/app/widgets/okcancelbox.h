#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace vorlanta {

// The OK/Cancel row of the session dialogs: "&OK" (the default button, named "okButton")
// accepts the dialog and "&Cancel" ("cancelButton") rejects it.
struct OkCancelBox
{
    QDialogButtonBox *box;
    QPushButton *ok;
    QPushButton *cancel;
};

OkCancelBox makeOkCancelBox(QDialog *dialog);

} // namespace vorlanta
