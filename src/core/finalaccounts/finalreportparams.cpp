/*
 * Collects the inputs of the final statements and brings their dates into stored form. The values
 * start from the open session, and the branch rule can then be replaced by what a particular book
 * says.
 */
#include "finalreportparams.h"

#include "calendar/bscalendar.h"
#include "session/book.h"
#include "session/outcome.h"
#include "session/session.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

QString storedDate(const QString &text)
{
    // An empty text must stay empty, because DateWindow reads it as an open bound.
    if (text.isEmpty()) return text;
    return BsDate::fromText(text).text();
}

FinalReportParams FinalReportParams::fromSession(const Session &session)
{
    FinalReportParams p;
    p.mergeAllBranches = session.options.mergeAllBranches;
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

// One query object runs both statements, so the branch row is read before the second one starts.
// If the second fails, branchBid has already changed while mergeAllBranches keeps its old value.
Outcome FinalReportParams::readBranchRule(const Book &book)
{
    QSqlQuery q(book.db());
    if (!q.exec(QStringLiteral("SELECT sn, Name FROM Branch ORDER BY rowid LIMIT 1")))
        return Outcome::fromSqlError(q.lastError());
    // Like the session: a book without a branch row stores and compares 0.
    branchBid = q.next() && !q.value(1).isNull() ? q.value(0).toInt() : 0;
    if (!q.exec(QStringLiteral("SELECT op6 FROM Options ORDER BY rowid LIMIT 1")))
        return Outcome::fromSqlError(q.lastError());
    // No row, a null or 0 all mean that branches are not merged.
    mergeAllBranches = q.next() && q.value(0).toInt() != 0;
    return Outcome::success();
}

FinalReportParams FinalReportParams::normalised() const
{
    FinalReportParams p = *this;
    p.from = storedDate(from);
    p.to = storedDate(to);
    return p;
}

// Working date "2081/04/01" with fiscal year "81/82" gives "20" + "81" + "÷" + "82", that is
// "2081÷82".
QString FinalReportParams::fiscalYearText() const
{
    return workingDate.left(2) + fiscalYear.left(2) + QChar(0x00F7) + fiscalYear.right(2);
}

} // namespace vorlanta
