/*
 * Drives VoucherDraft the way an entry window would, then reads the Master table with plain SQL to
 * see what was stored, refused or left alone. The tests that use a draft build their own TestBook,
 * set the session's working date, open a draft on that session and feed it lines through enterLine
 * or fillSimple. Order matters: the account is taken before the amount because it decides the
 * side, and in edit mode a voucher must be loaded before a line can be entered. Bill numbers and
 * amount comparisons are checked directly, without a draft.
 */
#include "support/testbook.h"

#include "session/money.h"
#include "vouchers/billnumber.h"
#include "vouchers/voucherdraft.h"

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

namespace {

// A day inside the book year that begins on 2081÷04÷01, so a voucher carrying it passes the year
// check in save.
const QString kDate = QStringLiteral("2081÷05÷10");

// Enters one grid line as the window does: account, optional bill, amount, Enter.
void enterLine(VoucherDraft &d, const QString &entry, double amount, const QString &bill = {},
               const QString &narration = {})
{
    // The account goes first because it decides which amount box is open. A failed check returns
    // only from this helper, so the calling test runs on with the failure already recorded.
    QVERIFY2(d.takeAccount(entry).ok, qPrintable(entry));
    if (!narration.isEmpty()) d.setLineNarration(narration);
    if (!bill.isEmpty()) QVERIFY(d.setBill(bill).ok);
    // The side comes from the entry taken: "gub *]=" opens the debit box and "gub qm]=" the credit
    // box. Callers pass one amount and pick the side through the text.
    if (d.lineEntry().debitEnabled)
        d.setDebit(amount);
    else
        d.setCredit(amount);
    QVERIFY(d.commitLine());
}

// A new balanced Journal-A voucher ready to save.
void fillSimple(VoucherDraft &d, double amount = 100)
{
    // The type is set on every call because a draft stays on the type last saved; otherwise a call
    // after a Journal-B voucher would continue the B series.
    d.chooseType(QStringLiteral("journal-a"));
    d.setDate(kDate);
    enterLine(d, QStringLiteral("gub *]="), amount);
    enterLine(d, QStringLiteral("sldzg cfDbfgL qm]="), amount);
    d.setNarration(QStringLiteral("ef}=z'Ns"));
}

// Counts rows by voucher number alone, whatever their branch, so it shows both lines left behind
// by a replaced voucher and lines that were never written.
int linesOf(const TestBook &b, qint64 voucherNo)
{
    return b
        .value(QStringLiteral("SELECT count(*) FROM Master WHERE voucher_no = %1").arg(voucherNo))
        .toInt();
}

} // namespace

// Qt Test runs the private slots in the order declared, and billEntries once for each row of
// billEntries_data. No book or draft carries over between slots, since each slot that needs them
// holds them as locals.
class TestVoucherDraft : public QObject
{
    Q_OBJECT
private slots:
    void billEntries_data();
    void billEntries();
    void billStorage();
    void saveRefusalsInOrder();
    void saveWritesEveryLine();
    void accountListAndEntryRow();
    void editReplacesTheVoucherAsOneUnit();
    void editChoicesAndMessages();
    void lockAndRights();
    void sameNamedAccountsAndAmountLimit();
};

// An empty cell can stand for refusal because no accepted entry is empty: even a blank box becomes
// "0". An M with a number on one side only is dropped, and a range with equal ends shrinks to one
// number. A range may neither touch zero nor run backwards, so 0M5, 5M0 and 10M5 are refused.
void TestVoucherDraft::billEntries_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("accepted"); // empty: refused
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("zero") << "00"
                          << "0";
    QTest::newRow("single") << "12"
                            << "12";
    QTest::newRow("range") << "5M10"
                           << "5M10";
    QTest::newRow("range of one") << "5M5"
                                  << "5";
    QTest::newRow("backwards") << "10M5"
                               << "";
    QTest::newRow("zero first") << "0M5"
                                << "";
    QTest::newRow("zero last") << "5M0"
                               << "";
    QTest::newRow("leading M") << "M12"
                               << "12";
    QTest::newRow("trailing M") << "12M"
                                << "12";
}

