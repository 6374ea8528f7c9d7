#pragma once

#include "session/outcome.h"

#include <QList>
#include <QString>
#include <functional>

namespace vorlanta {

class Book;

// The two voucher balance checks of the main window: every voucher whose debit and credit
// sums differ at two decimals is reported. "Voucher Balance Checking" groups lines by voucher
// number; "Balance Checking" by voucher number and serial number, and ends with a summary.
class VoucherBalanceCheck
{
public:
    struct Message
    {
        QString text;
        Outcome::Icon icon = Outcome::Icon::None;
    };
    struct Result
    {
        Outcome outcome;         // failure: the database error; messages so far are kept
        QList<Message> messages; // one per unbalanced voucher, then the closing message
        qint64 examined = 0;
        qint64 wrong = 0;
        bool stopped = false; // the caller stopped it: no closing message
    };
    // Receives the main window caption shown while a voucher is checked.
    using Progress = std::function<void(const QString &caption)>;
    // How far the check is through the range of voucher numbers, now and then; false stops it.
    using Reached = std::function<bool(qint64 done, qint64 total)>;

    static Result VoucherBalanceChecking(const Book &book, const Progress &progress = {},
                                         const Reached &reached = {});
    static Result BalanceChecking(const Book &book, const Progress &progress = {},
                                  const Reached &reached = {});

    // The caption the main window takes back after either check.
    static QString mainCaption() { return QStringLiteral("Vorlanta: Nepali Version"); }
    // A serial number shown "0000": numeric serials are padded, others shown as they are.
    static QString serialText(const QString &vno);
};

} // namespace vorlanta
