/*
 * Keeps the opening debit and credit of accounts and turns them into the opening voucher. select()
 * loads one account into an editable pair of amounts, and update() writes that pair back to the
 * Acc table without touching the voucher. apply() and setAndApply() then check the date and the
 * totals and let writeRows() bring the opening lines in Master into step with Acc, all in one
 * transaction. The selection and its two flags drive the update permission, the unsaved-changes
 * test and the difference label.
 */
#include "openingbalances.h"

#include "text/showntext.h"
#include "booktransaction.h"
#include "calendar/datecheck.h"
#include "calendar/datereading.h"
#include "session/money.h"
#include "session/session.h"
#include "vouchers/voucherstore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace vorlanta {

namespace {

// readAccount() reads these columns by position, so a change to their order or number must be made
// in both places. The inner join leaves out accounts whose sub-ledger does not exist.
const char *kListSelect =
    "SELECT Acc.accode, Acc.subcode, SubLedger.name, Acc.name, Acc.title, Acc.actype, "
    "Acc.Opening_Dr, Acc.Opening_Cr, Acc.qty, Acc.Prate, Acc.Unit, Acc.SmallUnitNo "
    "FROM SubLedger INNER JOIN Acc ON SubLedger.subcode = Acc.subcode ";

OpeningAccount readAccount(const QSqlQuery &q)
{
    OpeningAccount a;
    a.code = q.value(0).toLongLong();
    a.subcode = q.value(1).toLongLong();
    a.subName = q.value(2).toString();
    a.name = q.value(3).toString();
    a.title = q.value(4).toString();
    a.actype = q.value(5).toString();
    a.openingDr = q.value(6).toDouble();
    a.openingCr = q.value(7).toDouble();
    a.qty = q.value(8).toDouble();
    a.prate = q.value(9).toDouble();
    a.unit = q.value(10).toString();
    a.smallUnitNo = q.value(11).toDouble();
    return a;
}

} // namespace

OpeningBalances::OpeningBalances(Session &session) : mSession(session) {}

QStringList OpeningBalances::lookInNames() const
{
    QStringList names;
    QSqlQuery q(mSession.book->db());
    if (q.exec(QStringLiteral("SELECT name FROM SubLedger WHERE type = 'BS' AND stock = 0 "
                              "ORDER BY subcode"))) {
        while (q.next())
            names << q.value(0).toString();
    }
    // The entry for all sub-ledgers is appended after the sort so that it stays last. When the
    // query fails it is the sole entry.
    SortByShownName(names, [](const QString &n) { return n; });
    names << allSubLedgers();
    return names;
}

QList<OpeningAccount> OpeningBalances::accounts(const QString &lookIn) const
{
    // An empty search text is a prefix of every name, so this lists all accounts that the
    // sub-ledger filter lets through.
    return search({}, lookIn);
}

QList<OpeningAccount> OpeningBalances::search(const QString &text, const QString &lookIn) const
{
    QList<OpeningAccount> out;
    // The sub-ledger must match by its exact stored name; an empty name or the all entry drops the
    // condition.
    const bool one = !lookIn.isEmpty() && lookIn != allSubLedgers();
    QString sql = QString::fromLatin1(kListSelect) +
                  QStringLiteral("WHERE Acc.stock = 0 AND Acc.actype = 'BS'");
    if (one) sql += QStringLiteral(" AND SubLedger.name = ?");
    sql += QStringLiteral(" ORDER BY Acc.name, Acc.accode");
    QSqlQuery q(mSession.book->db());
    q.prepare(sql);
    if (one) q.addBindValue(lookIn);
    // A failed query gives an empty list, which the caller cannot tell from a search without
    // matches.
    if (!q.exec()) return out;
    const QString wanted = text.trimmed();
    while (q.next()) {
        OpeningAccount a = readAccount(q);
        // The text is matched against the start of the stored name, capitalisation aside, and not
        // against the title or code.
        if (a.name.startsWith(wanted, Qt::CaseInsensitive)) out << a;
    }
    SortByShownName(out, [](const OpeningAccount &a) { return a.name; });
    return out;
}

Outcome OpeningBalances::checkSearchText(const QString &text)
{
    if (text.contains(QLatin1Char('\'')) || text.contains(QLatin1Char('[')))
        return Outcome::failure(QStringLiteral("Do not use the symbol ' or \"."),
                                Outcome::Icon::Information, QStringLiteral("search"));
    return Outcome::success();
}

