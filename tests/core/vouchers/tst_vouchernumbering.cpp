/*
 * Checks how VoucherStore numbers, lists, searches and loads vouchers, using rows put straight
 * into a TestBook. Voucher numbers run through the whole book, while serials run within a letter
 * and, unless branches are merged, within the session's branch. The tests add rows, change the
 * session's branch or options where needed, and ask the store again. After such a session change
 * they build a new store, so they do not depend on when it reads the session.
 */
#include "support/outcomecheck.h"
#include "support/testbook.h"

#include "vouchers/voucherstore.h"

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

class TestVoucherNumbering : public QObject
{
    Q_OBJECT
private slots:
    void emptyBook();
    void serialAfter_data();
    void serialAfter();
    void serialsContinuePastFourDigits();
    void seriesPerBranchOrMerged();
    void editListsInNumericOrder();
    void searchAndCandidates();
    void lookUpAndLoad();
};

void TestVoucherNumbering::emptyBook()
{
    TestBook b(TestChart::Vouchers);
    VoucherStore st(*b.session);
    // Number 1 is kept for the opening balance voucher.
    QCOMPARE(*st.nextVoucherNumber(), 2);
    QCOMPARE(*st.nextLineIndex(), 1);
    QCOMPARE(*st.nextSerial(QLatin1Char('A')), QStringLiteral("A0001"));
    QCOMPARE(*st.nextSerial(QLatin1Char('B')), QStringLiteral("B0001"));

    // addLine takes the voucher number, serial, account code, debit and credit, then optionally
    // branch, date and type. Number 7 makes the next one 8, although 2 to 6 are unused: the count
    // goes on from the highest and fills no gaps.
    b.addLine(7, QStringLiteral("A0003"), 1, 10, 0);
    QCOMPARE(*st.nextVoucherNumber(), 8);
    QCOMPARE(*st.nextLineIndex(), 2);
    // The opening balance serial belongs to no series.
    b.addLine(1, QStringLiteral("00001"), 1, 5, 0, 0, QStringLiteral("2081÷04÷01"),
              QStringLiteral("Opening Balance"));
    QCOMPARE(*st.nextSerial(QLatin1Char('A')), QStringLiteral("A0004"));
    QCOMPARE(*st.nextSerial(QLatin1Char('B')), QStringLiteral("B0001"));
}

// The letters are kept and the number is raised by one, then padded to at least four digits: AX12
// gives 13 and so AX0013, while A9999 simply grows to A10000.
void TestVoucherNumbering::serialAfter_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("next");
    QTest::newRow("plain") << "A0007"
                           << "A0008";
    QTest::newRow("wraps to five digits") << "A9999"
                                          << "A10000";
    QTest::newRow("five digits") << "B10000"
                                 << "B10001";
    QTest::newRow("empty series") << "A0000"
                                  << "A0001";
    QTest::newRow("letters kept in order") << "AX12"
                                           << "AX0013";
}

void TestVoucherNumbering::serialAfter()
{
    QFETCH(QString, last);
    QFETCH(QString, next);
    QCOMPARE(VoucherStore::serialAfter(last), next);
}

void TestVoucherNumbering::serialsContinuePastFourDigits()
{
    TestBook b(TestChart::Vouchers);
    VoucherStore st(*b.session);
    b.addLine(2, QStringLiteral("A9998"), 1, 1, 0);
    b.addLine(3, QStringLiteral("A9999"), 1, 1, 0);
    QCOMPARE(*st.nextSerial(QLatin1Char('A')), QStringLiteral("A10000"));
    b.addLine(4, QStringLiteral("A10000"), 1, 1, 0);
    // As text A9999 sorts after A10000; the series must still go on from A10000.
    QCOMPARE(*st.nextSerial(QLatin1Char('A')), QStringLiteral("A10001"));
    // Merging branches must not bring back text order, so the same answer is expected.
    b.session->options.mergeAllBranches = true;
    QCOMPARE(*VoucherStore(*b.session).nextSerial(QLatin1Char('A')), QStringLiteral("A10001"));
}

