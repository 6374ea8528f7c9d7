/*
 * Builds the table of one sub-ledger's accounts from two queries: one for the sub-ledger's name
 * and schedule, one for sums grouped by account. A result row carries the full debits and credits
 * plus a signed opening, credit minus debit; build() takes the opening out of the movement it
 * belongs to but works out the balance from the full sums. The totals are gathered in the same
 * pass. codeOfRow() reads back the code that build() wrote in the first column, so both depend on
 * the same cell layout.
 */
#include "accountssummaryreport.h"

#include "statementnames.h"

#include "session/book.h"
#include "session/money.h"
#include "text/legacytext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

using namespace statementnames;

namespace {

QString str(QStringView v)
{
    return v.toString();
}

// The side arrives in the legacy encoding and is converted because this is a plain text cell, not
// a Nepali one. The sign of the amount is dropped, so the caller must choose the side from it.
ReportCell amountWithSide(double amount, QStringView side)
{
    return ReportCell::text(formatPlain(std::abs(amount)) + QLatin1Char(' ') +
                            LegacyToUnicode(side.toString()));
}

} // namespace

AccountsSummaryReport::AccountsSummaryReport(const Book &book, const Params &params)
    : mBook(book), mParams(params)
{
}

Result<ReportTable> AccountsSummaryReport::build() const
{
    QSqlQuery sub(mBook.db());
    sub.prepare(QStringLiteral("SELECT name, Anusuchi FROM SubLedger WHERE subcode = ?"));
    sub.addBindValue(mParams.subCode);
    if (!sub.exec()) return Outcome::fromSqlError(sub.lastError());
    // Without this check an unknown sub-ledger would come out as a list without accounts instead
    // of a failure.
    if (!sub.next())
        return Outcome::failure(
            QStringLiteral("No sub-ledger has the code %1.").arg(mParams.subCode));
    const QString subName = sub.value(0).toString();
    const QString schedule = sub.value(1).toString();

    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    // The inner join leaves out accounts without lines, and HAVING those whose debits and credits
    // cancel at two decimals. The date condition sits in WHERE, so it limits the opening sum as
    // well; its placeholder comes second and must be bound after the sub-ledger code.
    q.prepare(
        QStringLiteral("SELECT a.accode, a.name, sum(m.debit), sum(m.credit), "
                       "sum(CASE WHEN m.vtype = 'Opening Balance' THEN m.credit - m.debit "
                       "ELSE 0 END) FROM Acc a INNER JOIN Master m ON a.accode = m.code "
                       "WHERE a.subcode = ?%1 GROUP BY a.accode, a.name HAVING "
                       "round(sum(m.credit) - sum(m.debit), 2) <> 0 ORDER BY a.name, a.accode")
            .arg(mParams.periodic ? QStringLiteral(" AND m.date <= ?") : QString()));
    q.addBindValue(mParams.subCode);
    if (mParams.periodic) q.addBindValue(mParams.to);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());

    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("accounts-summary"));
    t.setStandardHeadings(mParams.headings);
    t.setCaption(QStringLiteral("lblacname"),
                 ReportCell::nepali(subName + (mParams.periodic ? str(kPeriodicMark) : QString())),
                 2);
    t.setCaption(QStringLiteral("LblAnusuchi"), ReportCell::nepali(str(kSchedule) + schedule), 3);
    t.setCaption(
        QStringLiteral("lbldate"),
        ReportCell::nepali(str(kDateColon) + (mParams.periodic ? mParams.to : mParams.workingDate)),
        3);
    // The order of the columns must follow the Column enum and the order of the cells in the rows
    // below.
    t.addColumn(QStringLiteral("Acnum"), ReportCell::nepali(str(kColAccountCode)), K::Text, 6);
    t.addColumn(QStringLiteral("Name"), ReportCell::nepali(str(kColAccountName)), K::Nepali, 30);
    t.addColumn(QStringLiteral("Opening"), ReportCell::nepali(str(kColOpening)), K::Text, 16);
    t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(str(kColDebit)), K::Amount, 14);
    t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(str(kColCredit)), K::Amount, 14);
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColBalance)), K::Amount, 14);
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColSide)), K::Nepali, 4);
    t.column(OpeningColumn).align = Qt::AlignRight;
    for (int c : {DebitColumn, CreditColumn, BalanceColumn})
        t.column(c).amountFormat = ReportColumn::AmountFormat::Plain;

    double sumOpening = 0, sumDebit = 0, sumCredit = 0, colDebit = 0, colCredit = 0;
    while (q.next()) {
        const double d = roundPaisa(q.value(2).toDouble());
        const double c = roundPaisa(q.value(3).toDouble());
        const double o = roundPaisa(q.value(4).toDouble());
        // A credit opening (o > 0) comes out of the credits, otherwise the opening comes out of
        // the debits. With debits of 800, credits of 300 and a debit opening of 500, o is -500:
        // both movement columns show 300, and the balance is |300 - 800| = 500 on the debit side.
        const double debit = o > 0 ? d : roundPaisa(d - std::abs(o));
        const double credit = o > 0 ? roundPaisa(c - std::abs(o)) : c;
        t.addDetail({ReportCell::text(QStringLiteral("%1").arg(q.value(0).toLongLong(), 4, 10,
                                                               QLatin1Char('0'))),
                     ReportCell::nepali(q.value(1).toString()),
                     amountWithSide(o, o > 0 ? kCr : kDr), ReportCell::amount(debit),
                     ReportCell::amount(credit), ReportCell::amount(roundPaisa(std::abs(c - d))),
                     ReportCell::nepali(str(d > c ? kDr : kCr))});
        sumOpening += o;
        sumDebit += d;
        sumCredit += c;
        colDebit += debit;
        colCredit += credit;
    }
    // Openings were added with their signs, so 500 debit and 200 credit total 300 debit. Rounding
    // clears the residue of adding doubles before the sides are compared.
    sumOpening = roundPaisa(sumOpening);
    sumDebit = roundPaisa(sumDebit);
    sumCredit = roundPaisa(sumCredit);
    t.addRule();
    // The debit and credit totals add up the columns as shown, without openings, while the balance
    // comes from the full sums, as it does in the detail rows.
    t.addRow({ReportRow::Kind::Total,
              {ReportCell{}, ReportCell::nepali(str(kSummaryTotal)),
               amountWithSide(sumOpening, sumOpening > 0 ? kCr : kDr),
               ReportCell::amount(roundPaisa(colDebit)), ReportCell::amount(roundPaisa(colCredit)),
               ReportCell::amount(roundPaisa(std::abs(sumDebit - sumCredit))),
               ReportCell::nepali(str(sumCredit < sumDebit ? kDr : kCr))}});
    t.addRule();
    return t;
}

qint64 AccountsSummaryReport::codeOfRow(const ReportTable &list, int row)
{
    if (row < 0 || row >= list.rowCount() || list.row(row).kind != ReportRow::Kind::Detail)
        return 0;
    // The padding does no harm to the decimal parse: "0012" gives 12.
    return list.cell(row, CodeColumn).stored.toLongLong();
}

} // namespace vorlanta
