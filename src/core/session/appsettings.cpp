/*
 * Reads and writes the installation's settings as texts in one ini file, whose path is the only
 * state an object holds. The getters go through value, which supplies a fallback for a missing
 * key, and the setters go through write, which reports success only after reading the file back.
 * writeDefaults fills in missing keys and leaves present ones alone.
 */
#include "appsettings.h"

#include "failuretext.h"
#include "passwordhash.h"

#include <QDir>
#include <QSettings>

namespace vorlanta {

namespace {
// Both constants also serve as fallbacks in the getters, so a read before writeDefaults gives the
// same text as one after it. The starting and the prefilled password share this one, but each has
// its own key and can be changed separately.
const char *const kDefaultPassword = "ok";
const char *const kDefaultDbPassword = "580mv";
} // namespace

AppSettings::AppSettings(const QString &dataFolder)
    : mIniPath(QDir(dataFolder).filePath(QStringLiteral("vorlanta.ini")))
{
}

QString AppSettings::value(const QString &key, const QString &fallback) const
{
    QSettings s(mIniPath, QSettings::IniFormat);
    return s.value(key, fallback).toString();
}

QString AppSettings::initialAdminPassword() const
{
    return value(QStringLiteral("login/initialAdminPassword"), QLatin1String(kDefaultPassword));
}

QString AppSettings::loginPrefillPassword() const
{
    return value(QStringLiteral("login/prefillPassword"), QLatin1String(kDefaultPassword));
}

QString AppSettings::databasePassword() const
{
    return value(QStringLiteral("database/password"), QLatin1String(kDefaultDbPassword));
}

QString AppSettings::serviceUser() const
{
    return value(QStringLiteral("login/serviceUser"));
}

QString AppSettings::servicePasswordHash() const
{
    return value(QStringLiteral("login/servicePasswordHash"));
}

Outcome AppSettings::write(const QList<std::pair<QString, QString>> &changes)
{
    QSettings::Status status = QSettings::NoError;
    {
        // The writing object lives only in this block, so it is gone before the check below opens
        // its own.
        QSettings s(mIniPath, QSettings::IniFormat);
        for (const auto &[key, v] : changes) {
            // Null and empty differ: QString() removes the key, while an empty text that is not
            // null is stored as an empty value.
            if (v.isNull())
                s.remove(key);
            else
                s.setValue(key, v);
        }
        // setValue and remove change only memory until the sync, so the status is read after it.
        s.sync();
        status = s.status();
    }
    bool stored = status == QSettings::NoError;
    if (stored) {
        const QSettings check(mIniPath, QSettings::IniFormat);
        // A removed key must be absent and a set one must read back as the same text. Keys in one
        // call must be distinct: the earlier value of a repeated key would not match, and the
        // write would count as failed.
        for (const auto &[key, v] : changes)
            stored = stored && (v.isNull() ? !check.contains(key) : check.value(key).toString() == v);
    }
    if (stored) return Outcome::success();
    if (diskIsFull(mIniPath))
        return Outcome::failure(diskFullText(mIniPath), Outcome::Icon::Critical);
    return Outcome::failure(QStringLiteral("The settings could not be saved: %1 cannot be "
                                           "written. Nothing was changed.")
                                .arg(QDir::toNativeSeparators(mIniPath)),
                            Outcome::Icon::Critical);
}

Outcome AppSettings::setServiceAccount(const QString &user, const QString &password)
{
    return write({{QStringLiteral("login/serviceUser"), user},
                  {QStringLiteral("login/servicePasswordHash"), PasswordHash::hash(password)}});
}

Outcome AppSettings::clearServiceAccount()
{
    // Null values remove both keys, after which the two getters return empty texts.
    return write({{QStringLiteral("login/serviceUser"), QString()},
                  {QStringLiteral("login/servicePasswordHash"), QString()}});
}

bool AppSettings::legacyKeyboard() const
{
    // Only the exact text "true" turns the mode on; "True" or "1" in the file reads as off.
    return value(QStringLiteral("input/legacyKeyboard"), QStringLiteral("false")) ==
           QLatin1String("true");
}

Outcome AppSettings::setLegacyKeyboard(bool on)
{
    return write({{QStringLiteral("input/legacyKeyboard"),
                   on ? QStringLiteral("true") : QStringLiteral("false")}});
}

QString AppSettings::lastSaveFolder() const
{
    return value(QStringLiteral("output/lastFolder"));
}

Outcome AppSettings::setLastSaveFolder(const QString &folder)
{
    return write({{QStringLiteral("output/lastFolder"), folder}});
}

Outcome AppSettings::writeDefaults()
{
    QList<std::pair<QString, QString>> missing;
    {
        const QSettings s(mIniPath, QSettings::IniFormat);
        for (const auto &[key, v] :
             {std::pair{QStringLiteral("login/initialAdminPassword"), kDefaultPassword},
              std::pair{QStringLiteral("login/prefillPassword"), kDefaultPassword},
              std::pair{QStringLiteral("database/password"), kDefaultDbPassword}}) {
            // Presence is tested, not content, so a key that was deliberately left empty keeps its
            // empty value.
            if (!s.contains(key)) missing.append({key, QLatin1String(v)});
        }
    }
    return missing.isEmpty() ? Outcome::success() : write(missing);
}

} // namespace vorlanta
