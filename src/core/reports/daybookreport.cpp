#include "daybookreport.h"

#include "calendar/amountinwords.h"
#include "reports/reportnames.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "session/money.h"
#include "session/rowreader.h"

#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <tuple>

namespace vorlanta {

namespace {

// Stored texts of the day book (old font's encoding), with their Devanagari reading.
const QString kCashSubLedger = reportnames::kCashSubLedger.toString();
const QString kExpenditure = reportnames::kExpenditureGroup.toString();
const QStringList kCreditSaleLedgers = {QStringLiteral("cf;fdLx?"),       // आसामीहरु
                                        QStringLiteral("zfx\u00DAx?"),    // साहूहरु
                                        QStringLiteral("C)f tyf k]ZsL")}; // ऋण तथा पेश्की
const QString kOpeningType = QStringLiteral("Opening Balance");
const QString kSalesType = QStringLiteral("Sales");

const QString kBlock = QStringLiteral("\u20AC\u20AC\u20AC");               // the report's bullet
const QString kHeadingMark = QStringLiteral("###");
const QString kBroughtForward = QStringLiteral("c=Nof= ;f/]sf]M");       // अ.ल्या. सारेको:
const QString kDebitSide = ChartRules::bracketed(reportnames::kDebitMark);   // (डे.)
const QString kCreditSide = ChartRules::bracketed(reportnames::kCreditMark); // (क्रे.)
const QString kReceipts = QStringLiteral("gub tyf hg{n cfDbfgLM");       // नगद तथा जर्नल आम्दानी:
const QString kExpenses = QStringLiteral("sfof{no tyf k|zf;lgs vr{x?M"); // कार्यालय तथा प्रशासनिक खर्चहरु:
const QString kPayments =
    QStringLiteral("gub e\u00DAQmfgL tyf a}+s bflvnfM");                 // नगद भुक्तानी तथा बैंक दाखिला:
const QString kCreditSales = QStringLiteral("pwf/f] ljqmL -nfO{_M");     // उधारो बिक्री (लाई):
const QString kCashReceived = QStringLiteral("gub cfDbfgLM");            // नगद आम्दानी:
const QString kCashPaid = QStringLiteral("gub hDdf tyf e\u00DAQmfgLM");  // नगद जम्मा तथा भुक्तानी:
const QString kClosing = QStringLiteral("gub df}Hbft ");                 // नगद मौज्दात
const QString kBillNo = QStringLiteral(" -lj=g+=");                      // (बि.नं.
const QString kJournalMark = QStringLiteral("hg{n");                     // जर्नल
const QString kDetailsTotal = QStringLiteral("                           hDdfM "); // जम्मा:
const QString kSummaryTotal = QStringLiteral("                                 hDdfM");
const QString kFooterTotal = QStringLiteral("hDdfM");
const QString kTitle = QStringLiteral("b}lgs ljj/)FM ");                 // दैनिक विवरण:
const QString kEmptyMarker = QStringLiteral("===");

// One group of the day's lines: an account in a voucher with its bill number.
struct DayLine
{
    qint64 voucherNo = 0;
    QString vno;
    QString vtype;
    QString billNo;
    QString account;
    QString group;  // primary group
    QString ledger; // ledger group
    double debit = 0;
    double credit = 0;
};

// A line of the cash account: received (debit) or paid (credit) in a voucher.
struct CashLine
{
    qint64 voucherNo = 0;
    QString account;
    QString vtype;
    QString remarks;
    double debit = 0;
    double credit = 0;
};

QString journalMark(const QString &vtype)
{
    return vtype == QLatin1String("Journal-A") || vtype == QLatin1String("Journal-B")
               ? kJournalMark
               : QString();
}

// Stored empty markers print as nothing.
QString shown(const QString &stored)
{
    return stored == kEmptyMarker ? QString() : stored;
}

// A serial as the voucher window shows it: its series letters, then the number in four digits
// ("A0012"); a serial that does not end in a number as it is.
QString serialText(const QString &vno)
{
    qsizetype digits = vno.size();
    while (digits > 0 && vno.at(digits - 1).isDigit())
        --digits;
    if (digits == vno.size()) return vno;
    return vno.left(digits) + vno.mid(digits).rightJustified(4, QLatin1Char('0'));
}

QString voucherNoText(qint64 voucherNo)
{
    return QString::number(voucherNo).rightJustified(4, QLatin1Char('0'));
}

class Rows
{
public:
    explicit Rows(ReportTable &table) : mTable(table) {}

