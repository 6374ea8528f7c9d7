// The year-end transfer on a small book worked out by hand.
//
// Source year: cash 50,000 and 100 kg of rice at 100 (10,000) brought in, the savings fund
// carrying 5,000 and share capital 55,000; during the year 20 kg of rice bought for 2,000
// cash, interest received and salary paid. With interest 3,000.50 and salary 1,800 the year
// makes a surplus of 1,200.50; with the two swapped a deficit of 1,200.50.

#include "finalfixture.h"
#include "support/outcomecheck.h"

#include "calendar/datecheck.h"
#include "chart/accounttransfer.h"
#include "chart/openingbalances.h"
#include "finalaccounts/finallist.h"
#include "finalaccounts/finalstatements.h"
#include "finalaccounts/yearendtransfer.h"
#include "session/money.h"
#include "session/session.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

namespace {

// Builds the SQL statements that fill the source book. Every voucher balances: the opening one has
// debits of 50,000 + 10,000 against credits of 5,000 + 55,000, and the purchase moves 2,000 from
// cash to rice. Only the interest, the salary and the name of account 3 vary, so expected figures
// in the tests can be worked out from these lines.
QStringList sourceBook(double interest, double salary, const QString &fundName)
{
    // The markers run in the order of the arg() calls below, because QString::arg always fills the
    // lowest number left. A new column therefore needs its marker and its call at the same
    // position. sqty is fixed at 0, so a sale can't be written through this template.
    const QString line = QStringLiteral(
        "INSERT INTO Master (Index_Rec, voucher_no, Vno, vtype, date, code, acname, actype, "
        "debit, credit, Bid, pqty, sqty, rate) VALUES (%1, %2, '%3', '%4', '%5', %6, 'x', '%7', "
        "%8, %9, 1, %10, 0, %11)");
    // Makes one Master line. Vno is the voucher number padded with zeros to five digits, so
    // voucher 2 gives '00002', and amounts are written with two decimals, so 3000.5 becomes
    // 3000.50. Quantity and rate default to 0 for lines that move no stock.
    auto m = [&](int idx, int vno, const char *vtype, int code, const char *type, double dr,
                 double cr, double qty = 0, double rate = 0) {
        return line.arg(idx)
            .arg(vno)
            .arg(QStringLiteral("%1").arg(vno, 5, 10, QLatin1Char('0')))
            .arg(QString::fromLatin1(vtype))
            .arg(QStringLiteral("2081\u00F704\u00F701"))
            .arg(code)
            .arg(QString::fromLatin1(type))
            .arg(dr, 0, 'f', 2)
            .arg(cr, 0, 'f', 2)
            .arg(qty)
            .arg(rate);
    };
    // The chart goes in from the top down, then the vouchers. Each level points to the one above
    // by number: rice is account 2, under sub-ledger 2, under ledger 2, under group 1. The fund
    // name replaces the marker in the Acc statement alone, so ledger 3 keeps its name even when
    // account 3 gets another. Account 7 shares sub-ledger 1 with cash but has no Master line. The
    // 5,000 and 55,000 credits stand only in Master, not in the Acc rows.
    return {
        QStringLiteral("INSERT INTO [Default] VALUES (1, ';Dklt', 'BS', 0)"),
        QStringLiteral("INSERT INTO [Default] VALUES (2, 'kÒ+hL tyf bfloTj', 'BS', 0)"),
        QStringLiteral("INSERT INTO [Default] VALUES (3, 'cfDbfgL', 'PL', 0)"),
        QStringLiteral("INSERT INTO [Default] VALUES (4, 'vr{', 'PL', 0)"),
        QStringLiteral("INSERT INTO Ledger VALUES (1, 1, 'rfnÚ ;Dklt', 'BS', 0)"),
        QStringLiteral("INSERT INTO Ledger VALUES (2, 1, 'df}Hbft', 'BS', 1)"),
        QStringLiteral("INSERT INTO Ledger VALUES (3, 2, 'art sf]if', 'BS', 0)"),
        QStringLiteral("INSERT INTO Ledger VALUES (4, 2, 'kÒ+hL vftf', 'BS', 0)"),
        QStringLiteral("INSERT INTO Ledger VALUES (5, 3, 'Aofh cfDbfgL', 'PL', 0)"),
        QStringLiteral("INSERT INTO Ledger VALUES (6, 4, 'sd{rf/L vr{', 'PL', 0)"),
        QStringLiteral("INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES "
                       "(1, 1, 'gub vftf', 'BS', 0), (2, 2, ';fdfg', 'BS', 1), "
                       "(3, 3, 'clws÷GoÒg art', 'BS', 0), (4, 4, 'z]o/ kÒ¤hL', 'BS', 0), "
                       "(5, 5, 'Aofh', 'PL', 0), (6, 6, 'tna', 'PL', 0)"),
        QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype, stock, BigUnit, Prate, "
                       "Srate, Opening_Dr, qty, Unit) VALUES "
                       "(1, 1, 'gub', 'BS', 0, NULL, 0, 0, 50000, 0, 'x'), "
                       "(2, 2, 'rfdn', 'BS', 1, 'kg', 100, 120, 10000, 100, 'kg'), "
                       "(3, 3, '%1', 'BS', 0, NULL, 0, 0, 0, 0, NULL), "
                       "(4, 4, 'z]o/ kÒ¤hL', 'BS', 0, NULL, 0, 0, 0, 0, NULL), "
                       "(5, 5, 'Aofh cfDbfgL', 'PL', 0, NULL, 0, 0, 0, 0, NULL), "
                       "(6, 6, 'tna', 'PL', 0, NULL, 0, 0, 0, 0, NULL), "
                       "(7, 1, 'kmlg{r/', 'BS', 0, NULL, 0, 0, 0, 0, NULL)")
            .arg(fundName),
        m(1, 1, "Opening Balance", 1, "BS", 50000, 0),
        m(2, 1, "Opening Balance", 2, "BS", 10000, 0, 100, 100),
        m(3, 1, "Opening Balance", 3, "BS", 0, 5000),
        m(4, 1, "Opening Balance", 4, "BS", 0, 55000),
        m(5, 2, "Journal-A", 1, "BS", interest, 0),
        m(6, 2, "Journal-A", 5, "PL", 0, interest),
        m(7, 3, "Journal-B", 6, "PL", salary, 0),
        m(8, 3, "Journal-B", 1, "BS", 0, salary),
        m(9, 4, "Purchase", 2, "BS", 2000, 0, 20, 100),
        m(10, 4, "Purchase", 1, "BS", 0, 2000),
    };
}

