// The ledger statements, account balances and accounts summary on the command line, on the
// hand-worked fixture book with a few narrations, a cheque and a zero line added; each figure
// is checked against a direct sum over the voucher lines (the printed statements are cases of
// tests/golden/).

#include "core/finalaccounts/finalfixture.h"
#include "support/outcomecheck.h"

#include "reports/accountbalancereport.h"
#include "reports/accountssummaryreport.h"
#include "reports/groupstatementreport.h"
#include "reports/ledgerstatementreport.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/money.h"
#include "text/legacytext.h"

#include "support/runcli.h"
#include "support/tooloutput.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

class TestStatementsCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void badArguments_data();
    void badArguments();
    void closingMatchesMaster_data();
    void closingMatchesMaster();
    void balancesMatchMaster();
    void oneBranchRuleAndOpeningsUpToTheEnd();
    void linesOfADayInVoucherOrder();
    void pdfIsTheDesktopsPrint_data();
    void pdfIsTheDesktopsPrint();

private:
    int cli(const QStringList &args, QString *out = nullptr, QString *err = nullptr) const;
    QString report(const QStringList &args, const QString &format = QStringLiteral("csv"));

    QTemporaryDir mDir;
    QString mBookPath;
};

void TestStatementsCli::initTestCase()
{
    QString error;
    QVERIFY2(test::makeCoopFolder(mDir.path(),
                                  {QStringLiteral("data/finalaccounts.sql"),
                                   QStringLiteral("data/statements.sql")},
                                  &error),
             qPrintable(error));
    mBookPath = DataFolder(mDir.path()).bookPath(test::coopRecord().eName, test::fixtureYear());
}

int TestStatementsCli::cli(const QStringList &args, QString *out, QString *err) const
{
    return vorlanta::test::runCli(mDir.path(), args, out, err);
}

QString TestStatementsCli::report(const QStringList &args, const QString &format)
{
    QStringList full = args;
    full.insert(0, QStringLiteral("report"));
    full.insert(2, QStringLiteral("Coop"));
    full.insert(3, QStringLiteral("8182"));
    full << QStringLiteral("--format") << format;
    QString out, err;
    const int rc = cli(full, &out, &err);
    if (rc != 0) qWarning("%s", qPrintable(err));
    return rc == 0 ? out : QString();
}

void TestStatementsCli::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("no account") << QStringList{"statement"} << 2 << "--account";
    QTest::newRow("unknown account")
        << QStringList{"statement", "--account", "nothing"} << 1 << "No account is named 'nothing'";
    // Two accounts carry the name; both are offered.
    QTest::newRow("ambiguous name")
        << QStringList{"statement", "--account", "gub"} << 1 << "  19  ";
    QTest::newRow("no lines, no dates")
        << QStringList{"statement", "--account", "17"} << 2 << "Enter Beginning Date.";
    QTest::newRow("dates reversed")
        << QStringList{"statement", "--account", "3", "--from", "2082/01/01", "--to", "2081/12/01"}
        << 2 << "Beginning date must be less then ending date.";
    QTest::newRow("period statement needs dates")
        << QStringList{"period-statement", "--account", "3"} << 2 << "--from and --to";
    QTest::newRow("no lines in the period")
        << QStringList{"period-statement", "--account", "17",        "--from",
                       "2081/04/01",       "--to",      "2082/03/31"}
        << 1 << "No Record found.";
    QTest::newRow("group statement without accounts")
        << QStringList{"group-statement"} << 2 << "--accounts";
    QTest::newRow("unknown sub-ledger")
        << QStringList{"accounts-summary", "--subledger", "99"} << 1 << "no sub-ledger";
    QTest::newRow("two nodes") << QStringList{"account-balances", "--group", "1", "--ledger", "1"}
                               << 2 << "give one of";
}

void TestStatementsCli::badArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QStringList full = args;
    full.insert(0, QStringLiteral("report"));
    full.insert(2, QStringLiteral("Coop"));
    full.insert(3, QStringLiteral("8182"));
    QString err;
    QCOMPARE(cli(full, nullptr, &err), exitCode);
    QVERIFY2(err.contains(message), qPrintable(err));
}

