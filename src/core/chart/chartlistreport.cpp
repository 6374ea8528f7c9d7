/*
 * Builds the printed chart list: sub-ledgers in code order, each a group heading with its
 * non-stock accounts beneath. One joined query supplies everything, and the loop opens a new group
 * whenever the sub-ledger code changes, so it depends on the query's ordering.
 */
#include "chartlistreport.h"

#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/book.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

Result<ReportTable> ChartListReport::build(Book &book, const ReportHeadings &headings)
{
    ReportTable t;
    t.setName(QStringLiteral("chart-list"));
    t.setStandardHeadings(headings);
    t.setTitle(ReportCell::nepali(title()));
    // "sf]*" code, "vftfsf] gfd" account name.
    t.addColumn(QStringLiteral("ACCODE"), ReportCell::nepali(QStringLiteral("sf]*")),
                ReportCell::Kind::Text, 7);
    t.addColumn(QStringLiteral("AcName"), ReportCell::nepali(QStringLiteral("vftfsf] gfd")),
                ReportCell::Kind::Text, 40);
    t.addColumn(QStringLiteral("AcNum"), ReportCell::text(QStringLiteral("A/C Number")),
                ReportCell::Kind::Text, 14);

    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    // The account's stock test stands in the join condition, so a sub-ledger without listed
    // accounts still yields a row and a heading. A null stock flag counts as not stock.
    if (!q.exec(QStringLiteral("SELECT SubLedger.subcode, SubLedger.name AS SubName, Acc.accode, "
                               "Acc.name AS AcName, Acc.AcNum FROM SubLedger LEFT JOIN Acc "
                               "ON Acc.subcode = SubLedger.subcode AND COALESCE(Acc.stock, 0) = 0 "
                               "WHERE COALESCE(SubLedger.stock, 0) = 0 "
                               "ORDER BY SubLedger.subcode, Acc.accode")))
        return Outcome::fromSqlError(q.lastError());

    qint64 group = -1;
    bool first = true;
    while (q.next()) {
        const qint64 subcode = q.value(0).toLongLong();
        if (first || subcode != group) {
            t.beginGroup(ReportCell::nepali(q.value(1).toString()));
            group = subcode;
            first = false;
        }
        // Such a row comes from a sub-ledger without accounts; its heading is already open.
        if (q.value(2).isNull()) continue;
        // "===" and a single blank are how an empty account number is stored.
        QString acNum = q.value(4).toString();
        if (acNum.trimmed().isEmpty() || acNum == QStringLiteral("===")) acNum.clear();
        // Codes are padded with zeros to five digits: 42 prints as 00042.
        t.addDetail({ReportCell::text(QStringLiteral("%1").arg(q.value(2).toLongLong(), 5, 10,
                                                               QLatin1Char('0'))),
                     ReportCell::nepali(q.value(3).toString()), ReportCell::text(acNum)});
    }
    // The loop also ends when reading fails, so this keeps a partial list from passing as
    // complete.
    if (q.lastError().isValid()) return Outcome::fromSqlError(q.lastError());
    t.endGroup();
    return t;
}

} // namespace vorlanta
