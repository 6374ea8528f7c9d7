/*
 * Checks who may sign in and what a refused attempt leaves behind. Each test gets a new data
 * folder with one ordinary user added, and a session that nobody has signed in to. The
 * table-driven test fills in the login window, presses Enter and compares the message, the name
 * box and the session with the expected row. The other tests look at the window's first state and
 * its key filter, and ask the user store directly about an account that lives in the settings
 * instead of the store.
 */
#include "app/messagecatcher.h"
#include "support/outcomecheck.h"

#include "session/logindialog.h"
#include "widgets/textbox.h"

#include "session/appsettings.h"
#include "session/session.h"
#include "session/userstore.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

class TestLogin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outcomes_data();
    void outcomes();
    void prefilledAdministrator();
    void serviceAccountOnlyWhenConfigured();

private:
    // Made in init() and deleted in cleanup(), which Qt Test runs around each test and each data
    // row. No sign-in therefore carries over from one row to the next.
    QTemporaryDir *mDir = nullptr;
    Session *mSession = nullptr;
};

// Only "ram" is added here, as an ordinary user. The administrator that the tests sign in with has
// to come from the initialised folder.
void TestLogin::init()
{
    mDir = new QTemporaryDir;
    mSession = new Session(mDir->path());
    QVERIFY_OK(mSession->folder.initialise());
    UserStore users(mSession->folder);
    QVERIFY(users.open());
    QVERIFY(users.addUser(2, QStringLiteral("ram"), QStringLiteral("Secret"), false).ok);
}

// The session works inside the temporary folder, so it goes before QTemporaryDir removes the
// files.
void TestLogin::cleanup()
{
    delete mSession;
    delete mDir;
}

// An empty message stands for acceptance, and nameAfter is what the name box must hold afterwards.
void TestLogin::outcomes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<bool>("isSuper");

    QTest::newRow("empty name") << ""
                                << "x"
                                << "Enter User Name."
                                << "" << false;
    // "sita" is not in the store, and this is the refusal that empties a filled name box.
    QTest::newRow("unknown name is emptied") << "sita"
                                             << "x"
                                             << "Invalid UserName."
                                             << "" << false;
    // The password differs from the stored one only in the case of its first letter, which is
    // enough to be refused.
    QTest::newRow("wrong password") << "ram"
                                    << "secret"
                                    << "Invalid Username or Password"
                                    << "ram" << false;
    // The lookup finds "ram" for "RAM", so the name stays in the box, but the sign-in still fails
    // although the password is right.
    QTest::newRow("found ignoring case, must match exactly") << "RAM"
                                                             << "Secret"
                                                             << "Invalid Username or Password"
                                                             << "RAM" << false;
    QTest::newRow("ordinary user") << "ram"
                                   << "Secret"
                                   << ""
                                   << "ram" << false;
    QTest::newRow("administrator") << "Administrator"
                                   << "ok"
                                   << ""
                                   << "Administrator" << true;
}

void TestLogin::outcomes()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, nameAfter);
    QFETCH(bool, isSuper);

    AppSettings settings(mSession->folder.root());
    LoginDialog dialog(*mSession, settings);
    QVERIFY(dialog.isReady(nullptr));
    auto *nameBox = dialog.findChild<QLineEdit *>(QStringLiteral("userName"));
    auto *passwordBox = dialog.findChild<QLineEdit *>(QStringLiteral("password"));
    nameBox->setText(name);
    passwordBox->setText(password);
    dialog.show();
    // Must exist before the key press, because that is what raises the message box.
    MessageCatcher catcher;
    // Enter anywhere in the window is OK.
    QTest::keyClick(passwordBox, Qt::Key_Return);
    QTRY_COMPARE(catcher.last(), message);
    // Only the rows without a message may end with the dialog accepted.
    QCOMPARE(dialog.result() == QDialog::Accepted, message.isEmpty());
    QCOMPARE(nameBox->text(), nameAfter);
    if (message.isEmpty()) {
        // An accepted sign-in is handed on through the session, which takes the name and the super
        // flag.
        QCOMPARE(mSession->userName, name);
        QCOMPARE(mSession->isSuper, isSuper);
    } else {
        // After a refusal the window stays open for another attempt and the session still has no
        // user.
        QVERIFY(dialog.isVisible());
        QVERIFY(mSession->userName.isEmpty());
    }
}

void TestLogin::prefilledAdministrator()
{
    AppSettings settings(mSession->folder.root());
    LoginDialog dialog(*mSession, settings);
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("userName"))->text(),
             QStringLiteral("Administrator"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("password"))->text(),
             settings.loginPrefillPassword());
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("password"))->echoMode(),
             QLineEdit::Password);
    // The user name passes the key filter.
    auto *nameBox = dialog.findChild<TextBox *>(QStringLiteral("userName"));
    // The box starts out prefilled, so it is emptied first. The text is then typed key by key,
    // because setText() sends no key events and would bypass the filter: the apostrophe arrives as
    // U+00D2 and the other two letters unchanged.
    nameBox->clear();
    QTest::keyClicks(nameBox, QStringLiteral("o'k"));
    QCOMPARE(nameBox->text(), QStringLiteral("o\u00D2k"));
}

// The same name and password are tried before the account is set, while it is set and after it is
// cleared. The name is never added to the user store, so the settings alone decide.
void TestLogin::serviceAccountOnlyWhenConfigured()
{
    AppSettings settings(mSession->folder.root());
    UserStore users(mSession->folder);
    QVERIFY(users.open());
    QVERIFY(!users.login(QStringLiteral("servicer"), QStringLiteral("0123456789"), settings));
    settings.setServiceAccount(QStringLiteral("servicer"), QStringLiteral("0123456789"));
    // Only the hash is written down.
    QFile ini(settings.iniPath());
    // The whole file is searched, so the plain password would be noticed under any key.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("0123456789"));
    const Result<bool> super =
        users.login(QStringLiteral("servicer"), QStringLiteral("0123456789"), settings);
    // The first check is that the sign-in succeeded, the second that the value it carries, the
    // super flag, is true.
    QVERIFY(super);
    QVERIFY(*super);
    // A wrong password gets the message for an unknown name here, not the one that a user of the
    // store gets.
    QCOMPARE(users.login(QStringLiteral("servicer"), QStringLiteral("wrong"), settings)
                 .outcome()
                 .message,
             QStringLiteral("Invalid UserName."));
    settings.clearServiceAccount();
    QVERIFY(!users.login(QStringLiteral("servicer"), QStringLiteral("0123456789"), settings));
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
