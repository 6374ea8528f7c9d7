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
    struct Shown
    {
        Level parentLevel;
        qint64 parent;
        QString name;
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
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
