#pragma once

#include "session/userstore.h"

#include <QDialog>

class QLineEdit;

namespace vorlanta {

class AppSettings;
class TextBox;
struct Session;

// "Enter UserName & Password": checks the user against the user store and fills the session's
// user and rights. Enter anywhere is OK; Cancel ends the program (the caller's part).
class LoginDialog : public QDialog
{
    Q_OBJECT
public:
    LoginDialog(Session &session, AppSettings &settings, QWidget *parent = nullptr);

    // False with *error when the user store cannot be opened.
    bool isReady(QString *error) const;

public slots:
    void accept() override;

private:
    Session &mSession;
    AppSettings &mSettings;
    UserStore mUsers;
    QString mOpenError;
    TextBox *mUserName = nullptr;
    QLineEdit *mPassword = nullptr;
};

} // namespace vorlanta