void TestVoucherNumbering::seriesPerBranchOrMerged()
{
    TestBook b(TestChart::Vouchers);
    // Branch 1 holds only A0005, so its series go on with A0006 and start at B0001. Merged, the
    // A0009 and B0002 of branch 2 count too, giving A0010 and B0003.
    b.session->branchId = QStringLiteral("1");
    b.addLine(2, QStringLiteral("A0005"), 1, 1, 0, 1);
    b.addLine(3, QStringLiteral("A0009"), 1, 1, 0, 2);
    b.addLine(4, QStringLiteral("B0002"), 1, 1, 0, 2);
    QCOMPARE(*VoucherStore(*b.session).nextSerial(QLatin1Char('A')), QStringLiteral("A0006"));
    QCOMPARE(*VoucherStore(*b.session).nextSerial(QLatin1Char('B')), QStringLiteral("B0001"));
    b.session->options.mergeAllBranches = true;
    QCOMPARE(*VoucherStore(*b.session).nextSerial(QLatin1Char('A')), QStringLiteral("A0010"));
    QCOMPARE(*VoucherStore(*b.session).nextSerial(QLatin1Char('B')), QStringLiteral("B0003"));

    // A book without a branch row numbers and lists the lines stored with branch 0.
    b.session->branchId.clear();
    b.session->options.mergeAllBranches = false;
    b.addLine(5, QStringLiteral("A0002"), 1, 1, 0, 0);
    QCOMPARE(*VoucherStore(*b.session).nextSerial(QLatin1Char('A')), QStringLiteral("A0003"));
    QCOMPARE(VoucherStore(*b.session).listForEdit({}, false, false)->serials,
             QStringList{QStringLiteral("A0002")});
}

// Serials are ordered by letter and then by number, so A2 comes before A10, and b0001 is listed in
// capitals. Left out are the line of branch 3, the opening balance and the line whose account 99
// does not exist.
void TestVoucherNumbering::editListsInNumericOrder()
{
    TestBook b(TestChart::Vouchers);
    b.addLine(2, QStringLiteral("A10"), 1, 1, 0);
    b.addLine(2, QStringLiteral("A10"), 2, 0, 1); // two lines, one entry
    b.addLine(3, QStringLiteral("A2"), 1, 1, 0, 0, QStringLiteral("2081÷06÷01"));
    b.addLine(4, QStringLiteral("b0001"), 1, 1, 0);
    b.addLine(5, QStringLiteral("A0003"), 1, 1, 0, 3); // another branch
    b.addLine(1, QStringLiteral("A0001"), 1, 1, 0, 0, QStringLiteral("2081÷05÷01"),
              QStringLiteral("Opening Balance"));
    b.addLine(6, QStringLiteral("A0004"), 99, 1, 0); // no such account
    VoucherStore st(*b.session);

    // serials and numbers run in parallel: position i of both belongs to the same voucher. The two
    // flags narrow the list to series A or series B, and with neither set both are listed.
    struct Case
    {
        const char *date;
        bool a, b;
        QStringList serials;
        QList<qint64> numbers;
    };
    // The first three dates all mean no date filter. The last drops A2, dated 2081÷06÷01, and
    // still leaves out the opening balance of that very day.
    const Case cases[] = {
        {"0000÷00÷00", false, false, {"A2", "A10", "B0001"}, {3, 2, 4}},
        {"====÷==÷==", true, false, {"A2", "A10"}, {3, 2}},
        {"", false, true, {"B0001"}, {4}},
        {"2081÷05÷01", false, false, {"A10", "B0001"}, {2, 4}},
    };
    for (const Case &c : cases) {
        const VoucherListing l = *st.listForEdit(QString::fromUtf8(c.date), c.a, c.b);
        QCOMPARE(l.serials, c.serials);
        QCOMPARE(l.numbers, c.numbers);
    }

    // Every date is read a range of voucher numbers at a time: the order holds across ranges,
    // the caller hears how far it is, and can stop it.
    b.addLine(9000, QStringLiteral("A1"), 1, 1, 0);
    // The high number 9000 stretches the reading over several ranges. A1 is found in the last one
    // yet must head the list, so sorting within each range would not be enough. Progress starts at
    // 0 and ends at the total.
    QList<QPair<qint64, qint64>> told;
    const VoucherListing all =
        *st.listForEdit({}, false, false, [&told](qint64 done, qint64 total) {
            told << qMakePair(done, total);
            return true;
        });
    QCOMPARE(all.serials, (QStringList{"A1", "A2", "A10", "B0001"}));
    QCOMPARE(all.numbers, (QList<qint64>{9000, 3, 2, 4}));
    QVERIFY(!all.stopped);
    QCOMPARE(told.first(), qMakePair(qint64(0), qint64(9000)));
    QCOMPARE(told.last(), qMakePair(qint64(9000), qint64(9000)));
    QVERIFY(told.size() > 2);
    const VoucherListing stopped =
        *st.listForEdit({}, false, false, [](qint64, qint64) { return false; });
    // A stopped listing is still a successful result, so callers must look at this flag before
    // they use its lists.
    QVERIFY(stopped.stopped);
}