void TestStatementsCli::closingMatchesMaster_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("incomeOrExpense");
    for (int code : {1, 2, 3, 16, 18}) {
        QTest::addRow("account %d, whole year", code) << code << "2081/04/01"
                                                      << "2082/03/31" << false;
        QTest::addRow("account %d, from Kartik", code) << code << "2081/07/01"
                                                       << "2082/01/20" << false;
    }
    for (int code : {5, 6, 7})
        QTest::addRow("account %d, from Kartik", code) << code << "2081/07/01"
                                                       << "2082/03/31" << true;
}

// The total row of a statement against a direct sum over Master: balance-sheet accounts close
// at everything up to the end date, income and expenditure at the period's own lines. The
// total equals the sum of the rows above it, and the group statement of the same account and
// dates closes the same.
void TestStatementsCli::closingMatchesMaster()
{
    QFETCH(int, code);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, incomeOrExpense);
    Book book;
    QVERIFY_OK(book.open(mBookPath));
    QSqlQuery q(book.db());
    q.prepare(QStringLiteral("SELECT COALESCE(sum(debit), 0) - COALESCE(sum(credit), 0) FROM "
                             "Master WHERE code = ? AND date <= ? AND date >= ?"));
    q.addBindValue(code);
    q.addBindValue(storedDate(to));
    q.addBindValue(incomeOrExpense ? storedDate(from) : QStringLiteral("0"));
    QVERIFY(q.exec() && q.next());
    const double net = q.value(0).toDouble();

    StatementParams p;
    p.code = code;
    p.from = storedDate(from);
    p.to = storedDate(to);
    ReportTable list;
    // Asked for its first rows at once, the statement hands over the rows read so far once
    // and still returns the whole list.
    LedgerStatementReport report(book, p);
    QList<ReportTable> early;
    report.setFirstRows([&](const ReportTable &first) { early << first; }, 0);
    QVERIFY_TAKE(list, report.build());
    QVERIFY(early.size() <= 1); // none when the period has no line
    for (const ReportTable &first : early) {
        QVERIFY(first.rowCount() < list.rowCount());
        for (int r = 0; r < first.rowCount(); ++r)
            QCOMPARE(first.display(r, LedgerStatementReport::BalanceColumn),
                     list.display(r, LedgerStatementReport::BalanceColumn));
    }
    const int total = list.rowCount() - 2;
    QCOMPARE(list.row(total).kind, ReportRow::Kind::Total);
    double debit = 0, credit = 0;
    for (const ReportRow &r : list.rows()) {
        if (r.kind != ReportRow::Kind::Detail) continue;
        debit += r.cells.at(LedgerStatementReport::DebitColumn).number;
        credit += r.cells.at(LedgerStatementReport::CreditColumn).number;
    }
    const auto amount = [&](const ReportTable &t, int row, int column) {
        return t.cell(row, column).number;
    };
    QCOMPARE(amount(list, total, LedgerStatementReport::DebitColumn), roundPaisa(debit));
    QCOMPARE(amount(list, total, LedgerStatementReport::CreditColumn), roundPaisa(credit));
    QCOMPARE(amount(list, total, LedgerStatementReport::BalanceColumn), roundPaisa(std::abs(net)));
    QCOMPARE(list.cell(total, LedgerStatementReport::SideColumn).stored,
             net > 0.005 ? QStringLiteral("*]") : QStringLiteral("qm]"));

    GroupStatementParams g;
    g.codes = {code};
    g.from = p.from;
    g.to = p.to;
    ReportTable group;
    QVERIFY_TAKE(group, GroupStatementReport(book, g).build());
    const int grand = group.rowCount() - 1;
    QCOMPARE(amount(group, grand, 5), roundPaisa(std::abs(net)));
    QCOMPARE(amount(group, grand, 3), amount(list, total, LedgerStatementReport::DebitColumn));
}

