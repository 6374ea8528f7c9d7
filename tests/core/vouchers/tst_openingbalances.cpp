/*
 * Checks how opening balances travel from the Opening_Dr and Opening_Cr columns of Acc into
 * voucher 1 of Master. Amounts are set by SQL, by setAndApply() or by select(), setDebit() and
 * update(); apply() then writes them as 'Opening Balance' lines, provided the two sides agree and
 * the date is acceptable. The tests cover the refusals and that they leave the book unchanged, the
 * exact lines written, repeated applying, also after an account merge, and the limits on amounts.
 * Each test builds its own book, so their order does not matter.
 */
#include "support/outcomecheck.h"
#include "support/testbook.h"

#include "chart/accountmerge.h"
#include "chart/openingbalances.h"
#include "session/money.h"

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

class TestOpeningBalances : public QObject
{
    Q_OBJECT
private slots:
    void totalsAndRefusals();
    void applyWritesOneLinePerAccount();
    void selectAndUpdate();
    void applyAfterMerge();
    void amountsOutOfRange();
};

void TestOpeningBalances::totalsAndRefusals()
{
    TestBook b(TestChart::Vouchers);
    OpeningBalances ob(*b.session);
    QCOMPARE(ob.differenceLabel(), QStringLiteral("0.00 Cr")); // before any selection
    // Zero has two forms: the label starts as "0.00 Cr", while the text worked out from real
    // totals says "0.00 Nill".
    QCOMPARE(OpeningBalances::differenceText(ob.totals().value()), QStringLiteral("0.00 Nill"));
    QCOMPARE(ob.checkApply().message, QStringLiteral("No Opening Balance Found."));

    b.exec(QStringLiteral("UPDATE Acc SET Opening_Dr = 1000 WHERE accode = 1"));
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Cr = 900 WHERE accode = 3"));
    // 1000 debit less 900 credit leaves 100 on the debit side; with 1100 credit further down it
    // turns to 100 Cr.
    QCOMPARE(OpeningBalances::differenceText(ob.totals().value()), QStringLiteral("100.00 Dr"));
    // An opening position that does not balance shows its difference before any selection.
    QCOMPARE(ob.differenceLabel(), QStringLiteral("100.00 Dr"));
    QCOMPARE(ob.checkApply().message,
             QStringLiteral("Debit Balance and Credit Balance are not equal."));
    QCOMPARE(ob.apply(QStringLiteral("2081÷04÷01")).message,
             QStringLiteral("Debit Balance and Credit Balance are not equal."));
    // The refusal comes before any write, so no opening line may exist yet.
    QCOMPARE(b.value(QStringLiteral("SELECT count(*) FROM Master")).toInt(), 0);

    b.exec(QStringLiteral("UPDATE Acc SET Opening_Cr = 1100 WHERE accode = 3"));
    QCOMPARE(OpeningBalances::differenceText(ob.totals().value()), QStringLiteral("100.00 Cr"));
    // Residue beyond the paisa does not count.
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Cr = 999.9999999 WHERE accode = 3"));
    // 1000 less 999.9999999 is far below 0.01, so the sides count as equal and checkApply()
    // passes.
    QCOMPARE(OpeningBalances::differenceText(ob.totals().value()), QStringLiteral("0.00 Nill"));
    QVERIFY(ob.checkApply().ok);

    // An import that would unbalance the book changes nothing.
    const Outcome o = ob.setAndApply({{2, 50, 0}}, QStringLiteral("2081÷04÷01"));
    QCOMPARE(o.message, QStringLiteral("Debit Balance and Credit Balance are not equal."));
    // The 50 for account 2 would make the debit side 1050 against 1000. Reading 0 back shows the
    // amount was not kept in Acc either, not just missing from Master.
    QCOMPARE(b.value(QStringLiteral("SELECT Opening_Dr FROM Acc WHERE accode = 2")).toDouble(),
             0.0);
    QCOMPARE(ob.apply(QStringLiteral("====÷==÷==")).message, QStringLiteral("Not a valid date."));
    b.session->fiscalYear = QStringLiteral("8182");
    // The first date is the month before the year starts. The second lies between the year's first
    // and last day when compared as text, yet it must be refused with the same message.
    for (const QString &date : {QStringLiteral("2081÷03÷31"), QStringLiteral("2081÷08÷31")}) {
        const Outcome bad = ob.apply(date);
        QVERIFY2(bad.message.contains(QStringLiteral("from 2081÷04÷01 to")), qPrintable(bad.message));
        // Names the input the message belongs to.
        QCOMPARE(bad.field, QStringLiteral("date"));
    }
    QCOMPARE(b.value(QStringLiteral("SELECT count(*) FROM Master")).toInt(), 0);
}

