#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QChar>
#include <QString>

namespace vorlanta {

// The bill entry of a voucher line: one bill number ("12") or a range of a receipt book
// written as first number, "M" and last number ("12M15").
class BillNumber
{
public:
    // The key filter of the bill box. Digits pass; ":" and "m" are taken as "M", and "M" only
    // when the box is not empty and holds no "M" after its first character. Returns the
    // character to insert, or a null QChar when the key is refused.
    static QChar filterKey(const QString &current, QChar key);

    // Enter in (or leaving) the bill box: what the box then holds, or "Not a valid bill
    // number in range." with the error icon.
    static Result<QString> accept(const QString &typed);

    // The two stored columns of a line's bill.
    struct Stored
    {
        QString billNo;   // Billno
        qint64 bill2 = 0; // Bill2
    };
    // How an accepted entry is stored: a range that reads back exactly as "first M last"
    // goes to Billno and Bill2; anything else stays whole in Billno with Bill2 0.
    static Stored toStored(const QString &entry);
    // The entry shown for a stored line.
    static QString fromStored(const QString &billNo, qint64 bill2);

    // The leading number of an entry, as the box reads it; 0 when it starts with no digit.
    static qint64 leadingNumber(const QString &entry);

    static QString invalidRangeMessage()
    {
        return QStringLiteral("Not a valid bill number in range.");
    }
};

} // namespace vorlanta
