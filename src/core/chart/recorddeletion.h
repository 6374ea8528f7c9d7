#pragma once

#include "session/outcome.h"

#include <QString>

namespace vorlanta {

class Book;

// Empties a book: of its voucher lines only, or of its whole chart and voucher lines.
class RecordDeletion
{
public:
    enum class Scope
    {
        TransactionsOnly,    // "Transaction Only."
        ChartAndTransactions // "Ledgers && Accounts."
    };

    explicit RecordDeletion(Book &book) : mBook(book) {}

    // Only super users reach the window: "No Authority to delete records."
    static Outcome authority(bool isSuper);
    static QString question(Scope scope);
    // One transaction: either everything of the scope is gone or nothing changed.
    Outcome run(Scope scope);

private:
    Book &mBook;
};

} // namespace vorlanta
