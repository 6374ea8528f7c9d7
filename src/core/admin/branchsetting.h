#pragma once

#include "session/outcome.h"

#include <QString>
#include <optional>

namespace vorlanta {

class Book;
struct Session;

// "Apply Branch": the branch this book is entered at (the one row of `Branch`), whose code
// every voucher line saved here carries.
class BranchSetting
{
public:
    explicit BranchSetting(Book &book) : mBook(book) {}

    // The applied branch's code and name; nullopt when the book has none.
    struct Applied
    {
        qint64 sn = 0;
        QString name;
    };
    std::optional<Applied> applied() const;

    // Makes the registered branch `sn` the book's branch, adding the row when the book has
    // none. nullopt sn: nothing was chosen.
    Outcome apply(std::optional<qint64> sn);

    static QString nothingChosen() { return QStringLiteral("Select Select Branch Name from the list."); }
    static QString notRegistered() { return QStringLiteral("Select the Exam from the list properly."); }

private:
    Book &mBook;
};

} // namespace vorlanta