// Opening position of one account as read back from Acc. The zero defaults and empty unit are also
// what a lookup of an unknown code returns from a const map, so a test should check the keys
// before trusting zero amounts.
struct Opening
{
    double dr = 0;
    double cr = 0;
    double qty = 0;
    QString unit;
};

// Reads the opening columns of Acc into a map keyed by account code. QMap sorts its keys, so the
// list of codes can be compared directly although the query gives no order. A NULL amount reads as
// 0.
QMap<qint64, Opening> openings(const Book &book)
{
    QMap<qint64, Opening> out;
    QSqlQuery q(book.db());
    q.exec(QStringLiteral("SELECT accode, Opening_Dr, Opening_Cr, qty, Unit FROM Acc"));
    while (q.next())
        out[q.value(0).toLongLong()] = {q.value(1).toDouble(), q.value(2).toDouble(),
                                        q.value(3).toDouble(), q.value(4).toString()};
    return out;
}

// Every row of the chart tables and Master, for before-and-after comparisons.
QString dumpBook(const Book &book)
{
    QStringList out;
    for (const char *t : {"[Default]", "Ledger", "SubLedger", "Acc", "Master"}) {
        QSqlQuery q(book.db());
        // Sorting by the first column keeps rows in a steady order, so a table that was emptied
        // and restored to the same content still gives the same text. Default is an SQL keyword,
        // hence the brackets in the table list.
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(t)));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Tests of the transfer between two book files. Each slot that needs books calls makeBooks()
// itself and so gets a fresh pair, which keeps the slots independent of their running order. Qt
// Test runs a slot once per row of the _data slot with the same name, so those rows get fresh
// books too.
class TestYearEndTransfer : public QObject
{
    Q_OBJECT
private slots:
    void carriesBalancesStockAndResult_data();
    void carriesBalancesStockAndResult();
    void openingPositionMatchesBalanceSheet_data();
    void openingPositionMatchesBalanceSheet();
    void resultIgnoresRedefinedSavedQuery();
    void missingSavingsFund();
    void refusesDestinationWithVouchers();
    void failureMidwayLeavesDestinationUnchanged();
    void accountTransferChecks();

private:
    // The default fund name is the one quoted in the transfer's warning; passing another name
    // leaves the year's result without an account to go to.
    void makeBooks(double interest, double salary,
                   const QString &fundName = QStringLiteral("art sf]if"));

