#pragma once

#include <QString>

namespace vorlanta {

// Whether another process has the SQLite file at `path` open: a connection in WAL mode holds a
// read lock on its shared-memory file for as long as it is open, and a connection of the
// rollback journal holds locks on the file itself while it reads or writes. Locks of this
// process are not seen (POSIX record locks belong to the process), so callers close their own
// connections first when they need the file to themselves.
bool bookFileHeldElsewhere(const QString &path);

// Flushes a file, or a folder's entries after a rename, to the disk.
bool syncPath(const QString &path);

} // namespace vorlanta
