#pragma once

#include "datafolder.h"
#include "outcome.h"
#include "sqlconnection.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

struct CompanyRecord
{
    int compcode = 0;
    QString name;  // Nepali, stored form
    QString eName; // English; also the folder name under Data/
    QString runby; // first report heading
    QString add1;  // second report heading
    QString estd = QStringLiteral("0000");
};

// The company register ("Fiscal Year.db") and the folders it describes.
class CompanyRegister
{
public:
    explicit CompanyRegister(const DataFolder &folder);

    Outcome open();
    QSqlDatabase db() const { return mConn.db(); }

    QList<CompanyRecord> companies() const; // in table order
    std::optional<CompanyRecord> company(const QString &eName) const;
    std::optional<CompanyRecord> companyByCode(int compcode) const;
    int nextCode() const;

    // Checks of the Company Manager in order; `updating` changes the first message.
    static Outcome checkCompany(const CompanyRecord &rec, bool updating);
    // Adds the row and creates Data/<eName> as one unit: an existing folder refuses the row.
    Outcome addCompany(CompanyRecord rec);
    // Writes the row and renames the company's folder from oldEName when the name changed.
    Outcome updateCompany(CompanyRecord rec, const QString &oldEName);
    // Removes the row (folder and books stay on disk). The sample company is refused.
    Outcome deleteCompany(int compcode, bool isSuper);

    // Records the year and creates Data/<eName>/<year>/Account.db as a consistent copy of the
    // template, with the book's Company row set to this company.
    static Outcome checkFiscalYear(const QString &eName, const QString &year);
    Outcome addFiscalYear(const QString &eName, const QString &year);
    QStringList recordedYears() const;

private:
    const DataFolder &mFolder;
    SqlConnection mConn;
};

// An English name typed with a trailing dot is stored without it.
QString normaliseEName(const QString &eName);

} // namespace vorlanta
