#pragma once

#include "cli.h"

namespace vorlanta {
class DataFolder;
struct Session;
} // namespace vorlanta

namespace vorlanta::cli {

// Makes a new data folder ready (as `init` does, without the demo company) when its company
// register or template book is missing, so that `company add` works in an empty folder.
bool ensureDataFolder(Context &ctx, const DataFolder &folder);

// Opens the book of company `eName` and fiscal year `year` into `session` as the desktop does
// on selection: schema upgrade, default chart, branch and options. The command line works
// with super rights. Prints the reason and returns false when it cannot.
bool openSession(Context &ctx, const QString &eName, const QString &year, Session &session);

} // namespace vorlanta::cli
