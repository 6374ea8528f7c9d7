#pragma once

#include "reports/accountlookup.h"
#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vorlanta {

class Book;

// What a group ledger statement is built for.
struct GroupStatementParams
{
    enum class Form
    {
        Preview,    // printed, accounts by sub-ledger and account name, with a grand total
        Spreadsheet // handed to a spreadsheet, accounts in chart order, no grand total
    };

    QList<qint64> codes; // the selected accounts
    QString from;
    QString to;
    // The period alone: no brought-forward line. Both forms follow the check box.
    bool periodOnly = false;
    Form form = Form::Preview;
    ReportHeadings headings;

    // The checks of "Preview" and "Send to Excel", in their order. Fields: "from", "to",
    // "source".
    Outcome check() const;
};

// An account offered by the group statement's lists: its code kept beside its name.
struct GroupStatementAccount
{
    qint64 code = 0;
    QString name; // stored form
};

// The group ledger statement ("GLedger"): any number of accounts one after another, each
// with its brought-forward line (when asked for), its period lines and its total, and a grand
// total. All accounts are read at once: one aggregate for the brought-forward sums and one
// ordered read of the period lines.
class GroupStatementReport
{
public:
    GroupStatementReport(const Book &book, const GroupStatementParams &params);

    Result<ReportTable> build() const;

    // The group list: the sub-ledger names of the book (not stock), then "all of the above".
    static Result<QStringList> groups(const Book &book);
    // Accounts of a group (or of every group for "all of the above") whose names begin with
    // the search text, ordered by name.
    static Result<QList<GroupStatementAccount>> accounts(const Book &book, const QString &group,
                                                         const QString &search);
    // A search text may not hold an apostrophe or "[".
    static Outcome checkSearch(const QString &search);
    // The first and last voucher dates of the book.
    static Result<VoucherDates> bookDates(const Book &book);

private:
    const Book &mBook;
    GroupStatementParams mParams;
};

} // namespace vorlanta
