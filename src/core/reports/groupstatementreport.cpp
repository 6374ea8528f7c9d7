/*
 * Builds one ledger statement table for several accounts and answers the queries behind the lists
 * they are chosen from. build() checks the parameters, then reads the accounts, the sums before
 * the beginning date and the period lines, the last two kept by account code. A single pass over
 * the accounts joins these in memory, with running debit and credit sums that give the balance and
 * its side. The form decides the account order, the captions and whether a grand total closes the
 * table.
 */
#include "groupstatementreport.h"

#include "ledgerstatementreport.h"
#include "statementnames.h"

#include "session/book.h"
#include "session/money.h"
#include "session/rowreader.h"
#include "text/legacytext.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

using namespace statementnames;

namespace {

QString str(QStringView v)
{
    return v.toString();
}

// Both sides become whole paisa before they are compared, so a binary remainder cannot pick a
// side: 0.1 + 0.2 against 0.3 is 30 against 30 and gives 0, although the raw doubles differ.
int compareSides(double debit, double credit)
{
    const qint64 d = std::llround(debit * 100.0);
    const qint64 c = std::llround(credit * 100.0);
    return d > c ? 1 : (d < c ? -1 : 0);
}

// Sides equal to the paisa give the nil word. The caller passes the words because account rows say
// "Dr" and the grand total says "Dr.".
QString status(double debit, double credit, const QString &dr, const QString &cr,
               const QString &nil)
{
    const int c = compareSides(debit, credit);
    return c > 0 ? dr : (c < 0 ? cr : nil);
}

// Three codes give "?,?,?" for an SQL IN list. Zero would give an empty list, which build() never
// asks for because check() refuses an empty selection first.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

struct Line
{
    QString date;
    qint64 voucher = 0;
    QString remarks;
    double debit = 0;
    double credit = 0;
};

} // namespace

Outcome GroupStatementParams::check() const
{
    // The date rules are those of the single-account statement. Its parameters also hold an
    // account code, set to a fixed 1 because no single account is meant here.
    StatementParams dates;
    dates.code = 1;
    dates.from = from;
    dates.to = to;
    if (Outcome o = dates.check(); !o) return o;
    if (codes.isEmpty())
        return Outcome::failure(QStringLiteral("Select Account Name from the list."),
                                Outcome::Icon::Information, QStringLiteral("source"));
    return Outcome::success();
}

GroupStatementReport::GroupStatementReport(const Book &book, const GroupStatementParams &params)
    : mBook(book), mParams(params)
{
}

