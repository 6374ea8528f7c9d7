#pragma once

#include "calculatorwindow.h"
#include "session/childcommands.h"
#include "vouchers/voucherdraft.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace vorlanta {

class AmountBox;
class CancellableWork;
class DateBox;
class Frame;
class NepaliLineEdit;
class PickList;
struct Session;

// "Voucher Entry": new vouchers and corrections of saved ones, line by line in a grid. The
// rules, numbers, checks and the write are VoucherDraft's; this window binds its widgets to
// the draft and moves the focus the way the keyboard-bound users expect.
class VoucherEntryWindow : public QWidget, public ChildCommands
{
    Q_OBJECT
public:
    // Grid columns.
    enum Column
    {
        SnColumn,
        CodeColumn,
        ParticularsColumn,
        NarrationColumn,
        BillColumn,
        DebitColumn,
        CreditColumn,
        ColumnCount
    };

    // Without a frame the window is on its own: no account editor, previews in their own
    // window, the calculator as a tool window.
    explicit VoucherEntryWindow(Session &session, Frame *frame = nullptr,
                                QWidget *parent = nullptr);
    ~VoucherEntryWindow() override;

    // "Journal Voucher": the window in new mode, as a working child of the main window.
    static VoucherEntryWindow *open(Frame &frame);
    // One saved voucher in edit mode (the ledger statement's hand-off): the mode buttons stay
    // off and the voucher is shown at once.
    static VoucherEntryWindow *loadVoucher(Frame &frame, qint64 voucherNo);

    const VoucherDraft &draft() const { return mDraft; }
    QTableWidget *grid() const { return mGrid; }
    CalculatorWindow *calculator() const { return mCalculator; }

    // Commands of the window (buttons, menu entries and keys lead here).
    void startNew();
    void startEdit();
    void save();
    void print();
    void closeOrCancel();
    void showCalculator();       // Ctrl+E
    void openAmountCorrection(); // Ctrl+D
    void createAccounts();       // Ctrl+A
    void showSearchPanel();      // Ctrl+F
    void minimise();             // Ctrl+M
    void escape();
    void closeWindow();

    // The main window's Print prints the voucher shown, as "&Print" does.
    bool canRunStandard(Standard command) const override { return command == Standard::Print; }
    void runStandard(Standard command) override;

signals:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // With a voucher number, the window opens on that saved voucher in edit mode.
    VoucherEntryWindow(Session &session, Frame *frame, std::optional<qint64> voucherToOpen,
                       QWidget *parent);
    void showInFrame();
    void buildMenus(QLayout *layout);
    QWidget *buildHeader();
    QWidget *buildEntryRow();
    QWidget *buildFooter();
    QGroupBox *buildEditPanel();
    QFrame *buildSearchPanel();
    void wireKeys();

    // Showing the draft.
    void showAll();
    void showHeader();
    void showEntry();
    void showGrid();
    void showTotals();
    void showCommands();
    void showLists();
    void showStatus(const QString &text = {});
    void showBalance(qint64 code);
    void showAccountEntries();
    void focusField(const QString &field);
    void report(const Outcome &outcome);

    // The type box.
    void typeChosen();
    // The account box.
    int matchAccount() const;
    void accountTyped();
    bool takeAccount();
    void accountLeft();
    // The other boxes of the line.
    void billEntered();
    bool acceptBill(bool fromEnter);
    bool amountKey(AmountBox *box, QKeyEvent *key);
    void amountEntered(AmountBox *box);
    void commitLine();
    void abandonLine();
    // The grid.
    void takeBackLine();
    void removeLine();
    // Edit mode.
    void chooseBySerial();
    void chooseByNumber();
    void filterTicked(bool journalA, bool on);
    void filterDateLeft();
    // Progress of a listing of every date: a window with Cancel once it outlasts a second.
    bool listingReached(qint64 done, qint64 total);
    void branchLeft();
    void searchTyped();
    void runSearch();
    void hideSearchPanel();
    void returnFromAccounts();
    QTimer *mSearchTimer = nullptr;
    void voucherChanged();

    Session &mSession;
    Frame *mFrame;
    VoucherDraft mDraft;
    QStringList mShownEntries; // account entries as shown (Devanagari)
    bool mBillKeepText = false;
    bool mBusy = false;
    bool mQuiet = false; // the program, not the user, is changing a box

    QAction *mShowBoth = nullptr;
    QAction *mCreateAccounts = nullptr;
    QAction *mCalculatorAction = nullptr;
    QAction *mSearchAction = nullptr;

    QRadioButton *mNew = nullptr;
    QRadioButton *mEdit = nullptr;
    QComboBox *mType = nullptr;
    DateBox *mDate = nullptr;
    QLineEdit *mSerial = nullptr;
    QLabel *mBalanceCaption = nullptr;
    QLabel *mBalanceAmount = nullptr;

    QLineEdit *mCode = nullptr;
    NepaliLineEdit *mAccount = nullptr;
    NepaliLineEdit *mLineNarration = nullptr;
    QLineEdit *mBill = nullptr;
    AmountBox *mDebit = nullptr;
    AmountBox *mCredit = nullptr;
    PickList *mAccountList = nullptr;

    QTableWidget *mGrid = nullptr;
    QLineEdit *mTotalDr = nullptr;
    QLineEdit *mTotalCr = nullptr;

    QLineEdit *mCheque = nullptr;
    QLabel *mVoucherNo = nullptr;
    QLabel *mBranchId = nullptr;
    NepaliLineEdit *mBranch = nullptr;
    PickList *mBranchList = nullptr;
    NepaliLineEdit *mNarration = nullptr;
    QLineEdit *mInWords = nullptr;

    QGroupBox *mEditPanel = nullptr;
    DateBox *mFilterDate = nullptr;
    QCheckBox *mFilterA = nullptr;
    QCheckBox *mFilterB = nullptr;
    QComboBox *mNumberList = nullptr; // "SN": internal voucher numbers
    QComboBox *mSerialList = nullptr; // "Vch No": serial numbers

    QFrame *mSearchPanel = nullptr;
    QComboBox *mSearchIn = nullptr;
    NepaliLineEdit *mSearchText = nullptr;
    PickList *mSearchList = nullptr;
    QLabel *mSearchResults = nullptr;

    QPushButton *mPrint = nullptr;
    QPushButton *mClose = nullptr;
    QPushButton *mSave = nullptr;
    QLabel *mStatus = nullptr;

    QPointer<CalculatorWindow> mCalculator;
    std::unique_ptr<CancellableWork> mListingWork;
};

} // namespace vorlanta
