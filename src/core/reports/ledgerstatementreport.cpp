/*
 * Builds the statement of one ledger account for a span of dates, in two layouts. build() and
 * periodStatement() follow the same path: check the parameters, look up the account, read what
 * stood before the first day, then stream the lines in date order, sort each day by voucher and
 * carry running debit and credit totals into the balance column. A step that fails returns its
 * Outcome in place of a table. The table from build() is also the input of voucherOfRow(), which
 * finds the voucher behind a row, and of printForm(), which lays the same rows out for printing
 * without querying again.
 */
#include "ledgerstatementreport.h"

#include "calendar/datecheck.h"
#include "statementlines.h"
#include "statementnames.h"

#include "session/book.h"
#include "session/money.h"

#include <QElapsedTimer>
#include <QLatin1StringView>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <charconv>
#include <vector>

namespace vorlanta {

using namespace statementnames;

namespace {

QString str(QStringView v)
{
    return v.toString();
}

// A date box that holds no date.
bool emptyDate(const QString &d)
{
    // An input mask still unfilled counts as no date too, with '=' or '_' in each digit position
    // and the ÷ separators in place.
    const QString t = d.trimmed();
    return t.isEmpty() || t == kNoDate || t == QStringLiteral("====\u00F7==\u00F7==") ||
           t == QStringLiteral("____\u00F7__\u00F7__");
}

// A stored text that means "none".
QString shown(const QString &stored)
{
    // Only the comparison is trimmed: a text that is not the marker comes back with its own
    // spaces.
    return stored.trimmed() == QLatin1String("===") ? QString() : stored;
}

// Whether a stored text (its UTF-8 bytes) is the "none" marker that shown() empties, without
// making a string of it unless it ends in a character that might be a space beyond ASCII.
bool isNoneMarker(QByteArrayView utf8)
{
    // The same ASCII characters that QString::trimmed() removes, so the quick path and shown()
    // agree.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype b = 0, e = utf8.size();
    while (b < e && space(utf8[b]))
        ++b;
    while (e > b && space(utf8[e - 1]))
        --e;
    // With the ASCII spaces off, the marker is exactly three bytes: "  === " gives b = 2 and e =
    // 5, and the bytes between match. An empty text is not the marker and returns false, so
    // callers that must skip empty texts test for that themselves.
    if (e - b == 3) return utf8.sliced(b, 3) == QByteArrayView("===");
    // A lead or trailing byte of 0x80 and up may belong to a space such as U+00A0, which trimmed()
    // removes but the byte loops above do not. Only these texts are decoded and left to shown().
    if (e > b && (uchar(utf8[b]) >= 0x80 || uchar(utf8[e - 1]) >= 0x80))
        return shown(QString::fromUtf8(utf8)).isEmpty();
    return false;
}

// Appends the decimal digits straight to the text, without a temporary QString for each line of
// the statement.
void appendNumber(QString &to, qint64 n)
{
    // The longest qint64 takes 20 characters with its sign, so to_chars always has room and its
    // error code needs no check.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    to += QLatin1StringView(digits, end - digits);
}

// Debit total against credit total, on paisa.
int compareSides(double debit, double credit)
{
    // Sums of doubles drift in the last bits, so the sides are compared as whole paisa: 0.1 + 0.2
    // against 0.3 is 30 against 30 and gives 0, where comparing the doubles would find a
    // difference.
    const qint64 d = std::llround(debit * 100.0);
    const qint64 c = std::llround(credit * 100.0);
    return d > c ? 1 : (d < c ? -1 : 0);
}

// The text of the date caption; until is an optional closing word, which periodStatement() passes
// and the other layouts leave empty.
QString dateLine(const StatementParams &p, QStringView until = {})
{
    return str(kDateColon) + p.from + str(kFrom) + p.to + until.toString();
}

} // namespace

// The first failing test decides the message. The dates are tested for being empty before they are
// compared, so an unfilled mask is never reported as a wrong order.
Outcome StatementParams::check() const
{
    using I = Outcome::Icon;
    if (code == 0)
        return Outcome::failure(QStringLiteral("Select Account Name."), I::Information,
                                QStringLiteral("account"));
    if (emptyDate(from))
        return Outcome::failure(QStringLiteral("Enter Beginning Date."), I::Information,
                                QStringLiteral("from"));
    if (emptyDate(to))
        return Outcome::failure(QStringLiteral("Enter Ending Date."), I::Information,
                                QStringLiteral("to"));
    // This is a comparison of text, which follows the calendar only while both dates have the same
    // zero-padded year, month, day form. Equal dates pass and give a statement of one day.
    if (from > to)
        return Outcome::failure(QStringLiteral("Beginning date must be less then ending date."),
                                I::Information, QStringLiteral("from"));
    return Outcome::success();
}

LedgerStatementReport::LedgerStatementReport(const Book &book, const StatementParams &params)
    : mBook(book), mParams(params)
{
}

qint64 LedgerStatementReport::serialNumber(QByteArrayView vno)
{
    // Series letters and digits, the whole of nearly every serial, are read here; anything
    // else is left to the general rule below.
    qint64 n = 0;
    // Leading zeros count as digits as well. Eighteen digits stay below the qint64 limit of about
    // 9.2e18, so n cannot overflow here.
    int digits = 0;
    for (const char c : vno) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) continue;
        // The general rule starts again from the whole text, so what n holds by now is simply
        // dropped.
        if (c < '0' || c > '9' || ++digits > 18) return serialNumber(QString::fromUtf8(vno));
        // "A12B3" skips both letters and builds 1, 12, 123. A text with no digits leaves 0.
        n = n * 10 + (c - '0');
    }
    return n;
}

