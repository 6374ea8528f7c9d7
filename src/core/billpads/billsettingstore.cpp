/*
 * Reads and writes the bill kind of a sub-ledger, with the sub-ledger's code (acCode) as the key
 * in every statement. save() first asks forSubLedger() whether a row exists and then updates or
 * inserts, so callers need not know which applies.
 */
#include "billsettingstore.h"

#include "session/book.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

BillSettingStore::BillSettingStore(Book &book) : mBook(book) {}

std::optional<BillSetting> BillSettingStore::forSubLedger(qint64 subcode) const
{
    QSqlQuery q(mBook.db());
    // Should several rows share the code, the one with the lowest billID is returned.
    q.prepare(QStringLiteral("SELECT billID, acCode, BillName, Rate, NoBPP, SUBBILL FROM "
                             "tblBillsetting WHERE acCode = ? ORDER BY billID LIMIT 1"));
    q.addBindValue(subcode);
    if (!q.exec() || !q.next()) return std::nullopt;
    BillSetting s;
    s.billId = q.value(0).toLongLong();
    s.acCode = q.value(1).toLongLong();
    s.billName = q.value(2).toString();
    s.rate = q.value(3).toDouble();
    s.billsPerPad = q.value(4).toInt();
    s.subBill = q.value(5).toInt() != 0;
    return s;
}

Outcome BillSettingStore::save(qint64 subcode, const QString &name, double rate, int billsPerPad)
{
    QSqlQuery q(mBook.db());
    const bool exists = forSubLedger(subcode).has_value();
    if (exists) {
        q.prepare(QStringLiteral("UPDATE tblBillsetting SET acCode = ?, BillName = ?, Rate = ?, "
                                 "NoBPP = ? WHERE acCode = ?"));
    } else {
        q.prepare(QStringLiteral(
            "INSERT INTO tblBillsetting (acCode, BillName, Rate, NoBPP) VALUES (?, ?, ?, ?)"));
    }
    // Values are bound by position: the first four fit both statements in the same order, and the
    // fifth fills only the UPDATE's WHERE. SUBBILL is in neither, so an update leaves it as it
    // was.
    q.addBindValue(subcode);
    q.addBindValue(name);
    q.addBindValue(rate);
    q.addBindValue(billsPerPad);
    if (exists) q.addBindValue(subcode);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return Outcome::success();
}

Outcome BillSettingStore::remove(qint64 subcode)
{
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("DELETE FROM tblBillsetting WHERE acCode = ?"));
    q.addBindValue(subcode);
    // Deleting a code that has no row also counts as success.
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return Outcome::success();
}

} // namespace vorlanta
