/*
 * Builds the opening balance statement from two SQL queries that share one WHERE clause: one gives
 * the totals of each sub-ledger, the other its accounts with a remaining balance. build() reads
 * both into lists ordered by sub-ledger code, then walks them side by side to write a heading, its
 * detail lines and a rule. The sign of each difference decides its side, and quantityText() words
 * the stock quantities. Nothing is written to the book, and an SQL error or an empty result ends
 * the build before a table exists.
 */
#include "openingbalancereport.h"

#include "chartrules.h"

#include "session/book.h"
#include "session/money.h"

#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace vorlanta {

namespace {

const QString kDebitMark = ChartRules::debitMark();
const QString kCreditMark = ChartRules::creditMark();
const QString kAll = QStringLiteral(";a}");

// Both sides are rounded first, so a difference below one paisa does not choose the side. Equal
// amounts get the credit mark.
QString status(double debit, double credit)
{
    return roundPaisa(debit) > roundPaisa(credit) ? kDebitMark : kCreditMark;
}

} // namespace

QString OpeningBalanceReport::title(bool stockOnly, const QString &date)
{
    return stockOnly ? date + QStringLiteral(" sf] ;Ú? df}Hbft ljj/)FM")
                     : QStringLiteral(";Ú? df}Hbft ljj/)F ") + date;
}

QString OpeningBalanceReport::quantityText(double qty, const QString &bigUnit,
                                           const QString &smallUnit, double smallUnitNo)
{
    // The small addition keeps a quantity such as 2.9999999999, stored a hair below 3, from being
    // cut to 2.
    const double whole = std::floor(qty + 1e-9);
    QString text = QString::number(static_cast<qint64>(whole)) + QLatin1Char(' ') + bigUnit;
    // The fraction is turned into small units: 12.003 with 1000 small units to the big one leaves
    // 0.003 * 1000 = 3. With no small-unit count the product is 0 and the second part is left out.
    const qint64 small = std::llround((qty - whole) * smallUnitNo);
    if (small != 0)
        text += QStringLiteral(" / ") + QString::number(small) + QLatin1Char(' ') + smallUnit;
    return text;
}