qint64 LedgerStatementReport::serialNumber(const QString &vno)
{
    // The series letters go, wherever they stand; what is left is read as a number.
    QString digits;
    digits.reserve(vno.size());
    for (const QChar c : vno) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))) digits.append(c);
    }
    // Anything toLongLong() cannot read as a whole number, such as "12/3", or a value out of range
    // gives 0.
    return digits.trimmed().toLongLong();
}

// Reads the sums of the account's lines dated before the first day of the statement; lines on that
// day itself belong to the statement.
Result<LedgerStatementReport::Opening>
LedgerStatementReport::readOpening(const StatementAccount &account) const
{
    // 'PL' accounts carry nothing forward into the statement, so no query is made for them.
    if (account.type == QLatin1String("PL")) return Opening{};
    QSqlQuery q(mBook.db());
    // The count tells an account with no earlier lines from one whose earlier lines cancel out;
    // the second still gets its brought-forward row, with zero amounts. COALESCE is there because
    // sum() over no rows is NULL.
    q.prepare(QStringLiteral("SELECT count(*), COALESCE(sum(debit), 0), COALESCE(sum(credit), 0) "
                             "FROM Master WHERE code = ? AND date < ?"));
    q.addBindValue(account.code);
    q.addBindValue(mParams.from);
    // An aggregate without GROUP BY yields one row even when nothing matches, so a missing row is
    // treated as an SQL error and not as an empty opening.
    if (!q.exec() || !q.next()) return Outcome::fromSqlError(q.lastError());
    return Opening{q.value(0).toLongLong() > 0, q.value(1).toDouble(), q.value(2).toDouble()};
}

