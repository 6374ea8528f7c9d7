#pragma once

#include <QString>

namespace vorlanta {

// Argon2id password hashes (libsodium's encoded form, which carries its own salt and cost).
class PasswordHash
{
public:
    static QString hash(const QString &password);
    static bool verify(const QString &encodedHash, const QString &password);
};

} // namespace vorlanta