    // Declared before the books because members are destroyed in reverse order: both Book objects
    // are gone before the directory is removed.
    QTemporaryDir mDir;
    int mRun = 0;
    Book mSource;
    Book mDestination;
};

void TestYearEndTransfer::makeBooks(double interest, double salary, const QString &fundName)
{
    // Both books are closed before the members are reused for new files. The run number goes into
    // the file names, so data written by an earlier test or data row can't show up in this one.
    mSource.close();
    mDestination.close();
    ++mRun;
    const QString src = mDir.filePath(QStringLiteral("src%1.db").arg(mRun));
    const QString dst = mDir.filePath(QStringLiteral("dst%1.db").arg(mRun));
    QString error;
    QVERIFY2(fixture::createBook(src, sourceBook(interest, salary, fundName), &error),
             qPrintable(error));
    // The new year's book already holds a chart of its own, which the transfer replaces.
    QVERIFY2(fixture::createBook(
                 dst,
                 {QStringLiteral("INSERT INTO [Default] VALUES (9, 'old', 'BS', 0)"),
                  QStringLiteral("INSERT INTO Acc (accode, subcode, name, actype, Opening_Dr) "
                                 "VALUES (99, 1, 'old account', 'BS', 7)")},
                 &error),
             qPrintable(error));
    QVERIFY(mSource.open(src));
    QVERIFY(mDestination.open(dst));
}

void TestYearEndTransfer::carriesBalancesStockAndResult_data()
{
    // Column names and types must match the QFETCH calls in the test. Values are therefore written
    // as doubles, 1800.0 and not 1800, since Qt Test rejects a value whose type differs from its
    // column.
    QTest::addColumn<double>("interest");
    QTest::addColumn<double>("salary");
    QTest::addColumn<double>("result");
    QTest::addColumn<double>("cash");
    QTest::addColumn<double>("fundDr");
    QTest::addColumn<double>("fundCr");
    // The fund carries 5,000 credit; the result is added to it.
    QTest::newRow("surplus") << 3000.50 << 1800.0 << 1200.50 << 49200.50 << 0.0 << 6200.50;
    // Cash is 50,000 + 1,800 - 3,000.50 - 2,000 = 46,799.50. The fund falls to 5,000 - 1,200.50 =
    // 3,799.50 and stays on the credit side, so its debit is 0 here as well.
    QTest::newRow("deficit") << 1800.0 << 3000.50 << -1200.50 << 46799.50 << 0.0 << 3799.50;
}

