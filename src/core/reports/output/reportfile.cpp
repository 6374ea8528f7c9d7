#include "reportfile.h"

#include "session/failuretext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vorlanta {

namespace {
bool startsWith(const QString &path, const QByteArray &magic)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(magic.size()) == magic;
}

bool isDatabaseFile(const QString &path)
{
    static const QByteArray sqlite("SQLite format 3\0", 16);
    // The write-ahead log starts with one of two magic numbers, big-endian.
    static const QByteArray wal1("\x37\x7f\x06\x82", 4);
    static const QByteArray wal2("\x37\x7f\x06\x83", 4);
    return startsWith(path, sqlite) || startsWith(path, wal1) || startsWith(path, wal2);
}
} // namespace

Outcome refuseDatabaseTarget(const QString &path)
{
    const QFileInfo target(path);
    bool database = target.exists() && isDatabaseFile(target.absoluteFilePath());
    // The shared-memory and journal files of a database hold no header of their own.
    for (const char *suffix : {"-shm", "-wal", "-journal"}) {
        const QString name = target.absoluteFilePath();
        if (name.endsWith(QLatin1String(suffix)) &&
            isDatabaseFile(name.chopped(static_cast<int>(qstrlen(suffix)))))
            database = true;
    }
    if (!database) return Outcome::success();
    return Outcome::failure(QStringLiteral("%1 is a database file; a report is never written over "
                                           "one. Choose another file name.")
                                .arg(QDir::toNativeSeparators(path)),
                            Outcome::Icon::Critical);
}

QString reportWriteError(const QString &path, const QString &reason)
{
    if (diskIsFull(path)) return diskFullText(path);
    return QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

Outcome writeReportFile(const QString &path, const QByteArray &data)
{
    if (Outcome refused = refuseDatabaseTarget(path); !refused) return refused;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return Outcome::failure(reportWriteError(path, file.errorString()),
                                Outcome::Icon::Critical);
    return Outcome::success();
}

} // namespace vorlanta