// Builds the on-screen statement: the brought-forward row, one detail row for each line, then the
// totals between two rules. The parameters are checked before the database is touched.
Result<ReportTable> LedgerStatementReport::build()
{
    if (Outcome o = mParams.check(); !o) return o;
    QElapsedTimer clock;
    clock.start();
    const auto found = AccountLookup(mBook).byCode(mParams.code);
    if (!found) return found.outcome();
    // The account is kept in the object as soon as it is found, so it stays set even if a later
    // step of this run fails.
    mAccount = *found;
    const StatementAccount &account = mAccount;
    const auto read = readOpening(account);
    if (!read) return read.outcome();
    const Opening &opening = *read;

    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("statement"));
    t.addColumn(QStringLiteral("VoucherNo"), ReportCell::nepali(str(kColVoucher)), K::Integer, 6);
    t.addColumn(QStringLiteral("Date"), ReportCell::nepali(str(kColDate)), K::Date, 10);
    t.addColumn(QStringLiteral("Particulars"), ReportCell::nepali(str(kColParticulars)), K::Nepali,
                40);
    t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(str(kColDebit)), K::Amount, 14);
    t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(str(kColCredit)), K::Amount, 14);
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColBalance)), K::Amount, 14);
    t.addColumn(QStringLiteral("Side"), ReportCell::nepali(str(kColSide)), K::Nepali, 4);
    // The voucher number is an identifier and not a quantity, so it is set to the left although
    // its column is of the integer kind.
    t.column(VoucherColumn).align = Qt::AlignLeft;
    t.setStandardHeadings(mParams.headings);
    t.setCaption(QStringLiteral("lblacname"),
                 ReportCell::nepali(str(kParticularsOf) + account.name), 3);
    t.setCaption(QStringLiteral("lbldate"), ReportCell::nepali(dateLine(mParams)), 3);

    double debitTotal = 0;
    double creditTotal = 0;
    if (opening.present) {
        // Only the net is brought forward, on one side, and it seeds the running totals. Earlier
        // debits of 1500 and credits of 2000 give net -500: creditTotal starts at 500, debitTotal
        // at 0, and the row shows 500 under credit and as the balance.
        const double net = roundPaisa(opening.debit - opening.credit);
        const ReportStyle bold = ReportStyle::strong();
        const bool debitSide = net > 0;
        (debitSide ? debitTotal : creditTotal) = std::abs(net);
        t.addDetail({ReportCell{}, ReportCell::date(mParams.from, bold),
                     ReportCell::nepali(str(kBroughtForward), bold),
                     ReportCell::amount(debitSide ? net : 0, bold),
                     ReportCell::amount(debitSide ? 0 : std::abs(net), bold),
                     ReportCell::amount(std::abs(net), bold),
                     ReportCell::nepali(str(debitSide ? kDr : kCr), bold)});
    }

    // The lines come in date order straight off the index by account and date; the lines of
    // each day are put in voucher order here, which on the busiest account cost a sixth of
    // what the engine's own sort of the whole year did.
    StatementLines lines(mBook.db(), account.code, mParams.from, mParams.to);
    if (!lines.start()) return Outcome::fromSqlError(lines.lastError());
    // A long statement spends more on building its rows than on reading them, so each row
    // makes only the strings it keeps: the texts shared by many rows (a date, the sides) are
    // made once, and the rest is decoded straight into the particulars.
    const QString dr = str(kDr), cr = str(kCr), nil = str(kNil);
    const QString voucherWord = str(kVoucherWord), chequeWord = str(kChequeWord);
    // Kept as UTF-8 so that each line's particular can be compared as raw bytes, before anything
    // is decoded.
    const QByteArray openingParticular = kOpeningParticular.toUtf8();
    struct Line
    {
        // The keys only order the lines within a day; the number shown in the row is voucherNo,
        // which voucherOfRow() later reads back.
        StatementLines::SortKey voucher, index;
        qint64 voucherNo;
        double debit, credit;
        QString text;
    };
    std::vector<Line> day; // the lines of one date, in the order read
    // previousMonth starts empty, so the first line of the statement also gets the month marker.
    // remarks is a buffer shared by all lines.
    QString previousMonth, remarks;
    bool firstRowsSent = !mFirstRows;
    qint64 shownRows = 0;
    // Puts the lines of the day read last on the statement, in voucher order.
    const auto flushDay = [&](const QString &date) {
        if (day.empty()) return;
        // The index decides between lines of the same voucher, and the stable sort leaves lines
        // equal in both keys in the order they were read.
        std::stable_sort(day.begin(), day.end(), [](const Line &a, const Line &b) {
            return a.voucher != b.voucher ? a.voucher < b.voucher : a.index < b.index;
        });
        // Characters 5 and 6 of the stored date are its month: "2068÷04÷15" gives "04".
        const QString month = date.mid(5, 2);
        bool newMonth = month != previousMonth;
        previousMonth = month;
        for (Line &l : day) {
            // The clock is looked at on the first line and every 64th after it.
            if (!firstRowsSent && (shownRows++ & 63) == 0 && clock.elapsed() >= mFirstRowsAfterMs) {
                // Set before the call, so the callback runs at most once in a build. The table it
                // gets is partial: the brought-forward row, if there is one, and the lines before
                // this one, without totals.
                firstRowsSent = true;
                lines.withConnection([&] { mFirstRows(t); });
            }
            // The totals must grow in the sorted order, since each row's balance is the difference
            // at that point. Starting from a credit of 500, a debit of 800 makes 800 against 500:
            // balance 300 on the debit side.
            debitTotal += l.debit;
            creditTotal += l.credit;
            const ReportStyle mark = newMonth ? ReportStyle::monthMarker() : ReportStyle{};
            newMonth = false;
            const int c = compareSides(debitTotal, creditTotal);
            t.addDetail({ReportCell::integer(l.voucherNo), ReportCell::date(date),
                         ReportCell::nepali(l.text), ReportCell::amount(l.debit, mark),
                         ReportCell::amount(l.credit, mark),
                         ReportCell::amount(roundPaisa(std::abs(debitTotal - creditTotal)), mark),
                         ReportCell::nepali(c > 0 ? dr : (c < 0 ? cr : nil), mark)});
        }
        // clear() keeps the vector's capacity, so the next day's lines reuse the memory.
        day.clear();
    };
    // Lines only gather in day here; rows and totals are made when flushDay runs. Nothing is
    // flushed after this call, so the last day also depends on the flush made inside it.
    lines.forEachLine(flushDay, [&](const StatementLines::Batch &batch,
                                    const StatementLines::Line &in, const QString &) {
        const QByteArrayView particular = batch.utf8(in.particular), cheque = batch.utf8(in.cheque),
                             narration = batch.utf8(in.narration);
        QString text;
        // UTF-8 bytes are never fewer than the UTF-16 units they decode to, so the sizes cover the
        // three texts; the extra 40 leave room for the words, the serial and the separators.
        text.reserve(particular.size() + cheque.size() + narration.size() + 40);
        // Lines with the opening particular show that text alone, without voucher or cheque
        // number.
        if (particular == openingParticular) {
            batch.appendText(in.particular, text);
        } else {
            if (!isNoneMarker(particular)) batch.appendText(in.particular, text);
            text += voucherWord;
            appendNumber(text, serialNumber(batch.utf8(in.vno)));
            if (!cheque.isEmpty() && !isNoneMarker(cheque)) {
                text += chequeWord;
                batch.appendText(in.cheque, text);
            }
            // With no particular before it, the text begins with the voucher word; a separator at
            // its front would then have nothing to separate.
            if (text.startsWith(QLatin1String(", "))) text.remove(0, 2);
        }
        // A narration that only repeats the particulars (as the opening lines' do) is not
        // printed twice.
        if (!narration.isEmpty() && !isNoneMarker(narration)) {
            // Emptied and refilled for each narration, so that its memory can be reused from line
            // to line.
            remarks.truncate(0);
            batch.appendText(in.narration, remarks);
            // The comparison is with the finished text, including any voucher and cheque numbers
            // added above.
            if (remarks != text) {
                text += QLatin1String(", ");
                text += remarks;
            }
        }
        // Amounts are rounded before they are summed, so the totals add up the same figures the
        // rows show.
        day.push_back({in.voucher, in.index, in.voucherNo, roundPaisa(in.debit),
                       roundPaisa(in.credit), std::move(text)});
    });
    // A read that breaks off midway must not pass for a complete statement, so the rows made so
    // far are discarded.
    if (lines.failed()) return Outcome::fromSqlError(lines.lastError());

    // Removes the drift left by adding many doubles before the totals are printed.
    debitTotal = roundPaisa(debitTotal);
    creditTotal = roundPaisa(creditTotal);
    t.addRule();
    t.addRow({ReportRow::Kind::Total,
              {ReportCell{}, ReportCell{}, ReportCell::nepali(str(kStatementTotal)),
               ReportCell::amount(debitTotal), ReportCell::amount(creditTotal),
               ReportCell::amount(roundPaisa(std::abs(debitTotal - creditTotal))),
               ReportCell::nepali(str(compareSides(debitTotal, creditTotal) > 0 ? kDr : kCr))}});
    t.addRule();
    return t;
}

