/*
 * Makes a temporary book, fills it with one of three charts of accounts and writes voucher lines
 * into it. The constructor creates the tables, opens the file in a Session and then runs the
 * chart's inserts, so later calls find the accounts in place. Voucher lines start from line(),
 * whose defaults depend on the chart, and end in add(), which does the insert into Master. A
 * failing statement ends the process through qFatal, so callers get no error to check.
 */
#include "testbook.h"

#include "session/schema.h"
#include "session/sqlconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtGlobal>

namespace vorlanta::test {

void createEmptyBook(const QString &path)
{
    SqlConnection c;
    if (const Outcome opened = c.open(path); !opened) qFatal("%s", qPrintable(opened.message));
    QSqlDatabase db = c.db();
    if (const Outcome made = Schema::apply(db, Schema::bookStatements()); !made)
        qFatal("%s", qPrintable(made.message));
}

namespace {

// The primary groups every chart starts from.
const char *const kFourGroups =
    "INSERT INTO [Default] VALUES (1, ';Dklt', 'BS', 0), (2, 'kÒ+hL tyf bfloTj', 'BS', 0), "
    "(3, 'cfDbfgL', 'PL', 0), (4, 'vr{', 'PL', 0)";

// The statements run in list order, parents before children: Ledger rows name a [Default] code,
// SubLedger rows a Ledger code and Acc rows a SubLedger code. The accode values must agree with
// the enums at the end of testbook.h, by which tests address the accounts.
QStringList chartStatements(TestChart chart)
{
    switch (chart) {
    case TestChart::Small:
        // Account 6 shows the chain: sub-ledger 6, ledger 5, group 1, with the stock mark 1 at
        // each level below the group. Ledger 6 has sub-ledger 7 but no account under it.
        return {
            QString::fromUtf8(kFourGroups),
            QStringLiteral(
                "INSERT INTO Ledger VALUES (1, 1, 'rfnÚ ;Dklt', 'BS', 0), (2, 2, 'kÒ+hL vftf', "
                "'BS', 0), (3, 3, 'cGo cfDbfgL', 'PL', 0), (4, 4, 'k|zf;lgs vr{', 'PL', 0), "
                "(5, 1, 'df}Hbft', 'BS', 1), (6, 1, ':yfoL ;Dklt', 'BS', 0)"),
            QStringLiteral(
                "INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES "
                "(1, 1, 'gub vftf', 'BS', 0), (2, 1, 'a}+s vftf', 'BS', 0), (3, 2, 'z]o/', 'BS', "
                "0), (4, 3, 'sldzg', 'PL', 0), (5, 4, 'ef*f', 'PL', 0), (6, 5, 'dfn', 'BS', 1), "
                "(7, 6, 'km{/]r/', 'BS', 0)"),
            QStringLiteral(
                "INSERT INTO Acc (accode, subcode, name, actype, stock, BigUnit, SmallUnit, "
                "SmallUnitNo, Prate) VALUES (1, 1, 'gub', 'BS', 0, NULL, NULL, 0, 0), "
                "(2, 2, 'g]kfn a}+s', 'BS', 0, NULL, NULL, 0, 0), (3, 3, 'z]o/ kÒ+hL', 'BS', 0, "
                "NULL, NULL, 0, 0), (4, 4, 'sldzg cfDbfgL', 'PL', 0, NULL, NULL, 0, 0), "
                "(5, 5, 'ef*f', 'PL', 0, NULL, NULL, 0, 0), "
                "(6, 6, 'rfdn', 'BS', 1, 'Kg', 'g', 1000, 50)"),
        };
    case TestChart::Vouchers:
        // Codes 1 to 6 are the same accounts as in Small, but the stock account fills Unit where
        // Small fills BigUnit, SmallUnit and SmallUnitNo.
        return {
            QString::fromUtf8(kFourGroups),
            QStringLiteral(
                "INSERT INTO Ledger VALUES (1, 1, 'rfnÚ ;Dklt', 'BS', 0), (2, 2, 'kÒ+hL vftf', "
                "'BS', 0), (3, 3, 'cGo cfDbfgL', 'PL', 0), (4, 4, 'k|zf;lgs vr{', 'PL', 0), "
                "(5, 1, 'df}Hbft', 'BS', 1)"),
            QStringLiteral(
                "INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES "
                "(1, 1, 'gub vftf', 'BS', 0), (2, 1, 'a}+s vftf', 'BS', 0), (3, 2, 'z]o/', 'BS', "
                "0), (4, 3, 'sldzg', 'PL', 0), (5, 4, 'ef*f', 'PL', 0), (6, 5, 'dfn', 'BS', 1)"),
            QStringLiteral(
                "INSERT INTO Acc (accode, subcode, name, actype, stock, Unit) VALUES "
                "(1, 1, 'gub', 'BS', 0, NULL), (2, 2, 'g]kfn a}+s', 'BS', 0, NULL), "
                "(3, 3, 'z]o/ kÒ+hL', 'BS', 0, NULL), (4, 4, 'sldzg cfDbfgL', 'PL', 0, NULL), "
                "(5, 5, 'ef*f', 'PL', 0, NULL), (6, 6, 'rfdn', 'BS', 1, 'Kg')"),
        };
    case TestChart::Printing:
        // Group 2 is left out and the account codes shift: 3 is the fee account here but capital
        // in the other charts, so the enums are not interchangeable. AcNum is '101' on one account
        // and '...', '===', NULL or an empty string on the others.
        return {
            QStringLiteral("INSERT INTO [Default] VALUES (1, ';Dklt', 'BS', 0), "
                           "(3, 'cfDbfgL', 'PL', 0), (4, 'vr{', 'PL', 0)"),
            QStringLiteral("INSERT INTO Ledger VALUES (1, 1, 'rfnÚ ;Dklt', 'BS', 0), "
                           "(3, 3, 'cGo cfDbfgL', 'PL', 0), (4, 4, 'k|zf;lgs vr{', 'PL', 0)"),
            QStringLiteral(
                "INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES (11, 1, 'gub', "
                "'BS', 0), (12, 1, 'a}+s', 'BS', 0), (31, 3, 'zÒNs', 'PL', 0), (41, 4, 'ef*f', "
                "'PL', 0), (15, 1, 'dfn', 'BS', 1)"),
            QStringLiteral(
                "INSERT INTO Acc (accode, subcode, name, actype, AcNum, BigUnit) VALUES "
                "(1, 11, 'gub', 'BS', '...', NULL), (2, 12, 'g]kfn a}+s', 'BS', '101', NULL), "
                "(3, 31, 'egf{ zÒNs', 'PL', '===', NULL), (4, 41, '3/ ef*f', 'PL', NULL, NULL), "
                "(5, 15, 'rfdn', 'BS', '', 'Kg')"),
        };
    }
    return {};
}

} // namespace

TestBook::TestBook(TestChart chart) : mChart(chart)
{
    // dir is declared before session, so on destruction the session goes first and its folder is
    // removed after it.
    session = std::make_unique<Session>(dir.path());
    const QString path = dir.filePath(QStringLiteral("Account.db"));
    createEmptyBook(path);
    session->book = std::make_unique<Book>();
    if (const Outcome opened = session->book->open(path); !opened)
        qFatal("%s", qPrintable(opened.message));
    session->isSuper = true;
    if (chart == TestChart::Small) {
        session->companyName = QStringLiteral("gdÚ/f");
        session->workingDate = QStringLiteral("2081÷04÷01");
    }
    // exec() reaches the database through the session's book, so the book must already be open
    // here.
    for (const QString &s : chartStatements(chart))
        exec(s);
}

void TestBook::exec(const QString &sql) const
{
    QSqlQuery q(db());
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

QVariant TestBook::value(const QString &sql) const
{
    QSqlQuery q(db());
    if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    // A query without rows gives an invalid QVariant; rows and columns after the first are
    // ignored.
    return q.next() ? q.value(0) : QVariant();
}

// Replaces both opening amounts rather than adding to them. A code that matches no account updates
// no row and does not stop the run.
void TestBook::setOpening(qint64 code, double debit, double credit) const
{
    QSqlQuery q(db());
    q.prepare(QStringLiteral("UPDATE Acc SET Opening_Dr = ?, Opening_Cr = ? WHERE accode = ?"));
    q.addBindValue(debit);
    q.addBindValue(credit);
    q.addBindValue(code);
    if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
}

TestLine TestBook::line() const
{
    TestLine l;
    // Small stores subcode 0, while the other charts leave the QVariant invalid, which is bound as
    // NULL.
    switch (mChart) {
    case TestChart::Small:
        l.subcode = 0;
        break;
    case TestChart::Vouchers:
        break;
    case TestChart::Printing:
        // Lines carry their account's name and type, as a saved voucher writes them.
        l.vtype = QStringLiteral("Journal-A");
        l.remarks = QStringLiteral(";fdfGo vr{");
        l.acname.clear();
        break;
    }
    return l;
}

void TestBook::add(const TestLine &l) const
{
    QString acname = l.acname;
    QString actype = l.actype;
    // An empty acname makes the chart the source of both name and type, so an actype set by the
    // caller is replaced as well. In the Printing chart, code 3 gives type PL although TestLine
    // starts with BS.
    if (acname.isEmpty()) {
        QSqlQuery a(db());
        a.prepare(QStringLiteral("SELECT name, actype FROM Acc WHERE accode = ?"));
        a.addBindValue(l.code);
        if (!a.exec() || !a.next()) qFatal("line: no account %lld", l.code);
        acname = a.value(0).toString();
        actype = a.value(1).toString();
    }
    // An explicit vtype wins over the number: B0001 becomes Journal-B only when vtype is empty.
    const QString vtype = !l.vtype.isEmpty()                    ? l.vtype
                          : l.vno.startsWith(QLatin1Char('B')) ? QStringLiteral("Journal-B")
                                                               : QStringLiteral("Journal-A");
    QSqlQuery q(db());
    // max() without GROUP BY yields one row even when Master is empty, so the first line gets
    // Index_Rec 1, and after a highest value of 7 the next gets 8.
    q.prepare(QStringLiteral(
        "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
        "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid, pqty, rate, "
        "subcode) SELECT COALESCE(max(Index_Rec), 0) + 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "'0', 0, ?, ?, ?, ?, ? FROM Master"));
    // Binding is by position: these 17 values must keep the order of the column list, skipping
    // Billno and Bill2, which are literals in the SELECT.
    for (const QVariant &v :
         {QVariant(l.recNo), QVariant(l.voucherNo), QVariant(l.vno), QVariant(vtype),
          QVariant(l.date), QVariant(l.code), QVariant(acname), QVariant(actype),
          QVariant(l.debit), QVariant(l.credit), QVariant(l.particular), QVariant(l.remarks),
          QVariant(l.cheque), QVariant(l.bid), QVariant(l.pqty), QVariant(l.rate), l.subcode})
        q.addBindValue(v);
    if (!q.exec() || q.numRowsAffected() != 1)
        qFatal("line: %s", qPrintable(q.lastError().text()));
}

void TestBook::addLine(qint64 voucherNo, const QString &vno, qint64 code, double debit,
                       double credit, int bid, const QString &date, const QString &vtype) const
{
    // recNo, remarks and subcode stay as the chart gives them. vtype is overwritten even when
    // empty, so in the Printing chart too the voucher number then decides the type.
    TestLine l = line();
    l.voucherNo = voucherNo;
    l.vno = vno;
    l.code = code;
    l.debit = debit;
    l.credit = credit;
    l.bid = bid;
    l.date = date;
    l.vtype = vtype;
    add(l);
}

void TestBook::addVoucher(qint64 number, const QString &vno, qint64 dr, qint64 cr, double amount,
                          const QString &date, int bid) const
{
    TestLine d = line();
    d.voucherNo = number;
    d.vno = vno;
    // Set here because line() may already carry Journal-A, which add() would keep for a B number.
    d.vtype = vno.startsWith(QLatin1Char('B')) ? QStringLiteral("Journal-B")
                                               : QStringLiteral("Journal-A");
    d.date = date;
    d.bid = bid;
    // Copied before accounts and amounts are set, so each side keeps 0 in its other column. For
    // amount 500, d is record 1 with debit 500 and credit 0, and c is record 2 with debit 0 and
    // credit 500.
    TestLine c = d;
    d.code = dr;
    d.debit = amount;
    c.recNo = 2;
    c.code = cr;
    c.credit = amount;
    // The debit line goes in first and so gets the lower Index_Rec.
    add(d);
    add(c);
}

} // namespace vorlanta::test
