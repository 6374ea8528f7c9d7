#pragma once

#include "session/outcome.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vorlanta {

class Book;
class DataFolder;

// The choices of the account transfer window and the checks made before the year-end
// transfer starts: a source book (company and fiscal year) and a destination book.
class AccountTransfer
{
public:
    struct Choice
    {
        QString sourceCompany;
        QString sourceYear;
        QString destinationCompany;
        QString destinationYear;
        QString date;
    };

    // Only super users reach the window.
    static Outcome authority(bool isSuper);
    // "Transfer" is enabled once all four lists hold a choice.
    static bool complete(const Choice &choice);

    // The checks of "Transfer" in order: the date, the open book, the two books.
    static Outcome checkDate(const QString &date);
    // The book the user works in must hold no voucher line yet.
    static Outcome checkOpenBook(const Book &openBook);
    static Outcome checkDifferent(const Choice &choice);
    static Outcome check(const Choice &choice, const Book &openBook);

    static QString question(const Choice &choice);
    static QStringList cautionLines();
    // Source company, source year, destination company and destination year folders.
    static std::array<QString, 4> folders(const DataFolder &folder, const Choice &choice);
};

} // namespace vorlanta
