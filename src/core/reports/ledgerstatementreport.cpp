#include "ledgerstatementreport.h"

#include "calendar/datecheck.h"
#include "statementnames.h"

#include "session/book.h"
#include "session/money.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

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
    const QString t = d.trimmed();
    return t.isEmpty() || t == kNoDate ||
           t == QStringLiteral("====\u00F7==\u00F7==") ||
           t == QStringLiteral("____\u00F7__\u00F7__");
}

// A stored text that means "none".
QString shown(const QString &stored)
{
    return stored.trimmed() == QLatin1String("===") ? QString() : stored;
}

// Debit total against credit total, on paisa.
int compareSides(double debit, double credit)
{
    const qint64 d = std::llround(debit * 100.0);
    const qint64 c = std::llround(credit * 100.0);
    return d > c ? 1 : (d < c ? -1 : 0);
}

QString side(double debit, double credit)
{
    const int c = compareSides(debit, credit);
    return str(c > 0 ? kDr : (c < 0 ? kCr : kNil));
}

QString dateLine(const StatementParams &p, QStringView until = {})
{
    return str(kDateColon) + p.from + str(kFrom) + p.to + until.toString();
}

} // namespace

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
    if (from > to)
        return Outcome::failure(QStringLiteral("Beginning date must be less then ending date."),
                                I::Information, QStringLiteral("from"));
    return Outcome::success();
}

LedgerStatementReport::LedgerStatementReport(const Book &book, const StatementParams &params)
    : mBook(book), mParams(params)
{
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
    return digits.trimmed().toLongLong();
}

Outcome LedgerStatementReport::readOpening(const StatementAccount &account, Opening *opening) const
{
    *opening = {};
    if (account.type == QLatin1String("PL")) return Outcome::success();
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT count(*), COALESCE(sum(debit), 0), COALESCE(sum(credit), 0) "
                             "FROM Master WHERE code = ? AND date < ?"));
    q.addBindValue(account.code);
    q.addBindValue(mParams.from);
    if (!q.exec() || !q.next()) return Outcome::fromSqlError(q.lastError());
    opening->present = q.value(0).toLongLong() > 0;
    opening->debit = q.value(1).toDouble();
    opening->credit = q.value(2).toDouble();
    return Outcome::success();
}

Outcome LedgerStatementReport::build(ReportTable &list, StatementAccount *accountOut) const
{
    if (Outcome o = mParams.check(); !o) return o;
    QElapsedTimer clock;
    clock.start();
    StatementAccount account;
    if (Outcome o = AccountLookup(mBook).byCode(mParams.code, &account); !o) return o;
    if (accountOut) *accountOut = account;
    Opening opening;
    if (Outcome o = readOpening(account, &opening); !o) return o;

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
    t.column(VoucherColumn).align = Qt::AlignLeft;
    t.setStandardHeadings(mParams.headings);
    t.setCaption(QStringLiteral("lblacname"),
                 ReportCell::nepali(str(kParticularsOf) + account.name), 3);
    t.setCaption(QStringLiteral("lbldate"), ReportCell::nepali(dateLine(mParams)), 3);

    double debitTotal = 0;
    double creditTotal = 0;
    if (opening.present) {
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

    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT voucher_no, date, Vno, debit, credit, Remarks, particular, "
                             "CHEQUENO FROM Master WHERE code = ? AND date >= ? AND date <= ? "
                             "ORDER BY date, voucher_no, Index_Rec"));
    q.addBindValue(account.code);
    q.addBindValue(mParams.from);
    q.addBindValue(mParams.to);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    QString previousMonth;
    qint64 read = 0;
    bool firstRowsSent = !mFirstRows;
    while (q.next()) {
        // The clock is looked at on the first line and every 64th after it.
        if (!firstRowsSent && (read++ & 63) == 0 && clock.elapsed() >= mFirstRowsAfterMs) {
            firstRowsSent = true;
            mFirstRows(t);
        }
        const QString date = q.value(1).toString();
        const double debit = roundPaisa(q.value(3).toDouble());
        const double credit = roundPaisa(q.value(4).toDouble());
        const QString particular = q.value(6).toString();
        const QString remarks = shown(q.value(5).toString());
        QString text;
        if (particular == kOpeningParticular) {
            text = particular;
        } else {
            text = shown(particular) + str(kVoucherWord) +
                   QString::number(serialNumber(q.value(2).toString()));
            const QString cheque = shown(q.value(7).toString());
            if (!cheque.isEmpty()) text += str(kChequeWord) + cheque;
            if (text.startsWith(QLatin1String(", "))) text = text.mid(2);
        }
        // A narration that only repeats the particulars (as the opening lines' do) is not
        // printed twice.
        if (!remarks.isEmpty() && remarks != text) text += QStringLiteral(", ") + remarks;

        debitTotal += debit;
        creditTotal += credit;
        const QString month = date.mid(5, 2);
        const ReportStyle mark =
            month != previousMonth ? ReportStyle::monthMarker() : ReportStyle{};
        previousMonth = month;
        t.addDetail({ReportCell::integer(q.value(0).toLongLong()), ReportCell::date(date),
                     ReportCell::nepali(text), ReportCell::amount(debit, mark),
                     ReportCell::amount(credit, mark),
                     ReportCell::amount(roundPaisa(std::abs(debitTotal - creditTotal)), mark),
                     ReportCell::nepali(side(debitTotal, creditTotal), mark)});
    }

    debitTotal = roundPaisa(debitTotal);
    creditTotal = roundPaisa(creditTotal);
    t.addRule();
    t.addRow({ReportRow::Kind::Total,
              {ReportCell{}, ReportCell{}, ReportCell::nepali(str(kStatementTotal)),
               ReportCell::amount(debitTotal), ReportCell::amount(creditTotal),
               ReportCell::amount(roundPaisa(std::abs(debitTotal - creditTotal))),
               ReportCell::nepali(str(compareSides(debitTotal, creditTotal) > 0 ? kDr : kCr))}});
    t.addRule();
    list = std::move(t);
    return Outcome::success();
}

