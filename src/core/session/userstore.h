#pragma once

#include "appsettings.h"
#include "datafolder.h"
#include "outcome.h"
#include "result.h"
#include "sqlconnection.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

struct UserRecord
{
    qint64 rowId = 0; // position in table order; identifies the row while it is shown
    int userId = 0;
    QString uname;
    QString passwordHash; // Argon2id, libsodium's encoded form
    bool isSuper = false;
};

// The user store ("Ps.db"): users with their rights, and the remembered working date.
class UserStore
{
public:
    explicit UserStore(const DataFolder &folder);

    Outcome open();
    QSqlDatabase db() const { return mConn.db(); }

    QList<UserRecord> users() const; // in table order
    // First row whose name matches ignoring letter case.
    std::optional<UserRecord> findUser(const QString &name) const;

    // The login check: the messages of the login window, in its order. On success, whether
    // the user has the super rights.
    Result<bool> login(const QString &name, const QString &password,
                       const AppSettings &settings) const;

    // User management. The checks come in the window's order: empty name, empty password,
    // a name already in use (compared ignoring letter case, as the look-up does).
    Outcome checkUser(const QString &name, const QString &password, qint64 exceptRowId = 0) const;
    // Number for a new user: the last row's number plus one, 1 in an empty table.
    int nextUserId() const;
    // Stores a new row with the password's hash.
    Outcome addUser(int userId, const QString &name, const QString &password, bool isSuper);
    // Rewrites a row. No new password keeps the stored hash. The built-in administrator keeps
    // its name and its super rights whatever is passed.
    Outcome updateUser(qint64 rowId, int userId, const QString &name,
                       const std::optional<QString> &newPassword, bool isSuper);
    // Deletes a row; the last remaining row is never deleted.
    Outcome deleteUser(qint64 rowId);
    static bool isBuiltInAdministrator(const QString &name);

    // "0000÷00÷00" when no date was remembered.
    QString workingDate() const;
    Outcome setWorkingDate(const QString &date);

private:
    const DataFolder &mFolder;
    SqlConnection mConn;
};

} // namespace vorlanta
