/*
 * Before an account transfer starts, these checks decide whether it may, and its texts and folders
 * are put together; no account is copied here. check() returns the first failure of three tests:
 * the date, then that the open book is still blank, then that source and destination differ.
 * Super-user rights and a full set of choices are separate tests that check() does not repeat, so
 * callers make them beforehand.
 */
#include "accounttransfer.h"

#include "calendar/datecheck.h"
#include "session/book.h"
#include "session/datafolder.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

Outcome AccountTransfer::authority(bool isSuper)
{
    if (isSuper) return Outcome::success();
    return Outcome::failure(QStringLiteral("No Authority to Transfer Accounts."),
                            Outcome::Icon::Critical);
}

// The date is not tested here; checkDate() does that and gives its own message.
bool AccountTransfer::complete(const Choice &c)
{
    return !c.sourceCompany.isEmpty() && !c.sourceYear.isEmpty() &&
           !c.destinationCompany.isEmpty() && !c.destinationYear.isEmpty();
}

Outcome AccountTransfer::checkDate(const QString &date)
{
    // These forms of an empty box are caught first, because CheckDateText would answer them with a
    // message about a wrong date or year.
    if (date.isEmpty() || date == NoDateText() || date == EmptyDateBoxText())
        return Outcome::failure(QStringLiteral("Enter date to transfer Opening Balance."),
                                Outcome::Icon::Exclamation, QStringLiteral("date"));
    const int code = CheckDateText(date);
    if (code != DateValid)
        return Outcome::failure(DateCheckMessage(code), Outcome::Icon::Information,
                                QStringLiteral("date"));
    return Outcome::success();
}

Outcome AccountTransfer::checkOpenBook(const Book &openBook)
{
    QSqlQuery q(openBook.db());
    // One row of any vtype is enough to refuse, hence LIMIT 1. A failed query is reported as an
    // error and not taken for a blank book.
    if (!q.exec(QStringLiteral("SELECT vtype FROM Master LIMIT 1")))
        return Outcome::fromSqlError(q.lastError());
    if (q.next())
        return Outcome::failure(QStringLiteral("Opening Balance or transaction found.\n"
                                               "Opening Balance will not be transferred."),
                                Outcome::Icon::Critical);
    return Outcome::success();
}

Outcome AccountTransfer::checkDifferent(const Choice &c)
{
    // Company and year must both match: the same company from "8182" to "8283" is allowed, while
    // "abc" and "ABC" in the same year count as one book. Two unfilled pairs also compare equal
    // and are refused.
    if (c.sourceCompany.compare(c.destinationCompany, Qt::CaseInsensitive) == 0 &&
        c.sourceYear.compare(c.destinationYear, Qt::CaseInsensitive) == 0)
        return Outcome::failure(
            QStringLiteral(
                "The records from same source to same distination will not be transferred."),
            Outcome::Icon::Critical, {}, QStringLiteral("Process Error..."));
    return Outcome::success();
}

Outcome AccountTransfer::check(const Choice &choice, const Book &openBook)
{
    if (Outcome o = checkDate(choice.date); !o) return o;
    if (Outcome o = checkOpenBook(openBook); !o) return o;
    return checkDifferent(choice);
}

QString AccountTransfer::question(const Choice &c)
{
    const QString pad(18, QLatin1Char(' '));
    // Names are joined with + instead of placeholders, so a "%1" in a company name stays as typed.
    return QStringLiteral("Are you sure to transfer Account?\r\n\r\nFrom:") + pad +
           c.sourceCompany + QStringLiteral(" [") + c.sourceYear + QStringLiteral("]\r\n\r\nTo:") +
           pad + c.destinationCompany + QStringLiteral(" [") + c.destinationYear +
           QStringLiteral("]");
}

QStringList AccountTransfer::cautionLines()
{
    // Adjacent literals join, giving three entries; the runs of blanks belong to the texts.
    return {QStringLiteral(" 1> Source Company and Fiscal              Year should have the "
                           "records."),
            QStringLiteral(" 2> Distination Company and                   Fiscal Year should be "
                           "blank."),
            QStringLiteral(" 3> If clause 1 and 2 are OK        then all records of Source       "
                           "will be transferred to fiscal      year of distination.")};
}

std::array<QString, 4> AccountTransfer::folders(const DataFolder &folder, const Choice &c)
{
    // Callers tell the folders apart by position alone: counted from 0, 1 is the source book and 3
    // the destination book.
    return {folder.companyDir(c.sourceCompany), folder.bookFolder(c.sourceCompany, c.sourceYear),
            folder.companyDir(c.destinationCompany),
            folder.bookFolder(c.destinationCompany, c.destinationYear)};
}

} // namespace vorlanta
