#pragma once

#include "outcome.h"

#include <QDate>
#include <QString>

namespace vorlanta {

class DataFolder;

// Name of a day's backup folder under Temp/: Gregorian year, month and day without leading
// zeros ("2008_9_5").
QString DailyBackupName(const QDate &day);

// The first book opened on a day is copied to Temp/<day>/Account.db as a consistent snapshot.
// Nothing is made when an entry of that name exists already (*made = false). A failed copy
// leaves no folder behind, so the next opening that day tries again. Safe to run on a worker
// thread: it opens its own connection.
Outcome MakeDailyBackup(const DataFolder &folder, const QString &bookPath, const QDate &today,
                        bool *made);

} // namespace vorlanta
