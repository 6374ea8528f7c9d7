#pragma once

#include "appsettings.h"
#include "datafolder.h"
#include "outcome.h"
#include "sqlconnection.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

struct UserRecord
{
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

    bool open(QString *error);
    QSqlDatabase db() const { return mConn.db(); }

    QList<UserRecord> users() const; // in table order
    // First row whose name matches ignoring letter case.
    std::optional<UserRecord> findUser(const QString &name) const;

    // The login check: the messages of the login window, in its order. On success *isSuper
    // holds the rights of the user.
    Outcome login(const QString &name, const QString &password, const AppSettings &settings,
                  bool *isSuper) const;

    // "0000÷00÷00" when no date was remembered.
    QString workingDate() const;
    Outcome setWorkingDate(const QString &date);

private:
    const DataFolder &mFolder;
    SqlConnection mConn;
};

} // namespace vorlanta