    void add(ReportRow::Kind kind, const QString &sn, const QString &particulars,
             std::optional<double> amount = {}, std::optional<double> dr = {})
    {
        ReportRow row;
        row.kind = kind;
        // Markers and serials are Latin text, not words of the old font.
        row.cells = {sn.isEmpty() ? ReportCell() : ReportCell::text(sn),
                     particulars.isEmpty() ? ReportCell() : ReportCell::nepali(particulars),
                     amount ? ReportCell::amount(roundPaisa(*amount)) : ReportCell(),
                     dr ? ReportCell::amount(roundPaisa(*dr)) : ReportCell()};
        mTable.addRow(row);
    }
    void blank() { mTable.addDetail({}); }
    void rule() { mTable.addRule(); }

private:
    ReportTable &mTable;
};

QString branchTerm(const std::optional<int> &branch)
{
    return branch ? QStringLiteral(" AND m.Bid = ?") : QString();
}

} // namespace

std::optional<DayBookReport::Form> DayBookReport::formFromName(const QString &name)
{
    if (name == QLatin1String("details")) return Form::Details;
    if (name == QLatin1String("summary")) return Form::Summary;
    if (name == QLatin1String("cash")) return Form::CashOnly;
    return std::nullopt;
}

Result<QStringList> DayBookReport::dates(const Book &book)
{
    QSqlQuery q(book.db());
    if (!q.exec(QStringLiteral("SELECT date FROM Master GROUP BY date ORDER BY date")))
        return Outcome::failure(sqlErrorText(q.lastError()));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

Result<ReportTable> DayBookReport::build(const Params &params)
{
    const QString &day = params.date;

    // The cash brought forward: the cash account before the day, with the opening balances
    // entered on the day itself (they are in no group of the day).
    QSqlQuery bf(mBook.db());
    // Written as a search of the cash accounts' lines up to the day, so it reads the covering
    // index by account and date instead of every line of the book.
    bf.prepare(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(m.debit), 0), "
                              "COALESCE(SUM(m.credit), 0) FROM Master m WHERE m.code IN (SELECT "
                              "a.accode FROM Acc a INNER JOIN SubLedger s ON s.subcode = "
                              "a.subcode WHERE s.name = ?) AND m.date <= ? AND (m.date < ? OR "
                              "m.vtype = ?)") +
               branchTerm(params.branch));
    bf.addBindValue(kCashSubLedger);
    bf.addBindValue(day);
    bf.addBindValue(day);
    bf.addBindValue(kOpeningType);
    if (params.branch) bf.addBindValue(*params.branch);
    if (!bf.exec() || !bf.next()) return Outcome::fromSqlError(bf.lastError());
    const bool hasBroughtForward = bf.value(0).toLongLong() > 0;
    const double bfSigned = roundPaisa(bf.value(1).toDouble() - bf.value(2).toDouble());