// Every account's balance and opening in the accounts summary and the balances report
// against direct sums over Master.
void TestStatementsCli::balancesMatchMaster()
{
    Book book;
    QVERIFY_OK(book.open(mBookPath));
    QSqlQuery q(book.db());
    QVERIFY(q.exec(QStringLiteral(
        "SELECT a.accode, round(sum(m.credit) - sum(m.debit), 2), round(sum(CASE WHEN m.vtype = "
        "'Opening Balance' THEN m.credit - m.debit ELSE 0 END), 2), a.subcode FROM Acc a JOIN "
        "Master m ON m.code = a.accode WHERE a.stock = 0 GROUP BY a.accode, a.subcode")));
    int checked = 0;
    while (q.next()) {
        const qint64 code = q.value(0).toLongLong();
        const double balance = q.value(1).toDouble();
        const double opening = q.value(2).toDouble();
        AccountsSummaryReport::Params p;
        p.subCode = q.value(3).toLongLong();
        ReportTable summary;
        QVERIFY_TAKE(summary, AccountsSummaryReport(book, p).build());
        bool found = false;
        for (int r = 0; r < summary.rowCount(); ++r) {
            if (AccountsSummaryReport::codeOfRow(summary, r) != code) continue;
            found = true;
            QCOMPARE(summary.cell(r, AccountsSummaryReport::BalanceColumn).number,
                     std::abs(balance));
            QVERIFY2(summary.cell(r, AccountsSummaryReport::OpeningColumn)
                         .stored.startsWith(formatPlain(std::abs(opening)) + QLatin1Char(' ')),
                     qPrintable(summary.cell(r, AccountsSummaryReport::OpeningColumn).stored));
            // Opening plus the debit and credit columns is the balance again.
            const double d = summary.cell(r, AccountsSummaryReport::DebitColumn).number;
            const double c = summary.cell(r, AccountsSummaryReport::CreditColumn).number;
            QCOMPARE(roundPaisa(opening + c - d), balance);
        }
        QCOMPARE(found, !isZeroAmount(balance));

        AccountBalanceReport::Params bp; // the fixture's branch 1, branches not merged
        bp.mergeAllBranches = false;
        bp.branchBid = 1;
        ReportTable balances;
        QVERIFY_TAKE(balances, AccountBalanceReport(book, bp).balanceReport(
                                   AccountBalanceReport::Level::SubLedger, p.subCode, {}, false));
        QSqlQuery own(book.db());
        own.prepare(QStringLiteral("SELECT round(sum(credit) - sum(debit), 2) FROM Master WHERE "
                                   "code = ? AND Bid = 1"));
        own.addBindValue(code);
        QVERIFY(own.exec() && own.next());
        for (int r = 0; r < balances.rowCount(); ++r) {
            if (balances.row(r).kind != ReportRow::Kind::Detail ||
                qint64(balances.cell(r, 0).number) != code)
                continue;
            QCOMPARE(balances.cell(r, 4).number, std::abs(own.value(0).toDouble()));
        }
        ++checked;
    }
    QVERIFY(checked > 10);
}

// The opening column follows the same branch rule as the sums, and a periodic summary counts
// only the openings dated up to its ending date.
void TestStatementsCli::oneBranchRuleAndOpeningsUpToTheEnd()
{
    Book book;
    QVERIFY_OK(book.open(mBookPath));
    AccountBalanceReport::Params merged; // all branches merged, the book opened as branch 2
    merged.mergeAllBranches = true;
    merged.branchBid = 2;
    ReportTable banks;
    QVERIFY_TAKE(banks, AccountBalanceReport(book, merged)
                            .balanceReport(AccountBalanceReport::Level::SubLedger, 1, {}, false));
    QCOMPARE(banks.cell(0, 0).number, 1.0);
    QVERIFY2(banks.cell(0, 6).stored.startsWith(QStringLiteral("80,000.00 ")),
             qPrintable(banks.cell(0, 6).stored));
    QCOMPARE(banks.cell(0, 2).number, 49000.0); // debits less the opening

    // An opening dated after the ending date is left out with the other later lines.
    QSqlQuery q(book.db());
    QVERIFY(q.exec(
        QStringLiteral("UPDATE Master SET date = '2081\u00F705\u00F701' WHERE Index_Rec = 4")));
    AccountsSummaryReport::Params p;
    p.subCode = 17;
    p.periodic = true;
    p.to = QStringLiteral("2081\u00F704\u00F730");
    Result<ReportTable> built = AccountsSummaryReport(book, p).build();
    QVERIFY(q.exec(
        QStringLiteral("UPDATE Master SET date = '2081\u00F704\u00F701' WHERE Index_Rec = 4")));
    QVERIFY(built);
    const ReportTable &loans = *built;
    QCOMPARE(loans.rowCount(), 3); // no account: rule, totals, rule
    QVERIFY(loans.cell(1, AccountsSummaryReport::OpeningColumn)
                .stored.startsWith(QStringLiteral("0.00 ")));
}

