/*
 * Checks the printed voucher and the voucher register against small books filled in by hand on
 * TestBook's printing chart. The report tests add lines to a book, fill in a request, take the
 * ReportTable that comes back and compare its rows, cells and captions. A voucher is printed
 * either by its number, as from the window, or by a chosen serial and branch, and the two ways
 * differ in line order, rate format and messages. The register tests cover its scopes, the
 * progress callback and the queries it keeps in the book.
 */
#include "support/outcomecheck.h"
#include "support/testbook.h"

#include "calendar/amountinwords.h"
#include "reports/reporttable.h"
#include "vouchers/voucherprintreport.h"
#include "vouchers/voucherregisterreport.h"

#include <QtTest>

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

class TestVoucherPrint : public QObject
{
    Q_OBJECT
private slots:
    void printedVoucherFromTheWindow();
    void longVoucherHasNoBlankRows();
    void chosenSerialReadsItsBranchInWritingOrder();
    void nothingToPrint();
    void titleByType_data();
    void titleByType();
    void registerRangeComparesAsText();
    void registerByDateAndBranch();
    void savedQueries();

private:
    // Collects the shown text of column c from the rows of one kind, top to bottom. Comparing the
    // whole list checks the number and the order of those rows along with their values.
    static QStringList column(const ReportTable &t, int c, ReportRow::Kind kind);
};

QStringList TestVoucherPrint::column(const ReportTable &t, int c, ReportRow::Kind kind)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.row(r).kind == kind) out << t.display(r, c);
    }
    return out;
}

void TestVoucherPrint::printedVoucherFromTheWindow()
{
    TestBook b(TestChart::Printing);
    // Credit line first in the book: the print puts debit lines first, largest first.
    test::TestLine l = b.line();
    l.voucherNo = 5;
    l.vno = QStringLiteral("B0003");
    l.vtype = QStringLiteral("Journal-B");
    l.recNo = 1;
    l.code = printbook::Cash;
    l.credit = 1250.5;
    l.cheque = QStringLiteral("CHQ-778");
    b.add(l);
    l.recNo = 2;
    // The same TestLine is reused, so whatever is not set again carries over. Serial, type and
    // cheque number are meant to stay, but the credit has to go back to 0 before the debit lines.
    l.credit = 0;
    l.code = printbook::Rent;
    l.debit = 250.5;
    b.add(l);
    l.recNo = 3;
    l.code = printbook::Rice;
    l.debit = 1000;
    // 40 at 25 makes the 1,000 debit. With the 250.50 of Rent it balances the 1,250.50 credit.
    l.pqty = 40;
    l.rate = 25;
    b.add(l);

    VoucherPrintRequest r;
    r.voucherNo = 5;
    r.companyName = QStringLiteral("gd'gf ;+:yf");
    r.fiscalYear = QStringLiteral("8182");
    ReportTable t;
    QVERIFY_TAKE(t, VoucherPrintReport::build(b.db(), r));

    // Lines, rule row, then blank rows up to 18 body rows before the totals.
    int body = 0;
    // The filler rows are Detail rows too, so they are counted: 3 lines, 1 rule row and 14 blanks
    // make 18. The loop ends at the totals.
    while (t.row(body).kind == ReportRow::Kind::Detail && !t.row(body).span)
        ++body;
    QCOMPARE(body, VoucherPrintReport::kFormRows);
    QCOMPARE(t.row(body).kind, ReportRow::Kind::Total);

    // Column 0 shows the record number, not the printed position: Rice was added last as record 3
    // but has the largest debit, so it leads.
    QCOMPARE(t.display(0, 0), QStringLiteral("3"));
    QCOMPARE(t.cell(0, 1).stored, QStringLiteral("*]= rfdn -40 ?=25_"));
    QCOMPARE(t.display(0, 4), QStringLiteral("1,000.00"));
    QCOMPARE(t.cell(1, 1).stored, QStringLiteral("*]= 3/ ef*f"));
    QCOMPARE(t.cell(2, 1).stored, QStringLiteral("  qm]= gub"));
    // The side of a line that has no amount prints blank, not 0.00.
    QCOMPARE(t.display(2, 4), QString());
    QCOMPARE(t.display(2, 5), QStringLiteral("1,250.50"));
    // Account numbers: "..." and "===" and empty print blank.
    QCOMPARE(t.display(0, 3), QString());
    QCOMPARE(t.display(2, 3), QString());
    QCOMPARE(t.display(3, 4), QStringLiteral("==============="));
    QVERIFY(t.cell(4, 1).isEmpty());

    QCOMPARE(t.display(body, 4), QStringLiteral("1,250.50"));
    QCOMPARE(t.display(body, 5), QStringLiteral("1,250.50"));
    // The total of 1,250.50 goes into words as the whole part 1250 and the hundredths 50, in the
    // row right below the totals.
    QCOMPARE(t.cell(body + 1, 0).stored,
             QStringLiteral("cIf]/]kLM ") + AmountInWords(qint64(1250), 50));
    QVERIFY(t.display(body + 3, 0).endsWith(QStringLiteral(" CHQ-778")));

    QCOMPARE(t.caption(QStringLiteral("lblrp")).stored, QStringLiteral("uf]Zjf/f ef}r/"));
    // The year 8182 is spelt out in the caption: 81 becomes 2081 and 82 becomes 082.
    QCOMPARE(t.caption(QStringLiteral("lblyear")).stored, QStringLiteral("cf=j= 2081\u00F7082"));
    // The serial comes first, then voucher number 5 padded to five digits in brackets.
    QVERIFY(t.caption(QStringLiteral("lblvno"))
                .unicodeText()
                .endsWith(QStringLiteral("B0003 (00005)")));
}

