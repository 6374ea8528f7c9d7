// Statements across the year boundary (`report cross-year`), checked against sums over both
// books' Master. The previous year is the hand-worked fixture book; the current year's book
// has the same chart, an opening voucher restating the previous closing position, a few
// vouchers up to the end date and one after it, and one account renamed.

#include "finalfixture.h"
#include "support/runcli.h"

#include "finalaccounts/crossyearreport.h"
#include "finalaccounts/finallist.h"
#include "finalaccounts/finalnames.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "reports/reportnames.h"
#include "session/money.h"
#include "text/legacytext.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using S = CrossYearReport::Statement;
using L = CrossYearReport::Level;

namespace {

const QString kFrom = QStringLiteral("2081\u00F710\u00F701");
const QString kTo = QStringLiteral("2082\u00F705\u00F731");
const QString kRenamed = QStringLiteral("d;nGb vr{");

QString line(int idx, int vno, const char *vtype, const char *date, int code, double dr, double cr)
{
    return QStringLiteral("INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, "
                          "code, acname, actype, debit, credit, Bid) VALUES (%1, %1, %2, '%3', "
                          "'%4', '%5', %6, 'x', 'BS', %7, %8, 1)")
        .arg(idx)
        .arg(vno)
        .arg(vno, 5, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(vtype), QString::fromUtf8(date))
        .arg(code)
        .arg(dr, 0, 'f', 2)
        .arg(cr, 0, 'f', 2);
}

// The lines of the period as grouped names and sums, straight from both books: the previous
// book from the beginning date, the current one up to the end date without its opening.
// `traded` marks stock and trading accounts, `value` a stock line's quantity at its rate.
const char *const kLines =
    "WITH l AS (SELECT d.name AS g, lg.name AS ledger, s.name AS sub, a.name AS acc, m.debit AS "
    "dr, m.credit AS cr, a.stock <> 0 OR a.actype = 'TR' AS traded, CASE WHEN a.stock <> 0 THEN "
    "(m.pqty - m.sqty) * a.Prate ELSE 0 END AS value FROM main.Master m JOIN main.Acc a ON "
    "a.accode = m.code JOIN main.SubLedger s ON s.subcode = a.subcode JOIN main.Ledger lg ON "
    "lg.lcode = s.lcode JOIN main.[Default] d ON d.did = lg.did WHERE m.date >= :from UNION ALL "
    "SELECT d.name, lg.name, s.name, a.name, m.debit, m.credit, a.stock <> 0 OR a.actype = 'TR', "
    "CASE WHEN a.stock <> 0 THEN (m.pqty - m.sqty) * a.Prate ELSE 0 END FROM cur.Master m JOIN "
    "cur.Acc a ON a.accode = m.code JOIN cur.SubLedger s ON s.subcode = a.subcode JOIN cur.Ledger "
    "lg ON lg.lcode = s.lcode JOIN cur.[Default] d ON d.did = lg.did WHERE m.date <= :to AND "
    "m.vtype <> 'Opening Balance') ";

// Amounts of the rows whose description (trimmed, stored form) is `name`.
QList<double> amountsOf(const ReportTable &t, const QString &name)
{
    QList<double> found;
    for (const ReportRow &r : t.rows()) {
        if (r.cells.size() <= FinalList::kDescription ||
            r.cells.at(FinalList::kDescription).stored.trimmed() != name.trimmed())
            continue;
        for (int c = FinalList::kDescription + 1; c < r.cells.size(); ++c)
            if (r.cells.at(c).kind == ReportCell::Kind::Amount) found << r.cells.at(c).number;
    }
    return found;
}

} // namespace

class TestCrossYear : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trialRowsMatchMaster_data();
    void trialRowsMatchMaster();
    void incomeAndBalanceSheetAgree_data();
    void incomeAndBalanceSheetAgree();
    void receiptsAndPaymentsCarryTheCash();
    void commandLine();

private:
    QVariantList sql(const QString &query);
    ReportTable build(S statement, L level);
    int cli(const QStringList &args, QString *out, QString *err = nullptr) const;

    QTemporaryDir mDir;
    QString mPrevious, mCurrent;
    Book mPreviousBook, mCurrentBook;
};

