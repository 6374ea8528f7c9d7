#pragma once

#include "finalaccounts/finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QStringList>
#include <functional>

namespace vorlanta {

class Book;

// The final statements as they stand on any day of the year ("Periodic Reports"): trial
// balance, income and expenditure, balance sheet and the schedule of one group, at one of the
// four chart levels. Every figure counts the lines dated up to the ending date, of the open
// book's branch unless all branches are merged. The figures come from one pass over Master
// grouped up the chart in memory; no saved query of the book is left changed.
class PeriodicStatementReport
{
public:
    enum class Statement
    {
        Trial,        // "Trial Balance"
        ProfitLoss,   // "Profit & Loss Account"
        BalanceSheet, // "Balance Sheet"
        Schedule      // "Schedules"
    };
    enum class Level
    {
        Group,     // "Group Ledger": primary groups
        Ledger,    // "Main Ledger": ledger groups
        SubLedger, // "Subledger"
        Account    // "Account"
    };

    struct Params
    {
        Statement statement = Statement::Trial;
        Level level = Level::Account;
        QString endDate;      // stored form
        QString scheduleName; // stored Nepali name of the group whose members a schedule lists
        // Branch rule and headings of the open book.
        FinalReportParams book;
    };

    // Progress of a long run: the share done (0..1) and the row being worked on.
    using Progress = std::function<void(double share, const QString &name)>;

    PeriodicStatementReport(Book &book, const Params &params);
    void setProgress(Progress progress) { mProgress = std::move(progress); }

    // The statement of the parameters, with its print headings. Refuses missing choices in
    // the window's order and answers "Record not found." when nothing is to be shown.
    Result<ReportTable> build();

    // The net result up to the ending date at the level: gross result plus the income and
    // expenditure rows; positive a surplus. What the balance sheet carries.
    Result<double> netResult();

    // Print layout of a statement.
    static QString layoutName(Statement statement);
    // "Trial Balance", ..., and "Group Ledger", ...: the window's pick lists.
    static QStringList statementNames();
    static QStringList levelNames();
    // Names the schedule box offers for a level (primary groups, ledger groups or
    // sub-ledgers), in name order.
    static Result<QStringList> scheduleNames(const Book &book, Level level);

private:
    struct Row
    {
        qint64 code = 0;
        QString name;
        double debit = 0;
        double credit = 0;
    };
    struct Figures;
    Result<Figures> loadFigures();
    Outcome trial(const Figures &f, ReportTable &out) const;
    Outcome profitLoss(const Figures &f, ReportTable &out) const;
    Outcome balanceSheet(const Figures &f, ReportTable &out) const;
    Outcome schedule(ReportTable &out) const;
    void setHeadings(ReportTable &out) const;

    Book &mBook;
    Params mParams;
    Progress mProgress;
};

} // namespace vorlanta
