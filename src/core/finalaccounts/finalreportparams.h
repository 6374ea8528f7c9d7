#pragma once

#include "session/outcome.h"

#include <QString>
#include <optional>

namespace vorlanta {

class Book;
struct Session;

// A span of voucher dates (text dates compare in date order). An empty bound is open.
struct DateWindow
{
    QString from; // date >= from
    QString to;   // date <= to, or date < to when toExclusive
    bool toExclusive = false;

    bool isAll() const { return from.isEmpty() && to.isEmpty(); }
    bool operator==(const DateWindow &) const = default;
};

// What every final statement is built for: the level, the dates of the final reports window,
// the branch rule of the reports that follow it, and the headings of the printed forms.
struct FinalReportParams
{
    enum class Level
    {
        Ledger, // "vftfdf"
        Account // ";xfos vftfdf"
    };

    Level level = Level::Ledger;
    bool periodic = false;
    QString from; // beginning date (upper date box)
    QString to;   // end date (lower date box)

    // Branch rule: the two-column balance sheet, the quick trials and the closing stock count
    // only this branch's lines unless all branches are merged. The final reports window's
    // statements always cover every branch.
    bool mergeAllBranches = true;
    int branchBid = 0;

    // Headings (stored Nepali forms) and the dates printed in them.
    QString companyName;
    QString firstHeading;
    QString secondHeading;
    QString workingDate;
    QString fiscalYear;

    // Company headings, branch and working date of the open session; both date boxes start at
    // the working date, as the window opens.
    static FinalReportParams fromSession(const Session &session);

    // The branch rule as the book states it: its branch (Branch.sn, 0 without a row) and
    // whether all branches are merged (Options.op6), as opening the book reads them.
    Outcome readBranchRule(const Book &book);

    // Dates read positionally ("2081/04/01" and "2081÷04÷01" alike) in their stored form.
    FinalReportParams normalised() const;

    std::optional<int> branchFilter() const
    {
        return mergeAllBranches ? std::nullopt : std::optional<int>(branchBid);
    }

    // Lines every figure covers when no beginning date applies: up to the end date in a
    // periodic report, the whole book otherwise.
    DateWindow upToEnd() const { return periodic ? DateWindow{{}, to} : DateWindow{}; }
    // Lines of the period: beginning to end date in a periodic report, the whole book otherwise.
    DateWindow period() const { return periodic ? DateWindow{from, to} : DateWindow{}; }
    // The period rule: income and expenditure ('PL') groups take the period, every other
    // group everything up to the end date.
    DateWindow forType(const QString &type) const
    {
        return type == QLatin1String("PL") ? period() : upToEnd();
    }

    // "cf=j=M 2081÷82" style fiscal-year text: first two characters of the working date and
    // of the fiscal year, "÷", the fiscal year's last two characters.
    QString fiscalYearText() const;
};

// A date text in stored form, read positionally.
QString storedDate(const QString &text);

} // namespace vorlanta
