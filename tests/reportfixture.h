#pragma once

// A small data folder for report tests: company "Coop" with fiscal year 8182 and the chart of
// tests/data/reportchart.sql (a few sub-ledgers and accounts).

#include "session/book.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "support/outcomecheck.h"
#include "support/testdata.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace vorlanta::testing {

using test::fixtureCompany;
using test::fixtureYear;

inline bool makeReportFixture(const QString &root, QString *error)
{
    CompanyRecord rec = test::coopRecord();
    rec.name = QStringLiteral("gd'gf art tyf C)f ;xsf/L ;+:yf");
    rec.add1 = QStringLiteral("afnfh");
    if (!test::makeDataFolder(root, rec, fixtureYear(), error)) return false;
    DataFolder folder(root);
    Book book;
    if (!test::succeeded(book.open(folder.bookPath(fixtureCompany(), fixtureYear())), error))
        return false;
    return test::runSqlFile(book.db(), test::testData(QStringLiteral("data/reportchart.sql")),
                            error);
}

} // namespace vorlanta::testing
