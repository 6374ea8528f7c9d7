#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

class Book;

// One row of a register: its code (sn) kept as a number beside the name it shows.
struct ListRow
{
    qint64 sn = 0;
    QString name; // stored Nepali form
    bool head = false; // branches only: the head office

    // The line a list shows: sn as "000", a tab, the name.
    QString line() const;
};

// The small registers of a book: branches and counters ("Branch && Counter") and the three
// lookup lists of "Info Setting" (units, room numbers, locations). Rows are found by their
// code, never by parsing a shown line.
class ListRegister
{
public:
    enum class Kind
    {
        Branch,   // tblBranch, at most three, with the head-office flag
        Counter,  // tblCounter
        Unit,     // tblUnit, read by the unit pick lists of the account editor
        Room,     // tblGodam
        Location, // tbllocation
    };

    static constexpr int MaxBranches = 3;
    static constexpr int MaxNameLength = 30;

    ListRegister(Book &book, Kind kind);

    Kind kind() const { return mKind; }
    static QString tableName(Kind kind);

    Result<QList<ListRow>> rows() const;
    std::optional<ListRow> row(qint64 sn) const;

    // Whether "Add" may open the name box: refused for a fourth branch.
    Outcome canAdd() const;
    // Adds a row with the next code and gives the code back. A branch's code is never one an
    // earlier branch had, so lines of a deleted branch cannot move to a new one.
    Result<qint64> add(const QString &name, bool head = false);
    // Gives a row a new name (and a branch its head-office flag). Refused for a lookup name
    // that voucher lines carry as their unit; a branch may always be renamed, since lines
    // refer to it by code.
    Outcome rename(qint64 sn, const QString &name, bool head = false);
    // Deletes a row. Refused for a branch whose code voucher lines carry (Master.Bid) and for
    // a name that voucher lines carry as their unit. The confirmation is the caller's.
    Outcome remove(qint64 sn);

    static QString fullMessage();
    static QString renameRefusal();
    static QString deleteRefusal();
    static QString confirmDelete() { return QStringLiteral("Confirm to delete ?"); }

private:
    Result<bool> nameInVouchers(const QString &name) const;
    Result<bool> branchInVouchers(qint64 sn) const;
    Result<qint64> nextBranchCode() const;

    Book &mBook;
    Kind mKind;
};

} // namespace vorlanta
