/*
 * Keeps vouchers as rows of the table Master, one row for each line, and answers questions about
 * their numbers, serials, branches and accounts. A read method opens its own query on the shared
 * connection mDb and hands back either a value or the SQL error as an Outcome. Numbers and serials
 * are computed from the greatest one stored and are not reserved, so two calls without a write
 * between them give the same answer. The text look-ups let SQL narrow the rows and then decide on
 * the Unicode text in C++. Saving goes through writeVoucher, which takes its line indexes from
 * nextLineIndex and relies on the transaction of its caller.
 */
#include "voucherstore.h"

#include "calendar/datecheck.h"
#include "session/session.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <limits>
#include <vector>

namespace vorlanta {

namespace {

// Text compared by the search: without the characters the old key filter let through into
// stored text and that the search box refuses.
QString cleanSearchText(QString s)
{
    // These three characters must stay the same as those in cleanedColumn(). If one were removed
    // here and not there, the LIKE would miss rows before the exact test could see them. "O'Hara
    // #3" becomes "OHara 3".
    s.remove(QLatin1Char('\''));
    s.remove(QLatin1Char('#'));
    s.remove(QLatin1Char('['));
    return s;
}

// A LIKE pattern that finds at least every value whose cleaned text begins with `text`
// ignoring case. SQLite ignores case for ASCII letters only, so other characters become
// single-character wildcards; the exact test is made afterwards on each value.
QString prefixPattern(const QString &text)
{
    // "50%" becomes "50\%%": the typed percent sign is escaped and the last one is the wildcard.
    // "RÂM" becomes "R_M%", which also finds "RXM", so the caller has to test each value again.
    QString p;
    for (QChar c : text) {
        if (c.unicode() > 127)
            p += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            p += QLatin1Char('\\') + c;
        else
            p += c;
    }
    // Empty text gives "%" alone, which matches every value.
    return p + QLatin1Char('%');
}

// The SQL counterpart of cleanSearchText(). COALESCE turns NULL into empty text, because NULL LIKE
// '%' is not true and such rows would drop out of a search for empty text. The column name is
// pasted into the statement, so it has to be a fixed name such as those fieldColumn() returns.
QString cleanedColumn(const QString &column)
{
    return QStringLiteral("replace(replace(replace(COALESCE(%1, ''), '''', ''), '#', ''), '[', '')")
        .arg(column);
}

// True when the date field holds no day to filter by. listForEdit() then reads by ranges of
// voucher numbers instead of by date.
bool isNoDate(const QString &date)
{
    return date.isEmpty() || date == kNoDate ||
           date == QStringLiteral("====\u00F7==\u00F7==");
}

} // namespace

// The branch id limits listForEdit() and load() even when branches are merged; mMerge lifts the
// branch condition in lastSerial() and accountTotals().
VoucherStore::VoucherStore(const QSqlDatabase &db, int branchBid, bool mergeAllBranches)
    : mDb(db), mBid(branchBid), mMerge(mergeAllBranches)
{
}

// Without an open book the store gets an invalid connection, and its queries then fail with an
// error outcome. The branch and the merge option are taken at construction, so a store made
// earlier does not follow a later change of the options.
VoucherStore::VoucherStore(const Session &session)
    : VoucherStore(session.book ? session.book->db() : QSqlDatabase(), session.branchBid(),
                   session.options.mergeAllBranches)
{
}

Result<qint64> VoucherStore::nextVoucherNumber() const
{
    QSqlQuery q(mDb);
    if (!q.exec(QStringLiteral("SELECT max(voucher_no) FROM Master")))
        return Outcome::fromSqlError(q.lastError());
    // max() over an empty table still returns one row, holding NULL, so both next() and isNull()
    // are tested.
    const qint64 next = q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() + 1 : 1;
    // An empty table gives 1, raised to 2 here; a greatest number of 57 gives 58.
    return std::max(next, kOpeningVoucherNo + 1);
}

// Counts over all branches and vouchers, and starts at 1 in an empty table. writeVoucher() calls
// it once and counts on from there by itself.
Result<qint64> VoucherStore::nextLineIndex() const
{
    QSqlQuery q(mDb);
    if (!q.exec(QStringLiteral("SELECT max(Index_Rec) FROM Master")))
        return Outcome::fromSqlError(q.lastError());
    return q.next() && !q.value(0).isNull() ? q.value(0).toLongLong() + 1 : qint64(1);
}

// "A0009" splits into "A" and "0009" and gives "A0010"; "A9999" gives "A10000", as four digits is
// a minimum width. Non-digits are gathered in front wherever they stood, so "A12B3" gives
// "AB0124".
QString VoucherStore::serialAfter(const QString &last)
{
    QString others;
    QString digits;
    for (QChar c : last) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else
            others += c;
    }
    // A serial without digits counts as 0, so "A" is followed by "A0001".
    const qint64 value = digits.isEmpty() ? 0 : digits.toLongLong();
    // arg() works on the literal before the joining, so a percent sign in the old serial is not
    // taken for a place marker.
    return others + QStringLiteral("%1").arg(value + 1, 4, 10, QLatin1Char('0'));
}

