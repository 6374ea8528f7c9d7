// Every statement of a small book adds up: each printed total is the sum of the rows it
// closes, both sides agree, the two balance sheets carry the same result, and the figures
// match sums taken straight from Master.

#include "finalfixture.h"
#include "support/outcomecheck.h"

#include "finalaccounts/balancesheetreport.h"
#include "finalaccounts/finallist.h"
#include "finalaccounts/finalnames.h"
#include "finalaccounts/incomestatementreport.h"
#include "finalaccounts/receiptspaymentsreport.h"
#include "finalaccounts/trialbalancereport.h"
#include "reports/reportnames.h"
#include "session/money.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using F = FinalList;

namespace {

// An overdrawn bank, an income ledger with a debit balance (a refund), two accounts named
// "ldtf" on opposite sides, stock sold below its opening quantity, and a transfer on the day
// of the opening voucher. One branch; every line up to 2081÷12÷30.
const char *const kBook[] = {
    "INSERT INTO Branch (sn, Name) VALUES (1, 'Head Office')",
    "INSERT INTO Options (op1, op2, op3, op4, op5, op6) VALUES (0, 0, 0, 0, 0, 0)",
    "INSERT INTO [Default] (did, name, type, stock) VALUES (1, ';Dklt', 'BS', 0), "
    "(2, 'kÒ+hL tyf bfloTj', 'BS', 0), (3, 'cfDbfgL', 'PL', 0), (4, 'vr{', 'PL', 0)",
    "INSERT INTO Ledger (Lcode, did, name, type, stock) VALUES (1, 1, 'rfnÚ ;Dklt', 'BS', 0), "
    "(2, 1, 'df}Hbft', 'BS', 1), (3, 2, 'rfnÚ bfloTj', 'BS', 0), (4, 2, 'kÒ+hL vftf', 'BS', 0), "
    "(5, 3, 'Aofh cfDbfgL', 'PL', 0), (6, 4, 'sfof{no vr{', 'PL', 0), "
    "(7, 3, 'cGo cfDbfgL', 'PL', 0)",
    "INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES "
    "(1, 1, 'a}+s vftf', 'BS', 0), (2, 1, 'gub vftf', 'BS', 0), (3, 1, 'b]ugf/', 'BS', 0), "
    "(4, 2, 'rfdn', 'BS', 1), (5, 3, 'lbgf/', 'BS', 0), (6, 4, 'z]o/', 'BS', 0), "
    "(7, 5, 'Aofh', 'PL', 0), (8, 6, 'ef*f', 'PL', 0), (9, 7, 'sldzg', 'PL', 0)",
    "INSERT INTO Acc (accode, subcode, name, actype, stock, Prate) VALUES "
    "(1, 1, 'a}+s', 'BS', 0, 0), (2, 2, 'gub', 'BS', 0, 0), (3, 3, 'ldtf', 'BS', 0, 0), "
    "(4, 5, 'ldtf', 'BS', 0, 0), (5, 4, 'rfdn', 'BS', 1, 100), (6, 6, 'z]o/ kÒ+hL', 'BS', 0, 0), "
    "(7, 7, 'Aofh', 'PL', 0, 0), (8, 9, 'sldzg', 'PL', 0, 0), (9, 8, 'ef*f', 'PL', 0, 0)",
    "INSERT INTO Master (Index_Rec, voucher_no, Vno, vtype, date, code, debit, credit, pqty, "
    "sqty, Bid) VALUES "
    "(1, 1, '00001', 'Opening Balance', '2081÷04÷01', 2, 50000, 0, 0, 0, 1), "
    "(2, 1, '00001', 'Opening Balance', '2081÷04÷01', 5, 5000, 0, 50, 0, 1), "
    "(3, 1, '00001', 'Opening Balance', '2081÷04÷01', 3, 20000, 0, 0, 0, 1), "
    "(4, 1, '00001', 'Opening Balance', '2081÷04÷01', 6, 0, 72000, 0, 0, 1), "
    "(5, 1, '00001', 'Opening Balance', '2081÷04÷01', 4, 0, 3000, 0, 0, 1), "
    "(6, 2, 'A0001', 'Journal-A', '2081÷04÷01', 1, 10000, 0, 0, 0, 1), "
    "(7, 2, 'A0001', 'Journal-A', '2081÷04÷01', 2, 0, 10000, 0, 0, 1), "
    "(8, 3, 'B0001', 'Journal-B', '2081÷05÷01', 9, 25000, 0, 0, 0, 1), "
    "(9, 3, 'B0001', 'Journal-B', '2081÷05÷01', 1, 0, 25000, 0, 0, 1), "
    "(10, 4, 'A0002', 'Journal-A', '2081÷06÷01', 2, 8000, 0, 0, 0, 1), "
    "(11, 4, 'A0002', 'Journal-A', '2081÷06÷01', 7, 0, 8000, 0, 0, 1), "
    "(12, 5, 'B0002', 'Journal-B', '2081÷07÷01', 8, 1000, 0, 0, 0, 1), "
    "(13, 5, 'B0002', 'Journal-B', '2081÷07÷01', 2, 0, 1000, 0, 0, 1), "
    "(14, 6, 'A0003', 'Sales', '2081÷08÷01', 2, 3000, 0, 0, 0, 1), "
    "(15, 6, 'A0003', 'Sales', '2081÷08÷01', 5, 0, 3000, 0, 20, 1)",
};

const QString kOpeningDay = QStringLiteral("2081÷04÷01");
const QString kEnd = QStringLiteral("2081÷12÷30");

double amountAt(const ReportTable &t, int row, int column)
{
    const ReportCell c = t.cell(row, column);
    return c.kind == ReportCell::Kind::Amount ? c.number : qQNaN();
}

bool has(const ReportTable &t, int row, int column)
{
    return t.cell(row, column).kind == ReportCell::Kind::Amount;
}

bool blank(const ReportTable &t, int row)
{
    for (int c = 0; c < t.columnCount(); ++c) {
        if (!t.cell(row, c).isEmpty()) return false;
    }
    return true;
}

QString differs(const char *what, int row, double printed, double added)
{
    if (sameAmount(printed, added)) return {};
    return QStringLiteral("%1 at row %2: printed %3, rows add up to %4")
        .arg(QLatin1String(what))
        .arg(row)
        .arg(formatPlain(printed), formatPlain(added));
}

// Statements in the serial, description, schedule, amount, total layout: each group row is
// the sum of the amounts under it, each total row the sum of the section's total column.
// Returns the section totals in order, or sets *error.
QList<double> sectionTotals(const ReportTable &t, QString *error)
{
    QList<double> totals;
    double section = 0;
    int group = -1;
    double groupSum = 0;
    auto closeGroup = [&] {
        if (group >= 0 && error->isEmpty())
            *error = differs("group", group, amountAt(t, group, F::kTotal), groupSum);
        group = -1;
        groupSum = 0;
    };
    for (int r = 0; r < t.rowCount(); ++r) {
        const ReportRow::Kind kind = t.row(r).kind;
        if (kind == ReportRow::Kind::Group) {
            closeGroup();
            group = r;
            section += amountAt(t, r, F::kTotal);
        } else if (kind == ReportRow::Kind::Total) {
            closeGroup();
            if (error->isEmpty())
                *error = differs("total", r, amountAt(t, r, F::kTotal), section);
            totals << amountAt(t, r, F::kTotal);
            section = 0;
        } else if (has(t, r, F::kAmount) && group >= 0) {
            groupSum += amountAt(t, r, F::kAmount);
        } else if (has(t, r, F::kTotal)) {
            closeGroup();
            section += amountAt(t, r, F::kTotal);
        } else if (blank(t, r) || kind == ReportRow::Kind::Heading) {
            closeGroup();
        }
    }
    return totals;
}

// The trial balance: group rows are the sum of their rows (a debit group negative), the two
// columns add up to the totals, and the totals agree. Returns the difference row's signed
// amount (credit positive), 0 when there is none.
double trialAddsUp(const ReportTable &t, QString *error)
{
    double debit = 0, credit = 0, difference = 0;
    int group = -1;
    double groupSum = 0;
    bool closed = false;
    auto groupFigure = [&](int r) {
        return has(t, r, F::kTrialCredit) ? amountAt(t, r, F::kTrialCredit)
                                           : -amountAt(t, r, F::kTrialDebit);
    };
    auto closeGroup = [&] {
        if (group >= 0 && error->isEmpty())
            *error = differs("group", group, groupFigure(group), groupSum);
        group = -1;
        groupSum = 0;
    };
    for (int r = 0; r < t.rowCount(); ++r) {
        const ReportRow::Kind kind = t.row(r).kind;
        if (kind == ReportRow::Kind::Group) {
            closeGroup();
            group = r;
        } else if (kind == ReportRow::Kind::Detail && has(t, r, F::kTrialAmount)) {
            groupSum += amountAt(t, r, F::kTrialAmount);
            continue;
        } else if (kind != ReportRow::Kind::Total) {
            closeGroup();
            continue;
        }
        if (kind == ReportRow::Kind::Total) closeGroup();
        const bool grandTotal =
            kind == ReportRow::Kind::Total &&
            t.cell(r, F::kDescription).stored == finalnames::kTrialTotal.toString();
        if (grandTotal) {
            if (error->isEmpty()) *error = differs("debit total", r, amountAt(t, r, F::kTrialDebit), debit);
            if (error->isEmpty()) *error = differs("credit total", r, amountAt(t, r, F::kTrialCredit), credit);
            if (error->isEmpty()) *error = differs("sides", r, debit, credit);
            closed = true;
            continue;
        }
        if (has(t, r, F::kTrialDebit)) debit += amountAt(t, r, F::kTrialDebit);
        if (has(t, r, F::kTrialCredit)) credit += amountAt(t, r, F::kTrialCredit);
        if (kind == ReportRow::Kind::Total)
            difference = has(t, r, F::kTrialCredit) ? amountAt(t, r, F::kTrialCredit)
                                                     : -amountAt(t, r, F::kTrialDebit);
    }
    if (!closed && error->isEmpty()) *error = QStringLiteral("no total row");
    return difference;
}

int findRow(const ReportTable &t, QStringView stored, int from = 0)
{
    for (int r = from; r < t.rowCount(); ++r) {
        if (t.cell(r, F::kDescription).stored.startsWith(stored)) return r;
        if (t.columnCount() == 4 && (t.cell(r, 0).stored == stored || t.cell(r, 2).stored == stored))
            return r;
    }
    return -1;
}

} // namespace

