/*
 * Fills the three report captions from the open session or from a company record, copying the
 * stored text unconverted.
 */
#include "reportheadings.h"

#include "session/companyregister.h"
#include "session/session.h"

namespace vorlanta {

ReportHeadings ReportHeadings::fromSession(const Session &session)
{
    return {session.companyName, session.firstHeading, session.secondHeading};
}

ReportHeadings ReportHeadings::fromCompany(const CompanyRecord &company)
{
    return {company.name, company.runby, company.add1};
}

} // namespace vorlanta
