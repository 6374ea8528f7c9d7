/*
 * Builds two tables of income and expenditure against budget: one for a month by branch, one for a
 * period beside the whole book. Both read the accounts in code order, sum the voucher lines in one
 * grouped query, set up the columns and hand addSections a callback. The callback returns an
 * account's amounts, or nothing to leave it out, and addSections writes the rows and totals. The
 * amounts must follow the order of the amount columns with the total last, because the last one is
 * held against the budget. Amounts are positive on the account's own side, credit for income and
 * debit for expenditure.
 */
#include "incomeexpenditurereport.h"

#include "finalaccounts/finalreportparams.h"
#include "reports/reportnames.h"
#include "session/book.h"
#include "session/money.h"
#include "session/result.h"

#include <QHash>
#include <functional>
#include <optional>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

// Stored Nepali texts of the two reports.
const QString kIncomeGroup = reportnames::kIncomeGroup.toString();
// Together with the income name this is matched against [Default].name in readAccounts, so both
// must equal the stored text exactly.
const QString kExpenditureGroup = reportnames::kExpenditureGroup.toString();
const QString kIncomeCaption = QStringLiteral("cfo tkm{M");
const QString kExpenditureCaption = QStringLiteral("Joo tkm{M ");
const QString kIncomeTotal = QStringLiteral("               hDdf cfo ?=");
const QString kExpenditureTotal = QStringLiteral("               hDdf Joo ");
const QString kSavingTotal = QStringLiteral("hDdf art ?=");
const QString kColSerial = QStringLiteral("qm=;+=");
const QString kColHead = QStringLiteral("pklzif{s");
const QString kColParticular = QStringLiteral("ljj/)F");
const QString kColTotal = QStringLiteral("hDdf /sd");
const QString kColBudget = QStringLiteral("hDdf ah]^");
const QString kColRemaining = QStringLiteral("af+sL /sd");
const QString kOfMonth = QStringLiteral("sf]");
const QString kUpToMonth = QStringLiteral(";Ddsf]");
const QString kMonthlyDetails = QStringLiteral("dfl;s cfo÷Joo ljj/)fM ");
const QString kPeriodDetails = QStringLiteral("cfjlws cfo÷Joo ljj/)fM ");
const QString kPeriodAmount = QStringLiteral("cjlwsf] /sd");
const QString kAmountGroup = QStringLiteral("/sd ?=");
const QString kDatePrefix = reportnames::kDatePrefix.toString();
const QString kFromWord = reportnames::kFromWord.toString();
const QString kUntilWord = reportnames::kUntilWord.toString();
const QString kDebitMark = QLatin1Char(' ') + reportnames::kDebitMark.toString();
const QString kCreditMark = QLatin1Char(' ') + reportnames::kCreditMark.toString();

struct Account
{
    qint64 code = 0; // codes are kept whole, however large
    QString name;
    bool income = false;
    // No budget and a budget of 0 differ: without one the budget and remaining cells stay empty
    // and the account is left out of those sums, while 0 is compared with the total like any other
    // figure.
    bool hasBudget = false;
    double budget = 0; // Budget_Dr of income, Budget_Cr of expenditure
};

// Income and expenditure accounts in code order.
Result<QList<Account>> readAccounts(const Book &book)
{
    QSqlQuery q(book.db());
    // The joins climb from the account through its sub-ledger and ledger to the top group, whose
    // name tells income from expenditure. An account that lacks one of these links, or sits under
    // another group, is not returned.
    q.prepare(QStringLiteral(
        "SELECT Acc.accode, Acc.name, Acc.Budget_Dr, Acc.Budget_Cr, [Default].name FROM Acc "
        "JOIN SubLedger ON SubLedger.subcode = Acc.subcode JOIN Ledger ON Ledger.lcode = "
        "SubLedger.lcode JOIN [Default] ON [Default].did = Ledger.did "
        "WHERE Acc.actype = 'PL' AND [Default].name IN (?, ?) ORDER BY Acc.accode"));
    q.addBindValue(kIncomeGroup);
    q.addBindValue(kExpenditureGroup);
    if (!q.exec()) return Outcome::failure(sqlErrorText(q.lastError()), Outcome::Icon::Information);
    QList<Account> accounts;
    while (q.next()) {
        Account a;
        a.code = q.value(0).toLongLong();
        a.name = q.value(1).toString();
        a.income = q.value(4).toString() == kIncomeGroup;
        const QVariant budget = q.value(a.income ? 2 : 3);
        a.hasBudget = !budget.isNull();
        a.budget = roundPaisa(budget.toDouble());
        accounts.append(a);
    }
    return accounts;
}

