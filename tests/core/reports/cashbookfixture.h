#pragma once

// The hand-worked book of tests/data/cashbook.sql in a data folder of its own (company
// "Coop", fiscal year 8182).

#include "session/datafolder.h"
#include "session/sqlconnection.h"
#include "support/outcomecheck.h"
#include "support/runcli.h"
#include "support/testdata.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace cashbook {

inline QString bookPath(const QString &root)
{
    return vorlanta::DataFolder(root).bookPath(QStringLiteral("Coop"), QStringLiteral("8182"));
}

inline bool makeDataFolder(const QString &root, QString *error)
{
    using namespace vorlanta;
    if (!test::makeDataFolder(root, test::coopRecord(), test::fixtureYear(), error)) return false;
    SqlConnection conn;
    return test::succeeded(conn.open(bookPath(root)), error) &&
           test::runSqlFile(conn.db(), test::testData(QStringLiteral("data/cashbook.sql")), error);
}

} // namespace cashbook