// Expects the table build() makes, with its voucher column. Rows outside the table, and rows whose
// voucher cell is not an integer, such as the totals, give 0.
qint64 LedgerStatementReport::voucherOfRow(const ReportTable &list, int row)
{
    if (row < 0 || row >= list.rowCount()) return 0;
    const ReportCell c = list.cell(row, VoucherColumn);
    return c.kind == ReportCell::Kind::Integer ? qint64(c.number) : 0;
}

// Turns the table of build() into the printed layout, using only its arguments. The voucher column
// is dropped and the total row is replaced by a footer over summed columns.
ReportTable LedgerStatementReport::printForm(const ReportTable &list,
                                             const StatementAccount &account,
                                             const StatementParams &params)
{
    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("statement"));
    t.setCaption(ReportTable::companyNameLabel(), ReportCell::nepali(params.headings.companyName),
                 1);
    t.setCaption(QStringLiteral("lblacname"),
                 ReportCell::nepali(str(kParticularsOf) + account.name), 3);
    t.setCaption(QStringLiteral("lbldate"), ReportCell::nepali(dateLine(params)), 3);
    t.addColumn(QStringLiteral("Date"), ReportCell::nepali(str(kColDate)), K::Date, 10);
    t.addColumn(QStringLiteral("Remarks"), ReportCell::nepali(str(kColParticulars)), K::Nepali, 40);
    t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(str(kColDebitRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(str(kColCreditRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColBalanceRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColSideShort)), K::Nepali, 4);
    // Debit and credit only: the balance is a running figure, and adding it up would mean nothing.
    // The brought-forward row is copied as a detail, so its amount is part of the sums.
    t.column(2).sum = true;
    t.column(3).sum = true;
    t.column(5).align = Qt::AlignHCenter;
    t.setColumnRules(true);
    for (int i = 0; i < list.rowCount(); ++i) {
        const ReportRow r = list.row(i);
        // The details stand together at the top, so the first row of another kind ends the copy.
        // Copying the total row as well would count its amounts twice in the footer's sums.
        if (r.kind != ReportRow::Kind::Detail) break;
        // Cutting the cells before the date leaves six, in the order of the six columns added
        // above; a change to the columns of build() has to be matched here.
        t.addDetail(r.cells.mid(DateColumn));
    }
    t.addReportFooter(ReportCell::nepali(str(kPrintTotal)));
    // Under the sums, the line that the printed statement needs no signature.
    ReportRow note{ReportRow::Kind::Heading,
                   {ReportCell::text(QStringLiteral("Computer generated requires no signature."))}};
    // The note is one cell across all the columns, set off from the sums above it.
    note.span = true;
    note.separator = true;
    t.addRow(note);
    return t;
}