// The remaining budget with its side: income under budget is "Dr", expenditure under budget
// "Cr" (the preview's words; the export writes the side markers).
QString sideWord(bool debit, bool markers)
{
    if (markers) return debit ? kDebitMark : kCreditMark;
    return debit ? QStringLiteral(" Dr") : QStringLiteral(" Cr");
}

ReportColumn amountColumn(const QString &field, const ReportCell &title, int width = 11)
{
    ReportColumn c = ReportColumn::of(field, title, ReportCell::Kind::Amount, width);
    c.amountFormat = ReportColumn::AmountFormat::Plain;
    return c;
}

// The amount columns of an account (the last one its total), or nothing when the account is
// not listed.
using AmountsOf = std::function<std::optional<QList<double>>(const Account &)>;

// Adds the income section, then the expenditure section, each closed with its total row, and
// in the preview the footer of net savings. `present` tells which amount columns the report
// fills (branch columns beyond the branch list stay empty).
void addSections(ReportTable &t, const QList<Account> &accounts, const AmountsOf &amountsOf,
                 const QList<bool> &present, bool cells)
{
    // Columns are found by position. The monthly report's 7 amounts fill columns 2 to 8, with the
    // budget in 9 and the balance in 10; the period report's 2 amounts put the budget in 4 and the
    // balance in 5.
    const int n = static_cast<int>(present.size());
    const int budgetColumn = 2 + n;
    const int balanceColumn = budgetColumn + 1;
    auto rule = [&] {
        if (cells)
            t.addDetail(QList<ReportCell>(t.columnCount(), ReportCell::text(QStringLiteral(" "))));
        else
            t.addRule();
    };
    auto caption = [&](const QString &text) {
        QList<ReportCell> row(t.columnCount());
        row[1] = ReportCell::nepali(text);
        t.addRow({cells ? ReportRow::Kind::Detail : ReportRow::Kind::Heading, row, false});
    };
    // The export splits the figure and its side into two columns. The second exists only there, so
    // writing it for the preview would go past the end of the row.
    auto balance = [&](QList<ReportCell> &row, double diff, bool debit) {
        if (cells) {
            row[balanceColumn] = ReportCell::text(formatPlain(std::abs(diff)));
            row[balanceColumn + 1] = ReportCell::nepali(sideWord(debit, true));
        } else {
            row[balanceColumn] = ReportCell::text(formatPlain(std::abs(diff)) + sideWord(debit, false));
        }
    };

    struct Sums
    {
        QList<double> amounts;
        double budget = 0;
        double gap = 0; // budget minus total over the accounts with a budget
    };
    Sums sums[2];
    for (int section = 0; section < 2; ++section) {
        const bool income = section == 0;
        Sums &s = sums[section];
        s.amounts.fill(0, n);
        if (income) {
            caption(kIncomeCaption);
            rule();
        }
        for (const Account &a : accounts) {
            if (a.income != income) continue;
            const std::optional<QList<double>> amounts = amountsOf(a);
            if (!amounts) continue;
            QList<ReportCell> row(t.columnCount());
            row[0] = ReportCell::integer(a.code);
            row[1] = ReportCell::nepali(a.name);
            for (int i = 0; i < n; ++i) {
                if (!present.at(i)) continue;
                // Rounding before adding makes the section total the sum of the figures shown.
                // Columns that are not present keep empty cells instead of 0.
                const double x = roundPaisa(amounts->at(i));
                row[2 + i] = ReportCell::amount(x);
                s.amounts[i] += x;
            }
            const double total = roundPaisa(amounts->last());
            if (a.hasBudget) {
                row[budgetColumn] = ReportCell::amount(a.budget);
                // Falling short of the budget is a debit for income and a credit for expenditure:
                // with 1000 budgeted, 800 received leaves 200 on the debit side, 800 spent leaves
                // 200 on the credit side. A total equal to the budget counts as not under.
                const bool under = a.budget > total;
                balance(row, total - a.budget, income ? under : !under);
                s.budget += a.budget;
                // The gap is signed, so accounts over budget offset those under it: 200 left on
                // one and 50 overspent on another leave 150.
                s.gap += a.budget - total;
            }
            t.addDetail(row);
        }
        rule();
        QList<ReportCell> row(t.columnCount());
        row[1] = ReportCell::nepali(income ? kIncomeTotal : kExpenditureTotal);
        for (int i = 0; i < n; ++i) {
            if (present.at(i)) row[2 + i] = ReportCell::amount(roundPaisa(s.amounts.at(i)));
        }
        row[budgetColumn] = ReportCell::amount(roundPaisa(s.budget));
        const bool positive = roundPaisa(s.gap) > 0;
        // The remaining figure comes only from accounts with a budget, while the amount columns
        // cover every listed one. If one income account has 1000 budgeted and 800 received and
        // another has 300 received without a budget, the row shows 1100, budget 1000 and 200
        // remaining on the debit side.
        balance(row, s.gap, income ? positive : !positive);
        t.addRow({cells ? ReportRow::Kind::Detail : ReportRow::Kind::Total, row, false});
        if (income) {
            rule();
            // The expenditure caption is written here, at the end of the income pass, because the
            // loop's start writes a caption for income only.
            caption(kExpenditureCaption);
            rule();
        }
    }
    if (cells) return;
    // Net savings: income less expenditure in every amount column and the budget.
    QList<ReportCell> row(t.columnCount());
    row[1] = ReportCell::nepali(kSavingTotal);
    for (int i = 0; i < n; ++i) {
        if (present.at(i))
            row[2 + i] = ReportCell::amount(roundPaisa(sums[0].amounts.at(i) - sums[1].amounts.at(i)));
    }
    row[budgetColumn] = ReportCell::amount(roundPaisa(sums[0].budget - sums[1].budget));
    // Income and expenditure gaps of 200 and 300 give 100 on the credit side; 200 and 50 give 150
    // on the debit side. Equal gaps give 0 on the debit side.
    const double gaps = roundPaisa(sums[0].gap - sums[1].gap);
    row[balanceColumn] = ReportCell::text(formatPlain(std::abs(gaps)) +
                                          sideWord(!(roundPaisa(sums[1].gap) > roundPaisa(sums[0].gap)), false));
    t.addRow({ReportRow::Kind::Total, row, false});
}

