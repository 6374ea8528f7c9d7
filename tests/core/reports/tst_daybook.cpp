// The day book on the hand-worked cash book fixture (its printed forms are cases of
// tests/golden/): the closing cash of every form against the cash account read straight from Master.

#include "cashbookfixture.h"
#include "support/outcomecheck.h"

#include "reports/daybookreport.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "session/money.h"

using namespace vorlanta;

class TestDayBook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void closingCash_data();
    void closingCash();

private:
    QTemporaryDir mDir;
};

void TestDayBook::initTestCase()
{
    QString error;
    QVERIFY2(cashbook::makeDataFolder(mDir.path(), &error), qPrintable(error));
    // A day of stock bought and sold for cash: 2 kg of rice sold for 600, 1 kg bought for 200.
    Book book;
    QVERIFY_OK(book.open(cashbook::bookPath(mDir.path())));
    QSqlQuery q(book.db());
    QVERIFY2(q.exec(QStringLiteral(
                 "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, "
                 "acname, actype, debit, credit, Remarks, Bid, pqty, sqty) VALUES "
                 "(36, 1, 16, 'A7', 'Sales', '2081\u00F704\u00F707', 2, 'gub vftf', 'BS', 600, 0, "
                 "'rfdn ljqmL', 1, 0, 0), "
                 "(37, 2, 16, 'A7', 'Sales', '2081\u00F704\u00F707', 9, 'rfdn', 'BS', 0, 600, "
                 "'rfdn ljqmL', 1, 0, 2), "
                 "(38, 1, 17, 'B8', 'Purchase', '2081\u00F704\u00F707', 9, 'rfdn', 'BS', 200, 0, "
                 "'rfdn vl/b', 1, 1, 0), "
                 "(39, 2, 17, 'B8', 'Purchase', '2081\u00F704\u00F707', 2, 'gub vftf', 'BS', 0, "
                 "200, 'rfdn vl/b', 1, 0, 0)")),
             qPrintable(q.lastError().text()));
}

void TestDayBook::closingCash_data()
{
    QTest::addColumn<bool>("merged");
    QTest::newRow("one branch") << false;
    QTest::newRow("merged") << true;
}

// Every form closes on the cash account's balance at the end of the day, read from Master
// alone, and the next day brings exactly that forward. Each heading's figure is the sum of
// the lines under it.
void TestDayBook::closingCash()
{
    QFETCH(bool, merged);
    Book book;
    QVERIFY_OK(book.open(cashbook::bookPath(mDir.path())));
    const QStringList days = {"2081\u00F704\u00F701", "2081\u00F704\u00F702",
                              "2081\u00F704\u00F703", "2081\u00F704\u00F704",
                              "2081\u00F704\u00F705", "2081\u00F704\u00F706",
                              "2081\u00F704\u00F707"};
    QCOMPARE(DayBookReport::dates(book).valueOr({}),
             (QStringList{days[0], days[1], days[2], days[4], days[5], days[6]}));
    for (int i = 0; i < days.size(); ++i) {
        QSqlQuery q(book.db());
        q.prepare(QStringLiteral(
            "SELECT COALESCE(SUM(debit - credit), 0) FROM Master WHERE date <= ? AND "
            "code IN (SELECT accode FROM Acc WHERE subcode IN (SELECT subcode FROM SubLedger "
            "WHERE name = 'gub vftf')) AND (? OR Bid = 1)"));
        q.addBindValue(days[i]);
        q.addBindValue(merged);
        QVERIFY(q.exec() && q.next());
        const double expected = q.value(0).toDouble();
        for (DayBookReport::Form form : {DayBookReport::Form::Details,
                                         DayBookReport::Form::Summary,
                                         DayBookReport::Form::CashOnly}) {
            const QString where = QStringLiteral("%1 form %2").arg(days[i]).arg(int(form));
            DayBookReport::Params p;
            p.form = form;
            p.date = days[i];
            if (!merged) p.branch = 1;
            ReportTable table;
            DayBookReport report(book);
            Result<ReportTable> built = report.build(p);
            QVERIFY2(built, qPrintable(where));
            table = std::move(*built);
            const double closing = report.closing();
            QVERIFY2(sameAmount(closing, expected),
                     qPrintable(where + QStringLiteral(": %1 against %2").arg(closing).arg(expected)));
            if (i + 1 < days.size()) {
                // The next day's first row is the brought-forward, on the side of its sign.
                p.date = days[i + 1];
                ReportTable next;
                QVERIFY_TAKE(next, DayBookReport(book).build(p));
                const ReportRow bf = next.row(0);
                const bool credit = bf.cells.at(1).stored.contains(QStringLiteral("qm]="));
                QVERIFY2(sameAmount((credit ? -1 : 1) * bf.cells.at(2).number, expected),
                         qPrintable(where));
            }
            // Heading figures close the lines under them.
            for (int r = 0; r < table.rowCount(); ++r) {
                if (table.row(r).kind != ReportRow::Kind::Heading) continue;
                double sum = 0;
                int k = r + 1;
                for (; k < table.rowCount() && table.row(k).kind == ReportRow::Kind::Detail &&
                       !table.cell(k, 0).isEmpty();
                     ++k)
                    sum += table.cell(k, 2).number;
                QVERIFY2(sameAmount(sum, table.cell(r, 3).number), qPrintable(where));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestDayBook)
#include "tst_daybook.moc"
