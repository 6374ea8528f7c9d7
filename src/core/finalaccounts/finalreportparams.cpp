#include "finalreportparams.h"

#include "calendar/bscalendar.h"
#include "session/session.h"

namespace vorlanta {

QString storedDate(const QString &text)
{
    if (text.isEmpty()) return text;
    return BsDate::fromText(text).text();
}

FinalReportParams FinalReportParams::fromSession(const Session &session)
{
    FinalReportParams p;
    p.mergeAllBranches = session.mergeAllBranches();
    p.branchBid = session.branchBid();
    p.companyName = session.companyName;
    p.firstHeading = session.firstHeading;
    p.secondHeading = session.secondHeading;
    p.workingDate = session.workingDate;
    p.fiscalYear = session.fiscalYear;
    p.from = session.workingDate;
    p.to = session.workingDate;
    return p;
}

FinalReportParams FinalReportParams::normalised() const
{
    FinalReportParams p = *this;
    p.from = storedDate(from);
    p.to = storedDate(to);
    return p;
}

QString FinalReportParams::fiscalYearText() const
{
    return workingDate.left(2) + fiscalYear.left(2) + QChar(0x00F7) + fiscalYear.right(2);
}

} // namespace vorlanta