void TestVoucherPrint::longVoucherHasNoBlankRows()
{
    TestBook b(TestChart::Printing);
    test::TestLine l = b.line();
    // Sixteen debits of 10 stand against one credit of 160. The 17 lines and the rule row fill the
    // 18 form rows exactly, so the totals follow at row 18 with no filler between.
    for (int i = 1; i <= 17; ++i) {
        l.recNo = i;
        l.code = i == 17 ? printbook::Cash : printbook::Rent;
        l.debit = i == 17 ? 0 : 10;
        l.credit = i == 17 ? 160 : 0;
        b.add(l);
    }
    VoucherPrintRequest r;
    // The lines above never set voucherNo, so this has to match the number that b.line() starts
    // with.
    r.voucherNo = 2;
    ReportTable t;
    QVERIFY_TAKE(t, VoucherPrintReport::build(b.db(), r));
    QCOMPARE(t.row(17).kind, ReportRow::Kind::Detail); // rule row
    QCOMPARE(t.display(17, 5), QStringLiteral("==============="));
    QCOMPARE(t.row(18).kind, ReportRow::Kind::Total);
    QCOMPARE(t.display(18, 4), QStringLiteral("160.00"));
}

void TestVoucherPrint::chosenSerialReadsItsBranchInWritingOrder()
{
    TestBook b(TestChart::Printing);
    b.addVoucher(2, QStringLiteral("A0001"), printbook::Cash, printbook::Fees, 100,
                 QStringLiteral("2081\u00F705\u00F701"), 1);
    test::TestLine l = b.line();
    l.voucherNo = 3;
    l.bid = 2; // the same serial in another branch
    l.code = printbook::Rice;
    l.credit = 600;
    l.pqty = 12;
    l.rate = 50;
    b.add(l);
    l.recNo = 2;
    l.code = printbook::Bank;
    l.credit = 0;
    // The rate still holds 50 from the Rice line. A zero quantity alone must be enough to leave
    // both quantity and rate out of the Bank text.
    l.pqty = 0;
    l.debit = 600;
    b.add(l);

    VoucherPrintRequest r;
    r.source = VoucherPrintRequest::Source::Chosen;
    r.vno = QStringLiteral("A0001");
    r.branchBid = 2;
    ReportTable t;
    QVERIFY_TAKE(t, VoucherPrintReport::build(b.db(), r));
    // Order of writing (the credit line came first); the unit and a rate with two decimals.
    QCOMPARE(t.cell(0, 1).stored, QStringLiteral("  qm]= rfdn -12 Kg\u00F7?=50.00_"));
    QCOMPARE(t.cell(1, 1).stored, QStringLiteral("*]= g]kfn a}+s"));
    QCOMPARE(t.display(1, 3), QStringLiteral("101"));
    // A print by serial repeats the serial in the brackets, where a print by number shows the
    // padded voucher number.
    QVERIFY(t.caption(QStringLiteral("lblvno"))
                .unicodeText()
                .endsWith(QStringLiteral("A0001 (A0001)")));

    // Merging overrides branchBid, which is still 2: the 100 of branch 1 joins the 600 of branch 2
    // under a single totals row.
    r.mergeAllBranches = true;
    QVERIFY_TAKE(t, VoucherPrintReport::build(b.db(), r));
    QCOMPARE(column(t, 4, ReportRow::Kind::Total), QStringList{QStringLiteral("700.00")});
}

