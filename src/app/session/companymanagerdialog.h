#pragma once

#include "session/companyeditor.h"
#include "session/companyregister.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorlanta {

class AppSettings;
class NepaliLineEdit;
class TextBox;
struct Session;

// The Company Manager: the companies of the register, with New, Edit, Delete and a fourth
// button that reads "Close", "Save" or "Update".
class CompanyManagerDialog : public QDialog
{
    Q_OBJECT
public:
    CompanyManagerDialog(Session &session, AppSettings &settings, QWidget *parent = nullptr);

    int exec() override;

public:
    // Esc or the window's close button while a record is being typed asks first.
    void reject() override;

private:
    void fillList();
    void showState();
    void showRecord();
    void pressNew();
    void pressEdit();
    void pressDelete();
    void pressFourth();
    void focusField(const QString &field);
    CompanyRecord typed() const;

    Session &mSession;
    CompanyRegister mRegister;
    CompanyEditor mEditor;
    QString mOpenError;
    QListWidget *mList = nullptr;
    QLineEdit *mCode = nullptr;
    TextBox *mEName = nullptr;
    NepaliLineEdit *mName = nullptr;
    NepaliLineEdit *mFirstHeading = nullptr;
    NepaliLineEdit *mSecondHeading = nullptr;
    QPushButton *mNew = nullptr;
    QPushButton *mEdit = nullptr;
    QPushButton *mDelete = nullptr;
    QPushButton *mFourth = nullptr;
};

} // namespace vorlanta
