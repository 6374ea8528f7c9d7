#pragma once

#include "session/outcome.h"

#include <QString>
#include <functional>

namespace vorlanta {

class DataFolder;

// "Compact and Repair Database": the book is rewritten compactly into a scratch file beside it
// (VACUUM INTO), the copy is checked (integrity, the same voucher lines and sums), the book as
// it was is kept in the data folder's Temp/, and the copy takes the book's place by an atomic
// rename. Killed at any moment, the book is either the old file or the checked copy; any
// failure leaves it exactly as it was.
class BookCompaction
{
public:
    // Where the book as it was is kept: Temp/Compaction/<eName>/<year>/Account.db.
    static QString safetyCopyPath(const DataFolder &folder, const QString &eName,
                                  const QString &fiscalYear);

    // Compacts the book file. Every connection of this process to it must be closed; a book
    // another program holds open is refused with inUseMessage().
    // `stage` (when given) hears the name of each step as it starts.
    static Outcome compact(const QString &bookPath, const QString &safetyPath,
                           const std::function<void(const QString &stage)> &stage = {});

    static QString question(const QString &safetyPath);
    static QString workingText() { return QStringLiteral("Compacting Database.  Please Wait ..."); }
    static QString successMessage()
    {
        return QStringLiteral("Compacting Database Successfully Completed.");
    }
    static QString inUseMessage()
    {
        return QStringLiteral("Your Database is Opening.\nPlease Close and reopen it then try "
                              "again in the first time.");
    }
    static QString refusalMessage() { return QStringLiteral("No Authority to Compact Database."); }
};

} // namespace vorlanta
