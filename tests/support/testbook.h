#pragma once

// The one builder of test books: a book file in a temporary folder, every table, view and index
// in place, opened into a Session, with one of the small charts the tests are written against.

#include "session/book.h"
#include "session/session.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>
#include <memory>

namespace vorlanta::test {

// Writes a new, empty book (every table, view and index) at path; a fixture that cannot even
// make its book stops the test run.
void createEmptyBook(const QString &path);

enum class TestChart
{
    // The chart windows' chart: the four primary groups, cash and bank under current assets,
    // capital, an income and an expense group, a stock ledger with one stock account and a
    // fixed-asset ledger with no account; the Session has a company name and a working date.
    Small,
    // The voucher entry chart: as Small without the fixed-asset ledger, the stock account with
    // its unit.
    Vouchers,
    // The printing chart: assets, income and expenses only, account numbers and a stock unit.
    Printing,
};

// One stored voucher line. TestBook::line() gives the values its chart's tests write by
// default; fields left alone keep them.
struct TestLine
{
    qint64 voucherNo = 2;
    QString vno = QStringLiteral("A0001");
    int recNo = 1;
    qint64 code = 1;
    double debit = 0;
    double credit = 0;
    QString vtype; // empty: Journal-B for a B number, else Journal-A
    QString date = QStringLiteral("2081\u00F705\u00F701");
    int bid = 0;
    double pqty = 0;
    double rate = 0;
    QString particular = QStringLiteral("===");
    QString remarks = QStringLiteral("n");
    QString cheque = QStringLiteral("===");
    QString acname = QStringLiteral("x"); // empty: the account's name and type from the chart
    QString actype = QStringLiteral("BS");
    QVariant subcode;
};

class TestBook
{
public:
    explicit TestBook(TestChart chart);

    QTemporaryDir dir;
    std::unique_ptr<Session> session;

    Book &book() const { return *session->book; }
    QSqlDatabase db() const { return session->book->db(); }

    // Runs a statement or reads the first value of a query; a failing statement stops the run.
    void exec(const QString &sql) const;
    QVariant value(const QString &sql) const;

    void setOpening(qint64 code, double debit, double credit) const;

    TestLine line() const;
    void add(const TestLine &l) const;
    // One line with the chart's defaults.
    void addLine(qint64 voucherNo, const QString &vno, qint64 code, double debit, double credit,
                 int bid = 0, const QString &date = QStringLiteral("2081\u00F705\u00F701"),
                 const QString &vtype = {}) const;
    // A balanced two-line voucher: debit `dr`, credit `cr`.
    void addVoucher(qint64 number, const QString &vno, qint64 dr, qint64 cr, double amount,
                    const QString &date = QStringLiteral("2081\u00F705\u00F701"),
                    int bid = 0) const;

private:
    TestChart mChart;
};

} // namespace vorlanta::test

// Account codes of each chart.
namespace smallchart {
enum : qint64
{
    Cash = 1,
    Bank = 2,
    Capital = 3,
    FeeIncome = 4,
    Rent = 5,
    Rice = 6 // stock
};
} // namespace smallchart

namespace fixture {
enum : qint64
{
    Cash = 1,
    Bank = 2,
    Capital = 3,
    FeeIncome = 4,
    Rent = 5,
    Stock = 6
};
} // namespace fixture

namespace printbook {
enum : qint64
{
    Cash = 1,
    Bank = 2,
    Fees = 3,
    Rent = 4,
    Rice = 5
};
} // namespace printbook