Outcome OpeningBalances::select(qint64 code)
{
    QSqlQuery q(mSession.book->db());
    q.prepare(QString::fromLatin1(kListSelect) + QStringLiteral("WHERE Acc.accode = ?"));
    q.addBindValue(code);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // The flags change after the query has run, so an SQL error leaves the earlier selection as it
    // was. A code that is not found still counts as a selection for differenceLabel(), though it
    // clears the selected account.
    mEverSelected = true;
    mUpdatedSinceSelection = false;
    if (!q.next()) {
        mSelected.reset();
        return Outcome::failure(QStringLiteral("Record Not Found."), Outcome::Icon::Information);
    }
    mSelected = readAccount(q);
    // These two are the working amounts; the copies inside mSelected remain the saved values that
    // hasUnsavedAmounts() compares them with.
    mDebit = mSelected->openingDr;
    mCredit = mSelected->openingCr;
    return Outcome::success();
}

bool OpeningBalances::updateEnabled() const
{
    // After a successful update this stays false until select() runs again. update() repeats the
    // tests for selection and authority itself, but the once-per-selection rule is kept here.
    return mSelected.has_value() && mSession.isSuper && !mUpdatedSinceSelection;
}

bool OpeningBalances::hasUnsavedAmounts() const
{
    if (!mSelected || mUpdatedSinceSelection) return false;
    return !sameAmount(mDebit, mSelected->openingDr) || !sameAmount(mCredit, mSelected->openingCr);
}

Outcome OpeningBalances::update()
{
    if (!mSelected || mSelected->code == 0 || mSelected->name.isEmpty())
        return Outcome::failure(QStringLiteral("Select Account Name."), Outcome::Icon::Information);
    if (!mSession.isSuper)
        return Outcome::failure(QStringLiteral("No authority."), Outcome::Icon::Information);
    if (!isAmountInRange(mDebit) || !isAmountInRange(mCredit))
        return Outcome::failure(amountLimitMessage(), Outcome::Icon::Information);
    // Rounding changes the working amounts before the write. If the write fails, mSelected still
    // holds the old saved values, so the edit continues to count as unsaved.
    mDebit = roundPaisa(mDebit);
    mCredit = roundPaisa(mCredit);
    // The stock fields go back as loaded: whole big units plus the small units (rounded to a
    // whole number of them), the rate at four decimals, and no unit.
    const double perBig = mSelected->smallUnitNo == 0 ? 1.0 : mSelected->smallUnitNo;
    // With 1000 small units to the big one, 12.3456 splits into 12 and 345.6, which rounds to 346
    // and gives 12.346. A small-unit count of 0 is taken as 1 to avoid dividing by zero, so the
    // quantity becomes a whole number.
    const double whole = std::trunc(mSelected->qty);
    const double qty = whole + std::round((mSelected->qty - whole) * perBig) / perBig;
    // A rate of 45.12346 becomes 451234.6, rounds to 451235 and is stored as 45.1235.
    const double rate = std::round(mSelected->prate * 10000.0) / 10000.0;
    QSqlQuery q(mSession.book->db());
    q.prepare(QStringLiteral("UPDATE Acc SET Opening_Dr = ?, Opening_Cr = ?, qty = ?, Prate = ?, "
                             "Unit = '' WHERE accode = ?"));
    q.addBindValue(mDebit);
    q.addBindValue(mCredit);
    q.addBindValue(qty);
    q.addBindValue(rate);
    q.addBindValue(mSelected->code);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // The saved amounts move up to the new ones after the write has succeeded. Quantity, rate and
    // unit in mSelected stay as select() read them, so a repeated update starts from the same
    // figures.
    mSelected->openingDr = mDebit;
    mSelected->openingCr = mCredit;
    mUpdatedSinceSelection = true;
    return Outcome::success();
}

Result<OpeningBalances::Totals> OpeningBalances::totals() const
{
    Totals t;
    QSqlQuery q(mSession.book->db());
    // The sums cover every row of Acc, whatever its type, while the opening voucher takes
    // balance-sheet accounts alone. Equal totals here therefore do not prove that the voucher
    // balances, and writeRows() tests it again.
    if (!q.exec(QStringLiteral("SELECT sum(Opening_Dr), sum(Opening_Cr) FROM Acc")))
        return Outcome::fromSqlError(q.lastError());
    // SUM over an empty table gives null, not 0; the flag tells that case apart from real totals
    // of zero.
    if (q.next() && !q.value(0).isNull() && !q.value(1).isNull()) {
        t.any = true;
        t.debit = q.value(0).toDouble();
        t.credit = q.value(1).toDouble();
    }
    return t;
}

QString OpeningBalances::differenceText(const Totals &t)
{
    if (!t.any) return QStringLiteral("0.00 Nill");
    // The comparison is made in whole paisa, free of binary fractions: 1500.10 and 1200.05 become
    // 150010 and 120005, leaving 30005 on the debit side.
    const qint64 dr = std::llround(t.debit * 100.0), cr = std::llround(t.credit * 100.0);
    const QString amount = formatPlain(double(std::llabs(dr - cr)) / 100.0);
    if (dr > cr) return amount + QStringLiteral(" Dr");
    if (cr > dr) return amount + QStringLiteral(" Cr");
    return amount + QStringLiteral(" Nill");
}

