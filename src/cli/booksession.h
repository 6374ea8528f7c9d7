#pragma once

#include "cli.h"

namespace vorlanta {
class CompanyRegister;
class DataFolder;
struct Session;
} // namespace vorlanta

namespace vorlanta::cli {

// Makes a new data folder ready (as `init` does, without the demo company) when its company
// register or template book is missing, so that `company add` works in an empty folder.
bool ensureDataFolder(Context &ctx, const DataFolder &folder);

// Makes the data folder ready (ensureDataFolder) and opens its company register `reg`, which
// was made on that folder. Prints the reason and returns false when it cannot.
bool openRegister(Context &ctx, const DataFolder &folder, CompanyRegister &reg);

// Opens the book of company `eName` and fiscal year `year` into `session` as the desktop does
// on selection: schema upgrade, default chart, branch and options. The command line works
// with super rights. Prints the reason and returns false when it cannot.
bool openSession(Context &ctx, const QString &eName, const QString &year, Session &session);

} // namespace vorlanta::cli

namespace vorlanta::cli {

// Fills the book of `eName` and `year` with a demo year (DemoBook), creating the company
// (with Nepali names of a savings and credit cooperative) and the fiscal year when they are
// missing. Prints what it made unless `quiet`.
bool buildDemoBook(Context &ctx, const QString &eName, const QString &year, qint64 vouchers,
                   quint64 seed, bool quiet = false);

} // namespace vorlanta::cli