void TestYearEndTransfer::carriesBalancesStockAndResult()
{
    QFETCH(double, interest);
    QFETCH(double, salary);
    QFETCH(double, result);
    QFETCH(double, cash);
    QFETCH(double, fundDr);
    QFETCH(double, fundCr);
    makeBooks(interest, salary);

    YearEndTransfer t(mSource, mDestination);
    // The work count is read after prepare() and before run(). Other tests call run() directly, so
    // a separate prepare() is not required for a transfer.
    QVERIFY(t.prepare().ok);
    // 4 groups + 6 ledgers + 6 sub-ledgers + 7 accounts, 4 closing balances, 1 stock item.
    QCOMPARE(t.workCount(), 28);
    qint64 lastDone = 0;
    // Holds views, not copies, so the stage texts passed to the callback must stay alive until the
    // comparison after the run.
    QList<QStringView> stages;
    const auto o = t.run([&](QStringView stage, qint64 done, qint64 total) {
        QCOMPARE(total, 28);
        QVERIFY(done >= lastDone);
        lastDone = done;
        // Only a change of stage is recorded. Repeated reports of one stage collapse into one
        // entry, while a return to an earlier stage would add a fourth and fail the comparison
        // below.
        if (stages.isEmpty() || stages.last() != stage) stages << stage;
    });
    QVERIFY_OK(o);
    const YearEndTransfer::Summary &r = *o;
    // Progress has to end exactly at the total. The fund stage is reported but adds nothing to the
    // 28 units, which the chart rows, balances and stock item already make up.
    QCOMPARE(lastDone, 28);
    QCOMPARE(stages,
             (QList<QStringView>{YearEndTransfer::kStageChart, YearEndTransfer::kStageBalances,
                                 YearEndTransfer::kStageFund}));

    // Nothing was sold, and the 2,000 purchase is matched by the rise in stock: 10,000 + 2,000 -
    // 12,000 = 0. The whole result comes from interest and salary.
    QCOMPARE(r.trading, 0.0);
    QCOMPARE(r.incomeExpenditure, result);
    QCOMPARE(r.result, result);
    QCOMPARE(r.fundCode, std::optional<qint64>(3));
    QVERIFY(r.warning.isEmpty());
    QCOMPARE(r.accounts, 7);
    // Cash, rice, the fund and share capital carry balances. Interest and salary end in the result
    // instead, and account 7 has no lines.
    QCOMPARE(r.balances, 4);
    QCOMPARE(r.stockItems, 1);

    const QMap<qint64, Opening> o2 = openings(mDestination);
    QCOMPARE(o2.keys(), (QList<qint64>{1, 2, 3, 4, 5, 6, 7})); // the old chart is gone
    QCOMPARE(o2[1].dr, cash);
    QCOMPARE(o2[1].cr, 0.0);
    // The source has 'x' as the unit of cash and NULL for the other accounts without stock; both
    // arrive as "...". Only rice keeps its own unit.
    QCOMPARE(o2[1].unit, QStringLiteral("..."));
    // Rice is in both queries: its stock (120 kg at 100) wins over its ledger balance.
    QCOMPARE(o2[2].dr, 12000.0);
    QCOMPARE(o2[2].qty, 120.0);
    QCOMPARE(o2[2].unit, QStringLiteral("kg"));
    QCOMPARE(o2[3].dr, fundDr);
    QCOMPARE(o2[3].cr, fundCr);
    QCOMPARE(o2[4].cr, 55000.0);
    for (qint64 code : {5, 6, 7}) { // income, expenditure, an account without lines
        QCOMPARE(o2[code].dr, 0.0);
        QCOMPARE(o2[code].cr, 0.0);
        QCOMPARE(o2[code].unit, QStringLiteral("..."));
    }
    // With the surplus both sides come to 61,200.50: 49,200.50 cash and 12,000 rice against
    // 6,200.50 fund and 55,000 capital. With the deficit they come to 58,799.50.
    QCOMPARE(r.openingDebit, r.openingCredit);

    // Nothing but the closing stock query changed in the source.
    QSqlQuery q(mSource.db());
    QVERIFY(q.exec(QStringLiteral("SELECT Opening_Dr FROM Acc WHERE accode = 1")) && q.next());
    QCOMPARE(q.value(0).toDouble(), 50000.0);
}

void TestYearEndTransfer::openingPositionMatchesBalanceSheet_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<double>("trading");
    QTest::addColumn<double>("total");
    // Assets are 46,799.50 cash and 12,000 rice; the other side is 3,799.50 fund and 55,000
    // capital.
    QTest::newRow("deficit") << false << 0.0 << 58799.50;
    // 30 kg that cost 3,000 sold for 4,500 cash: a gross surplus of 1,500 turns the year's
    // deficit of 1,200.50 into a surplus of 299.50.
    QTest::newRow("rice sold") << true << 1500.0 << 60299.50;
}

