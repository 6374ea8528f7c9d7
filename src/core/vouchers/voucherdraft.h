#pragma once

#include "chart/chartrules.h"
#include "session/outcome.h"
#include "voucherstore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vorlanta {

struct Session;

// Everything the voucher window holds and every rule it applies, without widgets: the two
// modes, the line entry row, the grid, the totals and the amount in words, the edit-mode
// lists, the checks of saving in their order with their messages, and the write of the
// voucher as one transaction. The window binds its widgets to this object and shows the
// outcomes it returns (message, icon, field to focus).
class VoucherDraft
{
public:
    enum class Mode
    {
        New,
        Edit
    };
    enum class Side
    {
        Debit,
        Credit
    };

    // An entry of the account pick list: the account name followed by its side's marker.
    struct AccountEntry
    {
        qint64 code = 0;
        QString name;
        QString actype;
        Side side = Side::Debit;
        QString text() const;
    };

    // A grid line.
    struct Line
    {
        qint64 code = 0;
        QString entry; // PARTICULARS: the chosen pick-list entry, with its marker
        QString name;  // the account name (what is stored in acname)
        Side side = Side::Debit;
        QString narration = QStringLiteral("===");
        QString bill = QStringLiteral("0");
        double debit = 0;
        double credit = 0;
    };

    // The line entry row above the grid.
    struct LineEntry
    {
        QString accountText;
        std::optional<AccountEntry> account; // set once an entry is accepted
        QString narration;
        QString bill;
        double debit = 0;
        double credit = 0;
        bool debitEnabled = false;
        bool creditEnabled = false;
        int editing = -1; // index of the grid line taken back, -1 while adding a line
        int sn = 0;       // line number shown while the line is entered
    };

    struct BalanceDisplay
    {
        QString caption;
        QString amount = QStringLiteral("0.00");
    };

    // Field names carried by outcomes, for the window to focus.
    static constexpr const char *kAccountField = "account";
    static constexpr const char *kDateField = "date";
    static constexpr const char *kTypeField = "type";
    static constexpr const char *kNarrationField = "narration";
    static constexpr const char *kInWordsField = "inWords";
    static constexpr const char *kSerialField = "serial";
    static constexpr const char *kBillField = "bill";

    static QStringList voucherTypes();
    // The side written after a line's account name.
    static QString debitMarker() { return ChartRules::debitMark(); }
    static QString creditMarker() { return ChartRules::creditMark(); }

    explicit VoucherDraft(Session &session);

    // Opening the window: the working date, the branch of the session, the next voucher
    // number.
    Outcome open();
    // Opening the window on one saved voucher (a ledger statement's "Load Voucher"): edit mode
    // on that voucher, with the mode buttons off.
    Outcome openVoucher(qint64 number);
    // Closing the window clears the window-to-window parameters of the session.
    void close();

    // ---- modes --------------------------------------------------------------------------
    Mode mode() const { return mMode; }
    Outcome startNew();
    Outcome startEdit();

    // ---- voucher fields ------------------------------------------------------------------
    QString type() const { return mType; }
    // Click on or leaving the type box: the first type the text begins (ignoring case), or
    // the first type. Fills the account list and, in new mode, the next serial.
    QString chooseType(const QString &typed);
    QString date() const { return mDate; }
    void setDate(const QString &date) { mDate = date; }
    QString serial() const { return mSerial; }
    bool serialLocked() const { return mSerialLocked; }
    void unlockSerial() { mSerialLocked = false; } // F2
    // Leaving the serial box: upper-cased, at most 6 characters. Ignored while locked.
    void setSerial(const QString &serial);
    qint64 voucherNo() const { return mVoucherNo; } // 0: the label is empty
    QString voucherNoText() const;
    QString cheque() const { return mCheque; }
    void setCheque(const QString &cheque) { mCheque = cheque; }
    // What is stored: the first 20 characters, "===" for a blank box.
    QString storedCheque() const;
    QString narration() const { return mNarration; }
    void setNarration(const QString &narration) { mNarration = narration.left(200); }
    int branchId() const { return mBranchId; }
    QString branchIdText() const;
    QString branchName() const { return mBranchName; }
    QStringList branchNames() const;
    // Leaving the branch box (edit mode): the first branch whose name begins with the text,
    // or the first branch; its sn becomes the branch id (0 when there is none).
    void chooseBranch(const QString &typed);

    // ---- accounts and the line entry row -----------------------------------------------
    bool showBothSides() const { return mShowBoth; }
    void setShowBothSides(bool on);
    const QList<AccountEntry> &accountEntries() const { return mAccounts; }
    // Re-reads the account list (after accounts were created from the window).
    void reloadAccounts();
    // Index of the first entry whose text begins with `typed` (ignoring case), -1 if none.
    int findAccountEntry(const QString &typed) const;
    const LineEntry &lineEntry() const { return mEntry; }
    // Enter in the account box: takes the first entry that the text begins. Two accounts may
    // share a name; a caller that knows which one was chosen uses one of the two below.
    Outcome takeAccount(const QString &typed);
    // The entry at `index` of accountEntries(): the row picked in the list.
    Outcome takeAccountEntry(int index);
    // The entry of account `code` on `side`, as an import names it.
    Outcome takeAccountByCode(qint64 code, Side side);
    void setLineNarration(const QString &narration);
    // Entering the bill box shows the remembered bill (a line taken back shows its own).
    QString enterBillBox();
    QString rememberedBill() const { return mRememberedBill; }
    Outcome setBill(const QString &typed);
    void enterDebitBox();
    void enterCreditBox();
    void setDebit(double amount);
    void setCredit(double amount);
    // Enter in an amount box: adds the line or changes the line taken back. False when
    // nothing happened (no account accepted, or bill and amount both 0).
    bool commitLine();
    void abandonLine(); // Escape
    // True when the totals are not both zero and agree: the focus goes to "Cheque No".
    bool readyForCheque() const;
    // The grid line an accepted entry makes, or nothing when it may not be added: an amount
    // beyond the limit, or neither a bill number nor an amount. Empty narration and bill take
    // their stored markers.
    static std::optional<Line> lineFor(const AccountEntry &account, const QString &narration,
                                       const QString &bill, double amount);
    // What acname stores for a line: the account name without its side's marker.
    static QString storedAccountName(const Line &line);