QString OpeningBalances::differenceLabel() const
{
    const Result<Totals> t = totals();
    // Before any account is chosen the label reads "0.00 Cr", unless the opening position does
    // not balance (a carried-forward book whose result found no savings-fund account): a
    // difference is never hidden.
    if (!mEverSelected && (!t || sameAmount(t->debit, t->credit)))
        return QStringLiteral("0.00 Cr");
    // Once a selection has been tried, balanced totals read "Nill" instead of the fixed text.
    // Totals that cannot be read give "0.00 Cr" in either case.
    return t ? differenceText(t.value()) : QStringLiteral("0.00 Cr");
}

Outcome OpeningBalances::checkTotals(const Totals &t) const
{
    // This test must come first, because two zero totals are also equal and would pass the next
    // one.
    if (isZeroAmount(t.debit + t.credit))
        return Outcome::failure(QStringLiteral("No Opening Balance Found."),
                                Outcome::Icon::Information);
    if (!sameAmount(t.debit, t.credit))
        return Outcome::failure(QStringLiteral("Debit Balance and Credit Balance are not equal."),
                                Outcome::Icon::Information);
    return Outcome::success();
}

Outcome OpeningBalances::checkApply() const
{
    // Checks the saved amounts without writing anything. setAndApply() makes the same test again
    // inside its transaction, after its entries are stored.
    const Result<Totals> t = totals();
    if (!t) return t.outcome();
    return checkTotals(*t);
}

QString OpeningBalances::progressCaption(int percent)
{
    return QStringLiteral("Applying Opening Balance: ") + QString::number(percent) +
           QStringLiteral("% Completed.");
}

// Must run inside a transaction: it deletes, updates and inserts before its last check, and a
// failure at any step relies on the caller to undo the earlier ones.
Outcome OpeningBalances::writeRows(const QString &date)
{
    QSqlDatabase db = mSession.book->db();
    QSqlQuery q(db);
    // One opening line per account: a merge of accounts may have moved another account's
    // opening line onto this one. The first line of each account stays, the others go, and
    // the account's own amounts are written into it below.
    q.prepare(QStringLiteral("DELETE FROM Master WHERE vtype = ? AND EXISTS (SELECT 1 FROM "
                             "Master m WHERE m.vtype = ? AND m.code = Master.code "
                             "AND m.Index_Rec < Master.Index_Rec)"));
    q.addBindValue(VoucherStore::openingType());
    q.addBindValue(VoucherStore::openingType());
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // Existing opening lines keep their Index_Rec and take the account's current values.
    q.prepare(QStringLiteral(
        "UPDATE Master SET acname = Acc.name, debit = Acc.Opening_Dr, credit = Acc.Opening_Cr, "
        "pqty = Acc.qty, Unit = CASE WHEN Acc.qty <> 0 THEN Acc.Unit ELSE '===' END, "
        "rate = CASE WHEN Acc.qty <> 0 THEN Acc.Prate ELSE 0 END, subcode = Acc.subcode, "
        "actype = Acc.actype, date = ?, voucher_no = ?, Vno = ?, particular = ?, Remarks = ?, "
        "Bid = ? FROM Acc WHERE Master.vtype = ? AND Master.code = Acc.accode "
        "AND Acc.actype = 'BS'"));
    // Values are bound by position and must follow the order of the question marks; the narration
    // appears twice because it fills both particular and Remarks.
    q.addBindValue(date);
    q.addBindValue(VoucherStore::kOpeningVoucherNo);
    q.addBindValue(VoucherStore::openingSerial());
    q.addBindValue(narration());
    q.addBindValue(narration());
    q.addBindValue(mSession.branchBid());
    q.addBindValue(VoucherStore::openingType());
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());

    const Result<qint64> next = VoucherStore(db, 0, true).nextLineIndex();
    if (!next) return next.outcome();
    // row_number() starts at 1, so the base is one below the next free index: with 501 free, the
    // base is 500 and the first new line gets 501.
    const qint64 base = *next - 1;
    // NOT EXISTS makes this the counterpart of the update above: accounts that already have an
    // opening line are skipped, so applying again adds no second one. Accounts with zero amounts
    // get a line too.
    q.prepare(QStringLiteral(
        "INSERT INTO Master (Index_Rec, voucher_no, Vno, vtype, date, code, acname, actype, "
        "debit, credit, particular, Remarks, pqty, Unit, rate, subcode, Bid) "
        "SELECT ? + row_number() OVER (ORDER BY Acc.accode), ?, ?, ?, ?, Acc.accode, Acc.name, "
        "Acc.actype, Acc.Opening_Dr, Acc.Opening_Cr, ?, ?, Acc.qty, "
        "CASE WHEN Acc.qty <> 0 THEN Acc.Unit ELSE '===' END, "
        "CASE WHEN Acc.qty <> 0 THEN Acc.Prate ELSE 0 END, Acc.subcode, ? FROM Acc "
        "WHERE Acc.actype = 'BS' AND NOT EXISTS (SELECT 1 FROM Master m WHERE m.vtype = ? "
        "AND m.code = Acc.accode)"));
    q.addBindValue(base);
    q.addBindValue(VoucherStore::kOpeningVoucherNo);
    q.addBindValue(VoucherStore::openingSerial());
    q.addBindValue(VoucherStore::openingType());
    q.addBindValue(date);
    q.addBindValue(narration());
    q.addBindValue(narration());
    q.addBindValue(mSession.branchBid());
    q.addBindValue(VoucherStore::openingType());
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());

    // What was written must balance, whatever the account totals said: a voucher 1 whose
    // sides differ is never left behind as applied.
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(debit), 0), COALESCE(SUM(credit), 0) "
                             "FROM Master WHERE voucher_no = ?"));
    // The sum takes every line with this voucher number, also those the two statements above did
    // not touch. If a balance-sheet account has 100 credit and an account of another type 100
    // debit, the Acc totals agree, but the new lines carry just the credit and the check refuses
    // them.
    q.addBindValue(VoucherStore::kOpeningVoucherNo);
    if (!q.exec() || !q.next())
        return Outcome::fromSqlError(q.lastError());
    if (!sameAmount(q.value(0).toDouble(), q.value(1).toDouble()))
        return Outcome::failure(
            QStringLiteral("The opening voucher does not balance (debit %1, credit %2); the "
                           "opening balances were not applied.")
                .arg(formatAmount(q.value(0).toDouble()), formatAmount(q.value(1).toDouble())),
            Outcome::Icon::Exclamation);
    return Outcome::success();
}