void TestYearEndTransfer::openingPositionMatchesBalanceSheet()
{
    QFETCH(bool, sale);
    QFETCH(double, trading);
    QFETCH(double, total);
    makeBooks(1800, 3000.50);
    if (sale) {
        QSqlQuery q(mSource.db());
        QVERIFY2(q.exec(QStringLiteral(
                     "INSERT INTO Master (Index_Rec, voucher_no, Vno, vtype, date, code, acname, "
                     "actype, debit, credit, Bid, pqty, sqty, rate) VALUES "
                     "(11, 5, '00005', 'Sales', '2081\u00F704\u00F701', 1, 'x', 'BS', 4500, 0, 1, "
                     "0, 0, 0), "
                     "(12, 5, '00005', 'Sales', '2081\u00F704\u00F701', 2, 'x', 'BS', 0, 4500, 1, "
                     "0, 30, 150)")),
                 qPrintable(q.lastError().text()));
    }
    // The source's balance sheet total over the whole year.
    FinalReportParams p = fixture::params();
    ReportTable bs;
    QVERIFY_TAKE(bs, FinalStatements::show(mSource, FinalStatements::Statement::BalanceSheet, p));
    // Collects the figure of each total row. The comparison also fixes their number at two, so a
    // missing or additional total row fails the test even if the amounts are right.
    QList<double> sideTotals;
    for (int row = 0; row < bs.rowCount(); ++row) {
        if (bs.row(row).kind == ReportRow::Kind::Total)
            sideTotals << bs.cell(row, FinalList::kTotal).number;
    }
    QCOMPARE(sideTotals, (QList<double>{total, total}));

    YearEndTransfer t(mSource, mDestination);
    const auto transferred = t.run();
    QVERIFY_OK(transferred);
    const YearEndTransfer::Summary &r = *transferred;
    QCOMPARE(r.trading, trading);
    QCOMPARE(roundPaisa(r.openingDebit), total);
    QCOMPARE(roundPaisa(r.openingCredit), total);

    // The new year's opening balance window: balanced, at the balance sheet's total.
    Session session(mDir.path());
    session.book = std::make_unique<Book>();
    // Opens the destination file through a second Book, so the totals are read back from what the
    // transfer stored and not from its summary.
    QVERIFY(session.book->open(mDestination.path()));
    session.isSuper = true;
    OpeningBalances ob(session);
    const OpeningBalances::Totals totals = ob.totals().value();
    QCOMPARE(roundPaisa(totals.debit), total);
    QCOMPARE(roundPaisa(totals.credit), total);
    QCOMPARE(OpeningBalances::differenceText(totals), QStringLiteral("0.00 Nill"));
    QVERIFY(ob.checkApply().ok);
}

void TestYearEndTransfer::resultIgnoresRedefinedSavedQuery()
{
    makeBooks(3000.50, 1800);
    // A report left "pl_ac" holding only the salary account.
    QVERIFY(mSource.redefineQuery(
        QStringLiteral("pl_ac"),
        QStringLiteral("SELECT 6 AS CODE, 1800.0 AS [Sum Of DEBIT], 0.0 AS [Sum Of CREDIT]")));
    YearEndTransfer t(mSource, mDestination);
    const auto transferred = t.run();
    QVERIFY_OK(transferred);
    const YearEndTransfer::Summary &r = *transferred;
    // A transfer that read the redefined query would see no interest and report -1,800 here.
    QCOMPARE(r.result, 1200.50);
}

void TestYearEndTransfer::missingSavingsFund()
{
    makeBooks(3000.50, 1800, QStringLiteral("art"));
    YearEndTransfer t(mSource, mDestination);
    const auto transferred = t.run();
    QVERIFY_OK(transferred);
    const YearEndTransfer::Summary &r = *transferred;
    // A missing fund account doesn't stop the transfer: the run succeeds, leaves the code unset
    // and puts the unposted amount into the warning. Debits of 49,200.50 + 12,000 then exceed
    // credits of 5,000 + 55,000 by just that 1,200.50.
    QVERIFY(!r.fundCode);
    QCOMPARE(r.warning, QStringLiteral("Surplus/Deficit (Amount: 1200.50) not Transferred.\n\n"
                                       ">> Check Account head 'art sf]if'"));
    const QMap<qint64, Opening> o = openings(mDestination);
    QCOMPARE(o[3].cr, 5000.0); // only its own balance
    QCOMPARE(o[1].dr, 49200.50);
}

void TestYearEndTransfer::refusesDestinationWithVouchers()
{
    makeBooks(3000.50, 1800);
    QSqlQuery q(mDestination.db());
    // One line in Master is enough for a refusal. The old chart alone is not, as the other tests
    // transfer into a book that has one.
    QVERIFY(
        q.exec(QStringLiteral("INSERT INTO Master (voucher_no, code, debit) VALUES (1, 99, 7)")));
    // Taken after the line is inserted, so the comparison covers the refused run alone.
    const QString before = dumpBook(mDestination);
    const Outcome o = YearEndTransfer(mSource, mDestination).run().outcome();
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("Opening Balance or transaction found.\n"
                                       "Opening Balance will not be transferred."));
    QCOMPARE(dumpBook(mDestination), before);

    // The same book on both sides never starts.
    Book same;
    // A separate Book object on the source's file, so the two arguments differ as objects though
    // the data is the same. Only the refusal is checked, not its message; this file also holds
    // Master lines.
    QVERIFY(same.open(mSource.path()));
    QVERIFY(!YearEndTransfer(mSource, same).prepare().ok);
}

