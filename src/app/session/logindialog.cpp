/*
 * Asks for a user name and password, checks them against the user store and, on success, writes
 * the name and the rights into the session. The constructor opens the store and keeps any error
 * for isReady(), which the caller can ask before showing the dialog. The dialog is accepted only
 * after a successful login; a failed one leaves it open with the focus on the field to correct.
 */
#include "logindialog.h"

#include "widgets/messages.h"
#include "widgets/okcancelbox.h"
#include "widgets/textbox.h"

#include "session/appsettings.h"
#include "session/session.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlanta {

LoginDialog::LoginDialog(Session &session, AppSettings &settings, QWidget *parent)
    : QDialog(parent), mSession(session), mSettings(settings), mUsers(session.folder)
{
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(QStringLiteral("Enter UserName & Password"));
    mOpenError = mUsers.open().message;

    auto *welcome = new QLabel(QStringLiteral("Welcome to Vorlanta"), this);
    welcome->setObjectName(QStringLiteral("welcome"));
    QFont big = welcome->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    welcome->setFont(big);
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 #3b5f9b, stop:1 #4f77b9); padding: 18px; }"));

    mUserName = new TextBox(this);
    mUserName->setObjectName(QStringLiteral("userName"));
    mUserName->setText(QStringLiteral("Administrator"));
    mPassword = new QLineEdit(this);
    mPassword->setObjectName(QStringLiteral("password"));
    mPassword->setEchoMode(QLineEdit::Password);
    mPassword->setText(settings.loginPrefillPassword());
    mUserName->setMinimumWidth(220);

    auto *form = new QFormLayout;
    form->setContentsMargins(24, 18, 24, 6);
    form->setVerticalSpacing(10);
    auto *userLabel = new QLabel(QStringLiteral("&User Name:"), this);
    // The buddy makes the label's "&" letter work: Alt+U goes to the user name, Alt+P to the
    // password.
    userLabel->setBuddy(mUserName);
    auto *passwordLabel = new QLabel(QStringLiteral("&Password:"), this);
    passwordLabel->setBuddy(mPassword);
    form->addRow(userLabel, mUserName);
    form->addRow(passwordLabel, mPassword);

    QDialogButtonBox *buttons = makeOkCancelBox(this).box;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 14);
    layout->addWidget(welcome);
    layout->addLayout(form);
    auto *buttonRow = new QVBoxLayout;
    buttonRow->setContentsMargins(24, 8, 24, 0);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);
    // Taken after all rows are in, and at least 380 wide: a hint of 340 by 260 gives 380 by 260.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
    mUserName->setFocus();
}

// *error is written only on failure and may be null; otherwise it is left as it was.
bool LoginDialog::isReady(QString *error) const
{
    if (!mOpenError.isEmpty() && error) *error = mOpenError;
    return mOpenError.isEmpty();
}

void LoginDialog::accept()
{
    const QString name = mUserName->text();
    const Result<bool> isSuper = mUsers.login(name, mPassword->text(), mSettings);
    // This tests whether the login failed, not whether the user has super rights: an ordinary user
    // is a success that holds false.
    if (!isSuper) {
        const Outcome &outcome = isSuper.outcome();
        showOutcome(this, outcome);
        // Compared with the whole message text, so rewording the message in the user store would
        // stop the name from being cleared.
        if (outcome.message == QLatin1String("Invalid UserName.")) mUserName->clear();
        if (outcome.field == QLatin1String("userName")) {
            mUserName->setFocus();
        } else {
            mPassword->setFocus();
            mPassword->selectAll();
        }
        return;
    }
    // Written only now, so failed attempts leave the session's user and rights untouched.
    mSession.userName = name;
    mSession.isSuper = *isSuper;
    QDialog::accept();
}

} // namespace vorlanta