Result<ReportTable> GroupStatementReport::build() const
{
    if (Outcome o = mParams.check(); !o) return o;
    const bool preview = mParams.form == GroupStatementParams::Form::Preview;
    // The same marks serve all three queries below, so each binds every code first and its dates
    // after them, in the order the marks stand in the SQL.
    const QString in = placeholders(mParams.codes.size());

    struct Account
    {
        qint64 code;
        QString name;
        QString type;
    };
    QList<Account> accounts;
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    // The order of this result is the order of the statement's sections. The inner join drops a
    // code without a sub-ledger row, which then gets neither a section nor a title.
    q.prepare(QStringLiteral("SELECT a.accode, a.name, a.actype FROM SubLedger s INNER JOIN Acc a "
                             "ON s.subcode = a.subcode WHERE a.accode IN (%1) ORDER BY %2")
                  .arg(in, preview ? QStringLiteral("s.name, a.name, a.accode")
                                   : QStringLiteral("s.subcode, a.accode")));
    for (qint64 c : mParams.codes)
        q.addBindValue(c);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    while (q.next())
        accounts.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});

    // Sums of the lines before the beginning date, for every account at once.
    struct Earlier
    {
        double debit = 0;
        double credit = 0;
    };
    QHash<qint64, Earlier> earlier;
    if (!mParams.periodOnly) {
        // The beginning date is excluded here and included in the period read below, so a line on
        // that day is counted once.
        q.prepare(QStringLiteral("SELECT code, sum(debit), sum(credit) FROM Master WHERE code IN "
                                 "(%1) AND date < ? GROUP BY code")
                      .arg(in));
        for (qint64 c : mParams.codes)
            q.addBindValue(c);
        q.addBindValue(mParams.from);
        if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        while (q.next())
            earlier.insert(q.value(0).toLongLong(), {q.value(1).toDouble(), q.value(2).toDouble()});
    }
    // The period lines of every account in one ordered read.
    QHash<qint64, QList<Line>> lines;
    // Sorting by code first keeps an account's lines together; the rest of the order is the one
    // the running balance follows.
    RowReader r(mBook.db(),
                QStringLiteral("SELECT code, date, voucher_no, Remarks, debit, credit FROM Master "
                               "WHERE code IN (%1) AND date >= ? AND date <= ? "
                               "ORDER BY code, date, voucher_no, Index_Rec")
                    .arg(in));
    for (qint64 c : mParams.codes)
        r.bind(c);
    r.bind(mParams.from);
    r.bind(mParams.to);
    if (!r.exec()) return Outcome::fromSqlError(r.lastError());
    // This points into the hash and is taken anew when the code changes, the only moment the hash
    // can grow, so an insertion cannot leave it stale.
    QList<Line> *accountLines = nullptr;
    qint64 lastCode = 0;
    QByteArray dateBytes;
    QString date; // the account's lines of one day share their date
    while (r.next()) {
        const qint64 code = r.integer(0);
        if (!accountLines || code != lastCode) {
            accountLines = &lines[code];
            lastCode = code;
        }
        // A new string is made only when the stored bytes change. The bytes are copied so that
        // later rows can be compared with them.
        if (date.isNull() || r.utf8(1) != dateBytes) {
            dateBytes = r.utf8(1).toByteArray();
            date = r.text(1);
        }
        // Amounts are rounded before they are summed, so the totals agree with the figures shown.
        accountLines->append(
            {date, r.integer(2), r.text(3), roundPaisa(r.real(4)), roundPaisa(r.real(5))});
    }
    // The loop also ends when a read fails; this check keeps a broken read from passing as a short
    // statement.
    if (r.failed()) return Outcome::fromSqlError(r.lastError());

    // The selected names in brackets, in the order they were chosen.
    QStringList titles;
    for (qint64 c : mParams.codes)
        for (const Account &a : accounts)
            if (a.code == c)
                titles << QStringLiteral("[") + LegacyToUnicode(a.name) + QStringLiteral("]");

    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("group-statement"));
    const QString dr = QStringLiteral("Dr"), cr = QStringLiteral("Cr"), nil = QStringLiteral("Nil");
    if (preview) {
        t.setCaption(ReportTable::companyNameLabel(),
                     ReportCell::nepali(mParams.headings.companyName), 1);
        t.setCaption(QStringLiteral("lblacname"),
                     ReportCell::text(titles.join(QStringLiteral(" , "))), 3);
        t.setCaption(QStringLiteral("lbldate"),
                     ReportCell::nepali(str(kDateColon) + mParams.from + str(kFrom) + mParams.to),
                     3);
        t.setCaption(QStringLiteral("LblDetails"), ReportCell::nepali(str(kLedgerStatementTitle)),
                     2);
        t.addColumn(QStringLiteral("Date"), ReportCell::nepali(str(kColDate)), K::Date, 10);
        t.addColumn(QStringLiteral("VNO"), ReportCell::nepali(str(kColVoucherNo)), K::Text, 6);
        t.addColumn(QStringLiteral("Remarks"), ReportCell::nepali(str(kColParticulars)), K::Nepali,
                    34);
        t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(str(kColDebitRs)), K::Amount, 14);
        t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(str(kColCreditShort)), K::Amount,
                    14);
        t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColBalance)), K::Amount, 14);
        t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColSideShort)), K::Text, 4);
        t.column(6).align = Qt::AlignHCenter;
    } else {
        t.setCaption(ReportTable::companyNameLabel(),
                     ReportCell::nepali(mParams.headings.companyName), 1);
        t.setCaption(ReportTable::titleLabel(),
                     ReportCell::nepali(str(kExportTitle) + mParams.from + str(kFrom) + mParams.to +
                                        str(kExportUntil)),
                     3);
        t.addColumn(QStringLiteral("Date"), ReportCell::nepali(str(kColDate)), K::Date, 10);
        t.addColumn(QStringLiteral("VNO"), ReportCell::nepali(str(kColVoucherNoLong)), K::Text, 6);
        t.addColumn(QStringLiteral("Remarks"), ReportCell::nepali(str(kColParticularsExport)),
                    K::Nepali, 34);
        t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(str(kColDebit)), K::Amount, 14);
        t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(str(kColCredit)), K::Amount, 14);
        t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColTotalExport)), K::Amount,
                    14);
        t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColSideShort)), K::Text, 4);
    }

    double grandDebit = 0;
    double grandCredit = 0;
    for (const Account &a : accounts) {
        double debit = 0;
        double credit = 0;
        bool headed = false;
        // The first row of an account writes its heading, so an account with nothing to show
        // leaves no heading behind.
        const auto heading = [&] {
            if (!headed)
                t.addRow({ReportRow::Kind::Heading,
                          {ReportCell{}, ReportCell{},
                           ReportCell::nepali(str(kAccountHeading) + a.name)}});
            headed = true;
        };
        // Income and expenditure accounts start each period from zero, as in the account
        // statement and the trial balance.
        if (!mParams.periodOnly && a.type != QLatin1String("PL") && earlier.contains(a.code)) {
            // Earlier debits and credits are netted to one side: 1500.00 debit and 1200.00 credit
            // bring forward 300.00 as debit, the reverse 300.00 as credit. The net also opens the
            // running sums, so later balances and the total row include it.
            const Earlier e = earlier.value(a.code);
            const double net = roundPaisa(e.debit - e.credit);
            const bool debitSide = net > 0;
            heading();
            (debitSide ? debit : credit) += std::abs(net);
            t.addDetail({ReportCell::date(mParams.from), ReportCell{},
                         ReportCell::nepali(str(kGroupBroughtForward)),
                         ReportCell::amount(debitSide ? net : 0),
                         ReportCell::amount(debitSide ? 0 : std::abs(net)),
                         ReportCell::amount(std::abs(net)), ReportCell::text(debitSide ? dr : cr)});
        }
        for (const Line &l : lines.value(a.code)) {
            // A line without an amount is skipped before heading() is called, so such lines alone
            // open no section.
            if (isZeroAmount(l.debit + l.credit)) continue;
            heading();
            // A remark of "===" is shown blank. Of the two opening texts replaced below, the
            // second is replaced for the spreadsheet only.
            QString remarks = l.remarks.trimmed() == QLatin1String("===") ? QString() : l.remarks;
            if (remarks == kOpeningParticular)
                remarks = str(kOpeningRemarks);
            else if (!preview && remarks == kOpeningStored)
                remarks = str(kOpeningRemarksExport);
            debit += l.debit;
            credit += l.credit;
            // After 300.00 brought forward as debit, a credit of 450.00 shows a balance of 150.00
            // and "Cr". Voucher numbers are padded to four digits: 7 becomes "0007", while 12345
            // stays whole.
            t.addDetail(
                {ReportCell::date(l.date),
                 ReportCell::text(QStringLiteral("%1").arg(l.voucher, 4, 10, QLatin1Char('0'))),
                 ReportCell::nepali(remarks), ReportCell::amount(l.debit),
                 ReportCell::amount(l.credit),
                 ReportCell::amount(roundPaisa(std::abs(debit - credit))),
                 ReportCell::text(status(debit, credit, dr, cr, nil))});
        }
        debit = roundPaisa(debit);
        credit = roundPaisa(credit);
        // The sum is tested, not the difference, so an account whose sides cancel, such as 100.00
        // against 100.00, still gets its total row, with balance 0 and "Nil".
        if (!isZeroAmount(debit + credit)) {
            t.addRule();
            t.addRow({ReportRow::Kind::Total,
                      {ReportCell{}, ReportCell{}, ReportCell::nepali(str(kGroupTotal)),
                       ReportCell::amount(debit), ReportCell::amount(credit),
                       ReportCell::amount(roundPaisa(std::abs(debit - credit))),
                       ReportCell::text(status(debit, credit, dr, cr, nil))}});
            t.addRule();
        }
        // An account's earlier lines enter the grand total as their net on one side, not as their
        // full debits and credits.
        grandDebit += debit;
        grandCredit += credit;
    }
    if (preview) {
        grandDebit = roundPaisa(grandDebit);
        grandCredit = roundPaisa(grandCredit);
        t.addRow({ReportRow::Kind::Total,
                  {ReportCell{}, ReportCell{}, ReportCell::text(QStringLiteral("Grand Total")),
                   ReportCell::amount(grandDebit), ReportCell::amount(grandCredit),
                   ReportCell::amount(roundPaisa(std::abs(grandDebit - grandCredit))),
                   ReportCell::text(status(grandDebit, grandCredit, QStringLiteral("Dr."),
                                           QStringLiteral("Cr."), nil))}});
    }
    return t;
}

