#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QString>
#include <array>

namespace vorlanta {

class Book;
struct Session;

// The six switches of a book (the one row of `Options`, op1 .. op6).
struct BookOptions
{
    bool budgetRestriction = false;  // op1 "Check Budget Restriction", stored only
    bool balanceRestriction = false; // op2 "Check Account Balance Restriction", stored only
    bool automaticBackup = false;    // op3 "Automatic Backup System", stored only
    bool budgeting = false;          // op4 "Budgeting System": budget limits in the account editor
    bool inventory = false;          // op5 "Use Inventory Accounting": never changed from a window
    bool mergeAllBranches = false;   // op6 "Merge All Branches"

    std::array<bool, 6> flags() const;
    static BookOptions fromFlags(const std::array<bool, 6> &flags);

    // Check box captions, op1 first.
    static const std::array<QString, 6> &captions();

    // Reads the row; a book without one has every switch off.
    static Result<BookOptions> read(const Book &book);
    // Writes the six values, adding the row when the book has none.
    Outcome write(Book &book) const;
    // "Apply": writes the values and hands them to the session, so windows opened afterwards
    // (reports, voucher numbering) follow them at once.
    Outcome apply(Session &session) const;

    bool operator==(const BookOptions &) const = default;
};

} // namespace vorlanta
