#pragma once

#include "session/outcome.h"

#include <QString>
#include <optional>

namespace vorlanta {

class Book;

// A kind of bill pad: an income sub-ledger marked as a general bill pad.
struct BillSetting
{
    qint64 billId = 0;
    qint64 acCode = 0; // the sub-ledger's code
    QString billName;  // the sub-ledger's name
    double rate = 100;
    int billsPerPad = 100; // NoBPP
    bool subBill = false;
};

// The bill kinds (tblBillsetting), kept in step with the sub-ledgers that carry the flag.
class BillSettingStore
{
public:
    explicit BillSettingStore(Book &book);

    std::optional<BillSetting> forSubLedger(qint64 subcode) const;
    // Adds the sub-ledger's kind, or rewrites its name, rate and bills per pad. A new kind
    // gets a new billID from the database.
    Outcome save(qint64 subcode, const QString &name, double rate, int billsPerPad);
    // Removes the sub-ledger's kind (when its flag is cleared).
    Outcome remove(qint64 subcode);

private:
    Book &mBook;
};

} // namespace vorlanta