    // ---- grid ----------------------------------------------------------------------------
    const QList<Line> &lines() const { return mLines; }
    void takeBackLine(int index);
    void removeLine(int index);
    double debitTotal() const;
    double creditTotal() const;
    bool totalsAgree() const;
    // The amount in words of the credit total while the grid has lines and the totals agree,
    // else empty.
    QString inWords() const;
    static double debitTotalOf(const QList<Line> &lines);
    static double creditTotalOf(const QList<Line> &lines);
    static QString inWordsOf(const QList<Line> &lines);
    bool gridEnabled() const { return mGridEnabled; }

    // Balance of an account as the window shows it beside the entry row.
    BalanceDisplay balanceOf(qint64 code) const;

    // ---- edit mode -----------------------------------------------------------------------
    QString filterDate() const { return mFilterDate; }
    bool filterJournalA() const { return mFilterA; }
    bool filterJournalB() const { return mFilterB; }
    // Each reloads the lists (a date only when it is a valid date or no date). When the
    // listing is stopped through the listing progress, the filter and the lists stay as they
    // were.
    void setFilterDate(const QString &date);
    void setFilterJournalA(bool on); // ticking one unticks the other
    void setFilterJournalB(bool on);
    // Told how far a listing of every date is; false stops it.
    void setListingProgress(VoucherStore::Reached reached) { mListingReached = std::move(reached); }
    Outcome reloadLists();
    const VoucherListing &listing();
    // The voucher-number list ("Vch No"): a serial number.
    Outcome chooseBySerial(const QString &text);
    // The serial-number list ("SN"): an internal voucher number.
    Outcome chooseByNumber(const QString &text);
    QString selectedSerial() const { return mSelectedSerial; }
    Outcome load(qint64 number);
    VoucherStore::SearchResult search(VoucherStore::SearchField field, const QString &text);
    QStringList searchCandidates(VoucherStore::SearchField field, const QString &text) const;
    bool locked() const { return mLocked; }

    // ---- commands ------------------------------------------------------------------------
    bool saveEnabled() const { return mSaveEnabled; }
    bool branchEnabled() const { return mMode == Mode::Edit; }
    bool advanceSearchEnabled() const { return mMode == Mode::Edit; }
    bool filterEnabled() const { return mMode == Mode::Edit; }
    bool modeButtonsEnabled() const { return mModeButtonsEnabled; }
    QString status() const { return mStatus; }
    QString closeCaption() const;
    // Lines or changes that closing the window now would throw away.
    bool hasUnsavedChanges() const { return mCancelCaption; }
    // "&Close"/"&Cancel": true when the window should close; otherwise the unsaved work is
    // dropped (new mode) or the voucher is loaded again (edit mode).
    bool closeOrCancel();
    Outcome checkPrint() const;
    Outcome checkAmountCorrection() const; // Ctrl+D
    void beginCreatingAccounts();          // Ctrl+A

    // The checks in order, then the write as one transaction (in edit mode the old lines are
    // replaced in the same transaction, so a failure leaves the voucher as it was). When the
    // caller already holds a transaction (an import of many vouchers), the write joins it and
    // commit or rollback is the caller's.
    Outcome save();
    // The checks of saving a new voucher that need no database, in their order: lines,
    // date (a day of the book's fiscal year), amounts, totals, type, narration, amount in
    // words. Shared with VoucherBatch.
    static Outcome checkContent(const QList<Line> &lines, const QString &date,
                                const QString &fiscalYear, const QString &type,
                                const QString &narration);
    // Called with the voucher date after each save, to remember it as the working date.
    void setWorkingDateSink(std::function<void(const QString &)> sink)
    {
        mWorkingDateSink = std::move(sink);
    }

private:
    VoucherStore store() const;
    void clearVoucher();
    void clearEntry();
    void applyMarker();
    void refreshStatus();
    Outcome loadLists();
    Outcome writeLines(qint64 number);

    Session &mSession;
    Mode mMode = Mode::New;
    QString mType;
    QString mDate;
    QString mSerial;
    bool mSerialLocked = true;
    qint64 mVoucherNo = 0;
    QString mCheque;
    QString mNarration;
    int mBranchId = 0;
    QString mBranchName;
    bool mShowBoth = false;
    QList<AccountEntry> mAccounts;
    LineEntry mEntry;
    QString mRememberedBill = QStringLiteral("0");
    QList<Line> mLines;
    bool mGridEnabled = true;
    QString mFilterDate;
    bool mFilterA = false;
    bool mFilterB = false;
    VoucherListing mListing;
    bool mListingStale = true;
    bool mListingStopped = false;
    VoucherStore::Reached mListingReached;
    QString mSelectedSerial;
    qint64 mLoadedNumber = 0;
    bool mLocked = false;
    bool mSaveEnabled = true;
    bool mModeButtonsEnabled = true;
    bool mCancelCaption = false;
    QString mStatus;
    std::function<void(const QString &)> mWorkingDateSink;
};

} // namespace vorlanta
