/*
 * Sums voucher debits and credits at a chosen level of the chart and lays them out as tables for
 * the screen and for print. Most reads pass through readRows(), which builds one grouped query
 * from a level, a condition and the kind of figures wanted; readChildren() calls it for the nodes
 * below a parent and readListRows() for a flat account list. The list's rows are read once and can
 * be filtered again by listShows() as search or side changes, and the print reuses them so that
 * both agree. The branch setting in the parameters narrows the voucher sums throughout, while the
 * tree read by chartChildren() ignores it.
 */
#include "accountbalancereport.h"

#include "statementnames.h"

#include "session/book.h"
#include "session/money.h"
#include "text/legacytext.h"
#include "text/showntext.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

using namespace statementnames;

namespace {

QString str(QStringView v)
{
    return v.toString();
}

// Inner joins down to Master mean that a group, ledger or account without voucher lines yields no
// row at all. Default is an SQL keyword, hence the brackets.
const QString kChart = QStringLiteral(
    "FROM [Default] d INNER JOIN Ledger l ON d.did = l.did INNER JOIN SubLedger s ON "
    "l.lcode = s.lcode INNER JOIN Acc a ON s.subcode = a.subcode INNER JOIN Master m ON "
    "a.accode = m.code ");
// The same joins taken in the chart's order, so that each account's lines are summed off the
// covering index in one range: for the sums of the primary groups the engine left to itself
// walks every line of the book and looks each one's account, sub-ledger, ledger and group up
// (a second on a million-line book, against a quarter). Only for sums the index holds (a
// line's voucher type is not in it), and only by group: below that the engine's own plan
// already goes account by account and groups as it goes.
const QString kChartInOrder = QStringLiteral(
    "FROM [Default] d CROSS JOIN Ledger l ON d.did = l.did CROSS JOIN SubLedger s ON "
    "l.lcode = s.lcode CROSS JOIN Acc a ON s.subcode = a.subcode CROSS JOIN Master m ON "
    "a.accode = m.code ");

// Gives the code and name columns of a level. readRows() uses the pair for both SELECT and GROUP
// BY and splits it at the comma for ORDER BY, so each string must hold exactly one comma with the
// code first. Root shares the group columns.
QString keyOf(AccountBalanceReport::Level level)
{
    using L = AccountBalanceReport::Level;
    switch (level) {
    case L::Root:
    case L::Group:
        return QStringLiteral("d.did, d.name");
    case L::Ledger:
        return QStringLiteral("l.lcode, l.name");
    case L::SubLedger:
        return QStringLiteral("s.subcode, s.name");
    case L::Account:
        return QStringLiteral("a.accode, a.name");
    }
    return {};
}

// Takes the part before the comma: "s.subcode, s.name" gives "s.subcode".
QString codeColumn(AccountBalanceReport::Level level)
{
    return keyOf(level).section(QLatin1Char(','), 0, 0);
}

// The side marker of a balance: credit when the credits are larger.
QString sideMark(double debit, double credit)
{
    // Both sides are rounded first, so a difference too small to show does not turn the mark to
    // credit. Equal sides take the debit mark.
    return str(roundPaisa(credit) > roundPaisa(debit) ? kCrMark : kDrMark);
}

// "300.00 qm]=" as a reader sees it: the amount in digits, the side in Devanagari.
ReportCell amountWithSide(double amount, QStringView side)
{
    // The sign is dropped because the side text beside the amount carries it.
    return ReportCell::text(formatAmount(std::abs(amount)) + QLatin1Char(' ') +
                            LegacyToUnicode(side.toString()));
}

} // namespace

AccountBalanceReport::AccountBalanceReport(const Book &book, const Params &params)
    : mBook(book), mParams(params)
{
}

// An account is its own child level, so a walk down the chart stops there instead of running past
// the end.
AccountBalanceReport::Level AccountBalanceReport::childLevel(Level level)
{
    switch (level) {
    case Level::Root:
        return Level::Group;
    case Level::Group:
        return Level::Ledger;
    case Level::Ledger:
        return Level::SubLedger;
    case Level::SubLedger:
    case Level::Account:
        return Level::Account;
    }
    return Level::Account;
}