qint64 LedgerStatementReport::voucherOfRow(const ReportTable &list, int row)
{
    if (row < 0 || row >= list.rowCount()) return 0;
    const ReportCell c = list.cell(row, VoucherColumn);
    return c.kind == ReportCell::Kind::Integer ? qint64(c.number) : 0;
}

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
    t.column(2).sum = true;
    t.column(3).sum = true;
    t.column(5).align = Qt::AlignHCenter;
    t.setColumnRules(true);
    for (int i = 0; i < list.rowCount(); ++i) {
        const ReportRow r = list.row(i);
        if (r.kind != ReportRow::Kind::Detail) break;
        t.addDetail(r.cells.mid(DateColumn));
    }
    t.addReportFooter(ReportCell::nepali(str(kPrintTotal)));
    return t;
}

Outcome LedgerStatementReport::periodStatement(ReportTable &out) const
{
    if (Outcome o = mParams.check(); !o) return o;
    StatementAccount account;
    if (Outcome o = AccountLookup(mBook).byCode(mParams.code, &account); !o) return o;
    Opening opening;
    if (Outcome o = readOpening(account, &opening); !o) return o;

    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("period-statement"));
    t.setStandardHeadings(mParams.headings);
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
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT date, Remarks, particular, Billno, CHEQUENO, voucher_no, Vno, "
                             "debit, credit FROM Master WHERE code = ? AND date >= ? AND "
                             "date <= ? ORDER BY date, voucher_no, Index_Rec"));
    q.addBindValue(account.code);
    q.addBindValue(mParams.from);
    q.addBindValue(mParams.to);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    while (q.next()) {
        // Narration, (particular), bill and cheque numbers; parts that are empty are left out.
        QString remarks = shown(q.value(1).toString());
        const QString particular = shown(q.value(2).toString());
        if (!particular.isEmpty())
            remarks += QStringLiteral(" -") + particular + QStringLiteral("_");
        const QString bill = shown(q.value(3).toString()).trimmed();
        if (!bill.isEmpty()) remarks += str(kBillWord) + bill;
        const QString cheque = shown(q.value(4).toString());
        if (!cheque.isEmpty()) remarks += str(kChequeNoWord) + cheque;
        remarks += str(kSerialWord) + q.value(5).toString();
        while (remarks.startsWith(QLatin1Char(',')) || remarks.startsWith(QLatin1Char(' ')))
            remarks.remove(0, 1);
        const double debit = roundPaisa(q.value(7).toDouble());
        const double credit = roundPaisa(q.value(8).toDouble());
        debitTotal += debit;
        creditTotal += credit;
        const int c = compareSides(debitTotal, creditTotal);
        t.addDetail({ReportCell::date(q.value(0).toString()), ReportCell::nepali(remarks),
                     ReportCell::text(q.value(6).toString()), ReportCell::amount(debit),
                     ReportCell::amount(credit),
                     ReportCell::amount(roundPaisa(std::abs(debitTotal - creditTotal))),
                     ReportCell::nepali(str(c > 0 ? kDrMark : (c < 0 ? kCrMark : kNil)))});
    }
    if (t.rowCount() == 0)
        return Outcome::failure(QStringLiteral("No Record found."), Outcome::Icon::Information);
    t.addReportFooter(ReportCell::nepali(str(kGrandTotal)));
    out = std::move(t);
    return Outcome::success();
}

} // namespace vorlanta
