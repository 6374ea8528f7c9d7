/*
 * Each test starts from a freshly initialised data folder whose user store holds only the
 * administrator. The first three call UserStore directly and confirm the effect by logging in
 * through loginOk() or by reading the users back. The last drives UserEditor, which sits on the
 * same store and decides which fields and buttons are open while browsing, adding or editing. Its
 * steps build on one another, since the user added in one is edited and deleted in later ones.
 */
#include "session/appsettings.h"
#include "session/datafolder.h"
#include "session/usereditor.h"
#include "session/userstore.h"
#include "support/outcomecheck.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

class TestUserManagement : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storeChecksAndHashes();
    void administratorKeepsNameAndRights();
    void tableNeverEmpties();
    void editorStates();

private:
    // Tells whether the login was accepted. isSuper is optional and is set to false when the login
    // fails.
    bool loginOk(const QString &name, const QString &password, bool *isSuper = nullptr) const;

    // Created in init() and deleted in cleanup(), which Qt Test runs around each test function, so
    // no test sees users left by another.
    QTemporaryDir *mDir = nullptr;
    DataFolder *mFolder = nullptr;
    UserStore *mStore = nullptr;
};

void TestUserManagement::init()
{
    mDir = new QTemporaryDir;
    mFolder = new DataFolder(mDir->path());
    QVERIFY_OK(mFolder->initialise());
    // The folder must be initialised before this, since that creates the store and its first user.
    mStore = new UserStore(*mFolder);
    QVERIFY(mStore->open());
}

void TestUserManagement::cleanup()
{
    // Deleted in the reverse order of creation, so the store goes before the folder it was given,
    // and the files are removed last.
    delete mStore;
    delete mFolder;
    delete mDir;
}

bool TestUserManagement::loginOk(const QString &name, const QString &password, bool *isSuper) const
{
    const Result<bool> super = mStore->login(name, password, AppSettings(mFolder->root()));
    if (isSuper) *isSuper = super.valueOr(false);
    return bool(super);
}

void TestUserManagement::storeChecksAndHashes()
{
    QCOMPARE(mStore->addUser(2, {}, QStringLiteral("pw"), false).message,
             QStringLiteral("Enter UserName."));
    QCOMPARE(mStore->addUser(2, QStringLiteral("ram"), {}, false).message,
             QStringLiteral("Enter Password."));
    // The look-up ignores letter case, so a name that differs only in case is a duplicate.
    const Outcome dup =
        mStore->addUser(2, QStringLiteral("ADMINISTRATOR"), QStringLiteral("x"), true);
    QCOMPARE(dup.message, QStringLiteral("The Same Record Already Exists."));
    QCOMPARE(dup.icon, Outcome::Icon::Critical);

    // Still 2, so none of the refused calls above left a row behind.
    QCOMPARE(mStore->nextUserId(), 2);
    QVERIFY(mStore->addUser(2, QStringLiteral("ram"), QStringLiteral("secret"), false).ok);
    QCOMPARE(mStore->nextUserId(), 3);
    // Found although the stored name is ram: look-up ignores case, while a login needs the exact
    // spelling.
    const auto ram = mStore->findUser(QStringLiteral("RAM"));
    QVERIFY(ram.has_value());
    QVERIFY(ram->passwordHash.startsWith(QStringLiteral("$argon2id$")));
    // Starts as true so that the check below proves the login reported false.
    bool super = true;
    QVERIFY(loginOk(QStringLiteral("ram"), QStringLiteral("secret"), &super));
    QVERIFY(!super);

    // Renaming onto another user's name is refused; keeping one's own name is not.
    QCOMPARE(mStore->updateUser(ram->rowId, 2, QStringLiteral("administrator"), std::nullopt, false)
                 .message,
             QStringLiteral("The Same Record Already Exists."));
    // An absent password means keep the old one. A password that is given but empty is a different
    // case and is refused further down.
    QVERIFY(mStore->updateUser(ram->rowId, 2, QStringLiteral("ram"), std::nullopt, true).ok);
    QVERIFY(loginOk(QStringLiteral("ram"), QStringLiteral("secret"), &super)); // password kept
    QVERIFY(super);
    QCOMPARE(mStore->updateUser(ram->rowId, 2, QStringLiteral("ram"), QString(), true).message,
             QStringLiteral("Enter Password."));
    // Only the case of the name changes, and the match it finds is the user's own row, so it does
    // not count as a duplicate. The old password stops working and the new one takes over.
    QVERIFY(
        mStore->updateUser(ram->rowId, 2, QStringLiteral("Ram"), QStringLiteral("new"), false).ok);
    QVERIFY(!loginOk(QStringLiteral("Ram"), QStringLiteral("secret")));
    QVERIFY(loginOk(QStringLiteral("Ram"), QStringLiteral("new")));
}