void TestOpeningBalances::applyWritesOneLinePerAccount()
{
    TestBook b(TestChart::Vouchers);
    // Ends up in the Bid column of the opening lines, the 3 before the account name in the
    // expected rows.
    b.session->branchId = QStringLiteral("3");
    b.addLine(2, QStringLiteral("A0001"), 4, 0, 10, 3); // an ordinary voucher comes first
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Dr = 700 WHERE accode = 1"));
    // 12.5 units at 24 make the 300. With the 700 on account 1 this equals the 1000 credit on
    // account 3, so apply() is allowed.
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Dr = 300, qty = 12.5, Prate = 24, "
                          "Unit = 'Kg' WHERE accode = 6"));
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Cr = 1000 WHERE accode = 3"));
    OpeningBalances ob(*b.session);
    // Starts outside the range of a percentage, so a callback that is never called fails the check
    // for 100.
    int progress = -1;
    QVERIFY(ob.apply(QStringLiteral("2081÷04÷01"), [&](int p) { progress = p; }).ok);
    QCOMPARE(progress, 100);
    // Applying also moves the session's working date to the opening date.
    QCOMPARE(b.session->workingDate, QStringLiteral("2081÷04÷01"));

    // Reads the opening lines afresh on each call, one string per line with 16 columns joined by
    // '|', sorted by account code.
    auto rows = [&] {
        QSqlQuery q(b.db());
        q.exec(QStringLiteral(
            "SELECT code, Index_Rec, debit, credit, pqty, Unit, rate, subcode, actype, date, "
            "voucher_no, Vno, particular, Remarks, Bid, acname FROM Master "
            "WHERE vtype = 'Opening Balance' ORDER BY code"));
        QStringList out;
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < 16; ++i)
                f << q.value(i).toString();
            out << f.join(QLatin1Char('|'));
        }
        return out;
    };
    // Every 'BS' account, also with zero amounts; none for income or expenditure.
    const QString n = OpeningBalances::narration();
    // Index_Rec starts at 2 because the ordinary voucher took 1. Codes 4 and 5 are missing as 'PL'
    // accounts, and '===' fills in for a missing unit.
    const QStringList expected{
        "1|2|700|0|0|===|0|1|BS|2081÷04÷01|1|00001|" + n + "|" + n + "|3|gub",
        "2|3|0|0|0|===|0|2|BS|2081÷04÷01|1|00001|" + n + "|" + n + "|3|g]kfn a}+s",
        "3|4|0|1000|0|===|0|3|BS|2081÷04÷01|1|00001|" + n + "|" + n + "|3|z]o/ kÒ+hL",
        "6|5|300|0|12.5|Kg|24|6|BS|2081÷04÷01|1|00001|" + n + "|" + n + "|3|rfdn",
    };
    QCOMPARE(rows(), expected);

    // Applying again updates the same lines and keeps their Index_Rec; a line whose account
    // left the balance sheet is neither updated nor removed.
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Dr = 800 WHERE accode = 1"));
    // 800 on account 1 and 300 on account 6 match the new 1100. Account 2 had no amounts, so its
    // change of type below does not upset the balance.
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Cr = 1100 WHERE accode = 3"));
    b.exec(QStringLiteral("UPDATE Acc SET actype = 'PL' WHERE accode = 2"));
    QVERIFY(ob.apply(QStringLiteral("2081÷04÷02")).ok);
    const QStringList again = rows();
    QCOMPARE(again.size(), 4);
    QVERIFY(again[0].startsWith(QStringLiteral("1|2|800|0|")));
    QVERIFY(again[0].contains(QStringLiteral("2081÷04÷02")));
    // The whole line is compared, so even its old date 2081÷04÷01 must survive, while account 1
    // moved to 04÷02.
    QCOMPARE(again[1], expected[1]);
    QVERIFY(again[2].startsWith(QStringLiteral("3|4|0|1100|")));
}