// The match is exact and case-sensitive. An unknown name gives nullopt, leaving the caller to
// decide instead of falling back to a level.
std::optional<AccountBalanceReport::Level> AccountBalanceReport::levelFromName(const QString &name)
{
    if (name == QLatin1String("root")) return Level::Root;
    if (name == QLatin1String("group")) return Level::Group;
    if (name == QLatin1String("ledger")) return Level::Ledger;
    if (name == QLatin1String("subledger")) return Level::SubLedger;
    if (name == QLatin1String("account")) return Level::Account;
    return std::nullopt;
}

// The condition passed in must start with " AND " and have one value per question mark, in order.
// Further conditions are appended to the text and to the values in step, because binding is by
// position. Values are bound, and only text fixed in the code enters the SQL.
Result<QList<AccountBalanceReport::Row>>
AccountBalanceReport::readRows(Level level, const QString &where, const QVariantList &values,
                               bool excludeStock, Figures figures) const
{
    QString filter = where;
    QVariantList binds = values;
    // Here the filter limits the main sums to opening lines, so the opening figures arrive in
    // debit and credit, and the two opening fields stay zero.
    if (figures == Figures::OpeningLines) {
        filter += QStringLiteral(" AND m.vtype = ?");
        binds << QStringLiteral("Opening Balance");
    }
    // For accounts the account's own stock flag decides. At the levels above, the flag of the
    // primary group does.
    if (excludeStock)
        filter += level == Level::Account ? QStringLiteral(" AND a.stock = 0")
                                          : QStringLiteral(" AND d.stock = 0");
    if (!mParams.mergeAllBranches) {
        filter += QStringLiteral(" AND m.Bid = ?");
        binds << mParams.branchBid;
    }
    // Above account level an empty literal holds the phone's place, so the columns read by number
    // below stay the same for each level.
    const QString phone =
        level == Level::Account ? QStringLiteral("a.Phone") : QStringLiteral("''");
    // Opening and overall sums come from a single pass over the lines. When openings are not
    // wanted, two zeros keep the column count, and the voucher type, which the index does not
    // hold, is not touched.
    const QString opening =
        figures == Figures::WithOpening
            ? QStringLiteral("COALESCE(sum(CASE WHEN m.vtype = 'Opening Balance' THEN "
                             "m.debit ELSE 0 END), 0), COALESCE(sum(CASE WHEN m.vtype = "
                             "'Opening Balance' THEN m.credit ELSE 0 END), 0)")
            : QStringLiteral("0, 0");
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    // "WHERE 1 = 1" lets each condition start with AND, even when there is no other. Ordering by
    // name and then code keeps rows with the same name in a steady order.
    q.prepare(
        QStringLiteral("SELECT %1, %2, COALESCE(sum(m.debit), 0), COALESCE(sum(m.credit), "
                       "0), %3 %4 WHERE 1 = 1%5 GROUP BY %1, %2 ORDER BY %6, %7")
            .arg(keyOf(level), phone, opening,
                 figures == Figures::Balances && level == Level::Group ? kChartInOrder : kChart,
                 filter, keyOf(level).section(QLatin1Char(','), 1, 1), codeColumn(level)));
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.code = q.value(0).toLongLong();
        r.name = q.value(1).toString();
        r.phone = q.value(2).toString();
        r.debit = q.value(3).toDouble();
        r.credit = q.value(4).toDouble();
        r.openingDebit = q.value(5).toDouble();
        r.openingCredit = q.value(6).toDouble();
        rows.append(r);
    }
    return rows;
}