void TestUserManagement::administratorKeepsNameAndRights()
{
    const UserRecord admin = mStore->users().first();
    // The call asks for a new name and for the super right to be dropped, and it succeeds, but
    // only the password changes. Callers get no message that the rest was ignored.
    QVERIFY(mStore
                ->updateUser(admin.rowId, admin.userId, QStringLiteral("boss"),
                             QStringLiteral("changed"), false)
                .ok);
    bool super = false;
    QVERIFY(loginOk(QStringLiteral("Administrator"), QStringLiteral("changed"), &super));
    QVERIFY(super);
}

void TestUserManagement::tableNeverEmpties()
{
    const QString last =
        QStringLiteral("At Least A User and Password should exist as default user and password.");
    // The administrator is the only user here, so the refusal comes from the count.
    QCOMPARE(mStore->deleteUser(mStore->users().first().rowId).message, last);
    QVERIFY(mStore->addUser(2, QStringLiteral("ram"), QStringLiteral("pw"), false).ok);
    // With a second user present the same first row may go. The one that remains is then protected
    // in turn, whoever it is.
    QVERIFY(mStore->deleteUser(mStore->users().first().rowId).ok);
    QCOMPARE(mStore->users().size(), 1);
    QCOMPARE(mStore->deleteUser(mStore->users().first().rowId).message, last);
}

void TestUserManagement::editorStates()
{
    UserEditor editor(*mStore);
    // Fills the editor from the store and leaves it browsing, where the commit button acts as
    // Close and no field can be changed.
    editor.load();
    QCOMPARE(editor.commitCaption(), QStringLiteral("Close"));
    QVERIFY(!editor.nameEditable() && !editor.passwordEditable() && !editor.superEditable());

    editor.pressAdd();
    QCOMPARE(editor.addCaption(), QStringLiteral("Cancel"));
    QCOMPARE(editor.commitCaption(), QStringLiteral("Save"));
    // The id the new user will get is shown before anything is stored.
    QCOMPARE(editor.shownUserId(), 2);
    QVERIFY(!editor.editEnabled() && !editor.deleteEnabled() && !editor.navigationEnabled());
    QVERIFY(editor.nameEditable() && editor.superEditable());
    // check() runs the store's duplicate rule without saving, so the editor stays in adding mode
    // for the commit that follows.
    QCOMPARE(editor.check(QStringLiteral("administrator"), QStringLiteral("x")).message,
             QStringLiteral("The Same Record Already Exists."));
    QVERIFY(editor.commit(QStringLiteral("sita"), QStringLiteral("pw"), false).ok);
    QCOMPARE(editor.mode(), UserEditor::Mode::Browsing);
    QCOMPARE(editor.current()->uname, QStringLiteral("sita")); // the stored row is shown

    // Editing the administrator opens only the password.
    editor.back();
    editor.back(); // stays on the first row
    QCOMPARE(editor.index(), 0);
    editor.pressEdit();
    QCOMPARE(editor.editCaption(), QStringLiteral("Cancel"));
    QCOMPARE(editor.commitCaption(), QStringLiteral("Update"));
    QVERIFY(!editor.nameEditable() && !editor.superEditable() && editor.passwordEditable());
    QVERIFY(!editor.addEnabled() && !editor.deleteEnabled() && !editor.navigationEnabled());
    // The same button that began the edit now abandons it and returns to browsing.
    editor.pressEdit(); // Cancel
    QCOMPARE(editor.mode(), UserEditor::Mode::Browsing);

    editor.next();
    editor.pressEdit();
    QVERIFY(editor.nameEditable() && editor.superEditable());
    // The absent password leaves the stored one alone while the name and the right change.
    QVERIFY(editor.commit(QStringLiteral("sita2"), std::nullopt, true).ok);
    QVERIFY(editor.current()->isSuper);
    QVERIFY(editor.checkDelete().ok);
    QVERIFY(editor.deleteCurrent().ok);
    QCOMPARE(editor.index(), 0); // the first remaining row is shown
    // One user is left, so the store's rule on the last user shows through the editor as well.
    QVERIFY(!editor.checkDelete().ok);
}

QTEST_GUILESS_MAIN(TestUserManagement)
#include "tst_usermanagement.moc"
