#pragma once

#include "vouchers/voucherdeletion.h"

#include <QDialog>
#include <QSqlDatabase>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorlanta {

// "Delete Transaction": replaces every amount of the chosen voucher with zero, or deletes the
// voucher. Each choice is confirmed first; a No leaves everything as it was and the dialog
// open. After a change the dialog closes with applied() telling the caller what was done.
class DeleteTransactionDialog : public QDialog
{
    Q_OBJECT
public:
    DeleteTransactionDialog(const QSqlDatabase &db, qint64 voucherNo, QWidget *parent = nullptr);

    VoucherDeletion::Choice choice() const;
    void setChoice(VoucherDeletion::Choice choice);
    void apply();

signals:
    void applied(VoucherDeletion::Choice choice);

private:
    QSqlDatabase mDb;
    qint64 mVoucherNo;
    QLineEdit *mNumber = nullptr;
    QRadioButton *mZero = nullptr;
    QRadioButton *mDelete = nullptr;
    QPushButton *mApply = nullptr;
};

} // namespace vorlanta