// The parent's code becomes a condition on the child level's foreign key. Stock groups are left
// out only at the root; below it the parent has already been chosen, so the ledgers of a stock
// group can still be opened. An account has nothing below it and gives the "No record(s) found."
// failure.
Result<QList<AccountBalanceReport::Row>>
AccountBalanceReport::readChildren(Level parentLevel, qint64 parent, Figures figures) const
{
    switch (parentLevel) {
    case Level::Root:
        return readRows(Level::Group, {}, {}, true, figures);
    case Level::Group:
        return readRows(Level::Ledger, QStringLiteral(" AND l.did = ?"), {parent}, false, figures);
    case Level::Ledger:
        return readRows(Level::SubLedger, QStringLiteral(" AND s.lcode = ?"), {parent}, false,
                        figures);
    case Level::SubLedger:
        return readRows(Level::Account, QStringLiteral(" AND a.subcode = ?"), {parent}, false,
                        figures);
    case Level::Account:
        break;
    }
    return Outcome::failure(QStringLiteral("No record(s) found."), Outcome::Icon::Information);
}

Result<ReportTable> AccountBalanceReport::grid(Level parentLevel, qint64 parent) const
{
    // A grid shows balances alone: no opening figures, so the sums come off the index.
    auto read = readChildren(parentLevel, parent, Figures::Balances);
    if (!read) return read.outcome();
    // In the Nepali order of the names, as the chart's tree beside the grid lists them (the
    // engine orders them by their stored letters).
    QList<Row> &rows = *read;
    // Sorting happens after the read, in place, because the order of the shown text is not one the
    // SQL can produce from the stored letters.
    SortByShownName(rows, [](const Row &r) { return r.name; });
    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("account-balances"));
    t.addColumn(QStringLiteral("Code"), ReportCell::nepali(str(kColCode)), K::Text, 6);
    t.addColumn(QStringLiteral("Name"), ReportCell::nepali(str(kColName)), K::Nepali, 30);
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColCurrentBalance)), K::Amount,
                14);
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColSides)), K::Nepali, 5);
    // Columns are addressed by position here, so these indexes must follow any change in the order
    // of the addColumn() calls above.
    t.column(0).align = Qt::AlignHCenter;
    t.column(2).amountFormat = ReportColumn::AmountFormat::Plain;
    t.column(3).align = Qt::AlignHCenter;
    // Accounts with a zero balance stay in this table, unlike in the filtered list. The code is
    // padded to five digits, 42 becoming 00042. Debit 100.10 against credit 250.00 shows 149.90
    // with the credit mark.
    for (const Row &r : rows)
        t.addDetail({ReportCell::text(QStringLiteral("%1").arg(r.code, 5, 10, QLatin1Char('0'))),
                     ReportCell::nepali(r.name),
                     ReportCell::amount(roundPaisa(std::abs(r.credit - r.debit))),
                     ReportCell::nepali(sideMark(r.debit, r.credit))});
    return t;
}

// Reads and filters in one go. A caller that wants to filter repeatedly should keep the result of
// readListRows() and use the overload that takes it.
Result<ReportTable> AccountBalanceReport::accountList(const ListFilter &filter) const
{
    const auto read = readListRows(filter.subLedger);
    if (!read) return read.outcome();
    return accountList(filter, *read);
}

// Only the sub-ledger narrows the query. Search and side are left to listShows(), so the same rows
// serve while those change, but another sub-ledger needs a new read.
Result<AccountBalanceReport::ListRows>
AccountBalanceReport::readListRows(const QString &subLedger) const
{
    QString where;
    QVariantList values;
    // The sub-ledger is matched by name, so the accounts of all sub-ledgers with that name are
    // listed together. An empty name means no restriction.
    if (!subLedger.isEmpty()) {
        where += QStringLiteral(" AND s.name = ?");
        values << subLedger;
    }
    auto read = readRows(Level::Account, where, values, true, Figures::Balances);
    if (!read) return read.outcome();
    // Listed in the Nepali order of the names, as the grids and the tree are.
    SortByShownName(*read, [](const Row &r) { return r.name; });
    // The sub-ledger's name travels with the rows so that balanceReport() can later read the
    // openings for the same set of accounts.
    return ListRows{subLedger, std::move(*read)};
}