void TestYearEndTransfer::failureMidwayLeavesDestinationUnchanged()
{
    makeBooks(3000.50, 1800);
    // The write of the share capital's balance fails, after the chart has been replaced.
    QSqlQuery q(mDestination.db());
    // The trigger reacts to updates only, so inserting the new chart passes, and so does writing a
    // zero credit to account 4. RAISE(ABORT) by itself undoes just the failing statement; an
    // unchanged dump afterwards shows that the earlier writes were rolled back as well.
    QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE OF Opening_Cr ON Acc "
                                  "WHEN NEW.accode = 4 AND NEW.Opening_Cr > 0 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")));
    const QString before = dumpBook(mDestination);
    YearEndTransfer t(mSource, mDestination);
    qint64 progressSeen = 0;
    const Outcome o =
        t.run([&](QStringView, qint64 done, qint64) { progressSeen = done; }).outcome();
    QVERIFY(!o.ok);
    QVERIFY(o.message.contains(QStringLiteral("disk I/O error")));
    // The chart makes up 23 of the 28 units, so a count above 20 shows that most of it had been
    // written before the failure.
    QVERIFY(progressSeen > 20); // it failed well into the work
    QCOMPARE(dumpBook(mDestination), before);
    QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    // The destination is free for the next attempt.
    QVERIFY(q.exec(QStringLiteral("DROP TRIGGER fail")));
    QVERIFY_OK(YearEndTransfer(mSource, mDestination).run());
}

void TestYearEndTransfer::accountTransferChecks()
{
    using C = AccountTransfer::Choice;
    const QString date = QStringLiteral("2082\u00F704\u00F701");
    QCOMPARE(AccountTransfer::authority(false).message,
             QStringLiteral("No Authority to Transfer Accounts."));
    QVERIFY(AccountTransfer::authority(true).ok);
    // The fourth value, the destination year, is empty, and one empty field makes the choice
    // incomplete.
    QVERIFY(!AccountTransfer::complete(
        C{QStringLiteral("Coop"), QStringLiteral("8182"), QStringLiteral("Coop"), {}, date}));

    makeBooks(3000.50, 1800);
    const C ok{QStringLiteral("Coop"), QStringLiteral("8182"), QStringLiteral("Coop"),
               QStringLiteral("8283"), date};
    // The destination passes although it holds an old chart with an opening amount, since it has
    // no Master lines.
    QVERIFY(AccountTransfer::check(ok, mDestination).ok);
    // One refused choice. The book is held by pointer, so the case refers to the test's own open
    // book.
    struct Case
    {
        C choice;
        const Book *open;
        QString message;
    };
    const QString noDate = QStringLiteral("Enter date to transfer Opening Balance.");
    // Each case departs from the accepted choice in one respect, so the message tells which check
    // refused it. Zeros and an unfilled mask both count as no date, while month 13 gets the date
    // check's own message. In the last case the companies differ only in letter case and the years
    // are equal, which still counts as the same book.
    const QList<Case> cases = {
        {C{ok.sourceCompany, ok.sourceYear, ok.destinationCompany, ok.destinationYear,
           QStringLiteral("0000\u00F700\u00F700")},
         &mDestination, noDate},
        {C{ok.sourceCompany, ok.sourceYear, ok.destinationCompany, ok.destinationYear,
           QStringLiteral("====\u00F7==\u00F7==")},
         &mDestination, noDate},
        {C{ok.sourceCompany, ok.sourceYear, ok.destinationCompany, ok.destinationYear,
           QStringLiteral("2082\u00F713\u00F701")},
         &mDestination, DateCheckMessage(DateBadMonth)},
        // The open book is the closed year: it holds lines.
        {ok, &mSource,
         QStringLiteral("Opening Balance or transaction found.\nOpening Balance will not be "
                        "transferred.")},
        {C{QStringLiteral("Coop"), QStringLiteral("8182"), QStringLiteral("coop"),
           QStringLiteral("8182"), date},
         &mDestination,
         QStringLiteral("The records from same source to same distination will not be "
                        "transferred.")},
    };
    for (const Case &c : cases) {
        const Outcome o = AccountTransfer::check(c.choice, *c.open);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, c.message);
    }
    QCOMPARE(AccountTransfer::question(ok),
             QStringLiteral("Are you sure to transfer Account?\r\n\r\nFrom:                  "
                            "Coop [8182]\r\n\r\nTo:                  Coop [8283]"));
}

// Runs the tests under QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestYearEndTransfer)
#include "tst_yearendtransfer.moc"