void TestVoucherNumbering::searchAndCandidates()
{
    TestBook b(TestChart::Vouchers);
    VoucherStore st(*b.session);
    VoucherStore::SearchResult r =
        *st.search(VoucherStore::SearchField::Remarks, QStringLiteral("x"));
    // With no vouchers in the book the search is not carried out, and searched tells this apart
    // from a search that found nothing.
    QVERIFY(!r.searched);
    QCOMPARE(r.message, QStringLiteral("No Record(s) Found. Search as next option."));

    b.addLine(2, QStringLiteral("A0001"), 1, 1, 0);
    b.addLine(3, QStringLiteral("A0002"), 1, 1, 0);
    b.addLine(4, QStringLiteral("B0001"), 1, 1, 0);
    b.exec("UPDATE Master SET CHEQUENO = 'ab''c#12' WHERE voucher_no = 2");
    b.exec("UPDATE Master SET CHEQUENO = 'ABC9' WHERE voucher_no = 4");
    b.exec("UPDATE Master SET CHEQUENO = 'zz' WHERE voucher_no = 3");
    // Case and the characters ' # [ are ignored on both sides.
    r = *st.search(VoucherStore::SearchField::ChequeNo, QStringLiteral("a[bc1"));
    QVERIFY(r.searched);
    QCOMPARE(r.found.serials, QStringList{QStringLiteral("A0001")});
    QCOMPARE(r.message, QStringLiteral("1 Record(s) Found. Select Voucher_No or Serial No from "
                                       "below to view records."));
    r = *st.search(VoucherStore::SearchField::ChequeNo, QStringLiteral("abc"));
    QCOMPARE(r.found.numbers, (QList<qint64>{2, 4}));
    r = *st.search(VoucherStore::SearchField::ChequeNo, QStringLiteral("nothing"));
    QVERIFY(r.searched);
    QVERIFY(r.found.numbers.isEmpty());
    QVERIFY(r.message.startsWith(QStringLiteral("0 Record(s) Found.")));
    // A LIKE wildcard typed by the user is an ordinary character.
    QVERIFY(st.search(VoucherStore::SearchField::ChequeNo, QStringLiteral("%"))
                ->found.numbers.isEmpty());

    // Candidates come back as stored, with their case and signs, and capitals sort before small
    // letters. "zz" does not match and is left out.
    QCOMPARE(*st.candidates(VoucherStore::SearchField::ChequeNo, QStringLiteral("AB")),
             (QStringList{QStringLiteral("ABC9"), QStringLiteral("ab'c#12")}));
}

void TestVoucherNumbering::lookUpAndLoad()
{
    TestBook b(TestChart::Vouchers);
    // The credit line is added first on purpose, so that the order checked after load cannot come
    // from the order of entry.
    b.addLine(5, QStringLiteral("A0001"), 2, 0, 40);
    b.addLine(5, QStringLiteral("A0001"), 1, 40, 0);
    VoucherStore st(*b.session);
    QCOMPARE(*st.voucherNumberOfSerial(QStringLiteral("A0001")), 5);
    // 0 means no voucher has the serial; it is not an error.
    QCOMPARE(*st.voucherNumberOfSerial(QStringLiteral("A0002")), 0);
    // The second argument is the voucher that may keep the serial, which lets an edited voucher be
    // saved under its own.
    QVERIFY(*st.serialTakenByOther(QStringLiteral("A0001"), 6));
    QVERIFY(!*st.serialTakenByOther(QStringLiteral("A0001"), 5));

    const Result<QList<StoredLine>> lines = st.load(5);
    QVERIFY_OK(lines);
    QCOMPARE(lines->size(), 2);
    QCOMPARE(lines->at(0).code, 1); // debit lines first
    Outcome o = st.load(6).outcome();
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("Not a Valid Voucher or Record not found."));
    // Only this branch's lines are loaded.
    b.session->branchId = QStringLiteral("2");
    // The lines were stored with branch 0, so a store for branch 2 answers as if voucher 5 did not
    // exist.
    o = VoucherStore(*b.session).load(5).outcome();
    QVERIFY(!o.ok);
}

QTEST_GUILESS_MAIN(TestVoucherNumbering)
#include "tst_vouchernumbering.moc"
