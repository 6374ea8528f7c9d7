/*
 * Copies a book once a day into a dated folder under Temp and reports whether a copy was made. The
 * first copy of the day stays: a later call finds it and returns false. A failed copy is cleared
 * away, so that it does not pass for the day's backup on the next call.
 */
#include "dailybackup.h"

#include "book.h"
#include "datafolder.h"
#include "foldernames.h"

#include <QDir>
#include <QFileInfo>

namespace vorlanta {

QString DailyBackupName(const QDate &day)
{
    // Month and day carry no leading zero: 5 March 2024 gives "2024_3_5".
    return QStringLiteral("%1_%2_%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString DailyBackupPath(const DataFolder &folder, const QString &eName, const QString &year,
                        const QDate &day)
{
    return folder.tempDir() + QLatin1Char('/') + DailyBackupName(day) + QLatin1Char('/') +
           eName + QLatin1Char('/') + year + QStringLiteral("/Account.db");
}

Result<bool> MakeDailyBackup(const DataFolder &folder, const QString &eName, const QString &year,
                             const QDate &today)
{
    const Result<QString> bookPath = checkedBookPath(folder, eName, year);
    if (!bookPath) return Outcome::failure(bookPath.outcome().message, Outcome::Icon::Critical);
    const QString copy = DailyBackupPath(folder, eName, year, today);
    if (QFileInfo::exists(copy)) return false;
    // Folders this copy creates, innermost first, so a failure can take them away again.
    QStringList created;
    // The slash in the prefix ends the climb below Temp, so Temp itself is not listed.
    for (QString dir = QFileInfo(copy).absolutePath();
         !QFileInfo::exists(dir) && dir.startsWith(folder.tempDir() + QLatin1Char('/'));
         dir = QFileInfo(dir).absolutePath())
        created << dir;
    const auto removeCreated = [&created] {
        for (const QString &dir : std::as_const(created))
            QDir().rmdir(dir);
    };
    if (const Outcome copied = snapshotFile(*bookPath, copy); !copied) {
        // The file goes first, because rmdir refuses a folder that is not empty.
        QFile::remove(copy);
        removeCreated();
        return Outcome::failure(copied.message, Outcome::Icon::Critical);
    }
    return true;
}

} // namespace vorlanta