    QList<DayLine> lines;
    QList<CashLine> cashLines;
    if (params.form == Form::CashOnly) {
        RowReader q(
            mBook.db(),
            QStringLiteral(
                "SELECT m.voucher_no, a.name, m.vtype, m.Remarks, COALESCE(SUM(m.debit), 0), "
                "COALESCE(SUM(m.credit), 0) FROM Master m INNER JOIN Acc a ON a.accode = "
                "m.code INNER JOIN SubLedger s ON s.subcode = a.subcode WHERE s.name = ? AND "
                "m.date = ? AND m.code IN (SELECT accode FROM Acc) AND "
                "COALESCE(m.vtype, '') <> ?") +
                branchTerm(params.branch) +
                QStringLiteral(" GROUP BY m.voucher_no, a.name, m.vtype, m.Remarks "
                               "ORDER BY m.voucher_no, a.name, m.vtype, m.Remarks"));
        q.bind(kCashSubLedger);
        q.bind(day);
        q.bind(kOpeningType);
        if (params.branch) q.bind(*params.branch);
        if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        while (q.next())
            cashLines.append({q.integer(0), q.text(1), q.text(2), q.text(3), q.real(4), q.real(5)});
        if (q.failed()) return Outcome::fromSqlError(q.lastError());
    } else {
        // Every non-cash line of the day once, by account and voucher. Stock heads count too:
        // left out, a sale or purchase of stock for cash never reached the closing cash.
        // "code IN" lets the day's lines be found account by account on the covering index
        // (a million-line book has no index by date alone).
        RowReader q(
            mBook.db(),
            QStringLiteral(
                "SELECT m.voucher_no, m.Vno, m.vtype, m.Billno, a.name, d.name, l.name, "
                "COALESCE(SUM(m.debit), 0), COALESCE(SUM(m.credit), 0) FROM Master m "
                "INNER JOIN Acc a ON a.accode = m.code LEFT JOIN SubLedger s ON s.subcode "
                "= a.subcode LEFT JOIN Ledger l ON l.lcode = s.lcode LEFT JOIN [Default] d "
                "ON d.did = l.did WHERE m.date = ? AND m.code IN (SELECT accode FROM Acc) "
                "AND COALESCE(m.vtype, '') <> ? AND COALESCE(s.name, '') <> ?") +
                branchTerm(params.branch) +
                QStringLiteral(" GROUP BY m.voucher_no, m.Vno, m.vtype, m.Billno, a.accode, "
                               "a.name, d.name, l.name ORDER BY m.voucher_no, MIN(m.REC_NO)"));
        q.bind(day);
        q.bind(kOpeningType);
        q.bind(kCashSubLedger);
        if (params.branch) q.bind(*params.branch);
        if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        while (q.next())
            lines.append({q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5),
                          q.text(6), q.real(7), q.real(8)});
        if (q.failed()) return Outcome::fromSqlError(q.lastError());
    }

    ReportTable table;
    table.setName(QStringLiteral("day-book"));
    table.setStandardHeadings(params.headings);
    table.setCaption(QStringLiteral("lblAcName"), ReportCell::nepali(kTitle + day), 3);
    const int snCol = table.addColumn(QStringLiteral("SN"),
                                      ReportCell::nepali(QStringLiteral("ef}=g+=")),
                                      ReportCell::Kind::Text, 6);
    table.column(snCol).align = Qt::AlignHCenter;
    table.addColumn(QStringLiteral("Particulars"), ReportCell::nepali(QStringLiteral("ljj/)f")),
                    ReportCell::Kind::Text, 56);
    table.addColumn(QStringLiteral("Amount"), ReportCell::nepali(QStringLiteral("/sd ?=")),
                    ReportCell::Kind::Amount, 16);
    table.addColumn(QStringLiteral("Dr"), ReportCell::nepali(QStringLiteral("hDdf ?=")),
                    ReportCell::Kind::Amount, 16);
    table.setColumnRules(true);

    Rows rows(table);
    double r = 0; // receipts side
    double p = 0; // payments side
    std::optional<double> footerTotal;
    const auto side = [](double signedAmount) {
        return roundPaisa(signedAmount) < 0 ? kCreditSide : kDebitSide;
    };
    // The brought-forward row, on its side; a credit balance counts on the payments side.
    const auto broughtForward = [&](const QString &caption, bool markDebit) {
        if (!hasBroughtForward) return;
        const double balance = std::abs(bfSigned);
        // An even balance reads as credit where the side is always shown, as debit elsewhere.
        const bool debit = bfSigned > 0 || (!markDebit && bfSigned == 0);
        rows.add(ReportRow::Kind::Detail, kBlock,
                 debit && !markDebit ? caption
                                     : caption + (markDebit ? QString() : QStringLiteral(" ")) +
                                           side(debit ? 1 : -1),
                 balance,
                 balance);
        (debit ? r : p) += balance;
    };
    // The total of what came in, less a credit balance brought forward, on its side.
    const auto receiptsTotal = [&](const QString &caption, bool markDebit) {
        const double net = roundPaisa(r - p);
        const bool debit = net > 0 || (!markDebit && net == 0);
        rows.rule();
        rows.add(ReportRow::Kind::Total, {},
                 caption + (debit && !markDebit ? QString() : QStringLiteral("-") +
                                                                  (debit ? reportnames::kDebitMark
                                                                         : reportnames::kCreditMark)
                                                                      .toString() +
                                                                  QStringLiteral("_")),
                 std::abs(net), std::abs(net));
        rows.rule();
        rows.blank();
        return std::abs(net);
    };
    const auto closingRow = [&](const QString &sn) {
        const double net = roundPaisa(r - p);
        rows.add(ReportRow::Kind::Total, sn, kClosing + side(net), std::abs(net), std::abs(net));
    };

    if (params.form == Form::Details || params.form == Form::Summary) {
        // Receipts take every credit, expenses the debits under expenditure, payments every
        // other debit: each line of the day lands once.
        QList<const DayLine *> receipts, expenses, payments;
        double receiptsSum = 0, expensesSum = 0, paymentsSum = 0, creditSales = 0;
        for (const DayLine &l : lines) {
            if (!isZeroAmount(l.credit)) {
                receipts << &l;
                receiptsSum += l.credit;
            }
            if (!isZeroAmount(l.debit)) {
                if (l.group == kExpenditure) {
                    expenses << &l;
                    expensesSum += l.debit;
                } else {
                    payments << &l;
                    paymentsSum += l.debit;
                }
                if (l.vtype == kSalesType && kCreditSaleLedgers.contains(l.ledger))
                    creditSales += l.debit;
            }
        }

        if (params.form == Form::Details) {
            broughtForward(kBroughtForward + QLatin1Char(' '), true);
            rows.blank();
            if (!receipts.isEmpty() && !isZeroAmount(receiptsSum)) {
                rows.add(ReportRow::Kind::Heading, kHeadingMark, kReceipts, {}, receiptsSum);
                for (const DayLine *l : receipts) {
                    rows.add(ReportRow::Kind::Detail, serialText(l->vno),
                             QStringLiteral(" \u20AC ") + l->account + kBillNo + shown(l->billNo) +
                                 QStringLiteral(", ") + journalMark(l->vtype) + QStringLiteral("_"),
                             l->credit);
                    r += l->credit;
                }
            }
            footerTotal = receiptsTotal(kDetailsTotal, true);
            const auto payingBlock = [&](const QString &caption,
                                         const QList<const DayLine *> &group, double sum) {
                if (group.isEmpty() || isZeroAmount(sum)) return false;
                rows.add(ReportRow::Kind::Heading, kHeadingMark, caption, {}, sum);
                for (const DayLine *l : group) {
                    rows.add(ReportRow::Kind::Detail, serialText(l->vno),
                             QStringLiteral(" \u20AC ") + l->account + QStringLiteral(", ") +
                                 journalMark(l->vtype) + QStringLiteral("_"),
                             l->debit);
                    p += l->debit;
                }
                return true;
            };
            if (payingBlock(kExpenses, expenses, expensesSum)) rows.blank();
            payingBlock(kPayments, payments, paymentsSum);
            rows.blank();
            closingRow(kHeadingMark);
            rows.rule();
        } else {
            broughtForward(kBroughtForward, false);
            rows.blank();
            if (!isZeroAmount(receiptsSum)) {
                rows.add(ReportRow::Kind::Detail, kBlock, kReceipts, {}, receiptsSum);
                r += receiptsSum;
            }
            receiptsTotal(kSummaryTotal, false);
            if (!isZeroAmount(expensesSum)) {
                rows.add(ReportRow::Kind::Detail, kBlock, kExpenses, {}, expensesSum);
                p += expensesSum;
                rows.blank();
            }
            if (!isZeroAmount(paymentsSum)) {
                rows.add(ReportRow::Kind::Detail, kBlock, kPayments, {}, paymentsSum);
                p += paymentsSum;
            }
            rows.blank();
            // Credit sales are already among the payments (the debtor's debit): a memo only.
            if (!isZeroAmount(creditSales))
                rows.add(ReportRow::Kind::Detail, kBlock, kCreditSales, creditSales);
            closingRow(kBlock);
            rows.rule();
        }
    } else {
        broughtForward(kBroughtForward, false);
        rows.blank();
        double received = 0;
        for (const CashLine &l : cashLines)
            received += isZeroAmount(l.debit) ? 0 : l.debit;
        if (!isZeroAmount(received)) {
            rows.add(ReportRow::Kind::Heading, kBlock, kCashReceived, {}, received);
            for (const CashLine &l : cashLines) {
                if (isZeroAmount(l.debit)) continue;
                rows.add(ReportRow::Kind::Detail,
                         voucherNoText(l.voucherNo),
                         QStringLiteral(" \u20AC ") + shown(l.remarks) + QStringLiteral(" -") +
                             journalMark(l.vtype) + QStringLiteral("_"),
                         l.debit);
                r += l.debit;
            }
        }
        receiptsTotal(kSummaryTotal, false);
        // Paid: by narration, voucher and type, as the cash book has always listed them.
        std::map<std::tuple<QString, qint64, QString>, double> paid;
        for (const CashLine &l : cashLines)
            paid[{l.remarks, l.voucherNo, l.vtype}] += l.credit;
        double paidSum = 0;
        for (const auto &[key, amount] : paid)
            paidSum += isZeroAmount(amount) ? 0 : amount;
        if (!isZeroAmount(paidSum)) {
            rows.add(ReportRow::Kind::Heading, kBlock, kCashPaid, {}, paidSum);
            for (const auto &[key, amount] : paid) {
                if (isZeroAmount(amount)) continue;
                const auto &[remarks, voucherNo, vtype] = key;
                rows.add(ReportRow::Kind::Detail,
                         voucherNoText(voucherNo),
                         QStringLiteral(" \u20AC ") + shown(remarks) + QStringLiteral(" -") +
                             journalMark(vtype) + QStringLiteral("_"),
                         amount);
                p += amount;
            }
        }
        rows.blank();
        closingRow(kBlock);
    }

    if (table.rowCount() == 0)
        return Outcome::failure(QStringLiteral("No Record Found."), Outcome::Icon::Information);

    const double net = roundPaisa(r - p);
    // Report footer: the closing cash in words on the left, the receipts total under the last
    // column (Details only).
    ReportRow footer;
    footer.kind = ReportRow::Kind::Total;
    footer.cells = {ReportCell(), ReportCell::nepali(QStringLiteral(" ") + AmountInWords(std::abs(net))),
                    ReportCell::nepali(kFooterTotal),
                    footerTotal ? ReportCell::amount(*footerTotal) : ReportCell()};
    table.addRow(footer);
    mClosing = net;
    return table;
}

} // namespace vorlanta
