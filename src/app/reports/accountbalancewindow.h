#pragma once

#include "reports/accountbalancereport.h"
#include "reports/reporthandoff.h"

#include <QList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorlanta {

class Frame;
class NepaliLineEdit;
class ReportTableModel;

// "Account Balance": the chart as a tree, balance grids that drill from the primary groups
// down to the accounts, an account list with its filters, balance reports and the period
// statement of an account.
class AccountBalanceWindow : public QWidget
{
    Q_OBJECT
public:
    using Level = AccountBalanceReport::Level;

    explicit AccountBalanceWindow(Frame &frame, QWidget *parent = nullptr);

    static AccountBalanceWindow *open(Frame &frame);

    QTreeWidget *tree() const { return mTree; }
    QTableView *grid() const { return mGrid; }
    QTableView *accountList() const { return mAccounts; }
    ReportTableModel *gridModel() const { return mGridModel; }
    ReportTableModel *accountModel() const { return mAccountModel; }
    QCheckBox *allAccountsBox() const { return mAllAccounts; }
    QComboBox *subLedgerBox() const { return mSubLedger; }
    NepaliLineEdit *searchBox() const { return mSearch; }
    QLabel *summaryLine() const { return mSummary; }
    void setSpreadsheetOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }
    // How many times a drill-down grid was read from the book.
    int gridReads() const { return mGridReads; }

    // Commands.
    void showSummary(QTreeWidgetItem *node); // F2
    void openGrid(Level parentLevel, qint64 parent, const QString &name);
    void drillDown(int row); // Enter on a grid row
    void stepBack();         // Escape
    void backToTree();       // F5
    // The account list after a key in the search: filtered from the accounts read before.
    void refreshAccountList();
    // The account list read afresh from the book.
    void rereadAccountList();
    void preview();
    void exportCells();
    void openStatement(qint64 code);
    void openingOnly(QTreeWidgetItem *node);
    void allTransactions(QTreeWidgetItem *node);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A grid on the way down: what it lists and, while a grid below it is shown, its rows and
    // current row as they were, to be shown again on the way back.
    struct Shown
    {
        Level parentLevel;
        qint64 parent;
        QString name;
        AccountBalanceReport::ChangeMark read;
        ReportTable rows;
        int row = 0;
    };
    AccountBalanceReport report() const;
    // The tree's print commands: refused on an account, else built for the node (the root
    // named rootName) and previewed with the layout.
    using NodeReport = std::function<Result<ReportTable>(Level, qint64 code, const QString &name)>;
    // What the list or the last grid shows, as one balance report; a non-empty rootTitle
    // names the primary groups' grid.
    Result<ReportTable> shownReport(const QString &rootTitle) const;
    void previewNodeReport(QTreeWidgetItem *node, const QString &layout, const QString &rootName,
                           const NodeReport &build);
    AccountBalanceReport::ListFilter listFilter() const;
    Result<ReportTable> readGrid(const Shown &s);
    void showGrid(ReportTable rows, int row);
    // Fills the list from the accounts read before; the filter is kept for its prints.
    bool showList(const AccountBalanceReport::ListFilter &filter);
    // Reads the list again when the book was written since it was read (or the accounts at
    // hand are not those it shows), so that a print shows what the list shows and both are
    // current.
    bool listUpToDate();
    void fillChildren(QTreeWidgetItem *node);
    void treeMenu(const QPoint &pos);
    void updateEnabled();
    bool accountListShown() const;
    // Reads the accounts the list is filtered from, unless those of the sub-ledger are at hand;
    // false (said to the user) when they cannot be read.
    bool readListRows(const QString &subLedger);

    Frame &mFrame;
    QTreeWidget *mTree = nullptr;
    QLabel *mGridLabel = nullptr;
    QTableView *mGrid = nullptr;
    ReportTableModel *mGridModel = nullptr;
    QTableView *mAccounts = nullptr;
    ReportTableModel *mAccountModel = nullptr;
    QLabel *mSummary = nullptr;
    QCheckBox *mAllAccounts = nullptr;
    QComboBox *mSubLedger = nullptr;
    NepaliLineEdit *mSearch = nullptr;
    QCheckBox *mDebitOnly = nullptr;
    QCheckBox *mCreditOnly = nullptr;
    QPushButton *mStatement = nullptr;
    QList<Shown> mGrids; // the grids opened, the one shown last
    QString mLastSearch;
    std::optional<AccountBalanceReport::ListRows> mListRows;
    AccountBalanceReport::ChangeMark mListRead;
    AccountBalanceReport::ListFilter mShownFilter; // what the list shows
    bool mShownAll = false;                        // "All Accounts" ticked when it was filled
    int mGridReads = 0;
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
