#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QList>
#include <QString>

namespace vorlanta {

class Book;

// An account as the statements show it.
struct StatementAccount
{
    qint64 code = 0;
    QString name;    // stored Nepali form
    QString type;    // ACTYPE: "BS" or "PL"
    QString address; // stored Nepali form, "===" when none
    bool pInfo = false;
    qint64 subCode = 0;
};

// First and last voucher dates; both empty when there are no lines.
struct VoucherDates
{
    QString first;
    QString last;
};

// Finding the account of a statement: by code, by name as typed, and the pick list of the
// search box.
class AccountLookup
{
public:
    explicit AccountLookup(const Book &book) : mBook(book) {}

    // The account of that code; failure when there is none.
    Result<StatementAccount> byCode(qint64 code) const;
    // A code ("12"), a stored name or a Devanagari name, compared without regard to case. An
    // unknown or ambiguous text fails with the candidates in the message.
    Result<StatementAccount> find(const QString &text) const;
    // Accounts (not stock items) whose name, less "'" and "#", begins with the typed text
    // less "'", "#" and "[", ignoring case; in chart order.
    QList<StatementAccount> candidates(const QString &typed) const;
    // First and last voucher dates of the account.
    Result<VoucherDates> dateRange(qint64 code) const;

private:
    Result<QList<StatementAccount>> read(const QString &where, const QVariantList &values) const;

    const Book &mBook;
};

} // namespace vorlanta