void TestOpeningBalances::selectAndUpdate()
{
    TestBook b(TestChart::Vouchers);
    // Chosen so that the stock fields visibly change on saving: 2.3 becomes 2 big units and 1 of 4
    // small ones, 2 + 1/4 = 2.25.
    b.exec(QStringLiteral("UPDATE Acc SET qty = 2.3, SmallUnitNo = 4, Prate = 1.234567 "
                          "WHERE accode = 2"));
    OpeningBalances ob(*b.session);
    // The names end with an extra entry that stands for all sub-ledgers.
    QCOMPARE(ob.lookInNames(),
             (QStringList{"gub vftf", "a}+s vftf", "z]o/", OpeningBalances::allSubLedgers()}));
    QStringList names;
    for (const auto &a : ob.accounts())
        names << a.name;
    // Stock and PL left out; in Nepali order (नगद, नेपाल बैंक, शेयर पूँजी).
    QCOMPARE(names, (QStringList{"gub", "g]kfn a}+s", "z]o/ kÒ+hL"}));
    QCOMPARE(ob.accounts(QStringLiteral("gub vftf")).size(), 1);
    // The space and the capital are ignored: "gub" and "g]kfn a}+s" both match.
    QCOMPARE(ob.search(QStringLiteral(" G")).size(), 2);
    QCOMPARE(OpeningBalances::checkSearchText(QStringLiteral("a'b")).message,
             QStringLiteral("Do not use the symbol ' or \"."));

    // Nothing is selected yet, so update() has no account to write to.
    QCOMPARE(ob.update().message, QStringLiteral("Select Account Name."));
    QCOMPARE(ob.select(99).message, QStringLiteral("Record Not Found."));
    QVERIFY(ob.select(2).ok);
    QVERIFY(ob.updateEnabled());
    ob.setDebit(500);
    // An account opens on one side only: a debit other than 0 locks the credit, and 0 frees it
    // again.
    QVERIFY(!ob.creditEnabled());
    ob.setDebit(0);
    QVERIFY(ob.creditEnabled());
    ob.setDebit(500);
    QVERIFY(ob.update().ok);
    QVERIFY(!ob.updateEnabled()); // until the next selection
    QCOMPARE(ob.differenceLabel(), QStringLiteral("500.00 Dr"));
    // The stock fields go back as loaded: 2 big units and round(0.3 * 4) = 1 small unit.
    QCOMPARE(b.value(QStringLiteral("SELECT qty FROM Acc WHERE accode = 2")).toDouble(), 2.25);
    // The rate is rounded to four decimals on the way back, 1.234567 to 1.2346.
    QCOMPARE(b.value(QStringLiteral("SELECT Prate FROM Acc WHERE accode = 2")).toDouble(), 1.2346);

    // Without this flag an account can still be selected, but update stays disabled.
    b.session->isSuper = false;
    QVERIFY(ob.select(2).ok);
    QVERIFY(!ob.updateEnabled());
}