class TestStatementsAddUp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trialBalance();
    void incomeStatement();
    void balanceSheets();
    void receiptsAndPayments();

private:
    double sql(const QString &text, const QVariantList &binds = {});
    // The year's result from Master: income and expenditure, plus the closing stock less what
    // the stock cost (its debit balance).
    double yearResult();
    FinalReportParams params(bool periodic, const QString &from = {}) const;

    QTemporaryDir mDir;
    Book mBook;
};

void TestStatementsAddUp::initTestCase()
{
    QStringList statements;
    for (const char *s : kBook)
        statements << QString::fromUtf8(s);
    QString error;
    const QString path = mDir.filePath(QStringLiteral("Account.db"));
    QVERIFY2(fixture::createBook(path, statements, &error), qPrintable(error));
    QVERIFY_OK(mBook.open(path));
}

double TestStatementsAddUp::sql(const QString &text, const QVariantList &binds)
{
    QSqlQuery q(mBook.db());
    q.prepare(text);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        qWarning() << q.lastError().text();
        return qQNaN();
    }
    return q.value(0).toDouble();
}

double TestStatementsAddUp::yearResult()
{
    return sql(QStringLiteral("SELECT total(credit) - total(debit) + total((pqty - sqty) * "
                              "Acc.Prate * (Acc.stock <> 0)) FROM Master INNER JOIN Acc ON "
                              "Acc.accode = Master.code WHERE Acc.actype = 'PL' OR Acc.stock <> 0"));
}

