// The figures an auditor ties across reports, printed by the command line (CSV) and read
// straight from Master: the cash and the bank at the year's end, the year's result, the
// accumulated result and a month whose only movement of an income is a refund. The book is
// the hand-worked one (tests/data/finalaccounts.sql) with tests/data/figurecases.sql: all
// branches merged, a sale of stock, vouchers on the year's first and last day, an overdrawn
// cash account.

#include "session/datafolder.h"
#include "session/money.h"
#include "session/sqlconnection.h"
#include "support/outcomecheck.h"
#include "support/runcli.h"
#include "support/testdata.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

namespace {

// Each figure as SQL over Master and the chart.
const char *const kCash = "SELECT COALESCE(SUM(m.debit - m.credit), 0) FROM Master m JOIN Acc a "
                          "ON a.accode = m.code JOIN SubLedger s ON s.subcode = a.subcode WHERE "
                          "s.name = 'gub vftf'";
// Debit less credit, so an overdrawn balance comes out negative. COALESCE turns the NULL that SUM
// gives for no rows into 0.
const char *const kBank = "SELECT COALESCE(SUM(m.debit - m.credit), 0) FROM Master m JOIN Acc a "
                          "ON a.accode = m.code JOIN SubLedger s ON s.subcode = a.subcode WHERE "
                          "s.name = 'a}+s vftf'";
// The cash at the end of the day rice was sold for cash.
const char *const kCashOnSaleDay =
    "SELECT COALESCE(SUM(m.debit - m.credit), 0) FROM Master m JOIN Acc a ON a.accode = m.code "
    "JOIN SubLedger s ON s.subcode = a.subcode WHERE s.name = 'gub vftf' AND m.date <= "
    "'2082÷01÷20'";
// Closing stock at purchase rates, plus what the stock, trading, income and expenditure
// accounts earned less what they cost.
const char *const kResult =
    "SELECT COALESCE(SUM(CASE WHEN a.stock <> 0 THEN (m.pqty - m.sqty) * a.Prate ELSE 0 END), 0) "
    "+ COALESCE(SUM(CASE WHEN a.stock <> 0 OR a.actype IN ('TR', 'PL') THEN m.credit - m.debit "
    "ELSE 0 END), 0) FROM Master m JOIN Acc a ON a.accode = m.code";
// The result with the balance carried in the surplus and deficit sub-ledger.
const char *const kAccumulated =
    "SELECT (SELECT COALESCE(SUM(CASE WHEN a.stock <> 0 THEN (m.pqty - m.sqty) * a.Prate ELSE 0 "
    "END), 0) + COALESCE(SUM(CASE WHEN a.stock <> 0 OR a.actype IN ('TR', 'PL') THEN m.credit - "
    "m.debit ELSE 0 END), 0) FROM Master m JOIN Acc a ON a.accode = m.code) + (SELECT "
    "COALESCE(SUM(m.credit - m.debit), 0) FROM Master m JOIN Acc a ON a.accode = m.code JOIN "
    "SubLedger s ON s.subcode = a.subcode WHERE a.actype = 'BS' AND s.name = 'clws÷GoÒg art')";
// Service fees in Magh 2081: 8,000 received, 9,000 refunded.
const char *const kRefundMonth =
    "SELECT COALESCE(SUM(credit - debit), 0) FROM Master WHERE code = 6 AND substr(date, 1, 7) = "
    "'2081÷10'";

// Quoted fields may hold commas, quotes and line breaks.
QList<QStringList> parseCsv(const QString &text)
{
    // Reads one character at a time, with `quoted` telling whether commas and line breaks are data
    // or separators. For example, a,"x ""y"", z" and a line break give one row of two fields: a
    // and x "y", z.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one. This has to be tested before the
            // closing quote, or the first of the pair would end the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                // Steps over the second quote of the pair, which would otherwise be read as the
                // closing one.
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            // The last field of a line has no comma after it, so it is added here before the row
            // is stored.
            rows << (row << field);
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // A row is stored when its line break is reached, so the text must end with one for its last
    // row to count.
    return rows;
}

// "1,234.50", "(1234.50)" or "-1234.50"; nothing for a cell that is not an amount.
std::optional<double> amountOf(QString text)
{
    text = text.trimmed().remove(QLatin1Char(','));
    bool negative = false;
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2);
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok) return std::nullopt;
    return negative ? -v : v;
}

} // namespace

// Each data row pairs one SQL figure with one report that must show it. figure() works the figure
// out from the database, runs the report, picks the cell out of its CSV and compares the two.
// Several reports share the same SQL, so they are also tied to one another.
class TestFiguresAgree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void figure_data();
    void figure();

