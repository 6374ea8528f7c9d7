#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QString>
#include <functional>

namespace vorlanta {

class Book;
class ReportTable;

// Which vouchers the register lists.
struct VoucherRegisterRequest
{
    enum class Scope
    {
        Range, // serial numbers from .. to, compared as text
        OnDate,
        All
    };

    Scope scope = Scope::All;
    QString from;
    QString to;
    QString date;
    int branchBid = 0;
    bool mergeAllBranches = false;

    QString companyName;
    QString firstHeading;
    QString secondHeading;
    QString workingDate; // printed at the foot of every page
};

// The voucher register: the lines of many vouchers (never the opening balance), grouped by
// serial number with each voucher's sums and the grand sums.
class VoucherRegisterReport
{
public:
    static QString layoutName() { return QStringLiteral("Multi_report"); }
    static QString queryName() { return QStringLiteral("qry_multi"); }

    // Lines read so far of the lines chosen; false stops the work.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // Redefines the saved query "qry_multi" and reads the chosen vouchers through it.
    // "Record Not Found." when no line qualifies. `progress`, when given, hears how far the
    // reading has come a few thousand lines at a time; when it answers false the table is
    // left empty and the outcome is cancelled().
    static Result<ReportTable> build(Book &book, const VoucherRegisterRequest &request,
                                     const Progress &progress = {});
    static Outcome cancelled()
    {
        return Outcome::failure(QString(), Outcome::Icon::None);
    }

    // The saved query every voucher check of the book reads: debit and credit sums per
    // voucher and branch. Redefined each time the "Print Voucher" window opens.
    static Outcome redefineBalanceChecking(Book &book);
};

} // namespace vorlanta