void TestCrossYear::initTestCase()
{
    QString error;
    const CompanyRecord rec = test::coopRecord();
    QVERIFY2(test::makeDataFolder(mDir.path(), rec, QStringLiteral("8182"), &error),
             qPrintable(error));
    DataFolder folder(mDir.path());
    CompanyRegister reg(folder);
    QVERIFY(reg.open());
    QVERIFY(reg.addFiscalYear(rec.eName, QStringLiteral("8283")).ok);
    mPrevious = folder.bookPath(rec.eName, QStringLiteral("8182"));
    mCurrent = folder.bookPath(rec.eName, QStringLiteral("8283"));
    {
        SqlConnection prev, cur;
        QVERIFY(prev.open(mPrevious) && cur.open(mCurrent));
        const QString book = test::testData(QStringLiteral("data/finalaccounts.sql"));
        QVERIFY2(test::runSqlFile(prev.db(), book, &error), qPrintable(error));
        QVERIFY2(test::runSqlFile(cur.db(), book, &error), qPrintable(error));
        QStringList lines = {
            QStringLiteral("DELETE FROM Master"),
            QStringLiteral("UPDATE Acc SET name = '%1' WHERE accode = 10").arg(kRenamed),
            line(1, 1, "Opening Balance", "2082÷04÷01", 1, 100000, 0),
            line(2, 1, "Opening Balance", "2082÷04÷01", 3, 20000, 0),
            line(3, 1, "Opening Balance", "2082÷04÷01", 12, 0, 120000),
            line(4, 2, "Journal-A", "2082÷04÷10", 3, 5000.25, 0),
            line(5, 2, "Journal-A", "2082÷04÷10", 6, 0, 5000.25),
            line(6, 3, "Journal-B", "2082÷05÷02", 7, 7000, 0),
            line(7, 3, "Journal-B", "2082÷05÷02", 1, 0, 7000),
            line(8, 4, "Journal-B", "2082÷05÷20", 10, 300, 0),
            line(9, 4, "Journal-B", "2082÷05÷20", 3, 0, 300),
            line(10, 5, "Journal-A", "2082÷06÷01", 1, 999, 0), // after the end date
            line(11, 5, "Journal-A", "2082÷06÷01", 5, 0, 999),
        };
        QSqlQuery q(cur.db());
        for (const QString &s : lines)
            QVERIFY2(q.exec(s), qPrintable(q.lastError().text() + s));
    }
    QVERIFY(mPreviousBook.open(mPrevious));
    QVERIFY(mCurrentBook.open(mCurrent));
    QSqlQuery attach(mPreviousBook.db());
    QVERIFY(attach.exec(QStringLiteral("ATTACH DATABASE '%1' AS cur").arg(mCurrent)));
}

QVariantList TestCrossYear::sql(const QString &query)
{
    QSqlQuery q(mPreviousBook.db());
    q.prepare(QString::fromLatin1(kLines) + query);
    q.bindValue(QStringLiteral(":from"), kFrom);
    q.bindValue(QStringLiteral(":to"), kTo);
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    QVariantList out;
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i) out << q.value(i);
    return out;
}

ReportTable TestCrossYear::build(S statement, L level)
{
    CrossYearReport::Params p;
    p.previousYear = QStringLiteral("8182");
    p.currentYear = QStringLiteral("8283");
    p.from = kFrom;
    p.to = kTo;
    p.level = level;
    p.statement = statement;
    Result<ReportTable> built = CrossYearReport(mPreviousBook, mCurrentBook, p).build();
    if (!built) qFatal("%s", qPrintable(built.outcome().message));
    return std::move(*built);
}

void TestCrossYear::trialRowsMatchMaster_data()
{
    QTest::addColumn<L>("level");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("member");
    QTest::newRow("ledger") << L::Ledger << "ledger" << "sub";
    QTest::newRow("subledger") << L::SubLedger << "sub" << "acc";
}