private:
    QTemporaryDir mDir;
};

void TestFiguresAgree::initTestCase()
{
    QString error;
    QVERIFY2(test::makeCoopFolder(
                 mDir.path(),
                 {QStringLiteral("data/finalaccounts.sql"), QStringLiteral("data/figurecases.sql")},
                 &error),
             qPrintable(error));
}

void TestFiguresAgree::figure_data()
{
    // The report's row is the last whose label cell starts with `label` and whose value cell
    // holds an amount. The figure is sign × (value + other sign × other); a side cell reading
    // credit turns it negative instead. Figures are debit positive, results surplus positive.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("labelColumn");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("valueColumn");
    // -1 here or in sideColumn means that the report has no such column.
    QTest::addColumn<int>("otherColumn");
    // With -1 the second column is subtracted, as for debit and credit columns; with 1 it is
    // added.
    QTest::addColumn<double>("otherSign");
    QTest::addColumn<int>("sideColumn");
    // Used where sideColumn is -1; with a side column the side alone decides the sign.
    QTest::addColumn<double>("sign");
    // Puts the report's own options between the fixed book and the CSV format. The return type is
    // deduced as a value, so the caller gets a copy and not a reference to the local list.
    const auto args = [](const char *report, std::initializer_list<const char *> options) {
        QStringList a{QStringLiteral("report"), QString::fromLatin1(report), QStringLiteral("Coop"),
                      QStringLiteral("8182")};
        for (const char *o : options)
            a << QString::fromUtf8(o);
        return a << QStringLiteral("--format") << QStringLiteral("csv");
    };
    const QString cash = QString::fromUtf8(kCash), bank = QString::fromUtf8(kBank),
                  result = QString::fromUtf8(kResult),
                  accumulated = QString::fromUtf8(kAccumulated),
                  refund = QString::fromUtf8(kRefundMonth);
    const QString closingCash = QStringLiteral("नगद मौज्दात");
    // The last day of the book's year, which starts on 2081/04/01. The month has 32 days, as
    // Bikram Sambat months can.
    const char *last = "2082/03/32";
    // An initializer_list does not own its strings' array; as a named variable it keeps that array
    // alive until the function ends, so the rows below can share it.
    const std::initializer_list<const char *> year = {"--periodic", "--from", "2081/04/01", "--to",
                                                      last};

    // Label and side are both column 1: the cell starts with the closing cash label and, when the
    // balance is a credit, also holds the credit word.
    QTest::newRow("cash: day book details")
        << cash << args("day-book", {"--date", last, "--form", "details"}) << 1 << closingCash << 2
        << -1 << 0.0 << 1 << 1.0;
    QTest::newRow("cash: day book summary")
        << cash << args("day-book", {"--date", last, "--form", "summary"}) << 1 << closingCash << 2
        << -1 << 0.0 << 1 << 1.0;
    QTest::newRow("cash: cash book") << cash << args("day-book", {"--date", last, "--form", "cash"})
                                     << 1 << closingCash << 2 << -1 << 0.0 << 1 << 1.0;
    // The report covers account 3 alone while the SQL sums the whole cash sub-ledger, so the two
    // agree as long as any other accounts there net to zero. The row wanted is the total, with its
    // side in column 6.
    QTest::newRow("cash: statement")
        << cash << args("statement", {"--account", "3", "--from", "2081/04/01", "--to", last}) << 2
        << QStringLiteral("जम्मा") << 5 << -1 << 0.0 << 6 << 1.0;
    // The sign of -1 turns the column round: 500 printed there counts as a credit of 500, that is
    // -500.
    QTest::newRow("cash: trial balance")
        << cash << args("trial-balance", {"--level", "account"}) << 0 << QStringLiteral("0003") << 2
        << -1 << 0.0 << -1 << -1.0;
    // Debit and credit stand in separate columns here, so the figure is column 2 less column 3:
    // 300 and 500 would give -200.
    QTest::newRow("cash: current trial") << cash << args("current-trial", {}) << 1
                                         << QStringLiteral("नगद") << 2 << 3 << -1.0 << -1 << 1.0;
    QTest::newRow("cash: periodic trial")
        << cash << args("periodic", {"--statement", "trial", "--level", "account", "--to", last})
        << 1 << QStringLiteral("नगद") << 2 << 3 << -1.0 << -1 << 1.0;
    QTest::newRow("cash: trial details") << cash << args("trial-details", {"--to", last}) << 0
                                         << QStringLiteral("3") << 4 << 5 << -1.0 << -1 << 1.0;
    QTest::newRow("cash: accounts summary")
        << cash << args("accounts-summary", {"--subledger", "2"}) << 0 << QStringLiteral("0003")
        << 5 << -1 << 0.0 << 6 << 1.0;
    QTest::newRow("cash: account balances")
        << cash << args("account-balances", {"--subledger", "2"}) << 0 << QStringLiteral("3") << 4
        << -1 << 0.0 << 5 << 1.0;
    QTest::newRow("cash: receipts and payments")
        << cash << args("receipts-payments", year) << 1 << QStringLiteral("नगद खाता") << 3 << -1
        << 0.0 << -1 << 1.0;

    // The SQL compares dates as text, which follows the calendar because year, month and day have
    // fixed widths. The stored dates use the division sign, while the report options below take
    // slashes.
    const QString saleDay = QString::fromUtf8(kCashOnSaleDay);
    QTest::newRow("cash on a sale: day book details")
        << saleDay << args("day-book", {"--date", "2082/01/20", "--form", "details"}) << 1
        << closingCash << 2 << -1 << 0.0 << 1 << 1.0;
    QTest::newRow("cash on a sale: day book summary")
        << saleDay << args("day-book", {"--date", "2082/01/20", "--form", "summary"}) << 1
        << closingCash << 2 << -1 << 0.0 << 1 << 1.0;
    // This report covers a period, so it needs --to to stop on the day of the sale.
    QTest::newRow("cash on a sale: accounts summary")
        << saleDay << args("accounts-summary", {"--subledger", "2", "--to", "2082/01/20"}) << 0
        << QStringLiteral("0003") << 5 << -1 << 0.0 << 6 << 1.0;

    // There is no side column, so the amount keeps the sign it is printed with, whether a minus or
    // brackets.
    QTest::newRow("bank: control ledger")
        << bank << args("control-ledger", {"--from", "2081/04/01", "--to", last}) << 2
        << QStringLiteral("जम्मा") << 8 << -1 << 0.0 << -1 << 1.0;
    QTest::newRow("bank: trial balance")
        << bank << args("trial-balance", {"--level", "ledger"}) << 0 << QStringLiteral("0001") << 2
        << -1 << 0.0 << -1 << -1.0;
    QTest::newRow("bank: ledger trial") << bank << args("ledger-trial", {}) << 2
                                        << QStringLiteral("बैंक खाता") << 3 << 4 << -1.0 << -1 << 1.0;
    // Found by the label of the total, not by an account code, so it covers all accounts of
    // sub-ledger 1.
    QTest::newRow("bank: accounts summary")
        << bank << args("accounts-summary", {"--subledger", "1"}) << 1 << QStringLiteral("जम्मा रकम")
        << 5 << -1 << 0.0 << 6 << 1.0;
    QTest::newRow("bank: receipts and payments")
        << bank << args("receipts-payments", year) << 1 << QStringLiteral("बैंक खाता") << 3 << -1
        << 0.0 << -1 << 1.0;

    // The label names the loss, so an amount printed there is a deficit: 700 becomes -700, to
    // match SQL that counts a surplus as positive.
    QTest::newRow("result: income statement")
        << result << args("income-statement", {"--level", "ledger"}) << 1
        << QStringLiteral("नोक्सान हिसाब") << 4 << -1 << 0.0 << -1 << -1.0;
    // The same figure at a finer level: how far the accounts are broken down must not change the
    // result.
    QTest::newRow("result: income statement by account")
        << result << args("income-statement", {"--level", "account"}) << 1
        << QStringLiteral("नोक्सान हिसाब") << 4 << -1 << 0.0 << -1 << -1.0;
    QTest::newRow("result: two-column balance sheet")
        << result << args("balance-sheet-2col", {"--level", "group"}) << 2
        << QStringLiteral("खुद न्युन आय सारेको") << 3 << -1 << 0.0 << -1 << -1.0;
    QTest::newRow("result: two-column balance sheet by account")
        << result << args("balance-sheet-2col", {"--level", "account"}) << 2
        << QStringLiteral("खुद न्युन आय सारेको") << 3 << -1 << 0.0 << -1 << -1.0;
    QTest::newRow("result: periodic income statement")
        << result
        << args("periodic", {"--statement", "profit-loss", "--level", "group", "--to", last}) << 2
        << QStringLiteral("न्युन बचत वासलातमा सारेको") << 3 << -1 << 0.0 << -1 << -1.0;
    QTest::newRow("result: periodic balance sheet")
        << result
        << args("periodic", {"--statement", "balance-sheet", "--level", "account", "--to", last})
        << 2 << QStringLiteral("खुद न्युन बचत सारेको") << 3 << -1 << 0.0 << -1 << -1.0;
    // The label is the accumulated loss, so the expected figure also takes in the balance carried
    // in the surplus and deficit sub-ledger, not just the year's result.
    QTest::newRow("accumulated: balance sheet")
        << accumulated << args("balance-sheet", {"--level", "ledger"}) << 1
        << QStringLiteral("संचिती नोक्सान") << 4 << -1 << 0.0 << -1 << -1.0;

    // The figure is column 2 plus column 4, the one row here that adds its second column. The
    // expected value is 8,000 - 9,000 = -1,000.
    QTest::newRow("refund month: monthly report")
        << refund << args("monthly", {"--month", "2081/10/01"}) << 1 << QStringLiteral("सेवा शुल्क")
        << 2 << 4 << 1.0 << -1 << 1.0;
    // A single column has to carry the negative income of -1,000 by itself, so a report that
    // dropped the sign would fail here.
    QTest::newRow("refund month: period income")
        << refund << args("period-income", {"--from", "2081/10/01", "--to", "2081/10/30"}) << 1
        << QStringLiteral("सेवा शुल्क") << 2 << -1 << 0.0 << -1 << 1.0;
    // Column 4 less column 3, the reverse of the cash rows, because this SQL counts credit less
    // debit.
    QTest::newRow("refund month: account summary")
        << refund << args("account-summary", {"--from", "2081/10/01", "--to", "2081/10/30"}) << 1
        << QStringLiteral("सेवा शुल्क") << 4 << 3 << -1.0 << -1 << 1.0;
}

