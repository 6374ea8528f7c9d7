/*
 * Lists many vouchers as one grouped table, read through the saved query qry_multi. build() first
 * redefines that query, then adds scope and branch as bound conditions, optionally counts the
 * lines for progress, and walks the sorted rows once. A change of serial closes one group with its
 * sums and opens the next; grand sums run alongside. Progress can stop the work before the main
 * read or during it, and the partly filled table is then dropped.
 */
#include "voucherregisterreport.h"

#include "printedlinename.h"
#include "reports/reportnames.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "session/connectionquery.h"
#include "text/legacytext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

// Every voucher line but the opening balance, with the printed name. The choice of vouchers
// and of the branch is made when the query is read, with bound values, so the saved query
// itself never carries typed text.
const char *const kMultiSelect =
    "SELECT printf('%06d', Master.voucher_no) AS Voucher, Master.voucher_no AS VOUCHER_NO, "
    "Master.date AS DATE, Master.Vno AS Vno, Acc.subcode AS subCode, Master.REC_NO AS REC_NO, "
    "Master.Index_Rec AS Index_Rec, Master.Billno AS billno, Master.pqty AS pqty, "
    "Master.sqty AS sqty, Master.rate AS rate, Acc.name AS Name, Acc.BigUnit AS BigUnit, "
    "CASE WHEN Master.pqty + Master.sqty = 0 THEN Acc.name ELSE Acc.name || ' -' || "
    "CASE WHEN Master.pqty + Master.sqty = CAST(Master.pqty + Master.sqty AS INTEGER) "
    "THEN CAST(CAST(Master.pqty + Master.sqty AS INTEGER) AS TEXT) "
    "ELSE CAST(Master.pqty + Master.sqty AS TEXT) END || ' ' || COALESCE(Acc.BigUnit, '') || "
    "'\u00F7?=' || printf('%.2f', Master.rate) || '_' END AS Acname1, "
    "Master.CHEQUENO AS CHEQUENO, Master.debit AS DEBIT, Master.credit AS CREDIT, "
    "Master.vtype AS vtype, Master.particular AS PARTICULAR, Master.Remarks AS Remarks, "
    "Master.Bid AS Bid, Master.code AS code FROM Acc INNER JOIN Master ON Acc.accode = "
    "Master.code "
    "WHERE COALESCE(Master.vtype, '') <> 'Opening Balance'";

// "===" stands for a narration left empty.
QString noPlaceholder(const QString &stored)
{
    return stored.trimmed() == QStringLiteral("===") ? QString() : stored;
}

// The serial is plain text and stays outside the conversion; only the captions and the date are in
// the stored font encoding.
ReportCell groupCaption(const QString &vno, const QString &date)
{
    return ReportCell::text(LegacyToUnicode(QStringLiteral("ef}r/ g+=")) + QLatin1Char(' ') + vno +
                            QStringLiteral("      ") +
                            LegacyToUnicode(reportnames::kDatePrefix.toString() + date));
}

// The five cells follow the column order set in build(): code, name, particular, debit, credit.
// Sums arrive in paisa, so 12550 prints as 125.50.
ReportRow sumRow(const QString &storedCaption, qint64 debitPaisa, qint64 creditPaisa)
{
    return {ReportRow::Kind::Total,
            {ReportCell{}, ReportCell::nepali(storedCaption), ReportCell{},
             ReportCell::amount(double(debitPaisa) / 100.0),
             ReportCell::amount(double(creditPaisa) / 100.0)},
            false};
}

} // namespace

// Sums Master alone, so a line whose account is missing from Acc still counts here, while
// qry_multi, which joins Acc, leaves it out.
Outcome VoucherRegisterReport::redefineBalanceChecking(Book &book)
{
    return defineConnectionQuery(
        book, QStringLiteral("Balance_Checking"),
        QStringLiteral("SELECT Master.Bid AS Bid, Sum(Master.debit) AS SumOfDEBIT, "
                       "Sum(Master.credit) AS SumOfCREDIT, Master.voucher_no AS VOUCHER_NO, "
                       "Master.Vno AS Vno FROM Master GROUP BY Master.voucher_no, Master.Vno, "
                       "Master.Bid ORDER BY Master.voucher_no"));
}

