#pragma once

#include "session/companyregister.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorlanta {

struct Session;

// "Financial Year Setting": records a fiscal year and creates its book for a company as a
// copy of the template book.
class FiscalYearDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FiscalYearDialog(Session &session, QWidget *parent = nullptr);

    int exec() override;

private:
    void setTyping(bool typing);
    void pressNew();
    void pressSave();

    Session &mSession;
    CompanyRegister mRegister;
    QString mOpenError;
    bool mTyping = false;
    QComboBox *mCompany = nullptr;
    QLineEdit *mYear = nullptr;
    QPushButton *mNew = nullptr;
    QPushButton *mSave = nullptr;
};

} // namespace vorlanta