bool AccountBalanceReport::nameBegins(const QString &name, const QString &search)
{
    // As the engine's upper(substr(name, 1, n)) = upper(search), n the search's length: the
    // name's first n characters (a pair of surrogates is one), and capitals of A to Z only.
    qsizetype units = 0;
    for (qsizetype chars = 0; chars < search.size() && units < name.size(); ++chars) {
        const bool pair = name.at(units).isHighSurrogate() && units + 1 < name.size() &&
                          name.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
    }
    // Catches a name shorter than the search: "ab" against "abc" stops at two units, not three. It
    // also keeps the loop below within both strings.
    if (units != search.size()) return false;
    // Only a to z are folded, so "ab" finds "ABc", while other letters must match exactly. The
    // subtraction yields an int, hence the cast back to char16_t.
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
    for (qsizetype i = 0; i < units; ++i) {
        if (upper(name.at(i).unicode()) != upper(search.at(i).unicode())) return false;
    }
    return true;
}

// Shared by the list on screen and its print, so a rule changed here changes both. An empty search
// passes each name.
bool AccountBalanceReport::listShows(const ListFilter &filter, const Row &row)
{
    if (!filter.search.isEmpty() && !nameBegins(row.name, filter.search)) return false;
    // Accounts whose sides are equal are dropped before the side is tested. After this, "not
    // credit" can only mean that the debit is larger.
    if (sameAmount(row.debit, row.credit)) return false;
    // The same rounded comparison as in sideMark(), so the side filter agrees with the mark shown
    // in the row.
    const bool credit = roundPaisa(row.credit) > roundPaisa(row.debit);
    if (filter.side == ListFilter::Side::DebitOnly && credit) return false;
    if (filter.side == ListFilter::Side::CreditOnly && !credit) return false;
    return true;
}

// Works from the rows given, without a query, and returns an empty table when nothing passes the
// filter.
Result<ReportTable> AccountBalanceReport::accountList(const ListFilter &filter,
                                                      const ListRows &rows) const
{
    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("accounts"));
    t.addColumn(QStringLiteral("Code"), ReportCell::nepali(str(kColCode)), K::Text, 6);
    t.addColumn(QStringLiteral("Name"), ReportCell::nepali(str(kColName)), K::Nepali, 30);
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColCurrentBalance)), K::Amount,
                14);
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColSides)), K::Nepali, 5);
    t.column(2).amountFormat = ReportColumn::AmountFormat::Plain;
    t.column(3).align = Qt::AlignHCenter;
    for (const Row &r : rows.rows) {
        if (!listShows(filter, r)) continue;
        // Codes are padded to four digits here, so 42 becomes 0042, against five in the grid. A
        // longer code is shown whole.
        t.addDetail({ReportCell::text(QStringLiteral("%1").arg(r.code, 4, 10, QLatin1Char('0'))),
                     ReportCell::nepali(r.name),
                     ReportCell::amount(roundPaisa(std::abs(r.credit - r.debit))),
                     ReportCell::nepali(sideMark(r.debit, r.credit))});
    }
    return t;
}

