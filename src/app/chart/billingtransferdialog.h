#pragma once

#include "chart/accounttransfer.h"
#include "prompter.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace vorlanta {

class DateBox;
struct Session;

// "Account Transfer": chooses the closed year's book (source) and the new year's book
// (destination) from the company and fiscal-year folders, checks them and, once confirmed,
// hands the four folders to the year-end transfer. The date becomes the working date.
class BillingTransferDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BillingTransferDialog(Session &session, QWidget *parent = nullptr);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    AccountTransfer::Choice choice() const;
    // "Transfer": the checks, the question; accepts the dialog on Yes.
    void transfer();

private:
    void fillYears(QComboBox *company, QComboBox *years);
    void updateButton();

    Session &mSession;
    Prompter mPrompter;
    QComboBox *mSourceCompany = nullptr, *mSourceYear = nullptr;
    QComboBox *mDestinationCompany = nullptr, *mDestinationYear = nullptr;
    DateBox *mDate = nullptr;
    QPushButton *mTransfer = nullptr;
};

} // namespace vorlanta
