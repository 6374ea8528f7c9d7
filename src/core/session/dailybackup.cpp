#include "dailybackup.h"

#include "book.h"
#include "datafolder.h"
#include "foldernames.h"

#include <QDir>
#include <QFileInfo>

namespace vorlanta {

QString DailyBackupName(const QDate &day)
{
    return QStringLiteral("%1_%2_%3").arg(day.year()).arg(day.month()).arg(day.day());
}

QString DailyBackupPath(const DataFolder &folder, const QString &eName, const QString &year,
                        const QDate &day)
{
    return folder.tempDir() + QLatin1Char('/') + DailyBackupName(day) + QLatin1Char('/') +
           eName + QLatin1Char('/') + year + QStringLiteral("/Account.db");
}

Outcome MakeDailyBackup(const DataFolder &folder, const QString &eName, const QString &year,
                        const QDate &today, bool *made)
{
    if (made) *made = false;
    QString error;
    const QString bookPath = checkedBookPath(folder, eName, year, &error);
    if (bookPath.isEmpty()) return Outcome::failure(error, Outcome::Icon::Critical);
    const QString copy = DailyBackupPath(folder, eName, year, today);
    if (QFileInfo::exists(copy)) return Outcome::success();
    // Folders this copy creates, innermost first, so a failure can take them away again.
    QStringList created;
    for (QString dir = QFileInfo(copy).absolutePath();
         !QFileInfo::exists(dir) && dir.startsWith(folder.tempDir() + QLatin1Char('/'));
         dir = QFileInfo(dir).absolutePath())
        created << dir;
    const auto removeCreated = [&created] {
        for (const QString &dir : std::as_const(created))
            QDir().rmdir(dir);
    };
    if (!snapshotFile(bookPath, copy, &error)) {
        QFile::remove(copy);
        removeCreated();
        return Outcome::failure(error, Outcome::Icon::Critical);
    }
    if (made) *made = true;
    return Outcome::success();
}

} // namespace vorlanta
