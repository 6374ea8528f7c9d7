// The control ledger (form 5 bank and cash book) on the hand-worked cash book fixture (its
// golden grids are cases of tests/golden/): the running bank balance against the bank accounts read
// straight from Master, and the budget column against its own lines.

#include "cashbookfixture.h"
#include "support/outcomecheck.h"

#include "reports/controlledgerreport.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "session/money.h"

using namespace vorlanta;

class TestControlLedger : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void totals_data();
    void totals();
    void voucherTextsAreTheLeast();

private:
    QTemporaryDir mDir;
};

void TestControlLedger::initTestCase()
{
    QString error;
    QVERIFY2(cashbook::makeDataFolder(mDir.path(), &error), qPrintable(error));
}

void TestControlLedger::totals_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("whole book") << "2081\u00F704\u00F701" << "2081\u00F704\u00F706";
    QTest::newRow("after the opening") << "2081\u00F704\u00F702" << "2081\u00F704\u00F703";
    QTest::newRow("last days") << "2081\u00F704\u00F704" << "2081\u00F704\u00F706";
    QTest::newRow("one day") << "2081\u00F704\u00F703" << "2081\u00F704\u00F703";
}

// The last running bank balance is the bank accounts' balance at the end of the range; the
// totals row closes every amount column; the budget total is the sum of the lines in its cells.
void TestControlLedger::totals()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Book book;
    QVERIFY_OK(book.open(cashbook::bookPath(mDir.path())));
    QSqlQuery q(book.db());
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(debit - credit), 0) FROM Master WHERE date <= ? "
                             "AND code IN (SELECT accode FROM Acc WHERE subcode IN (SELECT subcode "
                             "FROM SubLedger WHERE name = 'a}+s vftf'))"));
    q.addBindValue(to);
    QVERIFY(q.exec() && q.next());
    const double bank = q.value(0).toDouble();

    ControlLedgerReport::Params p;
    p.from = from;
    p.to = to;
    ReportTable table;
    ControlLedgerReport report(book);
    QVERIFY_TAKE(table, report.build(p));
    const double balance = report.bankBalance();
    QVERIFY2(sameAmount(balance, bank), qPrintable(QStringLiteral("%1 against %2").arg(balance).arg(bank)));
    const int last = table.rowCount() - 1;
    QVERIFY(sameAmount(table.cell(last, ControlLedgerReport::BankBalance).number, bank));

    using C = ControlLedgerReport;
    for (int c : {C::CashDr, C::CashCr, C::BankDr, C::BankCr, C::AdvanceGiven, C::AdvanceReturned,
                  C::MiscDr, C::MiscCr, C::BudgetAmount}) {
        double sum = 0;
        for (int r = 1; r < last; ++r) {
            const ReportCell cell = table.cell(r, c);
            if (cell.kind == ReportCell::Kind::Amount) sum += cell.number;
            if (cell.kind == ReportCell::Kind::Text)
                for (const QString &line : cell.stored.split(QLatin1Char('\n')))
                    sum += line.toDouble();
        }
        QVERIFY2(sameAmount(sum, table.cell(last, c).number),
                 qPrintable(QStringLiteral("column %1: %2 against %3")
                                .arg(c)
                                .arg(sum)
                                .arg(table.cell(last, c).number)));
    }
    // Cash moves as the cash accounts do over the range.
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(debit - credit), 0) FROM Master WHERE date >= ? "
                             "AND date <= ? AND code IN (SELECT accode FROM Acc WHERE subcode IN "
                             "(SELECT subcode FROM SubLedger WHERE name = 'gub vftf'))"));
    q.addBindValue(from);
    q.addBindValue(to);
    QVERIFY(q.exec() && q.next());
    QVERIFY(sameAmount(table.cell(last, C::CashDr).number - table.cell(last, C::CashCr).number,
                       q.value(0).toDouble()));
}

// A voucher whose lines disagree shows the least date, narration and cheque number of its
// lines, a line without a narration left out.
void TestControlLedger::voucherTextsAreTheLeast()
{
    Book book;
    QVERIFY_OK(book.open(cashbook::bookPath(mDir.path())));
    QSqlQuery q(book.db());
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    const struct
    {
        int index, code;
        const char16_t *date;
        QVariant remarks;
        const char *cheque;
        double debit, credit;
    } lines[] = {{901, 2, u"2081\u00F704\u00F705", QStringLiteral("zz"), "===", 10, 0},
                 {902, 1, u"2081\u00F704\u00F704", QStringLiteral("bb"), "0042", 0, 10},
                 {903, 9, u"2081\u00F704\u00F705", QVariant(), "0007", 0, 0}};
    for (const auto &l : lines) {
        q.prepare(QStringLiteral("INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, "
                                 "date, code, debit, credit, particular, Remarks, CHEQUENO, Bid) "
                                 "VALUES (?, 1, 900, 'A900', 'Journal-A', ?, ?, ?, ?, '===', ?, "
                                 "?, 1)"));
        q.addBindValue(l.index);
        q.addBindValue(QString::fromUtf16(l.date));
        q.addBindValue(l.code);
        q.addBindValue(l.debit);
        q.addBindValue(l.credit);
        q.addBindValue(l.remarks);
        q.addBindValue(QString::fromLatin1(l.cheque));
        QVERIFY(q.exec());
    }
    ControlLedgerReport::Params p;
    p.from = QStringLiteral("2081\u00F704\u00F704");
    p.to = QStringLiteral("2081\u00F704\u00F706");
    const Result<ReportTable> built = ControlLedgerReport(book).build(p);
    QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    QVERIFY(built);
    const ReportTable &table = *built;
    using C = ControlLedgerReport;
    const int last = table.rowCount() - 2; // the voucher numbered last, above the totals
    QCOMPARE(table.cell(last, C::VoucherNo).number, 900.0);
    QCOMPARE(table.cell(last, C::Date).stored, QStringLiteral("2081\u00F704\u00F704"));
    QCOMPARE(table.cell(last, C::Narration).stored, QStringLiteral("bb"));
    QCOMPARE(table.cell(last, C::ChequeNo).stored, QStringLiteral("0007"));
}

QTEST_GUILESS_MAIN(TestControlLedger)
#include "tst_controlledger.moc"
