#pragma once

#include "finalreportparams.h"
#include "session/outcome.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

class Book;
class ChartSnapshot;
struct ChartGroup;

// Debit and credit sums of a set of voucher lines.
struct LineSums
{
    double debit = 0;
    double credit = 0;

    // Credit minus debit: positive is a credit balance.
    double balance() const { return credit - debit; }
    LineSums &operator+=(const LineSums &o)
    {
        debit += o.debit;
        credit += o.credit;
        return *this;
    }
};

// Every account's sums over several date windows, read in one pass over Master (one GROUP BY
// over the covering index); the statements group them up the chart in memory. A window is the
// difference of two running sums (lines up to its end less lines before its start), so each
// distinct date bound costs one conditional sum however many windows share it.
class MasterTotals
{
public:
    // What a window is read for: its debit and credit sums apart, or its balance alone (half
    // the work per line: one conditional sum of credit minus debit per date bound).
    enum class Need
    {
        Sides,
        Balance
    };

    // Adds a window and returns its index; an equal window already asked for is shared.
    // The sums of a Balance window carry the balance only: use balance(), not debit or credit.
    int addWindow(const DateWindow &window, Need need = Need::Sides);

    // Lines of this voucher type count as dated before every date: they fall before any
    // window's start and inside every window open at the start. The receipts and payments keep
    // the opening voucher in the opening balance this way, whatever its date.
    void countFirst(const QString &vtype) { mFirstType = vtype; }

    // Runs the query; lines of other branches are left out when branch is given.
    Outcome load(const Book &book, std::optional<int> branch);

    LineSums sums(qint64 code, int window) const;
    // Number of lines of the account (in the branch, over all dates).
    qint64 lineCount(qint64 code) const;
    bool hasLines(qint64 code) const { return lineCount(code) > 0; }

private:
    // Lines before a date (exclusive) or up to it (inclusive).
    struct Bound
    {
        QString date;
        bool inclusive = false;
        bool sides = false; // debit and credit summed apart
    };
    struct Row
    {
        qint64 lines = 0;
        LineSums all;
        QList<LineSums> prefixes; // one per bound
    };
    int boundIndex(const QString &date, bool inclusive, bool sides);
    LineSums prefix(const Row &row, int bound) const; // -1: every line, -2: none

    QList<DateWindow> mWindows;
    QList<std::pair<int, int>> mWindowBounds; // upper, lower
    QList<Bound> mBounds;
    QHash<qint64, Row> mRows;
    QString mFirstType;
};

// Figures of the chart's groups summed from their accounts' totals. Use it in a statement
// that lists many groups: one pass over Master (MasterTotals) serves them all. For the one
// figure of a single group use GroupBalances instead.
class GroupTotals
{
public:
    GroupTotals(const ChartSnapshot &chart, const MasterTotals &totals)
        : mChart(chart), mTotals(totals)
    {
    }
    LineSums subLedger(const ChartGroup &subLedger, int window) const;
    LineSums ledger(const ChartGroup &ledger, int window) const;
    // Accounts of the sub-ledger whose balance over the window is not zero (as
    // GroupBalances::accountsWithBalance counts them over all dates).
    qint64 accountsWithBalance(const ChartGroup &subLedger, int window) const;

private:
    const ChartSnapshot &mChart;
    const MasterTotals &mTotals;
};

} // namespace vorlanta
