#pragma once

#include "result.h"

#include <QDate>
#include <QString>

namespace vorlanta {

class DataFolder;

// Name of a day's backup folder under Temp/: Gregorian year, month and day without leading
// zeros ("2008_9_5").
QString DailyBackupName(const QDate &day);

// Where the day's copy of a book goes: Temp/<day>/<eName>/<year>/Account.db. Every company
// and fiscal year opened on a day has its own copy in the day's folder.
QString DailyBackupPath(const DataFolder &folder, const QString &eName, const QString &year,
                        const QDate &day);

// The first opening of a book on a day copies it to its DailyBackupPath as a consistent
// snapshot, and says whether it made one: nothing is made when that copy exists already. A
// failed copy leaves no folder behind, so the next opening that day tries again. Safe to run
// on a worker thread: it opens its own connection.
Result<bool> MakeDailyBackup(const DataFolder &folder, const QString &eName, const QString &year,
                             const QDate &today);

} // namespace vorlanta