void TestVoucherDraft::billEntries()
{
    QFETCH(QString, typed);
    QFETCH(QString, accepted);
    const Result<QString> out = BillNumber::accept(typed);
    const Outcome &o = out.outcome();
    // The value is read only in the accepted branch; on refusal the outcome carries the message
    // and the icon instead.
    if (accepted.isEmpty()) {
        QVERIFY(!o.ok);
        QCOMPARE(o.message, QStringLiteral("Not a valid bill number in range."));
        QCOMPARE(o.icon, Outcome::Icon::Critical);
    } else {
        QVERIFY(o.ok);
        QCOMPARE(*out, accepted);
    }
}

// Splitting an entry over two columns must be reversible. 12M15 is kept as "12" and 15, while
// 012M15 stays whole in the text column with 0 beside it and so comes back with its leading zero.
// A 0 in the second column means the text is already the complete entry.
void TestVoucherDraft::billStorage()
{
    struct Case
    {
        const char *entry;
        const char *billNo;
        qint64 bill2;
    } cases[] = {{"12M15", "12", 15}, {"012M15", "012M15", 0}, {"7", "7", 0}, {"0", "0", 0}};
    for (const Case &c : cases) {
        const auto [billNo, bill2] = BillNumber::toStored(QString::fromLatin1(c.entry));
        QCOMPARE(billNo, QString::fromLatin1(c.billNo));
        QCOMPARE(bill2, c.bill2);
        QCOMPARE(BillNumber::fromStored(billNo, bill2), QString::fromLatin1(c.entry));
    }
    // Keys of the bill box.
    QCOMPARE(BillNumber::filterKey(QString(), QLatin1Char('7')), QLatin1Char('7'));
    // A colon and a small m both turn into the range letter. A null character means the key is
    // dropped: M may not come first or appear twice, and other letters are not taken.
    QCOMPARE(BillNumber::filterKey(QStringLiteral("12"), QLatin1Char(':')), QLatin1Char('M'));
    QCOMPARE(BillNumber::filterKey(QStringLiteral("12"), QLatin1Char('m')), QLatin1Char('M'));
    QVERIFY(BillNumber::filterKey(QString(), QLatin1Char('M')).isNull());
    QVERIFY(BillNumber::filterKey(QStringLiteral("1M2"), QLatin1Char('M')).isNull());
    QVERIFY(BillNumber::filterKey(QStringLiteral("1"), QLatin1Char('x')).isNull());
}

// Mends one fault at a time while the later ones are still present, which pins the order of the
// checks in save: lines, date, balance, narration. The serial clash is set up last, when all the
// others pass.
void TestVoucherDraft::saveRefusalsInOrder()
{
    TestBook b(TestChart::Vouchers);
    b.addLine(9, QStringLiteral("A0001"), 1, 5, 0);
    b.addLine(9, QStringLiteral("A0001"), 3, 0, 5);
    b.session->workingDate = kDate;
    VoucherDraft d(*b.session);
    QVERIFY(d.open().ok);
    d.chooseType(QStringLiteral("Journal-A"));
    QCOMPARE(d.serial(), QStringLiteral("A0002"));

    // A refusal must also leave the table alone: the count stays at the two lines of voucher 9
    // added above.
    auto refused = [&](const QString &message, const char *field) {
        const Outcome o = d.save();
        QVERIFY(!o.ok);
        QCOMPARE(o.message, message);
        QCOMPARE(o.field, QString::fromLatin1(field));
        QCOMPARE(b.value(QStringLiteral("SELECT count(*) FROM Master")).toInt(), 2);
    };
    refused(QStringLiteral("Please, Add item first"), VoucherDraft::kAccountField);
    QVERIFY(d.inWords().isEmpty()); // no lines: no amount to write, though 0 equals 0
    // With only a debit entered, the voucher is unbalanced and has no narration, so the date
    // refusals below show that the date is judged before either.
    enterLine(d, QStringLiteral("gub *]="), 100.004);
    d.setDate(QStringLiteral("2081÷13÷01"));
    refused(QStringLiteral("Not a valid Month [Month must be in between 1 to 12]"),
            VoucherDraft::kDateField);
    // As a list filter this text stands for every date, but a voucher cannot be saved with it.
    d.setDate(QStringLiteral("====÷==÷=="));
    QVERIFY(!d.save().ok);
    // Only real days of the book's own year are stored.
    b.session->fiscalYear = QStringLiteral("8182");
    // The first date has a month inside the year but a day that month does not have; the second is
    // an ordinary day before the year begins. Both are answered with the span of the year.
    for (const QString &date : {QStringLiteral("2081÷08÷32"), QStringLiteral("2080÷05÷01")}) {
        d.setDate(date);
        const Outcome o = d.save();
        QVERIFY(!o.ok);
        QVERIFY2(o.message.contains(QStringLiteral("from 2081÷04÷01 to")), qPrintable(o.message));
        QCOMPARE(o.field, QString::fromLatin1(VoucherDraft::kDateField));
    }
    d.setDate(kDate);
    refused(QStringLiteral("Voucher in not completed.Please,Do complete the voucher first."),
            VoucherDraft::kAccountField);
    // Equal at two decimals is balanced, whatever lies beyond.
    enterLine(d, QStringLiteral("sldzg cfDbfgL qm]="), 100.001);
    QVERIFY(d.totalsAgree());
    QVERIFY(!d.inWords().isEmpty());
    refused(QStringLiteral("Enter some words as Narration."), VoucherDraft::kNarrationField);
    d.setNarration(QStringLiteral("x"));
    d.unlockSerial();
    // Small letters are raised to capitals, so a0001 meets the stored A0001 of voucher 9 instead
    // of passing as a different text.
    d.setSerial(QStringLiteral("a0001"));
    QCOMPARE(d.serial(), QStringLiteral("A0001"));
    refused(QStringLiteral("Your Voucher No. already exist."), VoucherDraft::kSerialField);
    d.setSerial(QStringLiteral("A0002"));
    QVERIFY(d.save().ok);
    // The new voucher takes number 10, one above the highest stored number, 9.
    QCOMPARE(linesOf(b, 10), 2);
}

