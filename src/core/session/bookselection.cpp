/*
 * Carries the choice of company, fiscal year and working date into the session. load() comes
 * first, as it opens the register that chooseCompany() looks in; chooseCompany() then fixes the
 * company and the years that accept() checks against. accept() repeats the first checks itself,
 * saves the working date, and only then writes to the session, including the folder that
 * openSessionBook() opens.
 */
#include "bookselection.h"

#include "calendar/datecheck.h"
#include "calendar/datereading.h"
#include "session.h"
#include "userstore.h"

#include <QCollator>
#include <algorithm>

namespace vorlanta {

// The register works on the session's own folder object, so the session must outlive this one.
BookSelection::BookSelection(Session &session)
    : mSession(session), mRegister(session.folder), mRememberedDate(NoDateText())
{
}

Outcome BookSelection::load()
{
    if (const Outcome opened = mRegister.open(); !opened) return opened;
    UserStore users(mSession.folder);
    if (const Outcome opened = users.open(); !opened) return opened;
    mRememberedDate = users.workingDate();
    return mSession.folder.ensureFolders();
}

namespace {
QStringList sortedNames(QStringList names)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "Firm 2" comes before "Firm 10", where a plain text sort would
    // put "Firm 10" first.
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
    return names;
}
} // namespace

QStringList BookSelection::companyFolders() const
{
    return sortedNames(mSession.folder.companyFolders());
}

Outcome BookSelection::chooseCompany(const QString &folder)
{
    mChosen = mRegister.company(folder);
    // The old years go before the check, so a refused folder leaves neither a company nor the
    // years of the previous one to accept.
    mYears.clear();
    if (!mChosen)
        return Outcome::failure(QStringLiteral("Selected Company is not available in our "
                                               "Database.\nPlease, Click at 'New Company' "
                                               "button\nand create your own Company properly."),
                                Outcome::Icon::Exclamation, QStringLiteral("companyButton"));
    mYears = sortedNames(mSession.folder.fiscalYearFolders(mChosen->eName));
    return Outcome::success();
}

Outcome BookSelection::checkChoice(const QString &year, const QString &dateText) const
{
    if (!mChosen)
        return Outcome::failure(QStringLiteral("Select Company Name from the list."),
                                Outcome::Icon::Exclamation, QStringLiteral("companyList"));
    if (year.isEmpty())
        return Outcome::failure(QStringLiteral("Select Fiscal Year from the list."),
                                Outcome::Icon::Exclamation, QStringLiteral("fiscalYear"));
    if (dateText == NoDateText() || dateText == EmptyDateBoxText())
        return Outcome::failure(QStringLiteral("Enter Current Date."), Outcome::Icon::Exclamation,
                                QStringLiteral("currentDate"));
    return Outcome::success();
}

Outcome BookSelection::accept(const QString &year, const QString &dateText)
{
    if (Outcome c = checkChoice(year, dateText); !c) return c;
    if (const int code = CheckDateText(dateText); code != DateValid)
        return Outcome::failure(DateCheckMessage(code), Outcome::Icon::Information,
                                QStringLiteral("currentDate"));
    // checkChoice() only rules out an empty year; this refuses a text that is not among the
    // folders found when the company was chosen.
    if (!mYears.contains(year))
        return Outcome::failure(QStringLiteral("Select Fiscal Year from the list."),
                                Outcome::Icon::Exclamation, QStringLiteral("fiscalYear"));
    // The working date dates the next vouchers: a day of the chosen year only.
    if (const QString refusal = BookDateRefusal(dateText, year); !refusal.isEmpty())
        return Outcome::failure(refusal, Outcome::Icon::Information, QStringLiteral("currentDate"));
    UserStore users(mSession.folder);
    if (const Outcome opened = users.open(); !opened) return opened;
    // Saving is the last step that can fail. When it does, the session still holds its earlier
    // company, year and book folder.
    if (Outcome saved = users.setWorkingDate(dateText); !saved) return saved;
    mSession.companyName = mChosen->name;
    mSession.companyEName = mChosen->eName;
    mSession.firstHeading = mChosen->runby;
    mSession.secondHeading = mChosen->add1;
    mSession.fiscalYear = year;
    mSession.workingDate = dateText;
    mSession.bookFolder = mSession.folder.bookFolder(mChosen->eName, year);
    mRememberedDate = dateText;
    return Outcome::success();
}

} // namespace vorlanta
