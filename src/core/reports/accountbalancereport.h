#pragma once

#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QString>
#include <optional>

namespace vorlanta {

class Book;

// The balances browser: current balances of the chart's levels (the drill-down grids), the
// account list with its filters, the balance report with opening balances, the report of
// opening balances alone, and the totals of one node. Each is one grouped query over the
// voucher lines of the level.
//
// One branch rule covers every column: unless all branches are merged, the sums and the
// opening balances alike count only the open book's branch.
class AccountBalanceReport
{
public:
    enum class Level
    {
        Root,   // the whole chart
        Group,  // primary group (Default)
        Ledger, // ledger group
        SubLedger,
        Account
    };

    struct Params
    {
        bool mergeAllBranches = true;
        int branchBid = 0;
        ReportHeadings headings;
        QString workingDate;
    };

    struct Row; // an account or a child of a node with its figures, below

    // The account list's filters.
    struct ListFilter
    {
        enum class Side
        {
            Any,
            DebitOnly,
            CreditOnly
        };
        QString subLedger; // sub-ledger name, empty for every account
        QString search;    // names beginning with it (capitals compared)
        Side side = Side::Any;
    };

    AccountBalanceReport(const Book &book, const Params &params);

    // The level below another: Root → Group → Ledger → SubLedger → Account.
    static Level childLevel(Level level);
    static std::optional<Level> levelFromName(const QString &name);

    // The grid of the children of a node (root: primary groups that are not stock groups):
    // code, name, current balance and side of every child that has lines, in the Nepali order
    // of the names.
    Result<ReportTable> grid(Level parentLevel, qint64 parent) const;
    // The account list: accounts (not stock items) with a balance, in the Nepali order of
    // their names.
    Result<ReportTable> accountList(const ListFilter &filter) const;

    // What the account list is filtered from: the accounts of one sub-ledger (every account
    // for none) with their debit and credit totals, read once, so that a search typed key by
    // key is filtered in memory instead of reading the book at every key.
    struct ListRows;
    Result<ListRows> readListRows(const QString &subLedger) const;
    // The account list of rows read before; the filter's sub-ledger is the one they were read
    // for.
    Result<ReportTable> accountList(const ListFilter &filter, const ListRows &rows) const;
    // Whether the account list shows a row under the filter (the search, a balance, the side).
    static bool listShows(const ListFilter &filter, const Row &row);
    // Whether a name begins with the search as the list's search compares them: as many
    // characters as the search has, capitals of the plain letters alike.
    static bool nameBegins(const QString &name, const QString &search);

    // The balance report of a node's children, with opening balances taken out of the sums.
    // Only children whose debits and credits differ when onlyUnbalanced (the "All
    // Transaction" entry); the grid's print takes every child with a figure.
    Result<ReportTable> balanceReport(Level parentLevel, qint64 parent, const QString &title,
                                      bool onlyUnbalanced) const;
    // The same for the account list: the accounts the list shows of the rows read before, in
    // its order and with its figures, their opening balances read beside them.
    Result<ReportTable> balanceReport(const ListFilter &filter, const ListRows &rows,
                                      const QString &title) const;
    // The same with the rows read now.
    Result<ReportTable> balanceReport(const ListFilter &filter, const QString &title) const;
    // The opening balances alone of a node's children.
    Result<ReportTable> openingOnly(Level parentLevel, qint64 parent,
                                    const QString &nodeText) const;

    struct Summary
    {
        qint64 code = 0;
        double debit = 0;
        double credit = 0;
    };
    // Debit and credit totals of a node (F2 on the tree).
    Result<Summary> summary(Level level, qint64 code) const;

    // The chart's nodes under a node, ordered by name (the tree): code and stored name.
    struct Node
    {
        qint64 code = 0;
        QString name;
    };
    Result<QList<Node>> chartChildren(Level parentLevel, qint64 parent) const;

    // Where the book stands: a mark taken before a read differs from one taken later once
    // anything was written to the book since, on this connection or another. A mark that
    // could not be read differs from every other.
    struct ChangeMark
    {
        qint64 ownChanges = -1;
        qint64 dataVersion = -1;
        bool sameAs(const ChangeMark &o) const
        {
            return ownChanges >= 0 && ownChanges == o.ownChanges && dataVersion == o.dataVersion;
        }
    };
    ChangeMark changeMark() const;

    // Titles of the balance report of the account list.
    static QString listTitle(const ListFilter &filter, bool allAccounts);

    // A child or an account with its figures.
    struct Row
    {
        qint64 code = 0;
        QString name;
        QString phone;
        double debit = 0;
        double credit = 0;
        double openingDebit = 0;
        double openingCredit = 0;
    };
    struct ListRows
    {
        QString subLedger;
        QList<Row> rows; // no opening figures
    };

private:
    // What a read sums: the balances alone (off the covering index, account by account), the
    // balances with the opening lines' sums beside them (every line is read), or the opening
    // lines alone (as the debit and credit of the row).
    enum class Figures
    {
        Balances,
        WithOpening,
        OpeningLines
    };
    Result<QList<Row>> readRows(Level level, const QString &where, const QVariantList &values,
                                bool excludeStock, Figures figures = Figures::WithOpening) const;
    Result<QList<Row>> readChildren(Level parentLevel, qint64 parent,
                                    Figures figures = Figures::WithOpening) const;
    ReportTable balanceTable(const QList<Row> &rows, const QString &title,
                             bool onlyUnbalanced) const;

    const Book &mBook;
    Params mParams;
};

} // namespace vorlanta