// The lines of one day stand in voucher order and, inside a voucher, in the order they were
// entered, whatever their amounts (the index they are read through orders a day's lines by
// amount).
void TestStatementsCli::linesOfADayInVoucherOrder()
{
    Book book;
    QVERIFY_OK(book.open(mBookPath));
    QSqlQuery q(book.db());
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    const struct
    {
        int index, voucher;
        double debit, credit;
    } added[] = {{902, 104, 300, 0},
                 {901, 104, 700, 0},
                 {900, 103, 0, 50},
                 {899, 101, 500, 0},
                 {898, 102, 100, 0}};
    for (const auto &a : added) {
        q.prepare(QStringLiteral(
            "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, debit, "
            "credit, particular, Remarks, CHEQUENO, Bid) VALUES (?, 1, ?, 'A0099', 'Journal-A', "
            "'2081\u00F705\u00F711', 3, ?, ?, '===', '===', '===', 1)"));
        q.addBindValue(a.index);
        q.addBindValue(a.voucher);
        q.addBindValue(a.debit);
        q.addBindValue(a.credit);
        QVERIFY(q.exec());
    }
    StatementParams p;
    p.code = 3;
    p.from = QStringLiteral("2081\u00F705\u00F711");
    p.to = p.from;
    const Result<ReportTable> built = LedgerStatementReport(book, p).build();
    QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
    QVERIFY(built);
    const ReportTable &list = *built;
    QList<double> vouchers, amounts;
    for (int r = 1; r < list.rowCount() - 3; ++r) { // after the brought-forward row
        vouchers << list.cell(r, LedgerStatementReport::VoucherColumn).number;
        amounts << list.cell(r, LedgerStatementReport::DebitColumn).number -
                       list.cell(r, LedgerStatementReport::CreditColumn).number;
    }
    QCOMPARE(vouchers, (QList<double>{101, 102, 103, 104, 104}));
    QCOMPARE(amounts, (QList<double>{500, 100, -50, 700, 300}));
}

// A report whose print differs from its list prints on paper as the desktop's Print does.
void TestStatementsCli::pdfIsTheDesktopsPrint_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("listOnly");
    // The six fields under the print's headings, without the list's serial and status columns.
    QTest::newRow("account summary")
        << QStringList{"account-summary", "--from", "2081/10/01", "--to", "2082/01/31"}
        << QStringList{LegacyToUnicode(QStringLiteral("af+sL /sd"))}
        << QStringList{LegacyToUnicode(QStringLiteral("l;=g+=")),
                       LegacyToUnicode(QStringLiteral("s}lkmot"))};
    // The statement's lines with their sums and the closing line, not the list's total row.
    QTest::newRow("statement") << QStringList{"statement", "--account", "3"}
                               << QStringList{"Computer generated requires no signature."}
                               << QStringList{};
}

void TestStatementsCli::pdfIsTheDesktopsPrint()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, listOnly);
    const QString pdftotext = test::findTool(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
    const QString path = mDir.filePath(QStringLiteral("print.pdf"));
    QStringList full = args;
    full.insert(0, QStringLiteral("report"));
    full.insert(2, QStringLiteral("Coop"));
    full.insert(3, QStringLiteral("8182"));
    full << QStringLiteral("--output") << path;
    QString err;
    QCOMPARE(cli(full, nullptr, &err), 0);
    const QString text =
        test::toolOutput(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const QString &s : printed)
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + text));
    for (const QString &s : listOnly)
        QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" in:\n") + text));
}

QTEST_MAIN(TestStatementsCli)
#include "tst_statementscli.moc"
