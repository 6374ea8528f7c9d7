#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <functional>
#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorlanta {

class Book;
struct Session;

// One stored voucher line, as loading a voucher reads it.
struct StoredLine
{
    int recNo = 0;
    QString vno;
    qint64 code = 0;
    QString acName;
    double debit = 0;
    double credit = 0;
    QString particular;
    QString remarks;
    QString date;
    qint64 voucherNo = 0;
    QString chequeNo;
    QString vtype;
    QString billNo;
    qint64 bill2 = 0;
    int bid = 0;
};

// An account offered on a voucher line, with the name of its primary group.
struct JournalAccount
{
    qint64 code = 0;
    QString name;
    QString group;
    QString actype;
};

// The sums of one account's lines.
struct AccountTotals
{
    double debit = 0;
    double credit = 0;
    qint64 lines = 0;
};

// Two parallel lists: the internal voucher numbers and their serial numbers.
struct VoucherListing
{
    QList<qint64> numbers;
    QStringList serials;
    bool stopped = false; // the caller stopped the reading: the lists are incomplete
};

// Numbering and look-ups of vouchers in Master. Lines of the open branch are those whose Bid
// equals the branch id (0 for a book without a branch row, see Session::branchBid).
class VoucherStore
{
public:
    enum class SearchField
    {
        AcName,
        Particular,
        Remarks,
        BillNo,
        ChequeNo
    };

    VoucherStore(const QSqlDatabase &db, int branchBid, bool mergeAllBranches);
    explicit VoucherStore(const Session &session);

    QSqlDatabase db() const { return mDb; }
    int branchBid() const { return mBid; }

    // The internal number of the next voucher. Number 1 belongs to the opening balance
    // voucher, so an ordinary voucher never takes it, even in an empty book: otherwise
    // applying the opening balances later would merge their lines into that voucher.
    Result<qint64> nextVoucherNumber() const;
    static constexpr qint64 kOpeningVoucherNo = 1;
    static QString openingSerial() { return QStringLiteral("00001"); }
    static QString openingType() { return QStringLiteral("Opening Balance"); }
    // Next Index_Rec over the whole table.
    Result<qint64> nextLineIndex() const;

    // The next serial of series `letter` (the last character of the voucher type): the
    // serial with the greatest number in the series, of this branch unless "Merge All
    // Branches" is on, plus one. Serials are ordered by their number, so A9999 is followed
    // by A10000 and A10000 by A10001.
    Result<QString> nextSerial(QChar letter) const;
    // The serial nextSerial() follows: the greatest of the series, or the letter and "0000".
    Result<QString> lastSerial(QChar letter) const;
    // The number a serial is ordered by: the value of the leading digits after its first
    // character (as the database casts them), 0 when there are none.
    static qint64 serialNumber(const QString &serial);
    // The serial that follows `last`: its non-digit characters, then the value of its digits
    // plus one, at least four digits wide.
    static QString serialAfter(const QString &last);
    static QChar seriesLetter(const QString &vtype)
    {
        return vtype.isEmpty() ? QChar() : vtype.back();
    }

    // How far a long reading is through the voucher numbers, now and then; false stops it.
    using Reached = std::function<bool(qint64 done, qint64 total)>;

    // The two lists of the edit mode: "A" series unless only Journal-B is ticked, then "B"
    // unless only Journal-A is ticked; each in the numeric order of its serials. `date` of
    // "0000÷00÷00", "====÷==÷==" or empty lists every date, a range of voucher numbers at a
    // time, telling `reached` how far it is.
    Result<VoucherListing> listForEdit(const QString &date, bool journalA, bool journalB,
                                       const Reached &reached = {}) const;

    struct SearchResult
    {
        bool searched = false; // false: the book has no voucher at all; lists stay as they were
        VoucherListing found;
        QString message;
    };
    // Vouchers (all branches, opening balance left out) whose field begins with `text`,
    // ignoring case and the characters ', # and [.
    Result<SearchResult> search(SearchField field, const QString &text) const;
    // Distinct stored values of the field that begin with `text`, for the search pick list.
    Result<QStringList> candidates(SearchField field, const QString &text) const;
    static QString fieldColumn(SearchField field);

    // Voucher_No of the first line with this serial; 0 when none.
    Result<qint64> voucherNumberOfSerial(const QString &serial) const;
    // True when a line with this serial belongs to a voucher other than voucherNo.
    Result<bool> serialTakenByOther(const QString &serial, qint64 voucherNo) const;

    // The lines of voucher `number` entered in this branch, debit lines first.
    // "Not a Valid Voucher or Record not found." when there are none.
    Result<QList<StoredLine>> load(qint64 number) const;
    static QString notFoundMessage()
    {
        return QStringLiteral("Not a Valid Voucher or Record not found.");
    }

    // The branch list of the book (tblBranch), in its stored order.
    Result<QStringList> branchNames() const;
    // Branch number of the first branch of that name; 0 when there is none.
    Result<int> branchNumber(const QString &name) const;
    // Name of the first branch of that number, if there is one.
    Result<std::optional<QString>> branchName(int number) const;

    // Every account under a primary group, by name then code.
    Result<QList<JournalAccount>> journalAccounts() const;
    // The sums of an account's lines (of this branch unless branches are merged).
    Result<AccountTotals> accountTotals(qint64 code) const;
    // True when voucher `number` has a line.
    Result<bool> voucherExists(qint64 number) const;

    // Writes the lines of voucher `number` under the next line indexes, each with the type of
    // its account; with `replace`, the voucher's old lines go first. The caller holds the
    // transaction.
    Outcome writeVoucher(qint64 number, const QList<StoredLine> &lines, bool replace) const;

private:
    QSqlDatabase mDb;
    int mBid = 0;
    bool mMerge = false;
};

} // namespace vorlanta
