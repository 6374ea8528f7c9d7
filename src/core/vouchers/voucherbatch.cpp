/*
 * Writes vouchers straight into Master, one row per line, with counters kept in memory instead of
 * read again for each voucher. open() loads the account list, the next voucher number and the next
 * line index, and prepares the two statements that save() binds anew each time. save() runs the
 * checks it shares with VoucherDraft, settles the serial, inserts the rows and then moves the
 * counters on. When an insert fails, rows of that voucher may already be in the caller's
 * transaction, so the caller has to roll back.
 */
#include "voucherbatch.h"

#include "billnumber.h"
#include "session/session.h"
#include "session/writetransaction.h"
#include "voucherstore.h"

#include <QSqlError>

namespace vorlanta {

VoucherBatch::VoucherBatch(Session &session)
    : mSession(session), mSerialTaken(session.book->db()), mInsert(session.book->db())
{
}

Outcome VoucherBatch::open()
{
    QSqlDatabase db = mSession.book->db();
    if (!inWriteTransaction(db))
        return Outcome::failure(QStringLiteral("Vouchers are written in a batch only inside a "
                                               "transaction."),
                                Outcome::Icon::Critical);
    mBranchId = mSession.branchBid();
    // The accounts of the voucher window's pick list: those reached from a primary group.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT Acc.accode, Acc.name, Acc.actype FROM [Default] "
            "INNER JOIN Ledger ON [Default].did = Ledger.did "
            "INNER JOIN SubLedger ON Ledger.Lcode = SubLedger.lcode "
            "INNER JOIN Acc ON SubLedger.subcode = Acc.subcode")))
        return Outcome::fromSqlError(q.lastError());
    // Emptied first, so opening again does not keep accounts the book no longer lists.
    mAccounts.clear();
    while (q.next()) {
        VoucherDraft::AccountEntry e;
        e.code = q.value(0).toLongLong();
        e.name = q.value(1).toString();
        e.actype = q.value(2).toString();
        // Keyed by code: should the joins give an account twice, the later row replaces the
        // earlier one.
        mAccounts.insert(e.code, e);
    }
    const VoucherStore store(mSession);
    const Result<qint64> number = store.nextVoucherNumber();
    if (!number) return number.outcome();
    mNextVoucherNo = *number;
    const Result<qint64> index = store.nextLineIndex();
    if (!index) return index.outcome();
    mNextIndex = *index;
    // Series are read on demand by nextSerial(), so the serials of an earlier opening must not
    // linger.
    mSeries.clear();

    mSerialTaken.setForwardOnly(true);
    if (!mSerialTaken.prepare(QStringLiteral("SELECT 1 FROM Master WHERE Vno = ? LIMIT 1")))
        return Outcome::fromSqlError(mSerialTaken.lastError());
    if (!mInsert.prepare(QStringLiteral(
            "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
            "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return Outcome::fromSqlError(mInsert.lastError());
    // Reached once the numbering is read and both statements are prepared; until then save()
    // refuses.
    mOpen = true;
    return Outcome::success();
}

std::optional<VoucherDraft::AccountEntry> VoucherBatch::entry(qint64 code,
                                                              VoucherDraft::Side side) const
{
    const auto it = mAccounts.constFind(code);
    if (it == mAccounts.constEnd()) return std::nullopt;
    // The side is set on a copy, so the entry held in mAccounts does not change.
    VoucherDraft::AccountEntry e = *it;
    e.side = side;
    return e;
}

// Proposes the serial after the greatest one known, without moving the series on; save() does that
// after the insert, so a refused voucher uses up no serial. The first call for a letter reads the
// book, later ones use the cached value.
QString VoucherBatch::nextSerial(QChar letter)
{
    auto it = mSeries.find(letter);
    if (it == mSeries.end()) {
        Series s;
        s.last = *VoucherStore(mSession).lastSerial(letter);
        s.value = VoucherStore::serialNumber(s.last);
        it = mSeries.insert(letter, s);
    }
    return VoucherStore::serialAfter(it->last);
}

Outcome VoucherBatch::save(Voucher &v)
{
    if (!mOpen) return Outcome::failure(QStringLiteral("The batch is not open."));
    const auto info = Outcome::Icon::Information;
    if (Outcome c = VoucherDraft::checkContent(v.lines, v.date, mSession.fiscalYear, v.type,
                                                   v.narration); !c)
        return c;
    // As the serial box keeps it; an empty box in a new voucher shows the next of the series.
    QString serial = v.serial.trimmed().toUpper().left(6);
    if (serial.isEmpty()) serial = nextSerial(VoucherStore::seriesLetter(v.type));

    // The query runs on the connection that inserts, so it also finds serials written earlier in
    // this batch.
    mSerialTaken.bindValue(0, serial);
    if (!mSerialTaken.exec()) return Outcome::fromSqlError(mSerialTaken.lastError());
    const bool taken = mSerialTaken.next();
    // Resets the select before the statement is bound again, so no open cursor stays behind.
    mSerialTaken.finish();
    if (taken)
        return Outcome::failure(QStringLiteral("Your Voucher No. already exist."), info,
                                QLatin1String(VoucherDraft::kSerialField));

    const qint64 number = mNextVoucherNo;
    const QString cheque =
        v.cheque.trimmed().isEmpty() ? QStringLiteral("===") : v.cheque.left(20);
    // Counted in a local copy, so a failed insert leaves mNextIndex alone. With 501 next, three
    // lines take 501, 502 and 503 and the member becomes 504, while all three share one voucher
    // number.
    qint64 index = mNextIndex;
    for (int i = 0; i < v.lines.size(); ++i) {
        const VoucherDraft::Line &l = v.lines[i];
        const auto account = mAccounts.constFind(l.code);
        const auto [billNo, bill2] = BillNumber::toStored(l.bill);
        mInsert.bindValue(0, index++);
        mInsert.bindValue(1, i + 1);
        mInsert.bindValue(2, number);
        mInsert.bindValue(3, serial);
        mInsert.bindValue(4, v.type);
        mInsert.bindValue(5, v.date);
        mInsert.bindValue(6, l.code);
        mInsert.bindValue(7, VoucherDraft::storedAccountName(l));
        // An account outside the pick list is written without an actype, not refused.
        mInsert.bindValue(8, account == mAccounts.constEnd() ? QString() : account->actype);
        mInsert.bindValue(9, l.debit);
        mInsert.bindValue(10, l.credit);
        mInsert.bindValue(11, l.narration);
        mInsert.bindValue(12, v.narration);
        mInsert.bindValue(13, billNo);
        mInsert.bindValue(14, bill2);
        mInsert.bindValue(15, cheque);
        mInsert.bindValue(16, mBranchId);
        if (!mInsert.exec()) return Outcome::fromSqlError(mInsert.lastError());
    }
    mNextIndex = index;
    ++mNextVoucherNo;

    // The series this serial belongs to moves on when it is the greatest so far.
    if (!serial.isEmpty()) {
        // The letter comes from the serial itself, since a given serial may begin with another
        // letter than the type's own series.
        const QChar letter = serial.front().toUpper();
        // A series not read yet is read from the book later, lines of this batch included.
        if (auto it = mSeries.find(letter); it != mSeries.end()) {
            const qint64 value = VoucherStore::serialNumber(serial);
            // With 41 as the greatest number, a given serial numbered 50 moves the series to 50,
            // while one numbered 30 leaves it at 41.
            if (value > it->value) *it = Series{serial, value};
        }
    }
    v.serial = serial;
    mSession.workingDate = v.date;
    return Outcome::success();
}

} // namespace vorlanta
