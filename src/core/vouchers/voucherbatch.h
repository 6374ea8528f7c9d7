#pragma once

#include "voucherdraft.h"

#include <QHash>
#include <QSqlQuery>
#include <optional>

namespace vorlanta {

struct Session;

// Many new vouchers written one after another inside the caller's write transaction (an
// import), each with the checks of the voucher window's save. What a voucher window reads for
// every voucher (the account pick list, the next voucher number, line index and serial) is
// read once when the batch opens and carried forward as vouchers are written, which is sound
// because the caller's transaction holds the book's write lock throughout. The statements are
// prepared once and reused.
class VoucherBatch
{
public:
    struct Voucher
    {
        QString type;   // one of VoucherDraft::voucherTypes()
        QString date;   // stored form
        QString serial; // empty: the next of the type's series
        QString narration;
        QString cheque;
        QList<VoucherDraft::Line> lines;
    };

    explicit VoucherBatch(Session &session);

    // Reads the pick list and the numbering, and prepares the statements. The caller's write
    // transaction must already be open.
    Outcome open();

    // The pick-list entry of account `code` on `side`, with both sides of every account shown
    // (the window's tick); nothing when the list has no such entry.
    std::optional<VoucherDraft::AccountEntry> entry(qint64 code, VoucherDraft::Side side) const;

    // The voucher window's checks in their order, then the lines written under the next
    // voucher number. The serial given (upper-cased, as the box keeps it) must not belong to
    // another voucher; an empty one takes the next of the series. On success `voucher.serial`
    // holds the serial written.
    Outcome save(Voucher &voucher);

    qint64 lastVoucherNo() const { return mNextVoucherNo - 1; }

private:
    struct Series
    {
        QString last;     // the serial with the greatest number
        qint64 value = 0; // its number
    };
    QString nextSerial(QChar letter);

    Session &mSession;
    int mBranchId = 0;
    QHash<qint64, VoucherDraft::AccountEntry> mAccounts; // by code; side left as Debit
    QHash<QChar, Series> mSeries;
    qint64 mNextVoucherNo = 0;
    qint64 mNextIndex = 0;
    QSqlQuery mSerialTaken;
    QSqlQuery mInsert;
    bool mOpen = false;
};

} // namespace vorlanta
