#pragma once

#include "companyregister.h"
#include "outcome.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vorlanta {

struct Session;

// The choice of company, fiscal year and working date that leads to a book. Nothing reaches
// the session before the choice is accepted, so a cancelled re-selection leaves the open book
// and its headings as they were.
class BookSelection
{
public:
    explicit BookSelection(Session &session);

    // Opens the company register, makes sure Data, Temp and Photo exist and reads the
    // remembered working date.
    Outcome load();
    // "0000÷00÷00" when none was remembered.
    QString rememberedDate() const { return mRememberedDate; }
    // The company folders under Data/, in name order.
    QStringList companyFolders() const;

    // A click on a company folder: its register row becomes the chosen company and its
    // fiscal-year folders are offered. A folder without a row is refused and clears the choice.
    Outcome chooseCompany(const QString &folder);
    std::optional<CompanyRecord> chosenCompany() const { return mChosen; }
    QStringList fiscalYears() const { return mYears; }

    // The first checks of OK, in order: a company, a fiscal year, a date that is not empty.
    Outcome checkChoice(const QString &year, const QString &dateText) const;
    // OK after the date box was validated: the session takes company, year, date and book
    // folder, and the working date is remembered in the user store.
    Outcome accept(const QString &year, const QString &dateText);

private:
    Session &mSession;
    CompanyRegister mRegister;
    QString mRememberedDate;
    std::optional<CompanyRecord> mChosen;
    QStringList mYears;
};

} // namespace vorlanta