Result<ReportTable> OpeningBalanceReport::build(const Params &params) const
{
    // A blank name counts as no restriction. The same flag decides below whether :name is bound,
    // because the placeholder is in the SQL just when this is true.
    const bool one = !params.lookIn.trimmed().isEmpty() && params.lookIn != kAll;
    QString where = QStringLiteral("s.type = 'BS'");
    if (params.stockOnly) where += QStringLiteral(" AND s.stock <> 0");
    if (one)
        where += QStringLiteral(" AND s.subcode = (SELECT subcode FROM SubLedger WHERE "
                                "upper(name) = upper(:name) ORDER BY subcode LIMIT 1)");

    // Sub-ledger totals over all their accounts; only those with a non-zero account appear.
    QSqlQuery totals(mBook.db());
    // The debits and credits are summed over all accounts of a sub-ledger, including those whose
    // own amounts cancel; they add nothing to the net balance in the heading.
    totals.prepare(QStringLiteral("SELECT s.subcode, s.name, COALESCE(sum(a.Opening_Dr), 0), "
                                  "COALESCE(sum(a.Opening_Cr), 0) FROM SubLedger s INNER JOIN Acc "
                                  "a ON s.subcode = a.subcode WHERE %1 GROUP BY s.subcode, s.name "
                                  "ORDER BY s.subcode")
                       .arg(where));
    if (one) totals.bindValue(QStringLiteral(":name"), params.lookIn);
    if (!totals.exec()) return Outcome::fromSqlError(totals.lastError());
    struct Group
    {
        qint64 code;
        QString name;
        double debit, credit;
    };
    QList<Group> groups;
    while (totals.next())
        groups.append({totals.value(0).toLongLong(), totals.value(1).toString(),
                       totals.value(2).toDouble(), totals.value(3).toDouble()});

    // Sorting by subcode first is what lets the loop below pair these lines with the groups in one
    // pass. An account with 100 on both sides, or a difference of 0.004, rounds to zero and is
    // left out.
    QSqlQuery lines(mBook.db());
    lines.prepare(
        QStringLiteral("SELECT s.subcode, a.accode, a.name, a.stock, a.qty, a.BigUnit, "
                       "a.SmallUnit, a.SmallUnitNo, a.Prate, a.Opening_Dr, a.Opening_Cr FROM "
                       "SubLedger s INNER JOIN Acc a ON s.subcode = a.subcode WHERE %1 AND "
                       "round(abs(a.Opening_Dr - a.Opening_Cr), 2) <> 0 ORDER BY s.subcode, "
                       "a.Opening_Dr DESC, a.name ASC")
            .arg(where));
    if (one) lines.bindValue(QStringLiteral(":name"), params.lookIn);
    if (!lines.exec()) return Outcome::fromSqlError(lines.lastError());
    struct Line
    {
        qint64 sub, code;
        QString particulars;
        double debit, credit;
    };
    QList<Line> accountLines;
    while (lines.next()) {
        const double dr = lines.value(9).toDouble();
        const double cr = lines.value(10).toDouble();
        QString particulars = QStringLiteral(" € ") + lines.value(2).toString();
        // The account's own stock flag picks the wording, whereas the stock-only filter tests the
        // flag of the sub-ledger.
        if (lines.value(3).toInt() != 0) {
            particulars += QLatin1Char(' ') +
                           quantityText(lines.value(4).toDouble(), lines.value(5).toString(),
                                        lines.value(6).toString(), lines.value(7).toDouble()) +
                           QStringLiteral("÷?=") + formatPlain(lines.value(8).toDouble());
        } else {
            particulars += QStringLiteral("===") + status(dr, cr);
        }
        // The two entered amounts become one net figure on one side: 500 debit and 120 credit give
        // 380 debit and 0 credit.
        const double balance = roundPaisa(std::abs(dr - cr));
        const bool debitSide = status(dr, cr) == kDebitMark;
        accountLines.append({lines.value(0).toLongLong(), lines.value(1).toLongLong(), particulars,
                             debitSide ? balance : 0.0, debitSide ? 0.0 : balance});
    }
    if (accountLines.isEmpty())
        return Outcome::failure(QStringLiteral("No Record Found."), Outcome::Icon::Information);

    ReportTable table;
    table.setName(params.stockOnly ? QStringLiteral("opening-stock")
                                   : QStringLiteral("opening-balances"));
    table.setStandardHeadings(params.companyName, params.firstHeading, params.secondHeading);
    table.setTitle(ReportCell::nepali(title(params.stockOnly, params.date)));
    table.addColumn(QStringLiteral("Code"), ReportCell::text(QStringLiteral("Code")),
                    ReportCell::Kind::Text, 6);
    table.addColumn(QStringLiteral("Particulars"), ReportCell::text(QStringLiteral("Particulars")),
                    ReportCell::Kind::Nepali, 44);
    const int debitCol =
        table.addColumn(QStringLiteral("Debit"), ReportCell::text(QStringLiteral("Debit")),
                        ReportCell::Kind::Amount, 14);
    const int creditCol =
        table.addColumn(QStringLiteral("Credit"), ReportCell::text(QStringLiteral("Credit")),
                        ReportCell::Kind::Amount, 14);
    table.column(debitCol).blankZero = true;
    table.column(creditCol).blankZero = true;
    // The stock-only statement adds its own total row at the end, so its columns are not summed as
    // well.
    table.column(debitCol).sum = !params.stockOnly;
    table.column(creditCol).sum = !params.stockOnly;

    double allBalances = 0;
    int next = 0;
    for (const Group &g : groups) {
        const int first = next;
        // Takes the run of lines that belong to this group. It relies on both lists having the
        // same subcode order and on every line's sub-ledger being among the groups, which the
        // shared WHERE clause ensures.
        while (next < accountLines.size() && accountLines[next].sub == g.code)
            ++next;
        // A sub-ledger whose accounts all cancel has totals but no lines, and gets no heading.
        if (next == first) continue;
        const double balance = roundPaisa(std::abs(g.debit - g.credit));
        ReportRow heading;
        heading.kind = ReportRow::Kind::Heading;
        heading.cells = {ReportCell::nepali(QStringLiteral("€€€")),
                         ReportCell::nepali(g.name + QStringLiteral("\t ?= ") +
                                            formatPlain(balance) + QStringLiteral(" -") +
                                            status(g.debit, g.credit) + QStringLiteral("_"))};
        table.addRow(heading);
        for (int i = first; i < next; ++i) {
            const Line &l = accountLines[i];
            // Codes are padded to four digits, 45 to "0045"; longer ones stay whole.
            table.addDetail({ReportCell::text(QString::number(l.code).rightJustified(4, '0')),
                             ReportCell::nepali(l.particulars), ReportCell::amount(l.debit),
                             ReportCell::amount(l.credit)});
            // Credits count as negative here, so 300 debit and 120 credit leave 180, shown as
            // debit in the stock total.
            allBalances += l.debit - l.credit;
        }
        table.addRule();
    }
    if (params.stockOnly) {
        // One total of the stock, on its side: stock on hand is a debit, and a total printed
        // under the credit column read as if the stock were owed.
        const double stock = roundPaisa(allBalances);
        ReportRow total;
        total.kind = ReportRow::Kind::Total;
        total.cells = {ReportCell(), ReportCell::text(QStringLiteral("Total")),
                       stock >= 0 ? ReportCell::amount(stock) : ReportCell(),
                       stock < 0 ? ReportCell::amount(-stock) : ReportCell()};
        table.addRow(total);
    } else {
        table.addReportFooter(ReportCell::text(QStringLiteral("Total")));
    }
    return table;
}

} // namespace vorlanta
