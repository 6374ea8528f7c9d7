#pragma once

#include "session/outcome.h"

#include <QByteArray>
#include <QString>

namespace vorlanta {

// Writes a finished output file in one go: to a temporary name beside it, then renamed over
// the old one, so a failed write never leaves half a report behind. Refuses to replace a
// database (see refuseDatabaseTarget).
Outcome writeReportFile(const QString &path, const QByteArray &data);

// Fails when `path` is an existing database file or one of its journal files: a report
// written there would destroy a book, the company register or the user store. Every report
// writer checks this before it writes.
Outcome refuseDatabaseTarget(const QString &path);

// The message for a report file that could not be written: a full disk says so and where.
QString reportWriteError(const QString &path, const QString &reason);

} // namespace vorlanta
