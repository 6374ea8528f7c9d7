#include "appsettings.h"

#include "passwordhash.h"

#include <QDir>
#include <QSettings>

namespace vorlanta {

namespace {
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

void AppSettings::setServiceAccount(const QString &user, const QString &password)
{
    QSettings s(mIniPath, QSettings::IniFormat);
    s.setValue(QStringLiteral("login/serviceUser"), user);
    s.setValue(QStringLiteral("login/servicePasswordHash"), PasswordHash::hash(password));
}

void AppSettings::clearServiceAccount()
{
    QSettings s(mIniPath, QSettings::IniFormat);
    s.remove(QStringLiteral("login/serviceUser"));
    s.remove(QStringLiteral("login/servicePasswordHash"));
}

bool AppSettings::legacyKeyboard() const
{
    return value(QStringLiteral("input/legacyKeyboard"), QStringLiteral("false")) ==
           QLatin1String("true");
}

void AppSettings::setLegacyKeyboard(bool on)
{
    QSettings s(mIniPath, QSettings::IniFormat);
    s.setValue(QStringLiteral("input/legacyKeyboard"), on);
}

void AppSettings::writeDefaults()
{
    QSettings s(mIniPath, QSettings::IniFormat);
    auto setDefault = [&s](const QString &key, const QString &v) {
        if (!s.contains(key)) s.setValue(key, v);
    };
    setDefault(QStringLiteral("login/initialAdminPassword"), QLatin1String(kDefaultPassword));
    setDefault(QStringLiteral("login/prefillPassword"), QLatin1String(kDefaultPassword));
    setDefault(QStringLiteral("database/password"), QLatin1String(kDefaultDbPassword));
    s.sync();
}

} // namespace vorlanta
