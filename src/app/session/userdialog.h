#pragma once

#include "session/usereditor.h"
#include "session/userstore.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vorlanta {

class TextBox;
struct Session;

// "Set UserName and Password": browse, add, edit and delete the users of the user store.
// Passwords are stored as hashes, so the password box shows a placeholder for a stored user;
// while editing, a password left as it is keeps the stored one.
class UserDialog : public QDialog
{
    Q_OBJECT
public:
    explicit UserDialog(Session &session, QWidget *parent = nullptr);

    int exec() override;

public:
    // Esc or the window's close button while a record is being typed asks first.
    void reject() override;

private:
    void showRow();
    void showState();
    void pressAdd();
    void pressEdit();
    void pressDelete();
    void pressFourth();
    std::optional<QString> typedPassword() const;

    UserStore mStore;
    UserEditor mEditor;
    QString mOpenError;
    QLineEdit *mUserId = nullptr;
    TextBox *mName = nullptr;
    QLineEdit *mPassword = nullptr;
    QCheckBox *mSuper = nullptr;
    QPushButton *mBack = nullptr;
    QPushButton *mNext = nullptr;
    QPushButton *mAdd = nullptr;
    QPushButton *mEdit = nullptr;
    QPushButton *mDelete = nullptr;
    QPushButton *mFourth = nullptr;
};

} // namespace vorlanta