// A null letter, which seriesLetter() returns for an empty voucher type, gives an empty serial and
// not an error. A series with nothing stored starts at "A0001", from the "A0000" of lastSerial().
Result<QString> VoucherStore::nextSerial(QChar letter) const
{
    if (letter.isNull()) return QString();
    const Result<QString> last = lastSerial(letter);
    if (!last) return last.outcome();
    return serialAfter(*last);
}

Result<QString> VoucherStore::lastSerial(QChar letter) const
{
    if (letter.isNull()) return QString();
    QSqlQuery q(mDb);
    // By number, not by text: as text A9999 sorts after A10000. The expressions are those of
    // the index Master_serial, so this is one index seek.
    QString sql = QStringLiteral("SELECT Vno FROM Master WHERE upper(substr(Vno, 1, 1)) = ?");
    // The optional branch condition has to be added before ORDER BY, and its value is bound under
    // the same test below so that placeholders and values stay in step.
    if (!mMerge) sql += QStringLiteral(" AND Bid = ?");
    sql += QStringLiteral(" ORDER BY CAST(substr(Vno, 2) AS INTEGER) DESC LIMIT 1");
    q.prepare(sql);
    // Both sides are upper case, so a stored "a0005" belongs to series A.
    q.addBindValue(QString(letter).toUpper());
    if (!mMerge) q.addBindValue(mBid);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    if (q.next() && !q.value(0).isNull()) return q.value(0).toString();
    // Nothing stored yet: number zero, so that serialAfter() makes the first serial number 1.
    return QString(letter) + QStringLiteral("0000");
}

// Gives the C++ sort in listForEdit() the same kind of key as CAST(substr(Vno, 2) AS INTEGER) in
// the SQL: optional spaces, a sign, then digits up to the first other character. "A0012" and
// "A12/3" both give 12. The two must agree, or the order of the edit list would depend on whether
// a date was given.
qint64 VoucherStore::serialNumber(const QString &serial)
{
    // Skips the series letter. An empty or one-character serial fails the bounds tests below and
    // gives 0.
    qsizetype i = 1;
    while (i < serial.size() && serial[i].isSpace())
        ++i;
    bool negative = false;
    // The sign is stepped over in both cases; a plus leaves the number positive.
    if (i < serial.size() && (serial[i] == QLatin1Char('-') || serial[i] == QLatin1Char('+')))
        negative = serial[i++] == QLatin1Char('-');
    qint64 value = 0;
    for (; i < serial.size() && serial[i] >= QLatin1Char('0') && serial[i] <= QLatin1Char('9'); ++i) {
        // Stops before the multiplication could overflow: at the limit, 922337203685477579 times
        // 10 plus 9 still fits in 64 bits. The digits read so far are kept.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10) break;
        value = value * 10 + (serial[i].unicode() - '0');
    }
    return negative ? -value : value;
}

namespace {

// The voucher types the edit mode never lists, and the part of its query both ways share.
const QString kListedLines = QStringLiteral(
    "Acc.accode = Master.code AND Master.vtype NOT IN ('Opening Balance', 'Purchase', "
    "'Sales', 'Sales Return', 'Purchase Return', 'Lost/Damage') AND Master.Bid = ?");

} // namespace