// The debit and credit columns show the year's movement without the opening, while the balance
// includes it. With debit 500, of which 200 is opening, and credit 100, the row reads debit 300,
// credit 100, balance 400 debit and opening 200 debit. The opening is signed inside this method:
// positive is credit.
ReportTable AccountBalanceReport::balanceTable(const QList<Row> &rows, const QString &title,
                                               bool onlyUnbalanced) const
{
    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("account-balances"));
    t.setStandardHeadings(mParams.headings);
    t.setCaption(QStringLiteral("lblacname"), ReportCell::nepali(title + str(kSummarySuffix)), 3);
    t.setCaption(QStringLiteral("lbldate"),
                 ReportCell::nepali(str(kDateColon) + mParams.workingDate), 3);
    t.addColumn(QStringLiteral("AcNo"), ReportCell::nepali(str(kColCode)), K::Integer, 6);
    t.addColumn(QStringLiteral("Name"), ReportCell::nepali(str(kColName)), K::Nepali, 30);
    t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(str(kColDebitRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(str(kColCreditRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColBalanceRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColSides)), K::Nepali, 5);
    t.addColumn(QStringLiteral("Opening"), ReportCell::nepali(str(kColOpening)), K::Text, 16);
    t.column(0).align = Qt::AlignLeft;
    t.column(5).align = Qt::AlignHCenter;
    t.column(6).align = Qt::AlignRight;

    double sumDebit = 0, sumCredit = 0, sumOpening = 0, colDebit = 0, colCredit = 0;
    for (const Row &r : rows) {
        const double d = roundPaisa(r.debit);
        const double c = roundPaisa(r.credit);
        const double o = roundPaisa(r.openingCredit - r.openingDebit);
        // Skips an account only when opening, debit and credit are all zero. One with equal
        // movements on both sides still appears, unless onlyUnbalanced drops it on the next line.
        if (isZeroAmount(o) && isZeroAmount(d) && isZeroAmount(c)) continue;
        if (onlyUnbalanced && sameAmount(d, c)) continue;
        // The opening is taken off the side it stands on, and the other side passes through
        // unchanged.
        const double debit = o > 0 ? d : roundPaisa(d - std::abs(o));
        const double credit = o > 0 ? roundPaisa(c - std::abs(o)) : c;
        t.addDetail(
            {ReportCell::integer(r.code), ReportCell::nepali(r.name), ReportCell::amount(debit),
             ReportCell::amount(credit), ReportCell::amount(roundPaisa(std::abs(d - c))),
             ReportCell::nepali(sideMark(d, c)), amountWithSide(o, o > 0 ? kCrMark : kDrMark)});
        // Two sets of totals are kept. The full sums give the net balance of the last row, and the
        // column sums add up the movement as printed.
        sumDebit += d;
        sumCredit += c;
        sumOpening += o;
        colDebit += debit;
        colCredit += credit;
    }
    // Rounding removes the residue of adding many doubles before the sign decides the side in the
    // total row.
    sumOpening = roundPaisa(sumOpening);
    t.addRule();
    // The total is built by hand because its balance is a net figure and not the sum of the
    // column: balances of 400 debit and 150 credit give 250 debit.
    t.addRow(
        {ReportRow::Kind::Total,
         {ReportCell{}, ReportCell::nepali(str(kPrintTotal)),
          ReportCell::amount(roundPaisa(colDebit)), ReportCell::amount(roundPaisa(colCredit)),
          ReportCell::amount(roundPaisa(std::abs(sumDebit - sumCredit))),
          ReportCell::nepali(str(roundPaisa(sumDebit) > roundPaisa(sumCredit) ? kDrMark : kCrMark)),
          amountWithSide(sumOpening, sumOpening > 0 ? kCrMark : kDrMark)}});
    return t;
}

Result<ReportTable> AccountBalanceReport::balanceReport(Level parentLevel, qint64 parent,
                                                        const QString &title,
                                                        bool onlyUnbalanced) const
{
    const auto read = readChildren(parentLevel, parent);
    if (!read) return read.outcome();
    const QList<Row> &rows = *read;
    ReportTable t = balanceTable(rows, title, onlyUnbalanced);
    // balanceTable() ends with a rule and a total row even without accounts, so two rows or fewer
    // means that no account was printed.
    if (t.rowCount() <= 2)
        return Outcome::failure(QStringLiteral("Record not found."), Outcome::Icon::Information);
    return t;
}

Result<ReportTable> AccountBalanceReport::balanceReport(const ListFilter &filter,
                                                        const QString &title) const
{
    const auto read = readListRows(filter.subLedger);
    if (!read) return read.outcome();
    return balanceReport(filter, *read, title);
}

