#include "bookfilelock.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace vorlanta {

namespace {
// Is any byte of [start, start + length) locked by another process in a way that keeps us from
// writing it?
bool rangeLocked(const QString &path, off_t start, off_t length)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}
} // namespace

bool bookFileHeldElsewhere(const QString &path)
{
    // SQLite's unix locks: the pending, reserved and shared bytes at 1 GiB in the database
    // file, and the lock bytes of the WAL index (120 .. 128, 128 being held by every open
    // connection).
    constexpr off_t pendingByte = 0x40000000;
    if (rangeLocked(path, pendingByte, 512 + 2)) return true;
    const QString shm = path + QStringLiteral("-shm");
    return QFile::exists(shm) && rangeLocked(shm, 120, 9);
}

bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace vorlanta