FinalReportParams TestStatementsAddUp::params(bool periodic, const QString &from) const
{
    FinalReportParams p = fixture::params();
    p.periodic = periodic;
    p.from = from.isEmpty() ? kOpeningDay : from;
    p.to = kEnd;
    p.workingDate = kEnd;
    return p;
}

void TestStatementsAddUp::trialBalance()
{
    const QString pl = QStringLiteral("SELECT total(credit) - total(debit) FROM Master "
                                      "INNER JOIN Acc ON Acc.accode = Master.code "
                                      "WHERE Acc.actype = 'PL' AND Master.date < ?");
    for (const auto level : {FinalReportParams::Level::Ledger, FinalReportParams::Level::Account}) {
        // The whole book, and a period that starts after the rent was paid: the difference is
        // the income and expenditure before the period, a deficit on the debit side.
        for (const QString &from : {kOpeningDay, QStringLiteral("2081÷06÷01")}) {
            FinalReportParams p = params(from != kOpeningDay, from);
            p.level = level;
            ReportTable t;
            QVERIFY_TAKE(t, TrialBalanceReport(mBook, p).build());
            QString error;
            const double difference = trialAddsUp(t, &error);
            QVERIFY2(error.isEmpty(), qPrintable(from + QLatin1Char(' ') + error));
            const double earlier = p.periodic ? sql(pl, {from}) : 0.0;
            QCOMPARE(roundPaisa(difference), roundPaisa(earlier));
            if (earlier < 0)
                QVERIFY(findRow(t, finalnames::kDeficitInFund) > 0);
        }
    }
}