void TestFiguresAgree::figure()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, args);
    QFETCH(int, labelColumn);
    QFETCH(QString, label);
    QFETCH(int, valueColumn);
    QFETCH(int, otherColumn);
    QFETCH(double, otherSign);
    QFETCH(int, sideColumn);
    QFETCH(double, sign);

    SqlConnection conn;
    QVERIFY_OK(conn.open(
        DataFolder(mDir.path()).bookPath(QStringLiteral("Coop"), QStringLiteral("8182"))));
    QSqlQuery q(conn.db());
    QVERIFY2(q.exec(sql) && q.next(), qPrintable(q.lastError().text()));
    // Both sides are rounded the same way, so small differences from summing doubles do not show
    // up as a mismatch.
    const double expected = roundPaisa(q.value(0).toDouble());

    QString out, err;
    // The connection above is still open during this run, so the report has to work beside another
    // reader of the same book.
    QCOMPARE(test::runCli(mDir.path(), args, &out, &err), 0);
    // Stays empty until a row matches, which keeps a report without the row apart from one that
    // shows zero.
    std::optional<double> figure;
    for (const QStringList &row : parseCsv(out)) {
        // Skips title lines and other short rows before any cell is indexed. Columns 1, 2, -1 and
        // 1, for example, need at least three cells; the -1 never raises the maximum.
        if (row.size() <= std::max({labelColumn, valueColumn, otherColumn, sideColumn})) continue;
        // The label is matched as a prefix, because a cell may go on with more text, such as the
        // side.
        if (!row.at(labelColumn).trimmed().startsWith(label)) continue;
        const std::optional<double> value = amountOf(row.at(valueColumn));
        // A heading may start with the same label; without an amount it must not replace a figure
        // already found.
        if (!value) continue;
        double v = *value;
        // An empty second cell counts as 0, as when a balance is printed in just one of two
        // columns.
        if (otherColumn >= 0) v += otherSign * amountOf(row.at(otherColumn)).value_or(0);
        // The side cell decides the sign and the printed one is dropped: 250 with the credit word
        // gives -250, and 250 without it gives 250.
        if (sideColumn >= 0)
            v = row.at(sideColumn).contains(QStringLiteral("क्रे")) ? -std::abs(v) : std::abs(v);
        else
            v *= sign;
        // Each match overwrites the one before, so the last matching row is compared; a label that
        // occurs several times stands for its final occurrence.
        figure = roundPaisa(v);
    }
    // Prints the report's whole output on failure, which shows whether the label changed or the
    // row is absent.
    QVERIFY2(figure, qPrintable(QStringLiteral("no row '%1' in\n%2").arg(label, out)));
    QCOMPARE(*figure, expected);
}

QTEST_GUILESS_MAIN(TestFiguresAgree)
#include "tst_figuresagree.moc"
