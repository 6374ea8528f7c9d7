#pragma once

#include "chart/charteditor.h"
#include "prompter.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorlanta {

class AmountBox;
class AppSettings;
class Frame;
class NamePickBox;
class NepaliLineEdit;
struct Session;

// "Ledger Accounts": the chart of the open book as a tree, with a page each to create and edit
// ledger groups, sub-ledgers and accounts. The rules are ChartEditor's; this window binds them.
// In this window a "form" is only ChartEditor's record of what a page holds (LedgerGroupForm,
// SubLedgerForm, AccountForm): fill*Page shows a form on its page, readAccountForm reads one
// back; Page names the page shown, and pageCaption is the caption over it.
class LedgerAcWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Page
    {
        None,
        LedgerGroup,
        SubLedger,
        Account
    };
    // Data roles of the tree items.
    enum Role
    {
        KeyRole = Qt::UserRole + 1, // "MAIN", "D1", "L2", "S3", "A4"
        KindRole,                   // "MAIN", "def", "ledger", "subledger", "account"
        StoredTextRole,             // the name in its stored form
        CodeRole
    };

    explicit LedgerAcWindow(Session &session, AppSettings *settings = nullptr,
                            QWidget *parent = nullptr);

    // Opens the window as a working child of the main window. `onClosed` runs when it closes
    // (voucher entry uses it to come back).
    static LedgerAcWindow *open(Frame &frame, std::function<void()> onClosed = {});

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }

    QTreeWidget *tree() const { return mTree; }
    Page shownPage() const { return mPage; }
    // The caption over the page shown ("Creating Account"), empty when none is.
    QString pageCaption() const;
    QWidget *pageWidget(Page page) const;

    // Commands on the selected node.
    void rebuildTree();
    bool selectKey(const QString &key);
    QString selectedKey() const;
    void createChild();  // Ctrl+N
    void editSelected(); // F2, double-click
    void deleteSelected();
    // The node's menu, built for the selected node (the caller owns it).
    QMenu *nodeMenu(QWidget *parent);
    void openFind();
    void closePage();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLedgerPage();
    QWidget *buildSubLedgerPage();
    QWidget *buildAccountPage();
    // Shows a page under its caption; the first field, when given, takes the focus with its
    // text selected.
    void showPage(Page page, const QString &caption, QLineEdit *first = nullptr);
    void escape();
    // True when no page holds unsaved changes or the user agrees to drop them.
    bool mayDiscardPage();
    void minimise();
    void closeWindow();

    QTreeWidgetItem *itemByKey(const QString &key) const;
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &key, const QString &kind,
                             const QString &stored, qint64 code);
    void focusField(const QString &field);

    void newLedgerGroup(QTreeWidgetItem *primary);
    void editLedgerGroup(QTreeWidgetItem *item);
    void fillLedgerPage();
    void saveLedgerGroup();

    void newSubLedger(QTreeWidgetItem *ledger);
    void editSubLedger(QTreeWidgetItem *item);
    void fillSubLedgerPage();
    void saveSubLedger();

    void newAccount(qint64 subCode);
    void editAccount(QTreeWidgetItem *item);
    void fillAccountPage();
    void readAccountForm();
    void underLeft();
    void unitMoreToggled(bool on);
    void saveAccount();
    void addOrCancel();

    Session &mSession;
    ChartEditor mEditor;
    Prompter mPrompter;
    std::function<void()> mOnClosed;
    bool mClosedSent = false;
    bool mPageDirty = false;

    QTreeWidget *mTree = nullptr;
    QLabel *mCaption = nullptr;
    QStackedWidget *mPages = nullptr;
    Page mPage = Page::None;
    QString mPageNodeKey; // the node the open page was started from

    LedgerGroupForm mLedger;
    QWidget *mLedgerPage = nullptr;
    QLineEdit *mLgPrimary = nullptr, *mLgCode = nullptr;
    NepaliLineEdit *mLgName = nullptr;
    QComboBox *mLgType = nullptr;

    SubLedgerForm mSub;
    QWidget *mSubPage = nullptr;
    QLineEdit *mSlCode = nullptr, *mSlParent = nullptr, *mSlAcNum = nullptr, *mSlAnusuchi = nullptr;
    NepaliLineEdit *mSlName = nullptr;
    QComboBox *mSlType = nullptr;
    QCheckBox *mSlBillPad = nullptr;
    QWidget *mSlBillBoxes = nullptr;
    AmountBox *mSlBillsPerPad = nullptr, *mSlRate = nullptr;

    AccountForm mAcc;
    QWidget *mAccPage = nullptr;
    QLineEdit *mAcCode = nullptr, *mAcLedgerCode = nullptr, *mAcNum = nullptr, *mAcType = nullptr;
    NepaliLineEdit *mAcName = nullptr;
    NamePickBox *mAcUnder = nullptr;
    QCheckBox *mAcBudget = nullptr, *mAcMinimum = nullptr, *mAcPersonal = nullptr;
    QComboBox *mAcBudgetSide = nullptr, *mAcMinimumSide = nullptr;
    AmountBox *mAcBudgetAmount = nullptr, *mAcMinimumAmount = nullptr;
    QGroupBox *mAcUnitFrame = nullptr;
    NamePickBox *mAcUnit = nullptr, *mAcSmallUnit = nullptr;
    QCheckBox *mAcUnitMore = nullptr;
    AmountBox *mAcBigUnitNo = nullptr, *mAcSmallUnitNo = nullptr, *mAcPRate = nullptr,
              *mAcSRate = nullptr;
    QGroupBox *mAcPersonalFrame = nullptr;
    NepaliLineEdit *mAcContact = nullptr, *mAcAddress = nullptr, *mAcRemarks = nullptr;
    QLineEdit *mAcPhone = nullptr, *mAcBank = nullptr, *mAcPan = nullptr;
    QPushButton *mAcAdd = nullptr, *mAcSave = nullptr;
};

} // namespace vorlanta
