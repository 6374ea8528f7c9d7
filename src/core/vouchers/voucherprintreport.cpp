/*
 * Builds the one-voucher form as a ReportTable. The request's source picks the filter, the line
 * order and the way account names are composed; the rows are read into a list before any layout
 * starts, because the captions need the first line and the padding needs the line count. Captions
 * come first, then columns, detail lines, the rule row, blank rows, totals and signature rows, and
 * that order of calls is the order on paper. Amounts are summed as whole paisa and turned back
 * into rupees for the totals.
 */
#include "voucherprintreport.h"

#include "calendar/amountinwords.h"
#include "chart/chartrules.h"
#include "printedlinename.h"
#include "reports/reporttable.h"
#include "session/money.h"
#include "text/legacytext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

// One joined row of Master and Acc. Serial, date, type, remarks and cheque number are read with
// each row, but the form prints them once, from the first line; the other lines supply account,
// record number and amounts.
struct PrintLine
{
    int recNo = 0;
    QString acNum;
    qint64 voucherNo = 0;
    QString vno;
    QString date;
    QString name;
    double debit = 0;
    double credit = 0;
    QString vtype;
    QString remarks;
    QString cheque;
};

// Account numbers are optional; the chart stores "..." or "===" for none.
QString printedAcNum(QString acNum)
{
    // A value made up of placeholders alone turns into blanks and is returned as empty, which
    // gives an empty cell. Text around a placeholder survives: "12...5" prints as "12 5".
    acNum.replace(QStringLiteral("..."), QStringLiteral(" "));
    acNum.replace(QStringLiteral("==="), QStringLiteral(" "));
    return acNum.trimmed().isEmpty() ? QString() : acNum;
}

// The key after the serial: a number as five digits, any other text as it stands.
QString keyText(const QString &key)
{
    // For example "42" becomes "00042", "1234567" keeps its seven digits and "A-12" is returned
    // unchanged.
    bool numeric = false;
    const qint64 n = key.trimmed().toLongLong(&numeric);
    return numeric ? QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')) : key;
}

// A caption in the stored form followed by a plain value, as one readable line.
ReportCell captioned(const char *storedCaption, const QString &plain)
{
    // The old font drew the visarga after an abbreviation's full stop as a colon.
    QString caption = LegacyToUnicode(QString::fromUtf8(storedCaption));
    // Must follow the conversion, since the visarga exists only in the Unicode text. Replacing the
    // pair leaves a visarga elsewhere in the caption alone.
    caption.replace(QStringLiteral(".\u0903"), QStringLiteral(".:"));
    return ReportCell::text(caption + QLatin1Char(' ') + plain);
}

QString dateText(const QString &stored)
{
    // Dates print in the Nepali font: Devanagari digits, "÷" as a slash.
    return LegacyToUnicode(stored);
}

} // namespace

// The match is exact, including case, and anything unknown gets the general title. The result is
// still in the stored font encoding, so callers wrap it in ReportCell::nepali.
QString VoucherPrintReport::title(const QString &vtype)
{
    if (vtype == QStringLiteral("Receipt")) return QStringLiteral("cfDbfgL ef}r/");
    if (vtype == QStringLiteral("Sales")) return QStringLiteral("lalqm ef}r/");
    if (vtype == QStringLiteral("Sales Return")) return QStringLiteral("lalqm lkmtf{ ef}r/");
    if (vtype == QStringLiteral("Purchase")) return QStringLiteral("v/Lb ef}r/");
    if (vtype == QStringLiteral("Purchase Return")) return QStringLiteral("v/Lb lkmtf{ ef}r/");
    // Payments and both journals print as the general voucher.
    return QStringLiteral("uf]Zjf/f ef}r/");
}

// Only the first two and last two characters count: "8081" and "80-81" both give "cf=j= 2080÷081".
QString VoucherPrintReport::fiscalYearLine(const QString &fiscalYear)
{
    return QStringLiteral("cf=j= 20") + fiscalYear.left(2) + QStringLiteral("\u00F70") +
           fiscalYear.right(2);
}