// Signed net of a line set for an account's side: income credit minus debit, expenditure
// debit minus credit.
double signedNet(const Account &a, double debit, double credit)
{
    return a.income ? credit - debit : debit - credit;
}

void setHeadings(ReportTable &t, const ReportHeadings &h, const QString &details,
                 const QString &dateLine)
{
    t.setStandardHeadings(h);
    t.setCaption(QStringLiteral("lbldetails"), ReportCell::nepali(details), 3, Qt::AlignLeft,
                 ReportCell::nepali(dateLine));
}

} // namespace

IncomeExpenditureReport::IncomeExpenditureReport(const Book &book, const ReportHeadings &headings)
    : mBook(book), mHeadings(headings)
{
}

QString IncomeExpenditureReport::NepaliMonthName(const QString &month)
{
    static const char *const names[] = {"a}zfv", "h]i&",   "cfiff(", ">fj)F",
                                        "efb|",  "cflZjg", "sflt{s", "d+;L/",
                                        "kf}if", "df#",    "kmfNuÚ)F", "r}q"};
    // Accepts "4" as well as "04" and returns a null string for text that is not a number or lies
    // outside 1 to 12. The names are read as UTF-8 because one holds a character outside ASCII.
    bool ok = false;
    const int m = month.trimmed().toInt(&ok);
    return ok && m >= 1 && m <= 12 ? QString::fromUtf8(names[m - 1]) : QString();
}

QString IncomeExpenditureReport::reportsOf(const QString &date)
{
    // In "2080÷04÷15" the month is the two characters from index 5 and the year the first four,
    // which gives the fourth name followed by ", 2080".
    return NepaliMonthName(date.mid(5, 2)) + QStringLiteral(", ") + date.left(4);
}

