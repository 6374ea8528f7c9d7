/*
 * Holds one voucher while it is entered or changed: its header fields, the lines of the grid and
 * the single entry being typed. chooseType() fills the account list, takeAccount() picks an entry
 * from it, and commitLine() turns the entry into a grid line. save() checks the whole and writes
 * it in one transaction. The mode decides whether save() takes a new number or replaces the lines
 * of the loaded one. A voucher number of 0 means that no voucher is loaded, and taking an account,
 * printing and saving an edit are then refused.
 */
#include "voucherdraft.h"

#include "calendar/datecheck.h"
#include "text/showntext.h"
#include "billnumber.h"
#include "billpads/billpadlock.h"
#include "calendar/amountinwords.h"
#include "calendar/datereading.h"
#include "chart/booktransaction.h"
#include "chart/chartrules.h"
#include "session/money.h"
#include "session/session.h"


namespace vorlanta {

namespace {

const QString kNewStatus = QStringLiteral("New Voucher...!");
const QString kEditStatus = QStringLiteral("Editing Voucher...!");
const QString kNotLoaded = QStringLiteral("Voucher not loaded...!");
const QString kProperAccount = QStringLiteral("Select/Type Proper A/C Name...!");
const QString kJournalNarration = QStringLiteral("h{gn");
const QString kBroughtForward = QStringLiteral("c=Nof= "); // अ.ल्या.

// The box's own check first (its messages select the faulty part), then the calendar and the
// book's fiscal year: 2083÷08÷32 or a day of another year is never stored.
Outcome validateDate(const QString &text, const QString &fiscalYear)
{
    const DateBoxCheck c = ValidateDateBox(text);
    QString message = c.message;
    if (c.valid) message = BookDateRefusal(text, fiscalYear);
    if (c.valid && message.isEmpty()) return Outcome::success();
    return Outcome::failure(message, Outcome::Icon::Information,
                            QLatin1String(VoucherDraft::kDateField));
}

bool isJournalType(const QString &type)
{
    return type == QStringLiteral("Journal-A") || type == QStringLiteral("Journal-B");
}

// Takes off one marker at most, so an account name that itself ends in a marker gets back exactly
// what text() was given.
QString stripMarker(const QString &entry)
{
    QString t = entry.trimmed();
    for (const QString &m : {VoucherDraft::debitMarker(), VoucherDraft::creditMarker()}) {
        if (t.endsWith(m)) return t.left(t.size() - m.size()).trimmed();
    }
    return t;
}

} // namespace

// The form shown in the list: findAccountEntry() matches typed text against it, and stripMarker()
// undoes it for storing.
QString VoucherDraft::AccountEntry::text() const
{
    return name + QLatin1Char(' ') + (side == Side::Debit ? debitMarker() : creditMarker());
}

QStringList VoucherDraft::voucherTypes()
{
    return {QStringLiteral("Journal-A"), QStringLiteral("Journal-B")};
}

VoucherDraft::VoucherDraft(Session &session) : mSession(session) {}

VoucherStore VoucherDraft::store() const
{
    return VoucherStore(mSession);
}

// Sets up the header from the session: its working date, or an empty date mask when there is none,
// and its branch. A type chosen earlier gets the next serial of its series; without one the serial
// reads "..." and the remembered bill goes back to "0".
Outcome VoucherDraft::open()
{
    mDate = mSession.workingDate == kNoDate ||
                    mSession.workingDate.isEmpty()
                ? QStringLiteral("====\u00F7==\u00F7==")
                : mSession.workingDate;
    mNarration.clear();
    mSaveEnabled = true;
    mBranchId = mSession.branchBid();
    mBranchName = mSession.branchName;
    const Result<qint64> number = store().nextVoucherNumber();
    mVoucherNo = *number;
    if (!number) return number.outcome();
    Outcome outcome;
    if (!mType.isEmpty()) {
        const Result<QString> serial = store().nextSerial(VoucherStore::seriesLetter(mType));
        mSerial = *serial;
        outcome = serial.outcome();
    } else {
        mSerial = QStringLiteral("...");
        mRememberedBill = QStringLiteral("0");
    }
    mStatus = kNewStatus;
    return outcome;
}

// The order matters: startEdit() clears the lines and sets the number to 0, so load() has to come
// last or its voucher would be wiped.
Outcome VoucherDraft::openVoucher(qint64 number)
{
    if (Outcome o = open(); !o) return o;
    mModeButtonsEnabled = false;
    if (Outcome o = startEdit(); !o) return o;
    return load(number);
}

void VoucherDraft::close()
{
    mSession.callerMode = CallerMode::None;
}

void VoucherDraft::clearEntry()
{
    mEntry = LineEntry{};
}

// Leaves type, date, branch, serial and voucher number alone; startNew(), startEdit() and save()
// set those they need after or before calling it.
void VoucherDraft::clearVoucher()
{
    mLines.clear();
    mCheque.clear();
    mNarration.clear();
    clearEntry();
    mCancelCaption = false;
}

Outcome VoucherDraft::startNew()
{
    mMode = Mode::New;
    const Result<QString> serial = mType.isEmpty()
                                       ? Result<QString>(QStringLiteral("..."))
                                       : store().nextSerial(VoucherStore::seriesLetter(mType));
    mSerial = *serial;
    if (!serial) return serial.outcome();
    // While this is set, setSerial() ignores what is typed and the serial proposed from the series
    // stands.
    mSerialLocked = true;
    mSaveEnabled = true;
    mGridEnabled = true;
    mLocked = false;
    clearVoucher();
    // With no loaded number, closeOrCancel() empties the draft instead of reading a voucher again.
    mLoadedNumber = 0;
    mSelectedSerial.clear();
    const Result<qint64> number = store().nextVoucherNumber();
    mVoucherNo = *number;
    mStatus = kNewStatus;
    return number.outcome();
}

Outcome VoucherDraft::startEdit()
{
    mMode = Mode::Edit;
    clearVoucher();
    // 0 makes takeAccountEntry() and save() answer "Voucher not loaded" until a voucher has been
    // read.
    mVoucherNo = 0;
    mSerial.clear();
    mLoadedNumber = 0;
    mLocked = false;
    mStatus = kEditStatus;
    // Changing a saved voucher is kept for super users; save() tests the same flag again.
    mSaveEnabled = mSession.isSuper;
    mListingStale = true;
    return loadLists();
}

// Takes the first type that begins with the typed text, whatever its case, and falls back to the
// first type. So "journal-b" gives Journal-B, while "j", an empty text and "x" all give Journal-A.
// The account list is rebuilt for the chosen type, and a new voucher also moves to that type's
// series; in edit mode the serial stays as it is.
QString VoucherDraft::chooseType(const QString &typed)
{
    const QStringList types = voucherTypes();
    QString chosen = types.first();
    for (const QString &t : types) {
        if (t.startsWith(typed, Qt::CaseInsensitive)) {
            chosen = t;
            break;
        }
    }
    mType = chosen;
    reloadAccounts();
    mEntry.narration = isJournalType(mType) ? kJournalNarration : QStringLiteral("===");
    if (mMode == Mode::New && !mType.isEmpty())
        mSerial = *store().nextSerial(VoucherStore::seriesLetter(mType));
    return chosen;
}

// Trims, upper-cases and cuts to six characters, the same form VoucherBatch::save() gives a
// serial, so both compare alike with stored ones.
void VoucherDraft::setSerial(const QString &serial)
{
    if (mSerialLocked) return;
    mSerial = serial.trimmed().toUpper().left(6);
}

// Padded to four digits: 37 reads "0037" and 12345 stays whole. 0, no voucher loaded, gives an
// empty text.
QString VoucherDraft::voucherNoText() const
{
    return mVoucherNo == 0 ? QString()
                           : QStringLiteral("%1").arg(mVoucherNo, 4, 10, QLatin1Char('0'));
}

// A blank cheque is stored as "===", any other is cut to 20 characters, as in
// VoucherBatch::save().
QString VoucherDraft::storedCheque() const
{
    const QString c = mCheque.trimmed();
    return c.isEmpty() ? QStringLiteral("===") : mCheque.left(20);
}

QString VoucherDraft::branchIdText() const
{
    return QStringLiteral("%1").arg(mBranchId, 3, 10, QLatin1Char('0'));
}

QStringList VoucherDraft::branchNames() const
{
    return store().branchNames().valueOr({});
}

// Matches by prefix like chooseType(), with the first branch as the fallback. When the number
// cannot be looked up the branch becomes 0.
void VoucherDraft::chooseBranch(const QString &typed)
{
    const QStringList names = branchNames();
    QString chosen = names.isEmpty() ? QString() : names.first();
    for (const QString &n : names) {
        if (n.startsWith(typed, Qt::CaseInsensitive)) {
            chosen = n;
            break;
        }
    }
    mBranchName = chosen;
    mBranchId = store().branchNumber(chosen).valueOr(0);
}

void VoucherDraft::setShowBothSides(bool on)
{
    mShowBoth = on;
    reloadAccounts();
}

// Builds the pick list, one entry per account and side. Expenditure accounts are offered on the
// debit side and income accounts on the credit side, unless both sides are shown; accounts of
// other groups get both. A failed read leaves the list empty, so no account can be taken.
void VoucherDraft::reloadAccounts()
{
    mAccounts.clear();
    if (!isJournalType(mType)) return;
    const auto accounts = store().journalAccounts();
    if (!accounts) return;
    for (const JournalAccount &a : *accounts) {
        AccountEntry e;
        e.code = a.code;
        e.name = a.name;
        e.actype = a.actype;
        const QString &group = a.group;
        QList<Side> sides{Side::Debit, Side::Credit};
        if (group.compare(ChartRules::kExpenditureGroup, Qt::CaseInsensitive) == 0)
            sides = mShowBoth ? QList<Side>{Side::Debit, Side::Credit} : QList<Side>{Side::Debit};
        else if (group.compare(ChartRules::kIncomeGroup, Qt::CaseInsensitive) == 0)
            sides = mShowBoth ? QList<Side>{Side::Credit, Side::Debit} : QList<Side>{Side::Credit};
        for (Side s : sides) {
            e.side = s;
            mAccounts << e;
        }
    }
    // Shown in Nepali order of the names; both sides of one account stay together.
    SortByShownName(mAccounts, [](const AccountEntry &e) { return e.name; });
}

// The first match in list order wins, so a name typed without its marker takes whichever side of
// the account is listed first.
int VoucherDraft::findAccountEntry(const QString &typed) const
{
    for (int i = 0; i < mAccounts.size(); ++i) {
        if (mAccounts[i].text().startsWith(typed, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

void VoucherDraft::refreshStatus()
{
    // A negative index means that the entry is a new line; otherwise it is the position of the
    // grid line being changed.
    const bool adding = mEntry.editing < 0;
    if (mMode == Mode::New)
        mStatus = adding ? QStringLiteral("Adding new item...!(New Voucher)")
                         : QStringLiteral("Editing item...!(New Voucher)");
    else
        mStatus = adding ? QStringLiteral("Adding new item...!(Editing Voucher)")
                         : QStringLiteral("Editing item...!(Editing Voucher)");
}

// Opens the amount box of the account's side, closes the other and carries an amount across. With
// 500 in the debit box, taking a credit account gives credit 500 and debit 0. When the other box
// holds zero, the amount already on the proper side stays.
void VoucherDraft::applyMarker()
{
    if (!mEntry.account) return;
    if (mEntry.account->side == Side::Debit) {
        mEntry.debitEnabled = true;
        mEntry.creditEnabled = false;
        if (!isZeroAmount(mEntry.credit)) mEntry.debit = roundPaisa(mEntry.credit);
        mEntry.credit = 0;
    } else {
        mEntry.creditEnabled = true;
        mEntry.debitEnabled = false;
        if (!isZeroAmount(mEntry.debit)) mEntry.credit = roundPaisa(mEntry.debit);
        mEntry.debit = 0;
    }
}

Outcome VoucherDraft::takeAccount(const QString &typed)
{
    // Every entry starts with an empty text, so a blank box would match the first account; it is
    // turned into -1 and refused instead.
    const int i = typed.trimmed().isEmpty() ? -1 : findAccountEntry(typed.trimmed());
    return takeAccountEntry(i);
}

Outcome VoucherDraft::takeAccountEntry(int index)
{
    if (mVoucherNo == 0) {
        mStatus = kNotLoaded;
        return Outcome::failure(kNotLoaded, Outcome::Icon::Information,
                                QLatin1String(kAccountField));
    }
    // -1, the answer of a search without a match, is refused here along with indexes past the end.
    if (index < 0 || index >= mAccounts.size()) {
        mStatus = kProperAccount;
        return Outcome::failure(kProperAccount, Outcome::Icon::Information,
                                QLatin1String(kAccountField));
    }
    mEntry.account = mAccounts[index];
    mEntry.accountText = mAccounts[index].text();
    // Numbers shown count from 1: the line at index 2 shows 3, and a new entry after four lines
    // shows 5.
    mEntry.sn = mEntry.editing >= 0 ? mEntry.editing + 1 : int(mLines.size()) + 1;
    applyMarker();
    refreshStatus();
    return Outcome::success();
}

// Looks for the exact code and side, so it cannot take the other side of an account as a typed
// prefix might. A pair not in the list ends as -1 and is refused.
Outcome VoucherDraft::takeAccountByCode(qint64 code, Side side)
{
    int index = -1;
    for (int i = 0; i < mAccounts.size() && index < 0; ++i) {
        if (mAccounts[i].code == code && mAccounts[i].side == side) index = i;
    }
    return takeAccountEntry(index);
}

void VoucherDraft::setLineNarration(const QString &narration)
{
    mEntry.narration = narration.trimmed().isEmpty() ? QStringLiteral("===") : narration;
    applyMarker();
}

QString VoucherDraft::enterBillBox()
{
    // A line taken back for change keeps its own bill; passing through the box must not
    // quietly give it the bill of the last line entered.
    if (mEntry.editing < 0) mEntry.bill = mRememberedBill;
    return mEntry.bill;
}

Outcome VoucherDraft::setBill(const QString &typed)
{
    const Result<QString> accepted = BillNumber::accept(typed);
    // A refused bill leaves the one already in the entry.
    if (accepted) mEntry.bill = *accepted;
    return accepted.outcome();
}

// Offers the amount that would balance the voucher: with credits of 1500 and debits of 1200 it
// fills in 300. A line under change is skipped, since its old amount is still part of the totals.
void VoucherDraft::enterDebitBox()
{
    if (!mEntry.account || mEntry.editing >= 0 || !mEntry.debitEnabled) return;
    const double cr = creditTotal(), dr = debitTotal();
    // Compared in whole paisa, so a tiny binary remainder between two equal sums does not offer an
    // amount.
    if (std::llround(cr * 100) > std::llround(dr * 100)) mEntry.debit = roundPaisa(cr - dr);
}

void VoucherDraft::enterCreditBox()
{
    if (!mEntry.account || !mEntry.creditEnabled) return;
    const double cr = creditTotal(), dr = debitTotal();
    if (std::llround(dr * 100) > std::llround(cr * 100)) mEntry.credit = roundPaisa(dr - cr);
}

// An amount for the closed side is ignored. Before an account is taken either box accepts one, and
// applyMarker() later moves it to the side of the account.
void VoucherDraft::setDebit(double amount)
{
    if (mEntry.debitEnabled || !mEntry.account) mEntry.debit = amount;
}

void VoucherDraft::setCredit(double amount)
{
    if (mEntry.creditEnabled || !mEntry.account) mEntry.credit = amount;
}

// Makes a grid line from its parts without touching the draft, or gives nothing when the parts do
// not make a line.
std::optional<VoucherDraft::Line> VoucherDraft::lineFor(const AccountEntry &account,
                                                        const QString &narration,
                                                        const QString &bill, double amount)
{
    const QString billText = bill.isEmpty() ? QStringLiteral("0") : bill;
    // The grid never holds an amount that paisa arithmetic cannot carry.
    if (!isAmountInRange(amount)) return std::nullopt;
    // A zero amount is allowed when the line carries a bill: bill "12" with 0 makes a line, bill
    // "0" with 0 does not.
    if (BillNumber::leadingNumber(billText) == 0 && isZeroAmount(amount)) return std::nullopt;
    Line line;
    line.code = account.code;
    line.entry = account.text();
    line.name = account.name;
    line.side = account.side;
    line.narration = narration.trimmed().isEmpty() ? QStringLiteral("===") : narration;
    line.bill = billText;
    // The grid keeps amounts at two decimals; that is what is totalled and saved.
    line.debit = line.side == Side::Debit ? roundPaisa(amount) : 0.0;
    line.credit = line.side == Side::Credit ? roundPaisa(amount) : 0.0;
    return line;
}

// Takes the name from the text the line was picked by, less its marker. VoucherBatch calls this
// too, so both ways of saving store the same name.
QString VoucherDraft::storedAccountName(const Line &line)
{
    return stripMarker(line.entry);
}

// Moves the entry into the grid, in place of the line under change or at the end. On false the
// entry stays as typed, so it can be corrected and tried again.
bool VoucherDraft::commitLine()
{
    if (!mEntry.account) return false;
    const double amount = mEntry.account->side == Side::Debit ? mEntry.debit : mEntry.credit;
    const std::optional<Line> line = lineFor(*mEntry.account, mEntry.narration, mEntry.bill, amount);
    if (!line) return false;
    if (mEntry.editing >= 0 && mEntry.editing < mLines.size())
        mLines[mEntry.editing] = *line;
    else
        mLines << *line;
    // enterBillBox() offers this bill to the next new line.
    mRememberedBill = line->bill;
    mCancelCaption = true;
    clearEntry();
    mStatus = mMode == Mode::New ? kNewStatus : kEditStatus;
    return true;
}

void VoucherDraft::abandonLine()
{
    clearEntry();
    mStatus = mMode == Mode::New ? kNewStatus : kEditStatus;
}

// Stricter than totalsAgree(): lines that all carry zero amounts agree, but are not ready for a
// cheque.
bool VoucherDraft::readyForCheque() const
{
    const double dr = debitTotal(), cr = creditTotal();
    return !(isZeroAmount(dr) && isZeroAmount(cr)) && sameAmount(dr, cr);
}

// Copies a grid line into the entry for change. The line itself stays in the grid until
// commitLine() overwrites it, so abandonLine() loses nothing and the totals still include the old
// amount.
void VoucherDraft::takeBackLine(int index)
{
    if (index < 0 || index >= mLines.size()) return;
    const Line &l = mLines[index];
    clearEntry();
    AccountEntry e;
    e.code = l.code;
    e.name = l.name;
    e.side = l.side;
    mEntry.account = e;
    mEntry.accountText = l.entry;
    mEntry.narration = l.narration;
    mEntry.bill = l.bill;
    mEntry.debit = l.debit;
    mEntry.credit = l.credit;
    mEntry.editing = index;
    mEntry.sn = index + 1;
    applyMarker();
    refreshStatus();
}

void VoucherDraft::removeLine(int index)
{
    if (index < 0 || index >= mLines.size()) return;
    mLines.removeAt(index);
    if (mEntry.editing == index)
        clearEntry();
    else if (mEntry.editing > index)
        --mEntry.editing;
}

// Whole paisa summed as doubles: exact for any sum of lines within the amount limit, and no
// conversion to an integer type that a stored giant could overflow.
double VoucherDraft::debitTotalOf(const QList<Line> &lines)
{
    // Three lines of 33.33 count as 3333 each, 9999 together, and give 99.99.
    double paisa = 0;
    for (const Line &l : lines)
        paisa += std::round(l.debit * 100.0);
    return paisa / 100.0;
}

double VoucherDraft::creditTotalOf(const QList<Line> &lines)
{
    double paisa = 0;
    for (const Line &l : lines)
        paisa += std::round(l.credit * 100.0);
    return paisa / 100.0;
}

double VoucherDraft::debitTotal() const
{
    return debitTotalOf(mLines);
}

double VoucherDraft::creditTotal() const
{
    return creditTotalOf(mLines);
}

// An empty grid agrees too, both totals being 0; checkContent() refuses that case separately.
bool VoucherDraft::totalsAgree() const
{
    return sameAmount(debitTotal(), creditTotal());
}

// Gives the total in words when both sides agree and an empty text otherwise, which checkContent()
// treats as a reason to refuse.
QString VoucherDraft::inWordsOf(const QList<Line> &lines)
{
    // An empty grid has no amount to write: "0" in words on a fresh voucher reads as a fault.
    if (lines.isEmpty()) return {};
    const double total = creditTotalOf(lines);
    if (!sameAmount(debitTotalOf(lines), total)) return {};
    // Below this bound the total times 100 stays under 9e17, which fits a 64-bit integer, so the
    // rounding that follows cannot overflow.
    if (!std::isfinite(total) || std::fabs(total) >= 9e15) return {};
    // 1250.75 becomes 125075 paisa, passed on as 1250 and 75.
    const qint64 paisa = std::llround(total * 100.0);
    return AmountInWords(paisa / 100, int(paisa % 100));
}

QString VoucherDraft::inWords() const
{
    return inWordsOf(mLines);
}

// Shows the account's balance as a positive amount with the mark of the heavier side: debits of
// 1200 against credits of 1500 give 300 with the credit mark. Equal totals show as debit. An
// account without lines, or a failed read, leaves both texts at their defaults.
VoucherDraft::BalanceDisplay VoucherDraft::balanceOf(qint64 code) const
{
    BalanceDisplay d;
    const auto totals = store().accountTotals(code);
    if (!totals || totals->lines == 0) return d;
    const double dr = totals->debit, cr = totals->credit;
    if (std::llround(cr * 100) <= std::llround(dr * 100)) {
        d.caption = kBroughtForward + ChartRules::bracketed(ChartRules::kDebitMark);
        d.amount = QStringLiteral("?= ") + formatAmount(dr - cr);
    } else {
        d.caption = kBroughtForward + ChartRules::bracketed(ChartRules::kCreditMark);
        d.amount = QStringLiteral("?= ") + formatAmount(cr - dr);
    }
    return d;
}

QString VoucherDraft::closeCaption() const
{
    return mCancelCaption ? QStringLiteral("&Cancel") : QStringLiteral("&Close");
}

// True tells the caller that the window may close. Once a line has been committed, the first call
// cancels instead and returns false, and the next one closes.
bool VoucherDraft::closeOrCancel()
{
    if (!mCancelCaption) return true;
    if (mMode == Mode::Edit && mLoadedNumber != 0) {
        // Reading the voucher again brings back its stored lines and drops the unsaved changes.
        load(mLoadedNumber);
    } else {
        mLines.clear();
        mCheque.clear();
        mEntry.narration.clear();
    }
    mCancelCaption = false;
    return false;
}

Outcome VoucherDraft::checkPrint() const
{
    const Outcome missing = Outcome::failure(
        QStringLiteral("Voucher Number or Record(s) Not Found."), Outcome::Icon::Information);
    if (mVoucherNo == 0) return missing;
    // In a new voucher the number shown is the next free one, so it is reported as not found until
    // it has been saved.
    const auto exists = store().voucherExists(mVoucherNo);
    if (!exists) return exists.outcome();
    return *exists ? Outcome::success() : missing;
}

Outcome VoucherDraft::checkAmountCorrection() const
{
    // A failure without a message: outside edit mode the correction is refused without a text to
    // show.
    if (mMode != Mode::Edit) return Outcome::failure({});
    if (!mSession.isSuper)
        return Outcome::failure(QStringLiteral("No authority."), Outcome::Icon::Information);
    return Outcome::success();
}

void VoucherDraft::beginCreatingAccounts()
{
    // The taken account is dropped, so commitLine() returns false until one is taken again. The
    // caller mode set here lasts until close() resets it.
    mEntry.accountText.clear();
    mEntry.account.reset();
    mSession.callerMode = CallerMode::VoucherEntry;
}

// The checks shared by save() and VoucherBatch::save(), working on the arguments alone. Their
// order decides which message comes first when several things are wrong, and each refusal names
// the field it concerns.
Outcome VoucherDraft::checkContent(const QList<Line> &lines, const QString &date,
                                   const QString &fiscalYear, const QString &type,
                                   const QString &narration)
{
    const auto info = Outcome::Icon::Information;
    if (lines.isEmpty())
        return Outcome::failure(QStringLiteral("Please, Add item first"), info,
                                QLatin1String(kAccountField));
    if (Outcome d = validateDate(date, fiscalYear); !d) return d;
    // Comes before the totals are compared, so the sums are made of amounts within the limit.
    for (const Line &l : lines) {
        if (!isAmountInRange(l.debit) || !isAmountInRange(l.credit))
            return Outcome::failure(amountLimitMessage(), info, QLatin1String(kAccountField));
    }
    if (!sameAmount(debitTotalOf(lines), creditTotalOf(lines)))
        return Outcome::failure(
            QStringLiteral("Voucher in not completed.Please,Do complete the voucher first."), info,
            QLatin1String(kAccountField));
    if (type.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("Select/Enter Voucher Type."), info,
                                QLatin1String(kTypeField));
    if (narration.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("Enter some words as Narration."), info,
                                QLatin1String(kNarrationField));
    if (inWordsOf(lines).trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("Enter Voucher Amount in words."), info,
                                QLatin1String(kInWordsField));
    return Outcome::success();
}

Outcome VoucherDraft::save()
{
    const auto info = Outcome::Icon::Information;
    // The button is disabled in these cases; the core refuses as well.
    if (mMode == Mode::Edit) {
        if (mVoucherNo == 0)
            return Outcome::failure(kNotLoaded, info, QLatin1String(kAccountField));
        if (!mSession.isSuper) return Outcome::failure(QStringLiteral("No authority."), info);
        // mLocked is a remembered flag; the book is asked as well, so a lock set since then is
        // noticed.
        if (mLocked || BillPadLock::isLocked(mSession.book->db(), mVoucherNo))
            return Outcome::failure(
                QStringLiteral("This voucher is recorded in the bill pad register and cannot be "
                               "changed."),
                info);
    }
    if (Outcome c = checkContent(mLines, mDate, mSession.fiscalYear, mType, mNarration); !c)
        return c;

    // One unit: in edit mode the old lines go and the new ones come in the same transaction.
    // Inside a caller's transaction (an import) it runs as a savepoint of it.
    QSqlDatabase db = mSession.book->db();
    BookTransaction tx(db);
    if (!tx.isActive()) return tx.failure();
    const VoucherStore st = store();
    // The voucher's own number is passed along, so that in edit mode its stored serial does not
    // count as taken.
    const Result<bool> taken = st.serialTakenByOther(mSerial, mVoucherNo);
    if (!taken) return taken.outcome();
    if (*taken)
        return Outcome::failure(QStringLiteral("Your Voucher No. already exist."), info,
                                QLatin1String(kSerialField));
    // A new voucher reads its number again here, because the one on show may have been used since:
    // if 12 was shown and another voucher has taken it, this one is saved as 13. An edited voucher
    // keeps its number.
    const Result<qint64> number =
        mMode == Mode::New ? st.nextVoucherNumber() : Result<qint64>(mVoucherNo);
    if (!number) return number.outcome();
    if (Outcome w = writeLines(*number); !w) return w;
    if (!tx.commit()) return tx.failure();
    // The draft changes from here on, after the commit, so a refused or failed save leaves
    // everything typed in place.
    mVoucherNo = *number;

    // The next open() starts from this date.
    mSession.workingDate = mDate;
    if (mWorkingDateSink) mWorkingDateSink(mDate);

    // Copied first, because the edit branch empties mSerial before the serial is needed for
    // mSelectedSerial.
    const QString savedSerial = mSerial;
    if (mMode == Mode::New) {
        clearVoucher();
        // Type, date and branch stay, so the next voucher of the same kind can be entered at once
        // under a fresh number and serial.
        mVoucherNo = *st.nextVoucherNumber();
        mSerial = mType.isEmpty() ? QStringLiteral("...")
                                  : *st.nextSerial(VoucherStore::seriesLetter(mType));
        mListingStale = true;
        mRememberedBill = QStringLiteral("0");
        mStatus = kNewStatus;
    } else {
        clearVoucher();
        // Nothing is loaded any more, so a second save is refused until another voucher is read.
        mVoucherNo = 0;
        mSerial.clear();
        mLoadedNumber = 0;
        mListingStale = true;
        mSelectedSerial = savedSerial;
        mStatus = kEditStatus;
    }
    mSerialLocked = true;
    return Outcome::success();
}

// Turns each grid line into a stored row, numbered from 1 in grid order. Serial, type, date,
// narration, cheque and branch belong to the voucher and are repeated on each row. It is called
// inside the transaction of save(), which undertakes the commit.
Outcome VoucherDraft::writeLines(qint64 number)
{
    QList<StoredLine> lines;
    const QString cheque = storedCheque();
    for (int i = 0; i < mLines.size(); ++i) {
        const Line &l = mLines[i];
        StoredLine s;
        s.recNo = i + 1;
        s.vno = mSerial;
        s.vtype = mType;
        s.date = mDate;
        s.code = l.code;
        s.acName = storedAccountName(l);
        s.debit = l.debit;
        s.credit = l.credit;
        s.particular = l.narration;
        s.remarks = mNarration;
        BillNumber::Stored bill = BillNumber::toStored(l.bill);
        s.billNo = std::move(bill.billNo);
        s.bill2 = bill.bill2;
        s.chequeNo = cheque;
        s.bid = mBranchId;
        lines << s;
    }
    // The last argument tells the store that this is an edit, where the old lines give way to the
    // new ones.
    return store().writeVoucher(number, lines, mMode == Mode::Edit);
}

} // namespace vorlanta