Result<ReportTable> VoucherRegisterReport::build(Book &book, const VoucherRegisterRequest &request,
                                                 const Progress &progress)
{
    // Has to come before any read below, since both the count and the main query select from
    // qry_multi.
    if (const Outcome defined =
            defineConnectionQuery(book, queryName(), QString::fromUtf8(kMultiSelect));
        !defined)
        return Outcome::failure(defined.message, Outcome::Icon::Information);

    // The loop reads these columns by position. The text must end in an open WHERE, which each
    // scope completes.
    QString sql = QStringLiteral("SELECT Vno, DATE, subCode, Name, pqty, sqty, BigUnit, rate, "
                                 "PARTICULAR, DEBIT, CREDIT FROM qry_multi WHERE ");
    QVariantList values;
    switch (request.scope) {
    case VoucherRegisterRequest::Scope::Range:
        // As text, the range "A1" to "A2" also takes in "A10", and "10" sorts before "9".
        sql += QStringLiteral("Vno >= ? AND Vno <= ?");
        values << request.from << request.to;
        break;
    case VoucherRegisterRequest::Scope::OnDate:
        // "code IN" finds the day's lines account by account on the covering index instead
        // of reading the whole book; the join keeps only those accounts anyway.
        sql += QStringLiteral("DATE = ? AND code IN (SELECT accode FROM Acc)");
        values << request.date;
        break;
    case VoucherRegisterRequest::Scope::All:
        // A condition that holds for every row keeps the WHERE valid and lets the branch filter
        // follow with AND.
        sql += QStringLiteral("1 = 1");
        break;
    }
    if (!request.mergeAllBranches) {
        sql += QStringLiteral(" AND Bid = ?");
        // Appended last because its placeholder is last; the values are bound in list order, for
        // the count and for the main query.
        values << request.branchBid;
    }
    qint64 total = 0;
    if (progress) {
        // The count reads the chosen lines once more, but on the indexes: a tenth of the work.
        QSqlQuery c(book.db());
        // Reuses everything after the first " WHERE ", whose seven characters are skipped, so the
        // count has the same conditions and bound values. It must run before ORDER BY is appended
        // to sql.
        c.prepare(QStringLiteral("SELECT count(*) FROM qry_multi WHERE ") +
                  sql.mid(sql.indexOf(QStringLiteral(" WHERE ")) + 7));
        for (const QVariant &v : values)
            c.addBindValue(v);
        // A failed count leaves the total at 0 and the register is still built.
        if (c.exec() && c.next()) total = c.value(0).toLongLong();
        if (!progress(0, total)) return cancelled();
    }
    // Serial comes first because the loop detects a new voucher by a change of serial; in any
    // other order one voucher could be split into several groups.
    sql += QStringLiteral(" ORDER BY Vno, VOUCHER_NO, REC_NO, Index_Rec");
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());

    ReportTable t;
    t.setName(QStringLiteral("voucher-register"));
    // Every page is headed by its number, the title and the company; each voucher brings its
    // own column titles; the foot of every page carries the working date.
    t.setTitle(ReportCell::nepali(QStringLiteral(";+lIfKt ef}r/ ljj/)F")));
    t.setStandardHeadings(request.companyName, request.firstHeading, request.secondHeading);
    t.setHeadingsOnEveryPage(true);
    t.setPageHeader(ReportCell::text(LegacyToUnicode(reportnames::kPageWord.toString()) +
                                     QStringLiteral(" %p")),
                    Qt::AlignRight, true);
    t.setColumnTitlesInGroups(true);
    t.setPageFooter(LegacyToUnicode(reportnames::kDatePrefix.toString() + request.workingDate));
    t.addColumn(QStringLiteral("subCode"), ReportCell::nepali(QStringLiteral("lz=g+=")),
                ReportCell::Kind::Integer, 7);
    t.addColumn(QStringLiteral("Acname1"), ReportCell::nepali(QStringLiteral("pklzif{s")),
                ReportCell::Kind::Nepali, 34);
    t.addColumn(QStringLiteral("PARTICULAR"), ReportCell::nepali(QStringLiteral("ljj/)f")),
                ReportCell::Kind::Nepali, 26);
    const int debit =
        t.addColumn(QStringLiteral("DEBIT"), ReportCell::nepali(QStringLiteral("*]lj^ ?=")),
                    ReportCell::Kind::Amount, 13);
    const int credit =
        t.addColumn(QStringLiteral("CREDIT"), ReportCell::nepali(QStringLiteral("qm]l*^ ?=")),
                    ReportCell::Kind::Amount, 13);
    t.column(debit).sum = true;
    t.column(credit).sum = true;

    const QString groupTotal = QStringLiteral("pklzif{s hDdf");
    QString current;
    // Tells the first row apart from the rest. An empty serial equals the initial value of
    // current, so comparing serials alone would leave it without a caption.
    bool any = false;
    qint64 groupDebit = 0, groupCredit = 0, allDebit = 0, allCredit = 0;
    qint64 read = 0;
    while (q.next()) {
        // Without a progress function the counter does not move. With one, 10000 lines give calls
        // at 4096 and 8192 and none at the end.
        if (progress && ++read % 4096 == 0 && !progress(read, total)) return cancelled();
        const QString vno = q.value(0).toString();
        if (!any || vno != current) {
            // The finished voucher's sums must be written before the new caption and before the
            // group sums are reset.
            if (any) t.addRow(sumRow(groupTotal, groupDebit, groupCredit));
            t.addRow({ReportRow::Kind::Group, {groupCaption(vno, q.value(1).toString())}, true});
            current = vno;
            groupDebit = groupCredit = 0;
            any = true;
        }
        const double dr = q.value(9).toDouble(), cr = q.value(10).toDouble();
        // Each line is rounded to paisa before adding, so the sums match the printed lines and
        // carry no binary remainders.
        const qint64 drPaisa = std::llround(dr * 100.0), crPaisa = std::llround(cr * 100.0);
        groupDebit += drPaisa;
        groupCredit += crPaisa;
        allDebit += drPaisa;
        allCredit += crPaisa;
        // The name is composed here from its parts; the Acname1 text that qry_multi also offers is
        // not read.
        t.addDetail({ReportCell::integer(q.value(2).toLongLong()),
                     ReportCell::nepali(PrintedLineName::withUnit(
                         q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble(),
                         q.value(6).toString(), q.value(7).toDouble())),
                     ReportCell::nepali(noPlaceholder(q.value(8).toString())),
                     ReportCell::amount(dr), ReportCell::amount(cr)});
    }
    if (!any)
        return Outcome::failure(QStringLiteral("Record Not Found."), Outcome::Icon::Information);
    // The loop closes a group only when another begins, so the last one is closed here, ahead of
    // the grand sums.
    t.addRow(sumRow(groupTotal, groupDebit, groupCredit));
    t.addRow(sumRow(QStringLiteral("s'n hDdf"), allDebit, allCredit));
    return t;
}

} // namespace vorlanta