// With a date, one query runs for each series and SQL does the ordering. Without one, rows are
// collected in ranges of voucher numbers and sorted at the end. Both ways group by serial and
// number, so a voucher with many lines under one serial appears once.
Result<VoucherListing> VoucherStore::listForEdit(const QString &date, bool journalA, bool journalB,
                                                 const Reached &reached) const
{
    VoucherListing out;
    QList<QChar> series;
    // Neither or both boxes ticked gives A and B, Journal-A alone gives A, and Journal-B alone
    // gives B.
    if (journalA || !journalB) series << QLatin1Char('A');
    if (journalB || !journalA) series << QLatin1Char('B');
    QSqlQuery q(mDb);
    // The rows are read once from first to last, so the driver need not keep them for going back.
    q.setForwardOnly(true);
    if (!isNoDate(date)) {
        // The accounts drive the join so that each one is a seek on (code, date): 30 ms instead
        // of a second on a million-line book.
        q.prepare(QStringLiteral("SELECT Master.Vno, Master.voucher_no FROM Acc CROSS JOIN Master "
                                 "WHERE %1 AND Master.Vno LIKE ? AND Master.date = ? "
                                 "GROUP BY Master.Vno, Master.voucher_no "
                                 "ORDER BY CAST(substr(Master.Vno, 2) AS INTEGER), Master.Vno")
                      .arg(kListedLines));
        // A is run before B and both append to the same lists, which puts the series in order.
        // Executing a query restarts its positional binding, so the prepared statement can be
        // bound afresh for each letter.
        for (QChar letter : series) {
            q.addBindValue(mBid);
            q.addBindValue(QString(letter) + QLatin1Char('%'));
            q.addBindValue(date);
            if (!q.exec()) return Outcome::fromSqlError(q.lastError());
            while (q.next()) {
                // LIKE ignores ASCII case, so a serial stored as "a0001" is found too and is shown
                // as "A0001".
                out.serials << q.value(0).toString().toUpper();
                out.numbers << q.value(1).toLongLong();
            }
        }
        return out;
    }

    // Every date: a range of voucher numbers at a time on the voucher-number index, so that a
    // big book shows how far it is and can be stopped; ordered here as one sorted query would.
    struct Listed
    {
        // Position in the list of wanted series, not the letter itself, so that sorting by it
        // follows the order chosen above.
        int series;
        qint64 number;
        QString vno;
        qint64 voucherNo;
    };
    std::vector<Listed> rows;
    // read() can return no more than success or failure, so it leaves the error here for its
    // callers to return.
    Outcome failed;
    const auto read = [&]() {
        if (!q.exec()) {
            failed = Outcome::fromSqlError(q.lastError());
            return false;
        }
        while (q.next()) {
            const QString vno = q.value(0).toString();
            // The statement fetches both series, and the unwanted one is dropped here. An empty
            // serial gives a null character, which is not in the list.
            const int at = series.indexOf(vno.isEmpty() ? QChar() : vno.at(0).toUpper());
            if (at >= 0) rows.push_back({at, serialNumber(vno), vno, q.value(1).toLongLong()});
        }
        return true;
    };
    // The ranges share one statement and differ in the second condition. A serial and number pair
    // falls into a single range, so joining the ranges makes no duplicates.
    const QString select =
        QStringLiteral("SELECT Master.Vno, Master.voucher_no FROM Master, Acc WHERE %1 AND %2 "
                       "AND (Master.Vno LIKE 'A%' OR Master.Vno LIKE 'B%') GROUP BY Master.Vno, "
                       "Master.voucher_no");
    // BETWEEN does not match NULL, so lines without a voucher number need a reading of their own.
    // They are listed with number 0.
    q.prepare(select.arg(kListedLines, QStringLiteral("Master.voucher_no IS NULL")));
    q.addBindValue(mBid);
    if (!read()) return failed;
    QSqlQuery bounds(mDb);
    // The bounds cover the whole table, other branches and unlisted types included, so a range may
    // well yield no rows.
    if (!bounds.exec(QStringLiteral("SELECT min(voucher_no), max(voucher_no) FROM Master")) ||
        !bounds.next())
        return Outcome::fromSqlError(bounds.lastError());
    // NULL means that no line has a voucher number; there is then no range to read and no progress
    // to tell.
    if (!bounds.value(0).isNull()) {
        constexpr qint64 kRange = 5000;
        const qint64 first = bounds.value(0).toLongLong(), last = bounds.value(1).toLongLong();
        // The width of the span with its gaps, not a count of vouchers.
        const qint64 total = last - first + 1;
        q.prepare(select.arg(kListedLines, QStringLiteral("Master.voucher_no BETWEEN ? AND ?")));
        // Numbers 1 to 12000 are read as 1–5000, 5001–10000 and 10001–12000, and `reached` is told
        // 0, 5000, 10000 and at last 12000.
        for (qint64 from = first; from <= last; from += kRange) {
            // Asked before each range, so a stop takes effect between two queries. The rows read
            // so far are still in `rows`, so the listing returned here has empty lists.
            if (reached && !reached(from - first, total)) {
                out.stopped = true;
                return out;
            }
            // The branch placeholder stands at the end of kListedLines, ahead of the range, so it
            // is bound first.
            q.addBindValue(mBid);
            q.addBindValue(from);
            q.addBindValue(std::min(last, from + kRange - 1));
            if (!read()) return failed;
            if (from > last - kRange) break; // no overflow past the last number
        }
        if (reached) reached(total, total);
    }
    // Rows arrive by voucher number, which need not follow the serials. The number puts A9999
    // before A10000; the text parts equal numbers such as A0010 and A10, and the voucher number
    // settles what is left.
    std::sort(rows.begin(), rows.end(), [](const Listed &a, const Listed &b) {
        if (a.series != b.series) return a.series < b.series;
        if (a.number != b.number) return a.number < b.number;
        if (a.vno != b.vno) return a.vno < b.vno;
        return a.voucherNo < b.voucherNo;
    });
    out.serials.reserve(qsizetype(rows.size()));
    out.numbers.reserve(qsizetype(rows.size()));
    for (const Listed &r : rows) {
        out.serials << r.vno.toUpper();
        out.numbers << r.voucherNo;
    }
    return out;
}