void TestCrossYear::trialRowsMatchMaster()
{
    QFETCH(L, level);
    QFETCH(QString, group);
    QFETCH(QString, member);
    const ReportTable t = build(S::Trial, level);
    const QString outside = QStringLiteral("WHERE ledger <> '%1' ")
                                .arg(finalnames::kProfitLossLedger.toString());

    // Every member row carries its credit minus debit over both books.
    const QVariantList members =
        sql(QStringLiteral("SELECT %1, round(total(cr) - total(dr), 2) AS b FROM l %2 GROUP BY "
                           "%3, %1 HAVING abs(b) >= 0.005")
                .arg(member, outside, group));
    QVERIFY(members.size() > 10);
    for (int i = 0; i < members.size(); i += 2) {
        const QList<double> found = amountsOf(t, members.at(i).toString());
        QVERIFY2(!found.isEmpty(), qPrintable(members.at(i).toString()));
        QCOMPARE(roundPaisa(found.last()), members.at(i + 1).toDouble());
    }
    // The renamed account stands apart from its old name.
    if (level == L::SubLedger) {
        QCOMPARE(amountsOf(t, kRenamed), QList<double>{-300});
        QCOMPARE(amountsOf(t, QStringLiteral("d;nGb")).size(), 2); // its sub-ledger, and it
    }

    // The group balances add up to the totals, and both totals agree.
    const QVariantList sides = sql(
        QStringLiteral("SELECT total(CASE WHEN b < 0 THEN -b END), total(CASE WHEN b > 0 THEN b "
                       "END) FROM (SELECT round(total(cr) - total(dr), 2) AS b FROM l %1 GROUP "
                       "BY %2)")
            .arg(outside, group));
    const QList<double> totals = amountsOf(t, finalnames::kTrialTotal.toString());
    QCOMPARE(totals.size(), 2);
    const double larger = std::max(sides.at(0).toDouble(), sides.at(1).toDouble());
    QCOMPARE(roundPaisa(totals.at(0)), roundPaisa(larger));
    QCOMPARE(roundPaisa(totals.at(1)), roundPaisa(larger));
    double debit = 0, credit = 0;
    for (const ReportRow &r : t.rows()) {
        if (r.kind == ReportRow::Kind::Total || r.cells.size() <= FinalList::kTrialCredit)
            continue;
        debit += r.cells.at(FinalList::kTrialDebit).number;
        credit += r.cells.at(FinalList::kTrialCredit).number;
    }
    // The difference row sits on the smaller side, so each column adds up to its total.
    for (const QString &diff : {finalnames::kDeficitInFund.toString(),
                                finalnames::kSurplusInFund.toString()})
        for (double v : amountsOf(t, diff)) (sides.at(0).toDouble() < sides.at(1).toDouble() ? debit : credit) += v;
    QCOMPARE(roundPaisa(debit), roundPaisa(larger));
    QCOMPARE(roundPaisa(credit), roundPaisa(larger));
}

void TestCrossYear::incomeAndBalanceSheetAgree_data()
{
    QTest::addColumn<L>("level");
    QTest::newRow("ledger") << L::Ledger;
    QTest::newRow("subledger") << L::SubLedger;
}

void TestCrossYear::incomeAndBalanceSheetAgree()
{
    QFETCH(L, level);
    using namespace finalnames;
    // The period's result over both books, a deficit here: the income and expenditure
    // accounts and the gross result of the stock and trading accounts.
    const double r = roundPaisa(
        sql(QStringLiteral("SELECT total(CASE WHEN traded THEN cr - dr + value WHEN g IN ('%1', "
                           "'%2') THEN cr - dr END) FROM l")
                .arg(kIncome.toString(), kExpenditure.toString()))
            .first()
            .toDouble());
    QVERIFY(r < 0);

    const ReportTable income = build(S::IncomeExpenditure, level);
    // 30 kg of rice that cost 3,000 sold for 4,500 in the previous book's part of the period.
    QCOMPARE(amountsOf(income, reportnames::kGrossSurplus.toString()), QList<double>{1500});
    QCOMPARE(amountsOf(income, kLossAccount.toString()), QList<double>{-r});
    QVERIFY(amountsOf(income, kProfitAccount.toString()).isEmpty());
    const QList<double> sections = amountsOf(income, kSectionTotal.toString());
    QCOMPARE(sections.size(), 2);
    const double spent = sql(QStringLiteral("SELECT total(dr) - total(cr) FROM l WHERE g = '%1'")
                                 .arg(kExpenditure.toString()))
                             .first()
                             .toDouble();
    QCOMPARE(roundPaisa(sections.at(0)), roundPaisa(spent));
    QCOMPARE(roundPaisa(sections.at(1)), roundPaisa(spent));

    const ReportTable sheet = build(S::BalanceSheet, level);
    QCOMPARE(amountsOf(sheet, kAccumulatedDeficit.toString()), QList<double>{-r});
    // The stock stands as the change of its value over the period, not as its money lines.
    QCOMPARE(amountsOf(sheet, kClosingStock.toString()), QList<double>{-3000});
    const QList<double> sides = amountsOf(sheet, kTrialTotal.toString());
    QCOMPARE(sides.size(), 2);
    const double assets = sql(QStringLiteral("SELECT total(dr) - total(cr) FROM l WHERE g = '%1'")
                                  .arg(kAssets.toString()))
                              .first()
                              .toDouble();
    const double gross =
        sql(QStringLiteral("SELECT total(cr - dr + value) FROM l WHERE traded")).first().toDouble();
    QCOMPARE(roundPaisa(sides.at(0)), roundPaisa(assets + gross - r));
    QCOMPARE(roundPaisa(sides.at(1)), roundPaisa(assets + gross - r));
}

