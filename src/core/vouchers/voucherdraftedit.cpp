/*
 * Keeps a list of saved vouchers narrowed by a date and two journal flags, and turns a typed
 * serial or number into a loaded voucher. Each filter setter stores its value and rereads the list
 * through loadLists, which also records whether the listing was stopped so that the setter can put
 * the old value back. The two choosers look the text up in that shared list and pass the voucher
 * number to load, which replaces the draft's fields and lines. A search puts its hits into the
 * same list, so the choosers then work on the hits.
 */
#include "voucherdraft.h"

// Edit mode of the voucher draft: the filtered lists of saved vouchers, choosing one by serial
// or number, loading it, and searching the book.

#include "billnumber.h"
#include "billpads/billpadlock.h"
#include "calendar/datecheck.h"
#include "session/session.h"


namespace vorlanta {

namespace {

const QString kEditStatus = QStringLiteral("Editing Voucher...!");

Outcome validateFilterDate(const QString &text)
{
    const DateBoxCheck c = ValidateDateBox(text);
    if (c.valid) return Outcome::success();
    return Outcome::failure(c.message, Outcome::Icon::Information,
                            QLatin1String(VoucherDraft::kDateField));
}

} // namespace

// Text that is neither a valid date nor one of the no-date forms is kept in mFilterDate but
// triggers no reload. The stop flag is read only after a reload, because it would otherwise still
// describe an earlier listing.
void VoucherDraft::setFilterDate(const QString &date)
{
    const QString before = mFilterDate;
    mFilterDate = date;
    if (validateFilterDate(date).ok || date.isEmpty() ||
        date == kNoDate ||
        date == QStringLiteral("====\u00F7==\u00F7==")) {
        reloadLists();
        if (mListingStopped) mFilterDate = before;
    }
}

void VoucherDraft::setFilterJournalA(bool on)
{
    // Both flags are saved because ticking one can clear the other. With B ticked, ticking A gives
    // A on and B off; if the listing is then stopped, A goes back to off and B to on.
    const bool a = mFilterA, b = mFilterB;
    mFilterA = on;
    if (on) mFilterB = false;
    reloadLists();
    if (mListingStopped) {
        mFilterA = a;
        mFilterB = b;
    }
}

void VoucherDraft::setFilterJournalB(bool on)
{
    const bool a = mFilterA, b = mFilterB;
    mFilterB = on;
    if (on) mFilterA = false;
    reloadLists();
    if (mListingStopped) {
        mFilterA = a;
        mFilterB = b;
    }
}

Outcome VoucherDraft::loadLists()
{
    Result<VoucherListing> listing =
        store().listForEdit(mFilterDate, mFilterA, mFilterB, mListingReached);
    mListingStopped = listing->stopped;
    // Returning here leaves mListingStale as it was, so a list that was stale before the stop is
    // read again on the next call of listing().
    if (mListingStopped) return Outcome::success(); // the lists shown stay
    mListing = std::move(*listing);
    mListingStale = false;
    return listing.outcome();
}

Outcome VoucherDraft::reloadLists()
{
    return loadLists();
}

const VoucherListing &VoucherDraft::listing()
{
    if (mListingStale) loadLists();
    return mListing;
}

// An exact match, ignoring case, wins over a prefix match wherever it stands. With serials A12 and
// A1, typing "a1" first notes A12 as a prefix, then settles on A1. Blank text skips the loop,
// clears the voucher and counts as success.
Outcome VoucherDraft::chooseBySerial(const QString &text)
{
    const VoucherListing &list = listing();
    const QString t = text.trimmed();
    int found = -1;
    for (int i = 0; i < list.serials.size() && !t.isEmpty(); ++i) {
        if (list.serials[i].compare(t, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
        if (found < 0 && list.serials[i].startsWith(t, Qt::CaseInsensitive)) found = i;
    }
    if (found < 0) {
        clearVoucher();
        mVoucherNo = 0;
        mSerial.clear();
        mSelectedSerial.clear(); // a deleted voucher's number must not stay on show
        if (t.isEmpty()) return Outcome::success();
        return Outcome::failure(QStringLiteral("Not a valid voucher No."),
                                Outcome::Icon::Information);
    }
    const QString serial = list.serials[found];
    const Result<qint64> number = store().voucherNumberOfSerial(serial);
    if (!number) return number.outcome();
    Outcome o = load(*number);
    // Set after load has run, whether or not it succeeded: only a super session may work in the
    // grid of a voucher chosen this way.
    mGridEnabled = mSession.isSuper;
    return o;
}

Outcome VoucherDraft::chooseByNumber(const QString &text)
{
    const QString t = text.trimmed();
    // Unlike in chooseBySerial, blank text leaves the loaded voucher untouched.
    if (t.isEmpty()) return Outcome::success();
    const VoucherListing &list = listing();
    int found = -1;
    for (int i = 0; i < list.numbers.size(); ++i) {
        const QString n = QString::number(list.numbers[i]);
        if (n == t) {
            found = i;
            break;
        }
        // Keeps the first prefix match while the loop goes on looking for an exact one: with 120
        // before 12, typing "12" ends on 12, while typing "1" ends on 120.
        if (found < 0 && n.startsWith(t)) found = i;
    }
    if (found < 0) {
        clearVoucher();
        mVoucherNo = 0;
        mSerial.clear();
        return Outcome::failure(QStringLiteral("Not a Valid Serial No."),
                                Outcome::Icon::Information);
    }
    Outcome o = load(list.numbers[found]);
    if (o) mSelectedSerial = mSerial;
    return o;
}

Outcome VoucherDraft::load(qint64 number)
{
    const Result<QList<StoredLine>> stored = store().load(number);
    // Leaving before clearVoucher means that a failed read keeps the voucher already on show.
    if (!stored) return stored.outcome();
    const QList<StoredLine> &rows = *stored;
    clearVoucher();
    // The voucher-level fields are taken from the first stored line.
    const StoredLine &first = rows.first();
    mDate = first.date;
    mVoucherNo = first.voucherNo;
    mLoadedNumber = first.voucherNo;
    mRememberedBill = BillNumber::fromStored(first.billNo, first.bill2);
    mCheque = first.chequeNo;
    mSerial = first.vno;
    mSelectedSerial = first.vno;
    mNarration = first.remarks;
    mType = first.vtype;
    mBranchId = first.bid;
    {
        const auto name = store().branchName(first.bid);
        // The session's branch name stands in both when the lookup fails and when it finds no
        // branch.
        mBranchName = name && name->has_value() ? **name : mSession.branchName;
    }
    for (const StoredLine &r : rows) {
        Line l;
        l.code = r.code;
        l.name = r.acName.trimmed();
        // The side follows from the debit alone: debit 500 gives Debit, and a line with both
        // amounts 0 counts as Credit.
        l.side = r.debit != 0 ? Side::Debit : Side::Credit;
        l.entry =
            l.name + QLatin1Char(' ') + (l.side == Side::Debit ? debitMarker() : creditMarker());
        l.narration = r.particular;
        l.bill = BillNumber::fromStored(r.billNo, r.bill2);
        l.debit = r.debit;
        l.credit = r.credit;
        mLines << l;
    }
    reloadAccounts();
    mStatus = kEditStatus;
    mLocked = BillPadLock::isLocked(mSession.book->db(), number);
    // A bill pad lock blocks saving for a super session too.
    mSaveEnabled = mSession.isSuper && !mLocked;
    // A freshly loaded voucher has nothing to lose, so hasUnsavedChanges() must report false.
    mCancelCaption = false;
    return Outcome::success();
}

VoucherStore::SearchResult VoucherDraft::search(VoucherStore::SearchField field,
                                                const QString &text)
{
    // A failed search reads as one that found nothing to show: the lists stay as they were.
    VoucherStore::SearchResult r = *store().search(field, text);
    if (r.searched) {
        mListing = r.found;
        // Marking the hits as current stops listing() from replacing them with the filtered list;
        // they stay until the next reload.
        mListingStale = false;
    }
    return r;
}

QStringList VoucherDraft::searchCandidates(VoucherStore::SearchField field,
                                           const QString &text) const
{
    return *store().candidates(field, text);
}

} // namespace vorlanta
