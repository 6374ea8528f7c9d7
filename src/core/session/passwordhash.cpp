/*
 * Hashes and checks passwords through libsodium, which both methods initialise first. A failed
 * initialisation or hash throws std::runtime_error, so callers get no Outcome from here.
 */
#include "passwordhash.h"

#include <sodium.h>

#include <stdexcept>

namespace vorlanta {

namespace {
void ensureSodium()
{
    // A local static is initialised once, even with several threads. sodium_init returns 1 when it
    // has already run, hence the test for 0 or more.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString PasswordHash::hash(const QString &password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &encodedHash, const QString &password)
{
    ensureSodium();
    const QByteArray h = encodedHash.toLatin1();
    // Other formats that libsodium could verify are refused too, as is an empty stored hash.
    if (!h.startsWith("$argon2id$"))
        return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(),
                                    static_cast<unsigned long long>(pw.size())) == 0;
}

} // namespace vorlanta
