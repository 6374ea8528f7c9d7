/*
 * Turns database errors into messages for the user. The overloads and Outcome helpers all end in
 * the sqlErrorText that takes a file name; it picks out a full disk and a lock, and gives other
 * errors as number and description.
 */
#include "outcome.h"
#include "failuretext.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>

namespace vorlanta {

namespace {
// SQLite's primary result codes (the low byte of an extended code).
enum : int { SqliteIoErr = 10, SqliteBusy = 5, SqliteLocked = 6, SqliteFull = 13 };

// Less room than this counts as full: SQLite and the file writers need a page or a block.
constexpr qint64 kFullBelow = 1024 * 1024;
} // namespace

bool diskIsFull(const QString &path)
{
    if (path.isEmpty()) return false;
    // Walk up to the nearest folder that exists: the file may not have been made yet.
    QFileInfo info(path);
    QString dir = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!QFileInfo::exists(dir) && QDir(dir).cdUp())
        dir = QFileInfo(dir).absolutePath();
    const QStorageInfo storage(dir);
    // An unknown amount of free space is reported as -1, which must not pass for a full disk.
    return storage.isValid() && storage.bytesAvailable() >= 0 &&
           storage.bytesAvailable() < kFullBelow;
}

QString diskFullText(const QString &where)
{
    if (where.isEmpty()) return QStringLiteral("The disk is full: nothing more can be written.");
    return QStringLiteral("The disk is full: %1 could not be written. Free some space on the "
                          "disk that holds %2 and try again.")
        .arg(QDir::toNativeSeparators(where),
             QDir::toNativeSeparators(QFileInfo(where).absolutePath()));
}

QString sqlErrorText(const QSqlError &error, const QString &where)
{
    QString number = error.nativeErrorCode();
    // The fallback is Qt's error type, 0 to 4, so it cannot match one of the SQLite codes tested
    // below.
    if (number.isEmpty())
        number = QString::number(static_cast<int>(error.type()));
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    bool numeric = false;
    // The low byte drops the extended part: 778, a failed write, becomes 10, the plain I/O error.
    const int primary = number.toInt(&numeric) & 0xff;
    // An I/O error has many causes, so it is called a full disk only when the disk confirms it.
    // With no file name that check is false and the general text is used.
    if (numeric && (primary == SqliteFull || (primary == SqliteIoErr && diskIsFull(where))))
        return diskFullText(where);
    if (numeric && (primary == SqliteBusy || primary == SqliteLocked)) {
        const QString file = where.isEmpty() ? QStringLiteral("the book")
                                             : QDir::toNativeSeparators(where);
        return QStringLiteral("Another program is writing to %1; try again when it has "
                              "finished (%2: %3).")
            .arg(file, number, text);
    }
    return number + QStringLiteral(": ") + text;
}

Outcome Outcome::fromSqlError(const QSqlError &error)
{
    return failure(sqlErrorText(error), Icon::Critical);
}

Outcome sqlFailure(const QSqlError &error, const QString &where)
{
    return Outcome::failure(sqlErrorText(error, where), Outcome::Icon::Critical);
}

QString sqlErrorText(const QSqlError &error)
{
    // Without a file name, a lock message speaks of "the book".
    return sqlErrorText(error, QString());
}

} // namespace vorlanta