// A merge moves one account's opening line onto another; applying the openings again must
// still leave one line per account and a voucher 1 whose sides agree.
void TestOpeningBalances::applyAfterMerge()
{
    TestBook b(TestChart::Vouchers);
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Dr = 1500 WHERE accode = 1"));
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Dr = 1500 WHERE accode = 2"));
    // 3000 matches the two debits of 1500, so the first apply() goes through.
    b.exec(QStringLiteral("UPDATE Acc SET Opening_Cr = 3000 WHERE accode = 3"));
    OpeningBalances ob(*b.session);
    QVERIFY(ob.apply(QStringLiteral("2081÷04÷01")).ok);

    AccountMerge merge(*b.session->book);
    AccountMerge::Request r;
    r.sourceCode = 2;
    r.targetCode = 1;
    r.targetName = QStringLiteral("gub");
    qint64 moved = 0;
    QVERIFY_TAKE(moved, merge.merge(r));
    // The one line moved is account 2's opening line, which leaves account 1 with two until the
    // next apply().
    QCOMPARE(moved, 1);

    QVERIFY(ob.apply(QStringLiteral("2081÷04÷01")).ok);
    // Takes the largest number of opening lines found for a single account; 1 proves that none has
    // a second.
    QCOMPARE(b.value(QStringLiteral("SELECT count(*) FROM Master WHERE vtype = 'Opening Balance' "
                                    "GROUP BY code ORDER BY count(*) DESC LIMIT 1"))
                 .toInt(),
             1);
    // Account 1 must return to its own 1500, not keep the merged 3000, and account 2 must have its
    // line back.
    for (const auto &[code, debit] : {std::pair{1, 1500.0}, std::pair{2, 1500.0}}) {
        QCOMPARE(b.value(QStringLiteral("SELECT sum(debit) FROM Master WHERE voucher_no = 1 AND "
                                        "code = %1")
                             .arg(code))
                     .toDouble(),
                 debit);
    }
    QCOMPARE(b.value(QStringLiteral("SELECT sum(debit) - sum(credit) FROM Master WHERE "
                                    "voucher_no = 1"))
                 .toDouble(),
             0.0);
}

// Amounts that are not finite or beyond 10 kharab never reach the book; others are rounded.
void TestOpeningBalances::amountsOutOfRange()
{
    TestBook b(TestChart::Vouchers);
    OpeningBalances ob(*b.session);
    // NaN needs its own case because every ordering comparison with it is false, so a plain
    // "greater than the limit" test would let it pass.
    for (double bad : {1e17, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        // The same amount stands on both sides, so for 1e17 the balance check alone would find
        // nothing to refuse.
        const Outcome o = ob.setAndApply({{1, bad, 0}, {3, 0, bad}}, QStringLiteral("2081÷04÷01"));
        QCOMPARE(o.message, amountLimitMessage());
        // Selecting anew in each round makes sure the refusal below is about the amount, not about
        // a missing selection.
        QVERIFY(ob.select(1).ok);
        ob.setDebit(bad);
        QCOMPARE(ob.update().message, amountLimitMessage());
    }
    QCOMPARE(b.value(QStringLiteral("SELECT count(*) FROM Master")).toInt(), 0);
    QCOMPARE(b.value(QStringLiteral("SELECT sum(Opening_Dr) FROM Acc")).toDouble(), 0.0);

    // Both amounts round to 1000.00, so they balance although the raw values differ by 0.003.
    QVERIFY(ob.setAndApply({{1, 1000.004, 0}, {3, 0, 1000.001}}, QStringLiteral("2081÷04÷01")).ok);
    QCOMPARE(b.value(QStringLiteral("SELECT debit FROM Master WHERE code = 1")).toDouble(), 1000.0);
    QVERIFY(ob.select(1).ok);
    ob.setDebit(12.345678);
    // A single update does not ask for equal sides: 12.35 debit is accepted while account 3 still
    // has 1000 credit.
    QVERIFY(ob.update().ok);
    QCOMPARE(b.value(QStringLiteral("SELECT Opening_Dr FROM Acc WHERE accode = 1")).toDouble(),
             12.35);
}

QTEST_GUILESS_MAIN(TestOpeningBalances)
#include "tst_openingbalances.moc"
