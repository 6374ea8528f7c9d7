#pragma once

#include "outcome.h"

#include <QSqlDatabase>
#include <QString>

namespace vorlanta {

// Owns one named SQLite connection and removes it from Qt's registry when it goes.
// The old files carried a database password; SQLite files carry none, so a password given
// here is accepted and ignored: every file opens with or without it.
class SqlConnection
{
public:
    SqlConnection() = default;
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // Opens (creating when missing) the file; WAL journal with full sync so a committed
    // voucher survives a power cut. A failure carries the database's error.
    Outcome open(const QString &path, const QString &password = {});
    void close();
    bool isOpen() const;

    QSqlDatabase db() const;

    // The most of its file that each connection opened from now on maps into memory (1 GB
    // unless told). A mapped book is read a little faster, but every page read stays counted
    // in the program's resident memory; the desktop, open all day, reads through SQLite's
    // bounded page cache instead.
    static void setMemoryMapLimit(qint64 bytes);
    // The most memory each connection opened from now on keeps of the pages it has read
    // (64 MB unless told).
    static void setPageCacheLimit(qint64 bytes);
    QString path() const { return mPath; }

private:
    QString mName;
    QString mPath;
};

} // namespace vorlanta
