#include "dailybackup.h"

#include "book.h"
#include "datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace vorlanta {

QString DailyBackupName(const QDate &day)
{
    return QStringLiteral("%1_%2_%3").arg(day.year()).arg(day.month()).arg(day.day());
}

Outcome MakeDailyBackup(const DataFolder &folder, const QString &bookPath, const QDate &today,
                        bool *made)
{
    if (made) *made = false;
    const QString dir = folder.tempDir() + QLatin1Char('/') + DailyBackupName(today);
    if (QFileInfo::exists(dir)) return Outcome::success();
    if (!QDir().mkpath(dir))
        return Outcome::failure(QStringLiteral("Cannot create folder ") +
                                    QDir::toNativeSeparators(dir),
                                Outcome::Icon::Critical);
    QString error;
    if (!snapshotFile(bookPath, dir + QStringLiteral("/Account.db"), &error)) {
        QDir(dir).removeRecursively();
        return Outcome::failure(error, Outcome::Icon::Critical);
    }
    if (made) *made = true;
    return Outcome::success();
}

} // namespace vorlanta