Result<ReportTable> AccountBalanceReport::balanceReport(const ListFilter &filter,
                                                        const ListRows &rows,
                                                        const QString &title) const
{
    // The opening lines of the list's accounts, summed in one read; the list's own figures
    // stand as they are, so that the print and the list agree.
    QString where;
    QVariantList values;
    if (!rows.subLedger.isEmpty()) {
        where += QStringLiteral(" AND s.name = ?");
        values << rows.subLedger;
    }
    // Uses the same sub-ledger and stock conditions as readListRows(), so the openings cover the
    // accounts of the list.
    const auto openings = readRows(Level::Account, where, values, true, Figures::OpeningLines);
    if (!openings) return openings.outcome();
    // Holds pointers into the rows just read, which is valid because they are neither changed nor
    // released before the method returns.
    QHash<qint64, const Row *> openingOf;
    for (const Row &o : *openings)
        openingOf.insert(o.code, &o);
    QList<Row> shown;
    for (const Row &r : rows.rows) {
        if (!listShows(filter, r)) continue;
        // Works on a copy, since the caller's rows are const and may be used again for the next
        // filter.
        Row row = r;
        // An account without opening lines is not in the hash, so the lookup gives null and its
        // opening figures stay as read. For the others the sums sit in debit and credit, as
        // OpeningLines delivers them.
        if (const Row *o = openingOf.value(r.code)) {
            row.openingDebit = o->debit;
            row.openingCredit = o->credit;
        }
        shown.append(row);
    }
    // onlyUnbalanced can be false because listShows() has already removed the accounts whose sides
    // are equal.
    ReportTable t = balanceTable(shown, title, false);
    if (t.rowCount() <= 2)
        return Outcome::failure(QStringLiteral("Record not found."), Outcome::Icon::Information);
    return t;
}

// Two marks can be compared to tell whether rows read earlier may be out of date. Both numbers
// have meaning only within one connection, so marks from different connections must not be
// compared. A failed query gives a default mark.
AccountBalanceReport::ChangeMark AccountBalanceReport::changeMark() const
{
    // total_changes() counts the rows this connection wrote; data_version moves when another
    // connection commits.
    QSqlQuery q(mBook.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version")) ||
        !q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).toLongLong()};
}

