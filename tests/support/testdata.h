#pragma once

// Files of the test tree, golden comparison, and the data folders the tests run the program on.

#include "session/companyregister.h"
#include "session/datafolder.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorlanta::test {

// A path below tests/ (relative to the build folder, where CTest runs each test).
QString testData(const QString &relative);

// Runs a file of SQL statements, one per line ("--" lines are comments), in one transaction.
// A line ".read FILE" runs FILE (beside this one) there, as the sqlite3 shell does.
bool runSqlFile(QSqlDatabase db, const QString &path, QString *error);

// Compares text with the golden file at `relative` below tests/, line by line, and says where
// the first difference is. VORLANTA_UPDATE_GOLDEN=1 rewrites the file instead (review the diff
// before committing).
bool matchGolden(const QString &actual, const QString &relative, QString *diff);

// The company and fiscal year most tests keep their book in.
inline QString fixtureCompany()
{
    return QStringLiteral("Coop");
}

inline QString fixtureYear()
{
    return QStringLiteral("8182");
}

// The register entry of the hand-worked books' company.
CompanyRecord coopRecord();

// A new data folder at root holding the company of `rec` with one fiscal year, its book as
// `year add` makes it.
bool makeDataFolder(const QString &root, const CompanyRecord &rec, const QString &year,
                    QString *error);

// A new data folder at root holding the hand-worked books' company (coopRecord) in
// fixtureYear, its book filled from the given files of tests/data ("data/finalaccounts.sql").
bool makeCoopFolder(const QString &root, const QStringList &dataFiles, QString *error);

} // namespace vorlanta::test
