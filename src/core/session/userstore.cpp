/*
 * Keeps the accounts and one remembered date in an SQLite database, reached through the single
 * connection that open() sets up, so open() has to succeed before the other queries can work. Name
 * look-ups, duplicate checks and new user numbers are all worked out in memory from the list
 * users() reads afresh on each call. Adding and updating a user pass through checkUser() and then
 * run one statement. Deleting a user and setting the date must read before they write, so each
 * does both inside a WriteTransaction, which rolls back on any early return.
 */
#include "userstore.h"

#include "calendar/datecheck.h"
#include "passwordhash.h"
#include "writetransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

// The folder is held by reference, so it must outlive this object.
UserStore::UserStore(const DataFolder &folder) : mFolder(folder) {}

Outcome UserStore::open()
{
    // SQLite by default creates a missing file when opening it, so absence is checked first and
    // reported with the full path.
    if (!QFileInfo::exists(mFolder.userStorePath()))
        return Outcome::failure(QStringLiteral("User store not found: ") +
                                    QDir::toNativeSeparators(mFolder.userStorePath()),
                                Outcome::Icon::Critical);
    return mConn.open(mFolder.userStorePath());
}

namespace {
// Column positions follow the SELECT in users(), where rowid comes last as column 4; changing that
// list means changing the numbers here.
UserRecord readUser(const QSqlQuery &q)
{
    return UserRecord{q.value(4).toLongLong(), q.value(0).toInt(), q.value(1).toString(),
                      q.value(2).toString(), q.value(3).toInt() != 0};
}
} // namespace

// A query that fails yields an empty list, which callers see the same way as a table without rows.
QList<UserRecord> UserStore::users() const
{
    QList<UserRecord> list;
    QSqlQuery q(db());
    if (q.exec(QStringLiteral("SELECT UserId, Uname, Password, super, rowid FROM Password "
                              "ORDER BY rowid"))) {
        while (q.next())
            list << readUser(q);
    }
    return list;
}

std::optional<UserRecord> UserStore::findUser(const QString &name) const
{
    // Case-insensitive look-up done here rather than in SQL, so that non-ASCII letters fold
    // the same way the old engine folded them.
    for (const UserRecord &u : users()) {
        // Rows arrive in rowid order, so if two names differ just in case, the one with the lower
        // rowid wins.
        if (u.uname.compare(name, Qt::CaseInsensitive) == 0) return u;
    }
    return std::nullopt;
}

Result<bool> UserStore::login(const QString &name, const QString &password,
                              const AppSettings &settings) const
{
    if (name.isEmpty())
        return Outcome::failure(QStringLiteral("Enter User Name."), Outcome::Icon::Exclamation,
                                QStringLiteral("userName"));
    // The service account from the settings is tried before the table and counts as super. It
    // takes part only when both its name and its hash are set; a mismatch falls through to the
    // ordinary look-up.
    const QString serviceUser = settings.serviceUser();
    const QString serviceHash = settings.servicePasswordHash();
    if (!serviceUser.isEmpty() && !serviceHash.isEmpty() && name == serviceUser &&
        PasswordHash::verify(serviceHash, password))
        return true;
    const auto user = findUser(name);
    if (!user)
        return Outcome::failure(QStringLiteral("Invalid UserName."), Outcome::Icon::Exclamation,
                                QStringLiteral("userName"));
    // The look-up ignored case, but the login itself does not: with "Anna" stored, typing "anna"
    // finds the row and still ends in the general refusal below, not in "Invalid UserName."
    if (user->uname == name && PasswordHash::verify(user->passwordHash, password))
        return user->isSuper;
    return Outcome::failure(QStringLiteral("Invalid Username or Password"));
}

bool UserStore::isBuiltInAdministrator(const QString &name)
{
    return name.compare(QLatin1String("Administrator"), Qt::CaseInsensitive) == 0;
}

Outcome UserStore::checkUser(const QString &name, const QString &password, qint64 exceptRowId) const
{
    if (name.isEmpty())
        return Outcome::failure(QStringLiteral("Enter UserName."), Outcome::Icon::Exclamation,
                                QStringLiteral("userName"));
    if (password.isEmpty())
        return Outcome::failure(QStringLiteral("Enter Password."), Outcome::Icon::Exclamation,
                                QStringLiteral("password"));
    for (const UserRecord &u : users()) {
        // The row being edited is skipped, so a user can keep its own name or change just its
        // letter case without colliding with itself.
        if (u.rowId != exceptRowId && u.uname.compare(name, Qt::CaseInsensitive) == 0)
            return Outcome::failure(QStringLiteral("The Same Record Already Exists."),
                                    Outcome::Icon::Critical, QStringLiteral("userName"));
    }
    return Outcome::success();
}