Result<ReportTable> IncomeExpenditureReport::monthly(const QString &dateText, bool cells) const
{
    const QString date = storedDate(dateText);
    // The first seven characters, such as "2080÷04", hold year and month, and with zero padding
    // their text order is the order of time. They are compared with what substr cuts from the
    // stored date.
    const QString month = date.left(7);
    QString error;
    auto fail = [&] { return Outcome::failure(error, Outcome::Icon::Information); };

    // The first three branches as the branch list keeps them.
    struct Branch
    {
        qint64 sn = 0;
        QString name;
    };
    QList<Branch> branches;
    QSqlQuery q(mBook.db());
    if (!q.exec(QStringLiteral("SELECT sn, Name FROM tblBranch ORDER BY rowid LIMIT 3"))) {
        error = sqlErrorText(q.lastError());
        return fail();
    }
    while (q.next())
        branches.append({q.value(0).toLongLong(), q.value(1).toString()});
    if (branches.isEmpty())
        return Outcome::failure(QStringLiteral("The branch list is empty: add a branch first."),
                                Outcome::Icon::Information);

    const auto read = readAccounts(mBook);
    if (!read) return read.outcome();
    const QList<Account> &accounts = *read;

    // Every income and expenditure line grouped by account, branch and month, in one read.
    struct Sums
    {
        double month = 0;
        double upTo = 0;
    };
    QHash<qint64, QHash<qint64, Sums>> byAccount; // code -> branch -> sums
    // Any month and branch with a movement, a refund included: an account left out for being
    // on the wrong side dropped its refunds from the totals.
    QHash<qint64, bool> listed;
    // This gives each account's side and also serves as a filter: the query below takes every "PL"
    // account, and those outside the two groups are skipped when not found here.
    QHash<qint64, bool> isIncome;
    for (const Account &a : accounts)
        isIncome.insert(a.code, a.income);
    q.setForwardOnly(true);
    // There is no date limit because later months also count for listing an account. total() gives
    // 0.0 where sum() would give null.
    q.prepare(QStringLiteral("SELECT code, Bid, substr(date, 1, 7), total(debit), total(credit) "
                             "FROM Master WHERE code IN (SELECT accode FROM Acc WHERE actype = "
                             "'PL') GROUP BY code, Bid, substr(date, 1, 7)"));
    if (!q.exec()) {
        error = sqlErrorText(q.lastError());
        return fail();
    }
    while (q.next()) {
        const qint64 code = q.value(0).toLongLong();
        const auto income = isIncome.constFind(code);
        if (income == isIncome.constEnd()) continue;
        const double d = q.value(3).toDouble();
        const double c = q.value(4).toDouble();
        const double net = *income ? c - d : d - c;
        // This comes before the month test, so an account that moved only after the chosen month
        // is still listed, with zeros. The net is tested, so a charge fully refunded within the
        // same branch and month does not list the account.
        if (!isZeroAmount(net)) listed[code] = true;
        const QString m = q.value(2).toString();
        // For "2080÷04", nets of 100 in month 02, 50 in 04 and 70 in 05 give 150 up to the month
        // and 50 for the month itself; the 70 is skipped here.
        if (m > month) continue;
        Sums &s = byAccount[code][q.value(1).toLongLong()];
        s.upTo += net;
        if (m == month) s.month += net;
    }

    ReportTable t;
    t.setName(cells ? QStringLiteral("monthly-cells") : QStringLiteral("monthly"));
    const QString monthName = NepaliMonthName(date.mid(5, 2));
    setHeadings(t, mHeadings, kMonthlyDetails + monthName + QStringLiteral(", ") + date.left(4),
                kDatePrefix + date);
    t.addColumn(QStringLiteral("Sn"), ReportCell::nepali(kColSerial), ReportCell::Kind::Integer, 6);
    t.addColumn(QStringLiteral("AcName"), ReportCell::nepali(kColHead), ReportCell::Kind::Text, 26);
    QList<bool> present;
    // Three pairs of columns are made however few branches there are, M1 and M2 for the first up
    // to M5 and M6 for the third. A missing branch keeps its pair under a blank group heading.
    for (int b = 0; b < 3; ++b) {
        const ReportCell group =
            b < branches.size() ? ReportCell::nepali(branches.at(b).name) : ReportCell::text(QStringLiteral(" "));
        ReportColumn m = amountColumn(QStringLiteral("M%1").arg(2 * b + 1),
                                      ReportCell::nepali(monthName + kOfMonth));
        ReportColumn u = amountColumn(QStringLiteral("M%1").arg(2 * b + 2),
                                      ReportCell::nepali(monthName + kUpToMonth));
        m.group = u.group = group;
        t.addColumn(m);
        t.addColumn(u);
        present << (b < branches.size()) << (b < branches.size());
    }
    present << true;
    t.addColumn(amountColumn(QStringLiteral("Total"), ReportCell::nepali(kColTotal), 12));
    t.addColumn(amountColumn(QStringLiteral("Budget"), ReportCell::nepali(kColBudget), 12));
    // This is a text column because the preview puts the figure and its side word in one cell;
    // right alignment lines it up like an amount.
    ReportColumn bal = ReportColumn::of(QStringLiteral("Balance"), ReportCell::nepali(kColRemaining),
                                        ReportCell::Kind::Text, 14);
    bal.align = Qt::AlignRight;
    t.addColumn(bal);
    if (cells) t.addColumn(QStringLiteral("Status"), ReportCell::text({}), ReportCell::Kind::Text, 6);

    addSections(
        t, accounts,
        [&](const Account &a) -> std::optional<QList<double>> {
            if (!listed.value(a.code)) return std::nullopt;
            // Slots 2b and 2b + 1 belong to branch b, so the second branch fills 2 and 3, and slot
            // 6 is the total. The total adds the rounded running sums only, since they already
            // contain the month's figures.
            QList<double> amounts(7, 0.0);
            const QHash<qint64, Sums> perBranch = byAccount.value(a.code);
            for (int b = 0; b < branches.size(); ++b) {
                const Sums s = perBranch.value(branches.at(b).sn);
                amounts[2 * b] = s.month;
                amounts[2 * b + 1] = s.upTo;
                amounts[6] += roundPaisa(s.upTo);
            }
            return amounts;
        },
        present, cells);
    return t;
}