void TestVoucherDraft::saveWritesEveryLine()
{
    TestBook b(TestChart::Vouchers);
    // Starts on a day other than kDate so that the change to the voucher's own date is visible
    // after the save.
    b.session->workingDate = QStringLiteral("2081÷04÷01");
    VoucherDraft d(*b.session);
    QStringList remembered;
    // Set before the save so that the new working date is caught; the test expects exactly one
    // call for the voucher.
    d.setWorkingDateSink([&](const QString &date) { remembered << date; });
    QVERIFY(d.open().ok);
    QCOMPARE(d.voucherNoText(), QStringLiteral("0002"));
    d.chooseType(QStringLiteral("Journal-B"));
    QCOMPARE(d.lineEntry().narration, QStringLiteral("h{gn"));
    d.setDate(kDate);
    // The debits are 60, 40 and 1 against a credit of 100, so the voucher balances only once the
    // third line is gone: 60 + 40 = 100. removeLine counts from 0, which makes 2 the third line.
    enterLine(d, QStringLiteral("ef*f *]="), 60, QStringLiteral("12M15"), QStringLiteral("ef*f"));
    enterLine(d, QStringLiteral("gub *]="), 40, QStringLiteral("012M15"));
    enterLine(d, QStringLiteral("g]kfn a}+s *]="), 1, QStringLiteral("3"));
    enterLine(d, QStringLiteral("g]kfn a}+s qm]="), 100);
    d.removeLine(2); // the remaining lines are numbered 1, 2, 3
    // Of these 25 characters only the first 20 are stored, ending in "01234".
    d.setCheque(QStringLiteral("CHQ-0123456789-0123456789"));
    d.setNarration(QStringLiteral("ef*f e'QmfgL"));
    QVERIFY(d.readyForCheque());
    QVERIFY(d.save().ok);

    QSqlQuery q(b.db());
    // Reading in REC_NO order pairs row i with line i of the grid. The book was empty, so
    // Index_Rec, which runs on through the whole table, and REC_NO, which starts again in each
    // voucher, both give 1, 2, 3 here.
    QVERIFY(q.exec(QStringLiteral(
        "SELECT Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, actype, debit, "
        "credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid FROM Master ORDER BY REC_NO")));
    // Account names are stored without their side mark, and a line given no narration of its own
    // holds "===". The last line was entered without a bill and holds "0", so the 3 typed for the
    // line before it is not carried over.
    struct Row
    {
        qint64 code;
        const char *acname;
        const char *actype;
        double debit, credit;
        const char *particular;
        const char *billNo;
        qint64 bill2;
    } rows[] = {
        {5, "ef*f", "PL", 60, 0, "ef*f", "12", 15},
        {1, "gub", "BS", 40, 0, "===", "012M15", 0},
        {2, "g]kfn a}+s", "BS", 0, 100, "===", "0", 0},
    };
    for (int i = 0; i < 3; ++i) {
        QVERIFY(q.next());
        const Row &r = rows[i];
        QCOMPARE(q.value(0).toLongLong(), i + 1);
        QCOMPARE(q.value(1).toInt(), i + 1);
        QCOMPARE(q.value(2).toLongLong(), 2);
        QCOMPARE(q.value(3).toString(), QStringLiteral("B0001"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("Journal-B"));
        QCOMPARE(q.value(5).toString(), kDate);
        QCOMPARE(q.value(6).toLongLong(), r.code);
        QCOMPARE(q.value(7).toString(), QString::fromUtf8(r.acname));
        QCOMPARE(q.value(8).toString(), QString::fromLatin1(r.actype));
        QCOMPARE(q.value(9).toDouble(), r.debit);
        QCOMPARE(q.value(10).toDouble(), r.credit);
        QCOMPARE(q.value(11).toString(), QString::fromUtf8(r.particular));
        QCOMPARE(q.value(12).toString(), QStringLiteral("ef*f e'QmfgL"));
        QCOMPARE(q.value(13).toString(), QString::fromLatin1(r.billNo));
        QCOMPARE(q.value(14).toLongLong(), r.bill2);
        QCOMPARE(q.value(15).toString(), QStringLiteral("CHQ-0123456789-01234"));
        QCOMPARE(q.value(16).toInt(), 0); // no branch row: branch 0
    }
    QVERIFY(!q.next());

    // Back to an empty new voucher of the same type.
    QCOMPARE(d.mode(), VoucherDraft::Mode::New);
    // Voucher numbers run across both series while serials run within one: number 3 follows 2, and
    // B0002 follows B0001.
    QCOMPARE(d.voucherNo(), 3);
    QCOMPARE(d.serial(), QStringLiteral("B0002"));
    QVERIFY(d.lines().isEmpty());
    QVERIFY(d.narration().isEmpty());
    QCOMPARE(d.rememberedBill(), QStringLiteral("0"));
    QCOMPARE(d.closeCaption(), QStringLiteral("&Close"));
    QCOMPARE(d.status(), QStringLiteral("New Voucher...!"));
    QCOMPARE(b.session->workingDate, kDate);
    QCOMPARE(remembered, QStringList{kDate});

    // A blank cheque is stored as "===".
    fillSimple(d);
    QVERIFY(d.save().ok);
    QCOMPARE(b.value(QStringLiteral("SELECT DISTINCT CHEQUENO FROM Master WHERE voucher_no = 3"))
                 .toString(),
             QStringLiteral("==="));
}

void TestVoucherDraft::accountListAndEntryRow()
{
    TestBook b(TestChart::Vouchers);
    b.session->workingDate = kDate;
    VoucherDraft d(*b.session);
    QVERIFY(d.open().ok);
    QVERIFY(d.accountEntries().isEmpty()); // no type, no accounts
    d.chooseType(QStringLiteral("B"));
    QCOMPARE(d.type(), QStringLiteral("Journal-A")); // not the beginning of a type: the first
    d.chooseType(QStringLiteral("Journal-B"));
    // Collects the texts afresh on each call, because the entries change with the type and with
    // setShowBothSides.
    auto texts = [&] {
        QStringList t;
        for (const auto &e : d.accountEntries())
            t << e.text();
        return t;
    };
    // Income only on the credit side and expenditure only on the debit side, unless both
    // sides are asked for; in Nepali order of the names shown (कमिशन आम्दानी, चामल, नगद, नेपाल
    // बैंक, भाडा, शेयर पूँजी), not in the order of the stored bytes.
    QCOMPARE(texts(), (QStringList{"sldzg cfDbfgL qm]=", "rfdn *]=", "rfdn qm]=", "gub *]=",
                                   "gub qm]=", "g]kfn a}+s *]=", "g]kfn a}+s qm]=", "ef*f *]=",
                                   "z]o/ kÒ+hL *]=", "z]o/ kÒ+hL qm]="}));
    d.setShowBothSides(true);
    // The side an account already had stays first and the added one follows it. The extra entry at
    // the top pushes "ef*f" from index 7 to 8, which is where the second slice starts.
    QCOMPARE(texts().mid(0, 2), (QStringList{"sldzg cfDbfgL qm]=", "sldzg cfDbfgL *]="}));
    QCOMPARE(texts().mid(8, 2), (QStringList{"ef*f *]=", "ef*f qm]="}));

    const Outcome bad = d.takeAccount(QStringLiteral("nothing"));
    QCOMPARE(bad.message, QStringLiteral("Select/Type Proper A/C Name...!"));
    QCOMPARE(d.status(), QStringLiteral("Select/Type Proper A/C Name...!"));

    // A typed amount follows the side of the account taken.
    QVERIFY(d.takeAccount(QStringLiteral("GUB Q")).ok); // beginning, ignoring case
    QCOMPARE(d.lineEntry().accountText, QStringLiteral("gub qm]="));
    QCOMPARE(d.status(), QStringLiteral("Adding new item...!(New Voucher)"));
    // This 500 moves to the debit box when the debit entry is taken next, and the credit box falls
    // back to 0, so the line never carries both sides.
    d.setCredit(500);
    QVERIFY(d.takeAccount(QStringLiteral("gub *")).ok);
    QVERIFY(d.lineEntry().debitEnabled && !d.lineEntry().creditEnabled);
    QCOMPARE(d.lineEntry().debit, 500.0);
    QCOMPARE(d.lineEntry().credit, 0.0);
    QVERIFY(d.commitLine());
    QCOMPARE(d.closeCaption(), QStringLiteral("&Cancel"));

    // The credit box offers what balances the voucher.
    QVERIFY(d.takeAccount(QStringLiteral("g]kfn a}+s q")).ok);
    d.enterCreditBox();
    // The grid holds 500 debit and no credit, so the offer is 500 - 0.
    QCOMPARE(d.lineEntry().credit, 500.0);
    d.setCredit(0);
    QVERIFY(!d.commitLine()); // no bill and no amount: nothing happens
    d.setBill(QStringLiteral("7"));
    QVERIFY(d.commitLine()); // a bill alone makes a line
    QCOMPARE(d.lines().size(), 2);
    QVERIFY(!d.readyForCheque());
    QVERIFY(d.inWords().isEmpty());

    // Taking a line back and changing it.
    d.takeBackLine(1);
    QCOMPARE(d.status(), QStringLiteral("Editing item...!(New Voucher)"));
    QCOMPARE(d.lineEntry().bill, QStringLiteral("7"));
    d.setCredit(499.995); // kept at two decimals in the grid
    // The commit overwrites the line taken back instead of appending, so the grid still has two
    // lines. Rounding turns 499.995 into 500.00, which balances the debit of 500.
    QVERIFY(d.commitLine());
    QCOMPARE(d.lines().size(), 2);
    QCOMPARE(d.lines()[1].credit, 500.0);
    QVERIFY(d.readyForCheque());

    // Float residue never unbalances a voucher.
    QVERIFY(d.closeOrCancel() == false); // "Cancel" empties the grid
    QVERIFY(d.lines().isEmpty());
    // As doubles, 0.1 + 0.2 gives 0.30000000000000004 and not 0.3, so the totals agree only when
    // compared at two decimals.
    enterLine(d, QStringLiteral("gub *]="), 0.1);
    enterLine(d, QStringLiteral("gub *]="), 0.2);
    enterLine(d, QStringLiteral("g]kfn a}+s qm]="), 0.3);
    QVERIFY(d.totalsAgree());

    // Balance display of an account.
    b.addLine(2, QStringLiteral("A0001"), 1, 70, 0);
    // Account 1 stands at 70 - 1070.50 = -1000.50, shown as a credit caption and an amount without
    // sign. Only stored lines count: the unsaved 0.30 in the grid changes neither this balance nor
    // the 0.00 of account 2.
    b.addLine(2, QStringLiteral("A0001"), 1, 0, 1070.5);
    const auto bal = d.balanceOf(1);
    QCOMPARE(bal.caption, QStringLiteral("c=Nof= -qm]=_"));
    QCOMPARE(bal.amount, QStringLiteral("?= 1,000.50"));
    QCOMPARE(d.balanceOf(2).amount, QStringLiteral("0.00"));
}

void TestVoucherDraft::editReplacesTheVoucherAsOneUnit()
{
    TestBook b(TestChart::Vouchers);
    b.session->workingDate = kDate;
    VoucherDraft d(*b.session);
    QVERIFY(d.open().ok);
    fillSimple(d, 100);
    QVERIFY(d.save().ok); // voucher 2, A0001
    fillSimple(d, 200);
    QVERIFY(d.save().ok); // voucher 3, A0002

    QVERIFY(d.startEdit().ok);
    QCOMPARE(d.listing().serials, (QStringList{"A0001", "A0002"}));
    QCOMPARE(d.saveEnabled(), true);
    QVERIFY(d.chooseBySerial(QStringLiteral("a0001")).ok);
    QCOMPARE(d.voucherNo(), 2);
    QCOMPARE(d.serial(), QStringLiteral("A0001"));
    QCOMPARE(d.type(), QStringLiteral("Journal-A"));
    QCOMPARE(d.lines().size(), 2);
    QCOMPARE(d.lines()[0].entry, QStringLiteral("gub *]="));
    QCOMPARE(d.lines()[1].entry, QStringLiteral("sldzg cfDbfgL qm]="));
    QCOMPARE(d.status(), QStringLiteral("Editing Voucher...!"));

    // Index_Rec is part of this snapshot, so even lines deleted and written again under new
    // indexes would show up as a change.
    const QVariant before = b.value(QStringLiteral(
        "SELECT group_concat(Index_Rec || ':' || code || ':' || debit || ':' || credit) FROM "
        "Master WHERE voucher_no = 2"));

    // A line that cannot be written: the old lines must survive.
    b.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Master WHEN NEW.code = 6 "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // These two lines keep the voucher balanced, 110 on each side, so save passes its own checks
    // and fails only at the trigger. A delete of the old lines outside the same transaction would
    // then lose them.
    enterLine(d, QStringLiteral("rfdn *]="), 10);
    enterLine(d, QStringLiteral("gub qm]="), 10);
    Outcome o = d.save();
    QVERIFY(!o.ok);
    QVERIFY(o.message.contains(QStringLiteral("refused")));
    QCOMPARE(b.value(QStringLiteral("SELECT group_concat(Index_Rec || ':' || code || ':' || "
                                    "debit || ':' || credit) FROM Master WHERE voucher_no = 2")),
             before);
    b.exec(QStringLiteral("DROP TRIGGER refuse"));

    // Another voucher's serial is refused and the voucher stays as it was.
    d.unlockSerial();
    // The draft still holds its four balanced lines after the failed save, so this attempt gets as
    // far as the serial, which belongs to voucher 3.
    d.setSerial(QStringLiteral("A0002"));
    o = d.save();
    QCOMPARE(o.message, QStringLiteral("Your Voucher No. already exist."));
    QCOMPARE(b.value(QStringLiteral("SELECT group_concat(Index_Rec || ':' || code || ':' || "
                                    "debit || ':' || credit) FROM Master WHERE voucher_no = 2")),
             before);

    // Its own serial is fine; the lines are replaced, written to the chosen branch.
    d.setSerial(QStringLiteral("A0001"));
    b.exec(QStringLiteral("INSERT INTO tblBranch (sn, Name) VALUES (4, 'zfvf 1'), (7, 'zfvf 2')"));
    // The branch is chosen by name and shown as three digits, while the rows store the plain
    // number 7 in Bid.
    d.chooseBranch(QStringLiteral("zfvf 2"));
    QCOMPARE(d.branchIdText(), QStringLiteral("007"));
    QVERIFY(d.save().ok);
    // Four lines and not six: the two old ones were removed when the four of the draft were
    // written. The voucher keeps its number, and voucher 3 is untouched.
    QCOMPARE(linesOf(b, 2), 4);
    QCOMPARE(b.value(QStringLiteral("SELECT count(*) FROM Master WHERE voucher_no = 2 AND Bid = 7"))
                 .toInt(),
             4);
    QCOMPARE(b.value(QStringLiteral("SELECT group_concat(REC_NO) FROM Master WHERE voucher_no = 2"))
                 .toString(),
             QStringLiteral("1,2,3,4"));
    QCOMPARE(linesOf(b, 3), 2);
    QCOMPARE(d.mode(), VoucherDraft::Mode::Edit);
    // A saved edit leaves the draft in edit mode with nothing loaded, which voucher number 0
    // marks, but the serial stays selected.
    QCOMPARE(d.voucherNo(), 0);
    QCOMPARE(d.selectedSerial(), QStringLiteral("A0001"));
    QVERIFY(d.lines().isEmpty());
}

void TestVoucherDraft::editChoicesAndMessages()
{
    TestBook b(TestChart::Vouchers);
    b.session->workingDate = kDate;
    VoucherDraft d(*b.session);
    QVERIFY(d.open().ok);
    fillSimple(d);
    QVERIFY(d.save().ok);
    QVERIFY(d.startEdit().ok);
    // Entering edit mode loads nothing by itself, so an account is refused until a voucher has
    // been chosen.
    QCOMPARE(d.takeAccount(QStringLiteral("gub")).message,
             QStringLiteral("Voucher not loaded...!"));
    QCOMPARE(d.chooseBySerial(QStringLiteral("Z1")).message,
             QStringLiteral("Not a valid voucher No."));
    // An empty choice is accepted, unlike an unknown serial.
    QVERIFY(d.chooseBySerial(QString()).ok);
    QCOMPARE(d.chooseByNumber(QStringLiteral("77")).message,
             QStringLiteral("Not a Valid Serial No."));
    QVERIFY(d.chooseByNumber(QStringLiteral("2")).ok);
    QCOMPARE(d.selectedSerial(), QStringLiteral("A0001"));
    QVERIFY(d.checkPrint().ok);
    QCOMPARE(d.load(42).message, QStringLiteral("Not a Valid Voucher or Record not found."));

    // Ticking one series unticks the other; a date filter narrows the lists.
    d.setFilterJournalA(true);
    d.setFilterJournalB(true);
    QVERIFY(!d.filterJournalA());
    // The only voucher is in series A, so the list under the B filter is empty.
    QVERIFY(d.listing().serials.isEmpty());
    d.setFilterJournalB(false);
    d.setFilterDate(QStringLiteral("2081÷05÷11"));
    QVERIFY(d.listing().serials.isEmpty());
    d.setFilterDate(kDate);
    QCOMPARE(d.listing().serials, QStringList{QStringLiteral("A0001")});
    // Listing every date stopped part-way keeps the filter and the lists as they were.
    const auto stop = [](qint64, qint64) { return false; };
    d.setListingProgress(stop);
    d.setFilterDate(QString());
    QCOMPARE(d.filterDate(), kDate);
    QCOMPARE(d.listing().serials, QStringList{QStringLiteral("A0001")});
    d.setListingProgress({});
    d.setFilterDate(QString());
    // With the progress call back to stopping, ticking a series has to read every date again. That
    // reading is cut short, so the tick itself must be undone to match the lists still shown.
    d.setListingProgress(stop);
    d.setFilterJournalB(true);
    QVERIFY(!d.filterJournalB());
    d.setListingProgress({});
    d.setFilterDate(kDate);

    // Cancel in edit mode loads the voucher again.
    QVERIFY(d.chooseBySerial(QStringLiteral("A0001")).ok);
    // Takes out the 100 debit and puts in 5, so a reload can be told from the edited grid by its
    // first line. The first call reloads and returns false; the second finds nothing to cancel and
    // returns true.
    d.removeLine(0);
    enterLine(d, QStringLiteral("gub *]="), 5);
    QVERIFY(!d.closeOrCancel());
    QCOMPARE(d.lines().size(), 2);
    QCOMPARE(d.lines()[0].debit, 100.0);
    QVERIFY(d.closeOrCancel());

    QVERIFY(d.startNew().ok);
    // A new voucher has no stored lines yet, so there is nothing to print.
    QCOMPARE(d.checkPrint().message, QStringLiteral("Voucher Number or Record(s) Not Found."));
}

void TestVoucherDraft::lockAndRights()
{
    TestBook b(TestChart::Vouchers);
    b.session->workingDate = kDate;
    VoucherDraft d(*b.session);
    QVERIFY(d.open().ok);
    fillSimple(d);
    QVERIFY(d.save().ok); // 2
    fillSimple(d);
    QVERIFY(d.save().ok); // 3
    // A row naming a voucher in Vno locks that voucher. The row with NULL must lock nothing, or
    // voucher 3 could not be edited below.
    b.exec(QStringLiteral("INSERT INTO tblTransaction (tranid, Vno) VALUES (1, 2), (2, NULL)"));

    QVERIFY(d.startEdit().ok);
    QVERIFY(d.load(2).ok);
    QVERIFY(d.locked());
    QVERIFY(!d.saveEnabled());
    // save refuses a locked voucher by itself and does not rely on the window disabling its
    // button.
    QVERIFY(!d.save().ok);
    QVERIFY(d.load(3).ok);
    QVERIFY(!d.locked());
    QVERIFY(d.saveEnabled());

    // An ordinary user may look and enter new vouchers, but not change saved ones.
    b.session->isSuper = false;
    // The right is changed on the session the draft already uses, and entering edit mode again is
    // enough for it to take effect.
    QVERIFY(d.startEdit().ok);
    QVERIFY(!d.saveEnabled());
    QVERIFY(d.chooseBySerial(QStringLiteral("A0002")).ok);
    QVERIFY(!d.saveEnabled());
    QVERIFY(!d.gridEnabled());
    QCOMPARE(d.save().message, QStringLiteral("No authority."));
    QCOMPARE(d.checkAmountCorrection().message, QStringLiteral("No authority."));
    QVERIFY(d.startNew().ok);
    QVERIFY(d.saveEnabled());
    fillSimple(d);
    QVERIFY(d.save().ok);
}

// The line lands on the row picked, not on the first account of that name; amounts the paisa
// arithmetic cannot carry never enter the grid.
void TestVoucherDraft::sameNamedAccountsAndAmountLimit()
{
    TestBook b(TestChart::Vouchers);
    // Added before the draft opens, so the list holds two accounts that read "gub" and differ only
    // in code, 1 and 7.
    b.exec(QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype, stock) VALUES "
                          "(7, 3, 'gub', 'BS', 0)"));
    b.session->workingDate = kDate;
    VoucherDraft d(*b.session);
    QVERIFY(d.open().ok);
    d.chooseType(QStringLiteral("Journal-A"));
    // Looks for the entry by code and side because its text is the same for both accounts; -1
    // stays if none is found.
    int second = -1;
    for (int i = 0; i < d.accountEntries().size(); ++i) {
        if (d.accountEntries()[i].code == 7 &&
            d.accountEntries()[i].side == VoucherDraft::Side::Credit)
            second = i;
    }
    QVERIFY(second >= 0);
    QVERIFY(d.takeAccountEntry(second).ok);
    d.setCredit(40);
    QVERIFY(d.commitLine());
    QVERIFY(d.takeAccountByCode(1, VoucherDraft::Side::Debit).ok);
    d.setDebit(40);
    QVERIFY(d.commitLine());
    QCOMPARE(d.lines()[0].code, 7);
    QCOMPARE(d.lines()[1].code, 1);
    QVERIFY(!d.takeAccountByCode(99, VoucherDraft::Side::Debit).ok);

    // 1e12 + 0.01 is the smallest step past the limit tried here. NaN needs its own case because
    // every ordering comparison with it is false, so a plain "greater than" test would let it in.
    for (double bad : {1e17, 1e12 + 0.01, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        QVERIFY(d.takeAccountByCode(1, VoucherDraft::Side::Debit).ok);
        d.setDebit(bad);
        QVERIFY(!d.commitLine());
        // Clears the refused line from the entry row so that the next value starts from a fresh
        // one.
        d.abandonLine();
    }
    QCOMPARE(d.lines().size(), 2);
    d.setNarration(QStringLiteral("x"));
    QVERIFY(d.save().ok);
    QCOMPARE(b.value(QStringLiteral("SELECT code FROM Master WHERE credit = 40")).toInt(), 7);

    // Far beyond any integer paisa count, unequal amounts still differ.
    QVERIFY(!sameAmount(1e17, 2e17));
    QVERIFY(!sameAmount(1e19, -1e19));
    QVERIFY(!isZeroAmount(1e19));
    QVERIFY(sameAmount(100.004, 100.001));
}

// Runs without a GUI application object. The moc file has to be included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestVoucherDraft)
#include "tst_voucherdraft.moc"
