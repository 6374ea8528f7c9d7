#pragma once

#include "outcome.h"

#include <QString>

class QSqlError;

namespace vorlanta {

// "number: description" for a database error, as sqlErrorText gives it, except for two
// errors that get words a user can act on: a lock held by another program ("another program
// is writing to ...") and a full disk, each naming `where` (the file written).
QString sqlErrorText(const QSqlError &error, const QString &where);
// The same as a failure to show.
Outcome sqlFailure(const QSqlError &error, const QString &where);

// "The disk is full: ..." naming the file whose write failed.
QString diskFullText(const QString &where);
// True when the disk holding `path` (a file or folder, existing or not) has no room left.
bool diskIsFull(const QString &path);

} // namespace vorlanta
