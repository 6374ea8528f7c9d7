#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QList>
#include <QString>

namespace vorlanta {

class Book;

// Moves the voucher lines of one account (or only those of chosen vouchers) to another
// account. The source account stays in the chart.
class AccountMerge
{
public:
    struct Choice
    {
        qint64 code = 0;
        QString name;
    };

    explicit AccountMerge(Book &book) : mBook(book) {}

    // The accounts whose name begins with the typed text (capitalisation aside), by name. The
    // characters ', [ and # are dropped from the text first.
    QList<Choice> pickList(const QString &typed) const;
    // Code of the account with exactly this name; 0 when empty or not found.
    qint64 codeByName(const QString &name) const;

    // What the voucher list box does with a key: the character to insert (',' for '-'), or
    // a null QChar when the key is refused. `text` and `cursor` are the box before the key.
    static QChar filterVoucherKey(const QString &text, int cursor, QChar key);
    // Leaving the voucher list: blanks go, every run of other characters after a number
    // becomes one comma, a trailing comma is dropped.
    static QString normaliseVoucherList(const QString &text);
    // The numbers of a normalised list.
    static QList<qint64> voucherNumbers(const QString &list);

    struct Request
    {
        qint64 sourceCode = 0;
        qint64 targetCode = 0;
        QString targetName;
        bool onlyVouchers = false; // "From these vchs"
        QString voucherList;
    };
    // "Source acname is not selected properly." / "Target acname is not selected properly."
    static Outcome check(const Request &request);
    // Lines that the merge would move.
    Result<qint64> count(const Request &request) const;
    static QString question(qint64 lines);
    // Re-points the lines (one statement, one transaction) and gives back how many moved.
    Result<qint64> merge(const Request &request);
    static QString resultText(qint64 lines);

private:
    QString voucherCondition(const Request &request, QList<qint64> &numbers) const;

    Book &mBook;
};

} // namespace vorlanta