Outcome OpeningBalances::apply(const QString &date, const std::function<void(int)> &progress)
{
    // One set-based write: progress goes from nothing to done.
    const Outcome o = setAndApply({}, date);
    // The callback is optional and is called once, after success; a failure reports no progress.
    if (o && progress) progress(100);
    return o;
}

Outcome OpeningBalances::setAndApply(const QList<Entry> &entries, const QString &date)
{
    // An empty or broken date box would otherwise be written into every opening line.
    if (const DateBoxCheck c = ValidateDateBox(date); !c.valid)
        return Outcome::failure(c.message.isEmpty() ? DateCheckMessage(DateNotADate) : c.message,
                                Outcome::Icon::Information, QStringLiteral("date"));
    if (const QString refusal = BookDateRefusal(date, mSession.fiscalYear); !refusal.isEmpty())
        return Outcome::failure(refusal, Outcome::Icon::Information, QStringLiteral("date"));
    QSqlDatabase db = mSession.book->db();
    // Joins the caller's transaction when there is one (a demo book is built as one unit);
    // otherwise a refusal or an error rolls everything back here.
    BookTransaction tx(db);
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE Acc SET Opening_Dr = ?, Opening_Cr = ? WHERE accode = ?"));
    // Accounts not listed keep their saved amounts, and when a code is listed twice the later
    // entry wins. Quantity, rate and unit are left alone here, unlike in update().
    for (const Entry &e : entries) {
        // A bad amount can turn up after earlier entries have been written. Returning without a
        // commit drops those too, unless the transaction belongs to the caller, who then has to
        // undo it.
        if (!isAmountInRange(e.debit) || !isAmountInRange(e.credit))
            return Outcome::failure(amountLimitMessage(), Outcome::Icon::Information);
        q.addBindValue(roundPaisa(e.debit));
        q.addBindValue(roundPaisa(e.credit));
        q.addBindValue(e.code);
        if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    }
    // totals() reads through the same book connection, so it already sees the entries written
    // above although they are not yet committed.
    const Result<Totals> t = totals();
    if (!t) return t.outcome();
    if (Outcome c = checkTotals(*t); !c) return c;
    if (Outcome w = writeRows(date); !w) return w;
    if (!tx.commit()) return tx.failure();
    // The working date moves after the commit has succeeded, so a refused or failed apply leaves
    // the session's date unchanged.
    mSession.workingDate = date;
    if (mWorkingDateSink) mWorkingDateSink(date);
    return Outcome::success();
}

} // namespace vorlanta
