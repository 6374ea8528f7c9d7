#pragma once

#include <QString>

namespace vorlanta {

struct CompanyRecord;
struct Session;

// The three company captions every report heads its output with (stored Nepali forms):
// lblcomname, lblcomm and lblfund.
struct ReportHeadings
{
    QString companyName;   // Company.Name
    QString firstHeading;  // Company.runby
    QString secondHeading; // Company.add1

    static ReportHeadings fromSession(const Session &session);
    static ReportHeadings fromCompany(const CompanyRecord &company);
};

} // namespace vorlanta