void TestStatementsAddUp::incomeStatement()
{
    for (const auto level : {FinalReportParams::Level::Ledger, FinalReportParams::Level::Account}) {
        FinalReportParams p = params(false);
        p.level = level;
        ReportTable t;
        QVERIFY_TAKE(t, IncomeStatementReport(mBook, p).build());
        QString error;
        const QList<double> totals = sectionTotals(t, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(totals.size(), 2);
        QCOMPARE(roundPaisa(totals[0]), roundPaisa(totals[1]));
        // The expenditure section is the expenditure of the book, the loss closing the other.
        QCOMPARE(roundPaisa(totals[1]),
                 roundPaisa(sql(QStringLiteral(
                     "SELECT total(debit) - total(credit) FROM Master INNER JOIN Acc ON "
                     "Acc.accode = Master.code INNER JOIN SubLedger ON SubLedger.subcode = "
                     "Acc.subcode INNER JOIN Ledger ON Ledger.Lcode = SubLedger.lcode "
                     "INNER JOIN [Default] ON [Default].did = Ledger.did WHERE [Default].name = "
                     "'vr{'"))));
        // The refunded income shows in parentheses among the income rows.
        const int refund = findRow(t, level == FinalReportParams::Level::Ledger
                                          ? QStringView(u"cGo cfDbfgL")
                                          : QStringView(u"sldzg"));
        QVERIFY(refund > 0);
        QCOMPARE(amountAt(t, refund, F::kTotal), -1000.0);
        // The stock closes at 3,000 after opening at 5,000 and selling for 3,000: a gross
        // surplus of 1,000 opens the income, and the loss is the balance sheet's result.
        const int gross = findRow(t, reportnames::kGrossSurplus);
        QVERIFY(gross > 0);
        QCOMPARE(amountAt(t, gross, F::kTotal), 1000.0);
        QCOMPARE(amountAt(t, findRow(t, finalnames::kLossAccount), F::kTotal), -yearResult());
    }
}

void TestStatementsAddUp::balanceSheets()
{
    // The result from Master: income and expenditure, plus the closing stock less what the
    // stock cost (its debit balance).
    const double closingStock =
        sql(QStringLiteral("SELECT total((pqty - sqty) * Acc.Prate) FROM Master INNER JOIN Acc "
                           "ON Acc.accode = Master.code WHERE Acc.stock <> 0"));
    QCOMPARE(closingStock, 3000.0);
    const double result = yearResult();
    QCOMPARE(result, -17000.0);

    ReportTable window;
    QVERIFY_TAKE(window, BalanceSheetReport(mBook, params(true)).ShowBSLedger());
    QString error;
    const QList<double> sides = sectionTotals(window, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(sides.size(), 2);
    QCOMPARE(roundPaisa(sides[0]), roundPaisa(sides[1]));
    const double assets = sql(QStringLiteral(
        "SELECT total(debit) - total(credit) FROM Master INNER JOIN Acc ON Acc.accode = "
        "Master.code INNER JOIN SubLedger ON SubLedger.subcode = Acc.subcode INNER JOIN Ledger "
        "ON Ledger.Lcode = SubLedger.lcode WHERE Ledger.did = 1 AND Acc.stock = 0"));
    QCOMPARE(roundPaisa(sides[0]), roundPaisa(assets + closingStock - result));
    const int deficit = findRow(window, finalnames::kAccumulatedDeficit);
    QVERIFY(deficit > 0);
    QCOMPARE(amountAt(window, deficit, F::kTotal), -result);
    QCOMPARE(amountAt(window, findRow(window, finalnames::kClosingStock), F::kTotal), closingStock);
    // The overdrawn bank stands in parentheses and is taken off its ledger.
    QCOMPARE(amountAt(window, findRow(window, u"a}+s vftf"), F::kAmount), -15000.0);

    // The two-column sheet at account level: the two "ldtf" stay apart, one on each side, and
    // it carries the same result and closing stock.
    ReportTable two;
    QVERIFY_TAKE(
        two, BalanceSheetReport(mBook, params(false)).build(BalanceSheetReport::Level::Account));
    double left = 0, right = 0;
    int sameNamed = 0;
    for (int r = 0; r < two.rowCount(); ++r) {
        if (two.row(r).kind != ReportRow::Kind::Detail) continue;
        if (has(two, r, 1)) left += amountAt(two, r, 1);
        if (has(two, r, 3)) right += amountAt(two, r, 3);
        if (two.cell(r, 0).stored == QStringLiteral("ldtf")) {
            QCOMPARE(amountAt(two, r, 1), 3000.0);
            ++sameNamed;
        }
        if (two.cell(r, 2).stored == QStringLiteral("ldtf")) {
            QCOMPARE(amountAt(two, r, 3), 20000.0);
            ++sameNamed;
        }
    }
    QCOMPARE(sameNamed, 2);
    const int footer = two.rowCount() - 1;
    QCOMPARE(roundPaisa(amountAt(two, footer, 1)), roundPaisa(left));
    QCOMPARE(roundPaisa(amountAt(two, footer, 3)), roundPaisa(right));
    QCOMPARE(roundPaisa(left), roundPaisa(right));
    const int net = findRow(two, finalnames::kNetDeficitCarried);
    QVERIFY(net >= 0);
    QCOMPARE(amountAt(two, net, 3), -result);
    QCOMPARE(amountAt(two, findRow(two, finalnames::kClosingStock), 3), closingStock);
}

void TestStatementsAddUp::receiptsAndPayments()
{
    const QString cash = QStringLiteral(
        "SELECT total(debit) - total(credit) FROM Master INNER JOIN Acc ON Acc.accode = "
        "Master.code INNER JOIN SubLedger ON SubLedger.subcode = Acc.subcode WHERE "
        "SubLedger.name IN ('a}+s vftf', 'gub vftf') AND ");
    // A period that starts on the opening day, ticked and not, at both levels.
    for (const bool periodic : {true, false}) {
        for (const auto level :
             {FinalReportParams::Level::Ledger, FinalReportParams::Level::Account}) {
            FinalReportParams p = params(periodic);
            p.level = level;
            ReportTable t;
            QVERIFY_TAKE(t, ReceiptsPaymentsReport(mBook, p).build());
            QString error;
            const QList<double> totals = sectionTotals(t, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(totals.size(), 2);
            QCOMPARE(roundPaisa(totals[0]), roundPaisa(totals[1]));
            const int opening = findRow(t, finalnames::kOpeningCashBank);
            QCOMPARE(amountAt(t, opening, F::kTotal),
                     sql(cash + QStringLiteral("(Master.vtype = 'Opening Balance' OR "
                                               "Master.date < ?)"),
                         {p.from}));
            QCOMPARE(amountAt(t, opening, F::kTotal), 50000.0);
            const int closing = findRow(t, finalnames::kClosingCashBank);
            QCOMPARE(amountAt(t, closing, F::kTotal),
                     sql(cash + QStringLiteral("Master.date <= ?"), {kEnd}));
            // Opening lines are no receipt or payment: the capital is never listed.
            QCOMPARE(findRow(t, u"kÒ+hL vftf"), -1);
            QCOMPARE(findRow(t, u"z]o/"), -1);
        }
    }
}

QTEST_GUILESS_MAIN(TestStatementsAddUp)
#include "tst_statementsaddup.moc"