// Search text does not reach the statement through this name: the result is one of five fixed
// column names, which is what allows search() and candidates() to paste it into SQL.
QString VoucherStore::fieldColumn(SearchField field)
{
    switch (field) {
    case SearchField::AcName:
        return QStringLiteral("acname");
    case SearchField::Particular:
        return QStringLiteral("particular");
    case SearchField::Remarks:
        return QStringLiteral("Remarks");
    case SearchField::BillNo:
        return QStringLiteral("Billno");
    case SearchField::ChequeNo:
        return QStringLiteral("CHEQUENO");
    }
    // Reached by a value outside the enumerators, such as a cast integer.
    return QStringLiteral("acname");
}

// Runs in three steps: see whether there is anything to search, let SQL pick candidates with a
// loose pattern, then keep those whose cleaned upper-case text really begins with the wanted text.
Result<VoucherStore::SearchResult> VoucherStore::search(SearchField field,
                                                        const QString &text) const
{
    SearchResult r;
    QSqlQuery q(mDb);
    if (!q.exec(QStringLiteral("SELECT 1 FROM Master WHERE vtype <> 'Opening Balance' LIMIT 1")))
        return Outcome::fromSqlError(q.lastError());
    // Tells a book with nothing to search from a search without hits, which ends with `searched`
    // true and a count of 0.
    if (!q.next()) {
        r.message = QStringLiteral("No Record(s) Found. Search as next option.");
        return r;
    }
    r.searched = true;
    const QString col = fieldColumn(field);
    const QString wanted = cleanSearchText(text).toUpper();
    // The field is part of the grouping because its value is tested below. A voucher whose lines
    // hold two different matching remarks therefore appears twice and counts as two records.
    q.prepare(QStringLiteral("SELECT voucher_no, Vno, %1 FROM Master WHERE vtype <> 'Opening "
                             "Balance' AND %2 LIKE ? ESCAPE '\\' GROUP BY voucher_no, Vno, %1 "
                             "ORDER BY voucher_no, Vno, %1")
                  .arg(col, cleanedColumn(col)));
    q.addBindValue(prefixPattern(wanted));
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    while (q.next()) {
        // The pattern for "É" is "_%", which also lets "ABC" through; this test drops it.
        if (!cleanSearchText(q.value(2).toString()).toUpper().startsWith(wanted)) continue;
        r.found.numbers << q.value(0).toLongLong();
        r.found.serials << q.value(1).toString();
    }
    r.message = QString::number(r.found.numbers.size()) +
                QStringLiteral(" Record(s) Found. Select Voucher_No or Serial No from below to "
                               "view records.");
    return r;
}