// Prints opening figures alone, for the nodes directly below the parent. An account whose opening
// debit and credit are equal is left out, even if it had movements during the year.
Result<ReportTable> AccountBalanceReport::openingOnly(Level parentLevel, qint64 parent,
                                                      const QString &nodeText) const
{
    const auto read = readChildren(parentLevel, parent);
    if (!read) return read.outcome();
    const QList<Row> &rows = *read;
    using K = ReportCell::Kind;
    ReportTable t;
    t.setName(QStringLiteral("opening-balances"));
    t.setStandardHeadings(mParams.headings);
    t.setCaption(QStringLiteral("lblacname"),
                 ReportCell::nepali(nodeText + str(kStatementOf) + str(kOpeningOnlySuffix)), 3);
    t.setCaption(QStringLiteral("lbldate"),
                 ReportCell::nepali(str(kDateColon) + mParams.workingDate), 3);
    t.addColumn(QStringLiteral("AcNo"), ReportCell::nepali(str(kColCode)), K::Integer, 6);
    t.addColumn(QStringLiteral("Name"), ReportCell::nepali(str(kColName)), K::Nepali, 34);
    t.addColumn(QStringLiteral("Debit"), ReportCell::nepali(str(kColDebitRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Credit"), ReportCell::nepali(str(kColCreditRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Balance"), ReportCell::nepali(str(kColBalanceRs)), K::Amount, 14);
    t.addColumn(QStringLiteral("Status"), ReportCell::nepali(str(kColSides)), K::Nepali, 5);
    t.column(0).align = Qt::AlignLeft;
    // Debit and credit are marked for summing, so no running totals are kept in the loop. The
    // balance column is not marked, as its rows can stand on different sides.
    t.column(2).sum = true;
    t.column(3).sum = true;
    t.column(5).align = Qt::AlignHCenter;
    for (const Row &r : rows) {
        const double d = roundPaisa(r.openingDebit);
        const double c = roundPaisa(r.openingCredit);
        if (sameAmount(d, c)) continue;
        QString name = r.name;
        // Only rows below a sub-ledger are accounts and have a phone to show. "===" counts as no
        // phone: the name gets " -_", while a phone of 555 gives " -555_".
        if (parentLevel == Level::SubLedger)
            name += QStringLiteral(" -") + (r.phone == QLatin1String("===") ? QString() : r.phone) +
                    QStringLiteral("_");
        t.addDetail({ReportCell::integer(r.code), ReportCell::nepali(name), ReportCell::amount(d),
                     ReportCell::amount(c), ReportCell::amount(roundPaisa(std::abs(c - d))),
                     ReportCell::nepali(sideMark(d, c))});
    }
    // Tested before the rule and footer are added, so the count is of accounts alone.
    if (t.rowCount() == 0)
        return Outcome::failure(QStringLiteral("Record not found."), Outcome::Icon::Information);
    t.addRule();
    t.addReportFooter(ReportCell::nepali(str(kPrintTotal)));
    return t;
}

// Totals for a single node, with the rounded sides kept apart. The root ignores the code and
// returns 0 for it. Stock groups are included here, so the root's total can differ from the sum of
// the rows that readChildren() lists under it.
Result<AccountBalanceReport::Summary> AccountBalanceReport::summary(Level level, qint64 code) const
{
    QString where;
    QVariantList values;
    if (level != Level::Root) {
        where = QStringLiteral(" AND %1 = ?").arg(codeColumn(level));
        values << code;
    }
    if (!mParams.mergeAllBranches) {
        where += QStringLiteral(" AND m.Bid = ?");
        values << mParams.branchBid;
    }
    QSqlQuery q(mBook.db());
    q.prepare(
        QStringLiteral("SELECT COALESCE(sum(m.debit), 0), COALESCE(sum(m.credit), 0) %1 "
                       "WHERE 1 = 1%2")
            .arg(level == Level::Root || level == Level::Group ? kChartInOrder : kChart, where));
    for (const QVariant &v : values)
        q.addBindValue(v);
    // A sum without GROUP BY returns one row even when no line matches, so a node without voucher
    // lines gives zeros and not a failure.
    if (!q.exec() || !q.next()) return Outcome::fromSqlError(q.lastError());
    return Summary{level == Level::Root ? 0 : code, roundPaisa(q.value(0).toDouble()),
                   roundPaisa(q.value(1).toDouble())};
}

// Reads the chart tables directly and not through Master, so nodes without voucher lines appear
// here, as do stock groups. An account returns an empty list, where readChildren() would return a
// failure.
Result<QList<AccountBalanceReport::Node>> AccountBalanceReport::chartChildren(Level parentLevel,
                                                                              qint64 parent) const
{
    QString sql;
    switch (parentLevel) {
    case Level::Root:
        sql = QStringLiteral("SELECT did, name FROM [Default] ORDER BY name, did");
        break;
    case Level::Group:
        sql = QStringLiteral("SELECT lcode, name FROM Ledger WHERE did = ? ORDER BY name, lcode");
        break;
    case Level::Ledger:
        sql = QStringLiteral(
            "SELECT subcode, name FROM SubLedger WHERE lcode = ? ORDER BY name, subcode");
        break;
    case Level::SubLedger:
        sql =
            QStringLiteral("SELECT accode, name FROM Acc WHERE subcode = ? ORDER BY name, accode");
        break;
    case Level::Account:
        return QList<Node>{};
    }
    QSqlQuery q(mBook.db());
    q.prepare(sql);
    // The root query has no placeholder, so a value is bound only for the levels below it.
    if (parentLevel != Level::Root) q.addBindValue(parent);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    QList<Node> nodes;
    while (q.next())
        nodes.append({q.value(0).toLongLong(), q.value(1).toString()});
    return nodes;
}

// The "all accounts" title needs both filters to be empty as well as the flag. Otherwise a
// sub-ledger's name is the title, and a search without a sub-ledger falls to the general title for
// chosen accounts.
QString AccountBalanceReport::listTitle(const ListFilter &filter, bool allAccounts)
{
    if (allAccounts && filter.search.isEmpty() && filter.subLedger.isEmpty())
        return str(kAllAccounts);
    return filter.subLedger.isEmpty() ? str(kChosenAccounts) : filter.subLedger;
}

} // namespace vorlanta