Result<ReportTable> IncomeExpenditureReport::period(const QString &fromText,
                                                    const QString &toText) const
{
    const QString from = storedDate(fromText);
    const QString to = storedDate(toText);
    const auto read = readAccounts(mBook);
    if (!read) return read.outcome();
    const QList<Account> &accounts = *read;

    // The period by branch and every line of the book, in one read. An account is listed when
    // a branch moved it in the period, a refund too, so the period's totals are the monthly
    // report's over the same months.
    struct Sums
    {
        double period = 0;
        double all = 0;
        bool listed = false;
    };
    // The pointers lead into the account list, which stays alive and unchanged until the method
    // returns.
    QHash<qint64, const Account *> byCode;
    for (const Account &a : accounts)
        byCode.insert(a.code, &a);
    QHash<qint64, Sums> sums;
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    // A CASE without ELSE is null outside the period and total() passes over nulls, so one group
    // of rows yields both the period's sums and the whole book's.
    q.prepare(QStringLiteral(
        "SELECT code, Bid, total(CASE WHEN date >= ? AND date <= ? THEN debit END), "
        "total(CASE WHEN date >= ? AND date <= ? THEN credit END), total(debit), total(credit) "
        "FROM Master WHERE code IN (SELECT accode FROM Acc WHERE actype = 'PL') "
        "GROUP BY code, Bid"));
    // The two dates are bound twice, first for the debits and then for the credits.
    q.addBindValue(from);
    q.addBindValue(to);
    q.addBindValue(from);
    q.addBindValue(to);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    while (q.next()) {
        const Account *a = byCode.value(q.value(0).toLongLong());
        if (!a) continue;
        Sums &s = sums[a->code];
        const double period = signedNet(*a, q.value(2).toDouble(), q.value(3).toDouble());
        // Each branch is tested before the sums are joined, so 100 in one branch and -100 in
        // another still list the account, though its period amount is 0.
        if (!isZeroAmount(period)) s.listed = true;
        s.period += period;
        s.all += signedNet(*a, q.value(4).toDouble(), q.value(5).toDouble());
    }

    ReportTable t;
    t.setName(QStringLiteral("period-income"));
    setHeadings(t, mHeadings, kPeriodDetails,
                kDatePrefix + from + kFromWord + to + kUntilWord);
    t.addColumn(QStringLiteral("Sn"), ReportCell::nepali(kColSerial), ReportCell::Kind::Integer, 6);
    t.addColumn(QStringLiteral("AcName"), ReportCell::nepali(kColParticular), ReportCell::Kind::Text,
                30);
    ReportColumn fst = amountColumn(QStringLiteral("Fst"), ReportCell::nepali(kPeriodAmount), 13);
    ReportColumn snd = amountColumn(QStringLiteral("2nd"), ReportCell::nepali(kColTotal), 13);
    fst.group = snd.group = ReportCell::nepali(kAmountGroup);
    t.addColumn(fst);
    t.addColumn(snd);
    t.addColumn(amountColumn(QStringLiteral("Budget"), ReportCell::nepali(kColBudget), 13));
    ReportColumn bal = ReportColumn::of(QStringLiteral("Balance"), ReportCell::nepali(kColRemaining),
                                        ReportCell::Kind::Text, 14);
    bal.align = Qt::AlignRight;
    t.addColumn(bal);
    addSections(
        t, accounts,
        [&](const Account &a) -> std::optional<QList<double>> {
            const Sums s = sums.value(a.code);
            if (!s.listed) return std::nullopt;
            // The whole book's sum stands last, so the budget is measured against it and not
            // against the period.
            return QList<double>{s.period, s.all};
        },
        {true, true}, false);
    return t;
}

} // namespace vorlanta