void TestVoucherPrint::nothingToPrint()
{
    TestBook b(TestChart::Printing);
    VoucherPrintRequest r;
    ReportTable t;
    // The book has no vouchers, so number 0 and the unused number 9 must end in the same message.
    r.voucherNo = 0;
    QCOMPARE(VoucherPrintReport::build(b.db(), r).outcome().message,
             QStringLiteral("Voucher Number or Record(s) Not Found."));
    r.voucherNo = 9;
    QCOMPARE(VoucherPrintReport::build(b.db(), r).outcome().message,
             QStringLiteral("Voucher Number or Record(s) Not Found."));
    // A chosen serial that is not found has its own, shorter message.
    r.source = VoucherPrintRequest::Source::Chosen;
    r.vno = QStringLiteral("A0009");
    QCOMPARE(VoucherPrintReport::build(b.db(), r).outcome().message,
             QStringLiteral("Record Not Found."));
}

void TestVoucherPrint::titleByType_data()
{
    // Payment and both journal types share one title; the other types each have their own.
    QTest::addColumn<QString>("vtype");
    QTest::addColumn<QString>("title");
    QTest::newRow("receipt") << "Receipt"
                             << "cfDbfgL ef}r/";
    QTest::newRow("payment") << "Payment"
                             << "uf]Zjf/f ef}r/";
    QTest::newRow("sales") << "Sales"
                           << "lalqm ef}r/";
    QTest::newRow("sales return") << "Sales Return"
                                  << "lalqm lkmtf{ ef}r/";
    QTest::newRow("purchase") << "Purchase"
                              << "v/Lb ef}r/";
    QTest::newRow("purchase return") << "Purchase Return"
                                     << "v/Lb lkmtf{ ef}r/";
    QTest::newRow("journal a") << "Journal-A"
                               << "uf]Zjf/f ef}r/";
    QTest::newRow("journal b") << "Journal-B"
                               << "uf]Zjf/f ef}r/";
}

void TestVoucherPrint::titleByType()
{
    QFETCH(QString, vtype);
    QFETCH(QString, title);
    QCOMPARE(VoucherPrintReport::title(vtype), title);
}

void TestVoucherPrint::registerRangeComparesAsText()
{
    TestBook b(TestChart::Printing);
    test::TestLine opening = b.line();
    opening.voucherNo = 1;
    // "00001" sorts before "A1", so the range alone would leave this voucher out. It is the
    // request with scope All further down that shows opening balances being skipped.
    opening.vno = QStringLiteral("00001");
    opening.vtype = QStringLiteral("Opening Balance");
    opening.debit = 5000;
    b.add(opening);
    b.addVoucher(2, QStringLiteral("A1"), printbook::Cash, printbook::Fees, 100);
    b.addVoucher(3, QStringLiteral("A2"), printbook::Rent, printbook::Cash, 40);
    b.addVoucher(4, QStringLiteral("A10"), printbook::Bank, printbook::Fees, 7.25);

    VoucherRegisterRequest r;
    r.scope = VoucherRegisterRequest::Scope::Range;
    r.from = QStringLiteral("A1");
    r.to = QStringLiteral("A10");
    ReportTable t;
    QVERIFY_TAKE(t, VoucherRegisterReport::build(b.book(), r));
    // "A10" sorts between "A1" and "A2" as text, so "A2" is outside the range.
    QCOMPARE(column(t, 3, ReportRow::Kind::Total), (QStringList{"100.00", "7.25", "107.25"}));
    // This column holds one side of the entry, so each two-line voucher gives a zero and its
    // amount.
    QCOMPARE(column(t, 4, ReportRow::Kind::Detail),
             (QStringList{"0.00", "100.00", "0.00", "7.25"}));

    r.scope = VoucherRegisterRequest::Scope::All;
    QVERIFY_TAKE(t, VoucherRegisterReport::build(b.book(), r));
    // Three vouchers and the grand total; the opening balance is never listed.
    QCOMPARE(column(t, 3, ReportRow::Kind::Total),
             (QStringList{"100.00", "7.25", "40.00", "147.25"}));

    // Progress hears the count of the chosen lines; answering false stops with no table.
    QList<qint64> totals;
    const auto heard = [&totals](qint64, qint64 total) {
        totals << total;
        return true;
    };
    QVERIFY_TAKE(t, VoucherRegisterReport::build(b.book(), r, heard));
    // Three vouchers of two lines each make 6. The list has a single entry, so the callback must
    // be called exactly once for a run this small.
    QCOMPARE(totals, QList<qint64>{6});
    const Result<ReportTable> stopped =
        VoucherRegisterReport::build(b.book(), r, [](qint64, qint64) { return false; });
    // A stopped run is not ok but carries no message, which sets it apart from a failure such as
    // "Record Not Found.". The Result still holds an empty table, so it can be read below.
    QVERIFY(!stopped.outcome().ok);
    QVERIFY(stopped.outcome().message.isEmpty());
    QCOMPARE(stopped->rowCount(), 0);
}

