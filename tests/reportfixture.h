#pragma once

// A small data folder for report tests: company "Coop" with fiscal year 8182 and a chart of a
// few sub-ledgers and accounts (Nepali names in their stored form).

#include "session/book.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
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
    if (!book.open(folder.bookPath(fixtureCompany(), fixtureYear()), error)) return false;
    QSqlQuery q(book.db());
    const QStringList statements = {
        // Out of code order on purpose; the report lists by code.
        QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES "
                       "(3, 2, 'dÚVo n]h/', 'PL', 0), (1, 1, 'gub vftf', 'BS', 0), "
                       "(2, 1, 'a}+s vftf', 'BS', 0), (4, 2, 'vfnL', 'PL', 0), "
                       "(5, 3, 'closing stock', 'BS', 1)"),
        QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype, stock, AcNum) VALUES "
                       "(12, 2, 'g]kfn a}+s lnld^]*', 'BS', 0, '01-234'), "
                       "(1, 1, 'gub vftf', 'BS', 0, '==='), "
                       "(3, 2, 'ljBfyL{ sfo{qmd', 'BS', 0, ' '), "
                       "(7, 3, 'kfgL, ljh', 'PL', 0, NULL), "
                       "(4, 3, 'qmo ljqmo', 'PL', 0, '4.1'), "
                       "(9, 3, 'closing', 'PL', 1, NULL), "
                       "(10, 5, 'stock item', 'BS', 1, NULL)"),
    };
    for (const QString &s : statements) {
        if (!q.exec(s)) {
            *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace vorlanta::testing