Result<ReportTable> VoucherPrintReport::build(const QSqlDatabase &db,
                                              const VoucherPrintRequest &request)
{
    const bool entry = request.source == VoucherPrintRequest::Source::Entry;
    const Outcome notFound =
        Outcome::failure(entry ? QStringLiteral("Voucher Number or Record(s) Not Found.")
                               : QStringLiteral("Record Not Found."),
                         Outcome::Icon::Information);
    // Zero stands for no voucher, so the query is skipped.
    if (entry && request.voucherNo == 0) return notFound;

    // The columns are read by position below, so a change to this list must be carried into the
    // q.value() indexes. The inner join leaves out lines whose code has no account in Acc.
    QString sql = QStringLiteral(
        "SELECT Master.REC_NO, Acc.AcNum, Master.voucher_no, Master.Vno, Master.date, "
        "Acc.name, Master.acname, Master.pqty, Master.sqty, Master.rate, Acc.BigUnit, "
        "Master.debit, Master.credit, Master.vtype, Master.Remarks, Master.CHEQUENO "
        "FROM Acc INNER JOIN Master ON Acc.accode = Master.code ");
    if (entry) {
        // Descending debit puts the largest debit first and the credit lines, with a debit of
        // zero, after all debits. The internal number selects the voucher without a branch filter.
        sql += QStringLiteral("WHERE Master.voucher_no = ? "
                              "ORDER BY Master.debit DESC, Master.REC_NO, Master.Index_Rec");
    } else {
        sql += QStringLiteral("WHERE Master.Vno = ?");
        // This placeholder and the branchBid binding below depend on the same condition; they must
        // change together or the bound values no longer match the SQL.
        if (!request.mergeAllBranches) sql += QStringLiteral(" AND Master.Bid = ?");
        sql += QStringLiteral(" ORDER BY Master.Index_Rec");
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    if (entry) {
        q.addBindValue(request.voucherNo);
    } else {
        q.addBindValue(request.vno);
        if (!request.mergeAllBranches) q.addBindValue(request.branchBid);
    }
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    QList<PrintLine> lines;
    while (q.next()) {
        PrintLine l;
        l.recNo = q.value(0).toInt();
        l.acNum = q.value(1).toString();
        l.voucherNo = q.value(2).toLongLong();
        l.vno = q.value(3).toString();
        l.date = q.value(4).toString();
        const double pqty = q.value(7).toDouble(), sqty = q.value(8).toDouble();
        const double rate = q.value(9).toDouble();
        // The entry form starts from the account's current name in Acc, the chosen form from the
        // name stored with the line in Master, to which it also passes the unit.
        l.name = entry ? PrintedLineName::withRate(q.value(5).toString(), pqty, sqty, rate)
                       : PrintedLineName::withUnit(q.value(6).toString(), pqty, sqty,
                                                   q.value(10).toString(), rate);
        l.debit = q.value(11).toDouble();
        l.credit = q.value(12).toDouble();
        l.vtype = q.value(13).toString();
        l.remarks = q.value(14).toString();
        l.cheque = q.value(15).toString();
        lines << l;
    }
    if (lines.isEmpty()) return notFound;

    // Supplies the voucher-wide fields. Under the entry order this is the line with the largest
    // debit, under the chosen order the one with the lowest Index_Rec.
    const PrintLine &first = lines.first();
    // Printed in brackets after the serial. Serial "JV12" with internal number 42 reads "JV12
    // (00042)" from the voucher window and "JV12 (JV12)" when chosen by serial.
    const QString key = entry ? QString::number(request.voucherNo) : request.vno;

    ReportTable t;
    t.setName(QStringLiteral("voucher"));
    t.setCaption(QStringLiteral("lblform"), ReportCell::nepali(QStringLiteral("d=n]=k=kmf=g+= 10")),
                 3, Qt::AlignRight);
    t.setCaption(ReportTable::companyNameLabel(), ReportCell::nepali(request.companyName), 1);
    t.setCaption(ReportTable::firstHeadingLabel(), ReportCell::nepali(request.firstHeading), 2);
    t.setCaption(QStringLiteral("lblyear"), ReportCell::nepali(fiscalYearLine(request.fiscalYear)),
                 2);
    t.setCaption(QStringLiteral("lblrp"), ReportCell::nepali(title(first.vtype)), 1);
    t.setCaption(
        QStringLiteral("lblvno"),
        captioned("ef}r/ g+=", first.vno + QStringLiteral(" (") + keyText(key) + QLatin1Char(')')),
        2, Qt::AlignLeft, captioned("ldltM", dateText(first.date)));
    t.setPageFooter({});
    // The body of the form is ruled: the title band, the lines and the totals in their boxes.
    t.setColumnRules(true);

    ReportColumn sn = ReportColumn::of(QStringLiteral("sn"), ReportCell::nepali("qm=;+="),
                                       ReportCell::Kind::Integer, 5);
    sn.align = Qt::AlignHCenter;
    t.addColumn(sn);
    t.addColumn(QStringLiteral("acname"), ReportCell::nepali(QStringLiteral("ljj/)F")),
                ReportCell::Kind::Nepali, 34);
    t.addColumn(QStringLiteral("Particular"), ReportCell::nepali(QStringLiteral("vf=kf=g+=")),
                ReportCell::Kind::Text, 8);
    t.addColumn(QStringLiteral("AcNum"), ReportCell::nepali(QStringLiteral("lx=g+=")),
                ReportCell::Kind::Text, 9);
    const int debitColumn =
        t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(QStringLiteral("*]lj^ ?=")),
                    ReportCell::Kind::Amount, 16);
    const int creditColumn =
        t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(QStringLiteral("qm]l*^ ?=")),
                    ReportCell::Kind::Amount, 16);
    t.column(debitColumn).sum = true;
    t.column(creditColumn).sum = true;

    // Whole paisa keep binary fractions from piling up over many lines: 0.10 and 0.20 add as 10 +
    // 20 = 30 and print as 0.30.
    qint64 debitPaisa = 0, creditPaisa = 0;
    for (const PrintLine &l : lines) {
        const QString acNum = printedAcNum(l.acNum);
        ReportCell acNumCell = acNum.isEmpty() ? ReportCell{} : ReportCell::text(acNum);
        // Each line fills one amount column. A line whose debit rounds to zero goes to the credit
        // side, even when its credit is zero too.
        if (roundPaisa(l.debit) > 0) {
            debitPaisa += std::llround(l.debit * 100.0);
            t.addDetail({ReportCell::integer(l.recNo),
                         ReportCell::nepali(ChartRules::debitMark() + u' ' + l.name), ReportCell{},
                         acNumCell, ReportCell::amount(l.debit), ReportCell{}});
        } else {
            creditPaisa += std::llround(l.credit * 100.0);
            // The two leading spaces set credit names in from the debit names.
            t.addDetail({ReportCell::integer(l.recNo),
                         ReportCell::nepali(QStringLiteral("  ") + ChartRules::creditMark() + u' ' +
                                            l.name),
                         ReportCell{}, acNumCell, ReportCell{}, ReportCell::amount(l.credit)});
        }
    }
    // The double rule stands in the two amount columns directly below the last line, ahead of the
    // blank rows.
    const ReportCell rule = ReportCell::text(QStringLiteral("==============="));
    ReportRow ruleRow{ReportRow::Kind::Detail,
                      {ReportCell{}, ReportCell{}, ReportCell{}, ReportCell{}, rule, rule}};
    ruleRow.separator = true;
    t.addRow(ruleRow);
    // Starts at size + 1 because the rule row uses one body row. Three lines give 3 + 1 + 14
    // blanks = 18; from 17 lines on nothing is added and the body simply grows.
    for (int n = static_cast<int>(lines.size()) + 1; n < kFormRows; ++n)
        t.addDetail({});

    const double debitTotal = double(debitPaisa) / 100.0;
    const double creditTotal = double(creditPaisa) / 100.0;
    t.addRow({ReportRow::Kind::Total,
              {ReportCell{}, ReportCell::nepali(QStringLiteral("hDdf /sd ?=")), ReportCell{},
               ReportCell{}, ReportCell::amount(debitTotal), ReportCell::amount(creditTotal)},
              false});
    auto line = [&t](const ReportCell &cell) { t.addRow({ReportRow::Kind::Detail, {cell}, true}); };
    // The words spell out the credit total, already rounded to paisa, so they agree with the
    // figure in the totals row.
    line(ReportCell::nepali(QStringLiteral("cIf]/]kLM ") + AmountInWords(creditTotal)));
    line(ReportCell::nepali(QStringLiteral("ljj/)FM ") + first.remarks));
    // "===" marks a cheque number left empty; the caption is still printed, with nothing after it.
    const QString cheque =
        first.cheque.trimmed() == QStringLiteral("===") ? QString() : first.cheque;
    line(captioned("r]s g+=M", cheque));
    line(ReportCell{});
    line(ReportCell::text(QStringLiteral("बुझिलिनेको नाम, दस्तखत र छाप: ") +
                          QString(40, QLatin1Char('_'))));
    line(ReportCell{});
    // Prepared by, submitted by and approved by, side by side, each with post and date.
    const auto blocks = [&t](const QString &a, const QString &b, const QString &c) {
        ReportRow row{ReportRow::Kind::Detail,
                      {ReportCell::nepali(a), ReportCell::nepali(b), ReportCell::nepali(c)},
                      false};
        row.blocks = true;
        t.addRow(row);
    };
    blocks(QStringLiteral("tof/ ug]{M"), QStringLiteral("k]z ug{]"), QStringLiteral(":jLs[t ug{]"));
    // The same caption goes into all three blocks, so each signatory gets a line for post and one
    // for date.
    for (const char *caption : {"kbM", "ldltM "}) {
        const QString c = QString::fromUtf8(caption);
        blocks(c, c, c);
    }
    return t;
}

} // namespace vorlanta