void TestCrossYear::receiptsAndPaymentsCarryTheCash()
{
    using namespace finalnames;
    const ReportTable t = build(S::ReceiptsPayments, L::SubLedger);
    // Brought in: cash and bank in the previous book before the beginning date.
    QSqlQuery q(mPreviousBook.db());
    q.prepare(QStringLiteral(
        "SELECT total(m.debit) - total(m.credit) FROM Master m JOIN Acc a ON a.accode = m.code "
        "JOIN SubLedger s ON s.subcode = a.subcode WHERE s.name IN (?, ?) AND m.date < ?"));
    q.addBindValue(kBankSubLedger.toString());
    q.addBindValue(kCashSubLedger.toString());
    q.addBindValue(kFrom);
    QVERIFY(q.exec() && q.next());
    const double opening = q.value(0).toDouble();
    QCOMPARE(amountsOf(t, kOpeningCashBank.toString()), QList<double>{opening});
    // Carried out: the balance on the end date, what was brought in plus the period's moves.
    const double moved = sql(QStringLiteral("SELECT total(dr) - total(cr) FROM l WHERE sub IN "
                                            "('%1', '%2')")
                                 .arg(kBankSubLedger.toString(), kCashSubLedger.toString()))
                             .first()
                             .toDouble();
    QCOMPARE(roundPaisa(amountsOf(t, kClosingCashBank.toString()).value(0)),
             roundPaisa(opening + moved));
    // Cash alone: the previous book's whole cash account and the current book's moves to the
    // end date, the opening voucher left out.
    const double cash = 5000 + 12000 + 1000 - 1000 - 6000 + 2000 + 8000 - 1750.5 + 4500 + 5000.25 -
                        300;
    QCOMPARE(roundPaisa(amountsOf(t, QStringLiteral("gub")).value(1)), roundPaisa(cash));
    const QList<double> receipts = amountsOf(t, kTotalReceiptsAccount.toString());
    const QList<double> payments = amountsOf(t, kTotalPayments.toString());
    QCOMPARE(receipts.size(), 1);
    QCOMPARE(payments.size(), 1);
    QCOMPARE(roundPaisa(receipts.first()), roundPaisa(payments.first()));
}

int TestCrossYear::cli(const QStringList &args, QString *out, QString *err) const
{
    return test::runCli(mDir.path(), args, out, err);
}

void TestCrossYear::commandLine()
{
    const QStringList base = {QStringLiteral("report"), QStringLiteral("cross-year"),
                              QStringLiteral("Coop"),   QStringLiteral("8182"),
                              QStringLiteral("8283"),   QStringLiteral("--from"),
                              QStringLiteral("2081-10-01"), QStringLiteral("--to"),
                              QStringLiteral("2082-05-31")};
    // Each statement prints the figures of the builder: the totals of the text form.
    const QList<std::tuple<QString, S, QString>> cases = {
        {QStringLiteral("trial"), S::Trial, finalnames::kTrialTotal.toString()},
        {QStringLiteral("income"), S::IncomeExpenditure, finalnames::kSectionTotal.toString()},
        {QStringLiteral("balance"), S::BalanceSheet, finalnames::kTrialTotal.toString()},
        {QStringLiteral("receipts"), S::ReceiptsPayments,
         finalnames::kTotalPayments.toString()}};
    for (const auto &[name, statement, total] : cases) {
        QString out, err;
        QCOMPARE(cli(base + QStringList{QStringLiteral("--statement"), name,
                                        QStringLiteral("--level"), QStringLiteral("subledger"),
                                        QStringLiteral("--format"), QStringLiteral("csv")},
                     &out, &err),
                 0);
        const QString figure =
            QString::number(roundPaisa(amountsOf(build(statement, L::SubLedger), total).last()),
                            'f', 2);
        QVERIFY2(out.contains(LegacyToUnicode(total).trimmed()), qPrintable(name));
        QVERIFY2(out.contains(figure), qPrintable(name + QLatin1Char(' ') + figure + out));
        // The data format carries rows of data and totals, never the printed rules.
        QVERIFY2(!out.contains(QStringLiteral("......")), qPrintable(name + out));
    }
    // The same year on both sides would count its lines twice.
    QString out, err;
    QStringList same = base;
    same[4] = QStringLiteral("8182");
    QCOMPARE(cli(same + QStringList{QStringLiteral("--level"), QStringLiteral("ledger")}, &out,
                 &err),
             2);
    QVERIFY(err.contains(QStringLiteral("counted twice")));
}

QTEST_MAIN(TestCrossYear)
#include "tst_crossyear.moc"