// Builds the period layout, with bill and cheque numbers in the remarks and the voucher number as
// text. Unlike build(), it keeps nothing in the object, marks no months, and leaves the totals to
// the footer and the summed columns.
Result<ReportTable> LedgerStatementReport::periodStatement() const
{
    if (Outcome o = mParams.check(); !o) return o;
    const auto found = AccountLookup(mBook).byCode(mParams.code);
    if (!found) return found.outcome();
    const StatementAccount &account = *found;
    const auto read = readOpening(account);
    if (!read) return read.outcome();
    const Opening &opening = *read;

    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("period-statement"));
    t.setStandardHeadings(mParams.headings);
    // A pInfo account is addressed by name and address; other accounts get the name followed by
    // the fixed wording.
    const QString title =
        account.pInfo ? str(kMister) + account.name + QStringLiteral(", ") + shown(account.address)
                      : account.name + str(kStatementOf);
    t.setCaption(QStringLiteral("lblacname"), ReportCell::nepali(title), 3);
    t.setCaption(QStringLiteral("lbldate"), ReportCell::nepali(dateLine(mParams, kUntil)), 3);
    t.addColumn(QStringLiteral("Date"), ReportCell::nepali(str(kColDate)), K::Date, 10);
    t.addColumn(QStringLiteral("Remarks"), ReportCell::nepali(str(kColHead)), K::Nepali, 40);
    t.addColumn(QStringLiteral("Vno"), ReportCell::nepali(str(kColVoucherNo)), K::Text, 6);
    t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(str(kColDebitRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(str(kColCreditRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColStock)), K::Amount, 14);
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColDrCr)), K::Nepali, 4);
    t.column(3).sum = true;
    t.column(4).sum = true;

    double debitTotal = 0;
    double creditTotal = 0;
    // The net goes to one side and seeds the totals, as in build().
    if (opening.present) {
        const double net = roundPaisa(opening.debit - opening.credit);
        const bool debitSide = net > 0;
        (debitSide ? debitTotal : creditTotal) = std::abs(net);
        t.addDetail({ReportCell::date(mParams.from), ReportCell::nepali(str(kPeriodBroughtForward)),
                     ReportCell{}, ReportCell::amount(debitSide ? net : 0),
                     ReportCell::amount(debitSide ? 0 : std::abs(net)),
                     ReportCell::amount(std::abs(net)),
                     ReportCell::nepali(str(debitSide ? kDrMark : kCrMark))});
    }
    // Read as the statement reads its lines: in date order off the index, each day's lines
    // put in voucher order here.
    StatementLines lines(mBook.db(), account.code, mParams.from, mParams.to,
                         StatementLines::Form::PeriodStatement);
    if (!lines.start()) return Outcome::fromSqlError(lines.lastError());
    const QString billWord = str(kBillWord), chequeWord = str(kChequeNoWord),
                  serialWord = str(kSerialWord);
    const QString dr = str(kDrMark), cr = str(kCrMark), nil = str(kNil);
    struct Line
    {
        // Each line carries its own date, so flushDay here has no use for the date it is passed.
        StatementLines::SortKey voucher, index;
        QString date, remarks, vno;
        double debit, credit;
    };
    std::vector<Line> day;
    const auto flushDay = [&](const QString &) {
        // Same order within a day as in build(): voucher, then index, then order of reading.
        std::stable_sort(day.begin(), day.end(), [](const Line &a, const Line &b) {
            return a.voucher != b.voucher ? a.voucher < b.voucher : a.index < b.index;
        });
        for (const Line &l : day) {
            // The balance is taken after the line is added, so each row shows where the account
            // stands once that line is posted.
            debitTotal += l.debit;
            creditTotal += l.credit;
            const int c = compareSides(debitTotal, creditTotal);
            t.addDetail({ReportCell::date(l.date), ReportCell::nepali(l.remarks),
                         ReportCell::text(l.vno), ReportCell::amount(l.debit),
                         ReportCell::amount(l.credit),
                         ReportCell::amount(roundPaisa(std::abs(debitTotal - creditTotal))),
                         ReportCell::nepali(c > 0 ? dr : (c < 0 ? cr : nil))});
        }
        day.clear();
    };
    lines.forEachLine(flushDay, [&](const StatementLines::Batch &batch,
                                    const StatementLines::Line &in, const QString &date) {
        // Narration, (particular), bill and cheque numbers; parts that are empty are left
        // out.
        QString remarks = shown(batch.text(in.narration));
        const QString particular = shown(batch.text(in.particular));
        if (!particular.isEmpty())
            remarks += QStringLiteral(" -") + particular + QStringLiteral("_");
        // Trimmed, so a bill number made only of spaces is left out like an empty one.
        const QString bill = shown(batch.text(in.bill)).trimmed();
        if (!bill.isEmpty()) remarks += billWord + bill;
        const QString cheque = shown(batch.text(in.cheque));
        if (!cheque.isEmpty()) remarks += chequeWord + cheque;
        // The serial is added to every line, so the remarks are not blank even when all the other
        // parts are missing.
        remarks += serialWord;
        batch.appendText(in.voucherText, remarks);
        // Parts bring their own separator in front, which is left over when nothing comes before
        // them. Without a narration, " -Rent_" loses its space and starts with "-Rent_"; only
        // commas and spaces are removed.
        qsizetype lead = 0;
        while (lead < remarks.size() &&
               (remarks.at(lead) == QLatin1Char(',') || remarks.at(lead) == QLatin1Char(' ')))
            ++lead;
        remarks.remove(0, lead);
        day.push_back({in.voucher, in.index, date, std::move(remarks), batch.text(in.vno),
                       roundPaisa(in.debit), roundPaisa(in.credit)});
    });
    if (lines.failed()) return Outcome::fromSqlError(lines.lastError());
    // A brought-forward row counts as a record, so this is reached only when there is neither an
    // opening nor a line in the span.
    if (t.rowCount() == 0)
        return Outcome::failure(QStringLiteral("No Record found."), Outcome::Icon::Information);
    t.addReportFooter(ReportCell::nepali(str(kGrandTotal)));
    return t;
}

} // namespace vorlanta