// Unlike search(), this also offers values found on opening balance lines.
Result<QStringList> VoucherStore::candidates(SearchField field, const QString &text) const
{
    QStringList out;
    const QString col = fieldColumn(field);
    const QString wanted = cleanSearchText(text).toUpper();
    QSqlQuery q(mDb);
    q.prepare(QStringLiteral("SELECT %1 FROM Master WHERE %2 LIKE ? ESCAPE '\\' GROUP BY %1 "
                             "ORDER BY %1")
                  .arg(col, cleanedColumn(col)));
    q.addBindValue(prefixPattern(wanted));
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    while (q.next()) {
        const QString value = q.value(0).toString();
        // The comparison uses the cleaned text, but the list gets the value as stored, with its ',
        // # and [.
        if (cleanSearchText(value).toUpper().startsWith(wanted)) out << value;
    }
    return out;
}

// Looks through all branches. A first line that has no voucher number also gives 0, the same as no
// line at all.
Result<qint64> VoucherStore::voucherNumberOfSerial(const QString &serial) const
{
    QSqlQuery q(mDb);
    q.prepare(QStringLiteral("SELECT voucher_no FROM Master WHERE Vno = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(serial);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return q.next() ? q.value(0).toLongLong() : qint64(0);
}

Result<bool> VoucherStore::serialTakenByOther(const QString &serial, qint64 voucherNo) const
{
    QSqlQuery q(mDb);
    // Comparing NULL with <> is not true in SQL, so a line without a number needs its own test to
    // count as another voucher's. The voucher's own lines do not count, so it can keep its serial
    // when edited.
    q.prepare(QStringLiteral("SELECT 1 FROM Master WHERE Vno = ? AND (voucher_no <> ? OR "
                             "voucher_no IS NULL) LIMIT 1"));
    q.addBindValue(serial);
    q.addBindValue(voucherNo);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return q.next();
}

// The branch condition holds even when branches are merged, so a voucher of another branch ends in
// the same "not found" failure as a missing one. A successful result therefore has at least one
// line.
Result<QList<StoredLine>> VoucherStore::load(qint64 number) const
{
    QList<StoredLine> lines;
    QSqlQuery q(mDb);
    // Values are read by position below, so the column order and the indexes must change together.
    // Lines with equal debit, such as credit lines with 0, keep the order of REC_NO and then
    // Index_Rec.
    q.prepare(QStringLiteral(
        "SELECT REC_NO, Vno, code, acname, debit, credit, particular, Remarks, date, "
        "voucher_no, CHEQUENO, vtype, Billno, Bill2, Bid FROM Master WHERE voucher_no = ? AND "
        "Bid = ? ORDER BY debit DESC, REC_NO, Index_Rec"));
    q.addBindValue(number);
    q.addBindValue(mBid);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    while (q.next()) {
        StoredLine l;
        l.recNo = q.value(0).toInt();
        l.vno = q.value(1).toString();
        l.code = q.value(2).toLongLong();
        l.acName = q.value(3).toString();
        l.debit = q.value(4).toDouble();
        l.credit = q.value(5).toDouble();
        l.particular = q.value(6).toString();
        l.remarks = q.value(7).toString();
        l.date = q.value(8).toString();
        l.voucherNo = q.value(9).toLongLong();
        l.chequeNo = q.value(10).toString();
        l.vtype = q.value(11).toString();
        l.billNo = q.value(12).toString();
        l.bill2 = q.value(13).toLongLong();
        l.bid = q.value(14).toInt();
        lines << l;
    }
    if (lines.isEmpty()) return Outcome::failure(notFoundMessage(), Outcome::Icon::Information);
    return lines;
}

Result<QStringList> VoucherStore::branchNames() const
{
    QSqlQuery q(mDb);
    if (!q.exec(QStringLiteral("SELECT Name FROM tblBranch ORDER BY sn, rowid")))
        return Outcome::fromSqlError(q.lastError());
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Of several branches with the same name, the one with the lowest rowid is taken.
Result<int> VoucherStore::branchNumber(const QString &name) const
{
    QSqlQuery q(mDb);
    q.prepare(QStringLiteral("SELECT sn FROM tblBranch WHERE Name = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(name);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return q.next() ? q.value(0).toInt() : 0;
}

Result<std::optional<QString>> VoucherStore::branchName(int number) const
{
    QSqlQuery q(mDb);
    q.prepare(QStringLiteral("SELECT Name FROM tblBranch WHERE sn = ? ORDER BY rowid LIMIT 1"));
    q.addBindValue(number);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // An empty optional means no such branch, which stays apart from a branch whose name is empty.
    if (!q.next()) return std::optional<QString>();
    return std::optional<QString>(q.value(0).toString());
}

Result<QList<JournalAccount>> VoucherStore::journalAccounts() const
{
    QSqlQuery q(mDb);
    // The inner joins leave out an account whose chain through SubLedger and Ledger to a group is
    // broken. Default is an SQL keyword, hence the brackets.
    if (!q.exec(QStringLiteral(
            "SELECT Acc.accode, Acc.name, [Default].name, Acc.actype FROM [Default] "
            "INNER JOIN Ledger ON [Default].did = Ledger.did "
            "INNER JOIN SubLedger ON Ledger.Lcode = SubLedger.lcode "
            "INNER JOIN Acc ON SubLedger.subcode = Acc.subcode ORDER BY Acc.name, Acc.accode")))
        return Outcome::fromSqlError(q.lastError());
    QList<JournalAccount> accounts;
    while (q.next()) {
        accounts << JournalAccount{q.value(0).toLongLong(), q.value(1).toString(),
                                   q.value(2).toString(), q.value(3).toString()};
    }
    return accounts;
}

// Joining Acc means that lines under a code without an account add nothing, so such a code gives
// zero totals.
Result<AccountTotals> VoucherStore::accountTotals(qint64 code) const
{
    QSqlQuery q(mDb);
    QString sql =
        QStringLiteral("SELECT sum(debit), sum(credit), count(*) FROM Master "
                       "INNER JOIN Acc ON Acc.accode = Master.code WHERE Master.code = ?");
    if (!mMerge) sql += QStringLiteral(" AND Master.Bid = ?");
    q.prepare(sql);
    q.addBindValue(code);
    if (!mMerge) q.addBindValue(mBid);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    AccountTotals t;
    if (q.next()) {
        t.debit = q.value(0).toDouble();
        t.credit = q.value(1).toDouble();
        t.lines = q.value(2).toLongLong();
    }
    return t;
}

// Looks in all branches, so it can be true for a number that load() does not find in this one.
Result<bool> VoucherStore::voucherExists(qint64 number) const
{
    QSqlQuery q(mDb);
    q.prepare(QStringLiteral("SELECT 1 FROM Master WHERE voucher_no = ? LIMIT 1"));
    q.addBindValue(number);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    return q.next();
}

// The order is fixed: delete, take the next index, insert. An error returns at once and leaves
// earlier steps in place, which is why the caller's transaction must be rolled back. With
// `replace` and no lines, the voucher is simply deleted.
Outcome VoucherStore::writeVoucher(qint64 number, const QList<StoredLine> &lines,
                                   bool replace) const
{
    QSqlQuery q(mDb);
    if (replace) {
        // Removes the lines of this number in every branch, not just in the open one.
        q.prepare(QStringLiteral("DELETE FROM Master WHERE voucher_no = ?"));
        q.addBindValue(number);
        if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    }
    // Taken after the deletion, so indexes at the end of the table are used again: if the voucher
    // held 8 to 10 of 10 lines, its new lines start at 8.
    const Result<qint64> firstIndex = nextLineIndex();
    if (!firstIndex) return firstIndex.outcome();
    qint64 index = *firstIndex;
    // A second query, because q holds the prepared INSERT while the account types are looked up
    // between its runs.
    QSqlQuery type(mDb);
    type.prepare(QStringLiteral("SELECT actype FROM Acc WHERE accode = ?"));
    q.prepare(QStringLiteral(
        "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
        "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const StoredLine &l : lines) {
        type.addBindValue(l.code);
        if (!type.exec()) return Outcome::fromSqlError(type.lastError());
        // A code without an account does not stop the writing; the line is stored with an empty
        // type.
        const QString actype = type.next() ? type.value(0).toString() : QString();
        // Seventeen values in the order of the column list above. The voucher number comes from
        // the argument and not from the line's voucherNo, whereas the branch is the line's own bid
        // and not mBid.
        for (const QVariant &v :
             {QVariant(index++), QVariant(l.recNo), QVariant(number), QVariant(l.vno),
              QVariant(l.vtype), QVariant(l.date), QVariant(l.code), QVariant(l.acName),
              QVariant(actype), QVariant(l.debit), QVariant(l.credit), QVariant(l.particular),
              QVariant(l.remarks), QVariant(l.billNo), QVariant(l.bill2), QVariant(l.chequeNo),
              QVariant(l.bid)})
            q.addBindValue(v);
        if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    }
    return Outcome::success();
}

} // namespace vorlanta