void TestVoucherPrint::registerByDateAndBranch()
{
    TestBook b(TestChart::Printing);
    b.addVoucher(2, QStringLiteral("A0001"), printbook::Cash, printbook::Fees, 100,
                 QStringLiteral("2081\u00F705\u00F701"), 1);
    b.addVoucher(3, QStringLiteral("A0002"), printbook::Cash, printbook::Fees, 30,
                 QStringLiteral("2081\u00F705\u00F702"), 1);
    b.addVoucher(4, QStringLiteral("A0001"), printbook::Cash, printbook::Fees, 9,
                 QStringLiteral("2081\u00F705\u00F701"), 2);

    VoucherRegisterRequest r;
    r.scope = VoucherRegisterRequest::Scope::OnDate;
    r.date = QStringLiteral("2081\u00F705\u00F701");
    r.branchBid = 1;
    ReportTable t;
    QVERIFY_TAKE(t, VoucherRegisterReport::build(b.book(), r));
    // With one voucher chosen, its own total and the grand total are the same.
    QCOMPARE(column(t, 3, ReportRow::Kind::Total), (QStringList{"100.00", "100.00"}));

    r.mergeAllBranches = true;
    QVERIFY_TAKE(t, VoucherRegisterReport::build(b.book(), r));
    // The vouchers of 100 and 9 share serial and date across two branches, so merging lists them
    // as one: a single total of 109 and an equal grand total. The 30 of the next day stays out.
    QCOMPARE(column(t, 3, ReportRow::Kind::Total), (QStringList{"109.00", "109.00"}));

    r.date = QStringLiteral("2081\u00F706\u00F701");
    QCOMPARE(VoucherRegisterReport::build(b.book(), r).outcome().message,
             QStringLiteral("Record Not Found."));
}

void TestVoucherPrint::savedQueries()
{
    TestBook b(TestChart::Printing);
    b.addVoucher(2, QStringLiteral("A0001"), printbook::Cash, printbook::Fees, 100);
    // Balance_Checking has to be defined in the book before it is read below. It sums debits by
    // voucher, giving 100 for voucher 2.
    QVERIFY_OK(VoucherRegisterReport::redefineBalanceChecking(b.book()));
    QCOMPARE(b.value("SELECT SumOfDEBIT FROM Balance_Checking WHERE VOUCHER_NO = 2").toDouble(),
             100.0);
    VoucherRegisterRequest r;
    ReportTable t;
    QVERIFY_TAKE(t, VoucherRegisterReport::build(b.book(), r));
    // After a build, qry_multi can be read from the book and holds the two chosen lines. Its
    // Voucher column pads the number to six digits, while the print caption uses five.
    QCOMPARE(b.value("SELECT count(*) FROM qry_multi").toInt(), 2);
    QCOMPARE(b.value("SELECT Voucher FROM qry_multi").toString(), QStringLiteral("000002"));
}

QTEST_GUILESS_MAIN(TestVoucherPrint)
#include "tst_voucherprint.moc"