// Takes the row with the highest rowid, not the largest number: user numbers 5 and then 3 in table
// order give 4.
int UserStore::nextUserId() const
{
    const QList<UserRecord> all = users();
    return all.isEmpty() ? 1 : all.last().userId + 1;
}

Outcome UserStore::addUser(int userId, const QString &name, const QString &password, bool isSuper)
{
    if (Outcome c = checkUser(name, password); !c) return c;
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "INSERT INTO Password (UserId, Uname, Password, Spare, super) VALUES (?, ?, ?, NULL, ?)"));
    q.addBindValue(userId);
    q.addBindValue(name);
    q.addBindValue(PasswordHash::hash(password));
    q.addBindValue(isSuper ? 1 : 0);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return Outcome::success();
}

Outcome UserStore::updateUser(qint64 rowId, int userId, const QString &name,
                              const std::optional<QString> &newPassword, bool isSuper)
{
    // The row is read again by rowid because it may have been deleted since it was shown; the
    // stored name and hash are also needed below.
    std::optional<UserRecord> stored;
    for (const UserRecord &u : users()) {
        if (u.rowId == rowId) stored = u;
    }
    if (!stored)
        return Outcome::failure(QStringLiteral("The user no longer exists."),
                                Outcome::Icon::Critical);
    QString finalName = name;
    bool finalSuper = isSuper;
    // Decided by the stored name, not the passed one, so a call with "Bob" and no super rights on
    // the Administrator row still writes the stored name and 1.
    if (isBuiltInAdministrator(stored->uname)) {
        finalName = stored->uname;
        finalSuper = true;
    }
    // An unchanged password is checked as present: the stored hash stands for it.
    if (Outcome c = checkUser(finalName, newPassword ? *newPassword : QStringLiteral("*"), rowId);
        !c)
        return c;
    QSqlQuery q(db());
    q.prepare(QStringLiteral(
        "UPDATE Password SET UserId = ?, Uname = ?, Password = ?, super = ? WHERE rowid = ?"));
    q.addBindValue(userId);
    q.addBindValue(finalName);
    // The stored value is already a hash and is written back as it is; hashing it again would make
    // the password stop matching.
    q.addBindValue(newPassword ? PasswordHash::hash(*newPassword) : stored->passwordHash);
    q.addBindValue(finalSuper ? 1 : 0);
    q.addBindValue(rowId);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return Outcome::success();
}

Outcome UserStore::deleteUser(qint64 rowId)
{
    // Count and delete in one transaction so two deletions can never empty the table.
    QSqlDatabase d = db();
    WriteTransaction tx(d);
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM Password")) || !q.next()) {
        return Outcome::fromSqlError(q.lastError());
    }
    // The count is read under the write lock. With two users left and two programs deleting, the
    // second waits for the first, then counts 1 and is refused.
    if (q.value(0).toInt() <= 1)
        return Outcome::failure(
            QStringLiteral("At Least A User and Password should exist as default user and "
                           "password."));
    q.prepare(QStringLiteral("DELETE FROM Password WHERE rowid = ?"));
    q.addBindValue(rowId);
    if (!q.exec()) {
        return Outcome::fromSqlError(q.lastError());
    }
    if (!tx.commit()) return tx.failure();
    return Outcome::success();
}

QString UserStore::workingDate() const
{
    QSqlQuery q(db());
    // A failed query, an empty table and a NULL date all fall through to the "no date" text.
    if (q.exec(QStringLiteral("SELECT date FROM DateControls ORDER BY rowid LIMIT 1")) &&
        q.next() && !q.value(0).isNull())
        return q.value(0).toString();
    return NoDateText();
}

Outcome UserStore::setWorkingDate(const QString &date)
{
    QSqlDatabase d = db();
    WriteTransaction tx(d);
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(d);
    // Picks the same first row that workingDate() reads, so the value written here is the one read
    // back. The transaction keeps another writer from inserting a row between this look and the
    // write.
    if (!q.exec(QStringLiteral("SELECT rowid FROM DateControls ORDER BY rowid LIMIT 1")))
        return Outcome::fromSqlError(q.lastError());
    const bool exists = q.next();
    const qint64 rowid = exists ? q.value(0).toLongLong() : 0;
    QSqlQuery w(d);
    if (exists) {
        w.prepare(QStringLiteral("UPDATE DateControls SET date = ? WHERE rowid = ?"));
        w.addBindValue(date);
        w.addBindValue(rowid);
    } else {
        w.prepare(QStringLiteral("INSERT INTO DateControls (date) VALUES (?)"));
        w.addBindValue(date);
    }
    if (!w.exec()) return Outcome::fromSqlError(w.lastError());
    if (!tx.commit()) return tx.failure();
    return Outcome::success();
}

} // namespace vorlanta
