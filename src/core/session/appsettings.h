#pragma once

#include "outcome.h"

#include <QString>

namespace vorlanta {

// Settings that belong to an installation rather than to a book, kept in "vorlanta.ini" in
// the data folder. Nothing secret is built into the program: the defaults written on first
// start can be changed here.
class AppSettings
{
public:
    explicit AppSettings(const QString &dataFolder);

    QString iniPath() const { return mIniPath; }

    // The password the administrator starts with; used only when the user store is created.
    QString initialAdminPassword() const;
    // The password prefilled in the login window.
    QString loginPrefillPassword() const;
    // The old database password. SQLite files carry none; it is kept so that a connect string
    // built elsewhere can still be honoured, and every file opens with or without it.
    QString databasePassword() const;
    // Optional service account accepted without the user store (always super). Absent unless
    // an administrator sets it (vorlanta-cli service-account); its password is kept only as an
    // Argon2id hash.
    QString serviceUser() const;
    QString servicePasswordHash() const;
    // Every write is synced and read back: a file that cannot be written (read-only file or
    // folder, full disk) gives a failure naming it, never a silent success.
    Outcome setServiceAccount(const QString &user, const QString &password);
    Outcome clearServiceAccount();
    // Typing mode of Nepali boxes: false = system input method, true = the old font's keyboard.
    bool legacyKeyboard() const;
    Outcome setLegacyKeyboard(bool on);
    // The folder a PDF or spreadsheet was last saved into; empty before the first save.
    QString lastSaveFolder() const;
    Outcome setLastSaveFolder(const QString &folder);

    // Writes the default values for the keys that are missing.
    Outcome writeDefaults();

private:
    QString value(const QString &key, const QString &fallback = {}) const;
    // Sets (or, for a null value, removes) the keys, syncs, and checks both the status and
    // what a fresh read of the file finds.
    Outcome write(const QList<std::pair<QString, QString>> &changes);
    QString mIniPath;
};

} // namespace vorlanta