// Sub-ledgers sharing a name give one entry. The entry for all groups is a fixed text added after
// the sorted names, and accounts() recognises it by comparing with the same constant.
Result<QStringList> GroupStatementReport::groups(const Book &book)
{
    QSqlQuery q(book.db());
    if (!q.exec(QStringLiteral("SELECT name FROM SubLedger WHERE stock = 0 GROUP BY name "
                               "ORDER BY name")))
        return Outcome::fromSqlError(q.lastError());
    QStringList names;
    while (q.next())
        names.append(q.value(0).toString());
    names.append(str(kAllGroups));
    return names;
}

// An empty search passes and means no name filter. accounts() runs this check itself before it
// builds its query.
Outcome GroupStatementReport::checkSearch(const QString &search)
{
    if (search.contains(QLatin1Char('\'')) || search.contains(QLatin1Char('[')))
        return Outcome::failure(
            QStringLiteral("Do not use Symbol the symbol like Single Code or [ etc."),
            Outcome::Icon::Information, QStringLiteral("search"));
    return Outcome::success();
}

Result<QList<GroupStatementAccount>>
GroupStatementReport::accounts(const Book &book, const QString &group, const QString &search)
{
    if (Outcome o = checkSearch(search); !o) return o;
    const bool all = group == kAllGroups;
    // "WHERE 1 = 1" lets each optional condition start with AND. The bindings below must keep the
    // same order: group, prefix length, prefix.
    QString sql = QStringLiteral("SELECT a.accode, a.name FROM SubLedger s INNER JOIN Acc a ON "
                                 "s.subcode = a.subcode WHERE 1 = 1");
    if (!all) sql += QStringLiteral(" AND s.name = ?");
    // A prefix compared as text, so "%" and "_" in the search mean themselves.
    if (!search.isEmpty()) sql += QStringLiteral(" AND upper(substr(a.name, 1, ?)) = upper(?)");
    sql += QStringLiteral(" ORDER BY a.name, a.accode");
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    q.prepare(sql);
    if (!all) q.addBindValue(group);
    if (!search.isEmpty()) {
        // The length tells the database how much of each name to compare: "ram" is held against
        // the first three characters.
        q.addBindValue(search.size());
        q.addBindValue(search);
    }
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    QList<GroupStatementAccount> accounts;
    while (q.next())
        accounts.append({q.value(0).toLongLong(), q.value(1).toString()});
    return accounts;
}

Result<VoucherDates> GroupStatementReport::bookDates(const Book &book)
{
    QSqlQuery q(book.db());
    // min and max return a row even for an empty table, with nulls, so a book without vouchers
    // gives two empty dates and no failure.
    if (!q.exec(QStringLiteral("SELECT min(date), max(date) FROM Master")) || !q.next())
        return Outcome::fromSqlError(q.lastError());
    return VoucherDates{q.value(0).toString(), q.value(1).toString()};
}

} // namespace vorlanta
