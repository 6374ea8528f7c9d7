#pragma once

#include "reportlistwindow.h"
#include "reports/accountlookup.h"
#include "reports/reporttable.h"
#include "session/handoff.h"

class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;

namespace vorlanta {

class DateBox;
class Frame;
class NepaliLineEdit;
class ReportTableModel;

// "Statement": the running ledger statement of one account, chosen in a search box with its
// pick list; prints, goes to a spreadsheet and opens its vouchers for correction.
class StatementWindow : public ReportListWindow
{
    Q_OBJECT
public:
    explicit StatementWindow(Frame &frame, QWidget *parent = nullptr);
    ~StatementWindow() override;

    // "Account Statements": the window with an empty search box.
    static StatementWindow *open(Frame &frame);
    // The statement of one account, opened by another window: the name in the search box and
    // the code chosen; Enter in the box fills the dates. The session keeps the window it
    // returns to until it closes.
    static StatementWindow *openForAccount(Frame &frame, qint64 code,
                                           ReturnTo returnTo = ReturnTo::None);

    qint64 accountCode() const { return mCode; }
    QTableView *list() const { return mList; }
    NepaliLineEdit *searchBox() const { return mSearch; }
    QListWidget *pickList() const { return mPick; }
    DateBox *fromBox() const { return mFrom; }
    DateBox *toBox() const { return mTo; }

    // Commands (buttons, menu entries and keys lead here).
    void confirmAccount(); // Enter in the search box
    // Shows the account's name and fills the dates with its first and last lines.
    void chooseAccount(const StatementAccount &account);
    void showStatement();  // "&Show"
    void print();          // "&Print"
    void exportData();     // "Export Data", Ctrl+C
    void selectRow(int row) override;
    void loadVoucher();               // "Load Voucher", Enter or double click on a row
    QMenu *rowMenu(int row) override; // the "Data" pop-up; null when the row has no voucher
    // How long a statement may take before its first rows are shown while the rest is read.
    void setFirstRowsAfterMs(int ms) { mFirstRowsAfterMs = ms; }

signals:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openRow() override { loadVoucher(); }
    void printListed() override { print(); }
    void exportListed() override { exportData(); }
    void searchChanged();
    void moveHighlight(int step);
    void leaveSearch();
    void setCode(qint64 code);
    void updateCommands();
    // The list holds the statement of the account and dates chosen now.
    bool listedAsChosen() const;

    NepaliLineEdit *mSearch = nullptr;
    QListWidget *mPick = nullptr;
    QLabel *mCodeLabel = nullptr;
    DateBox *mFrom = nullptr;
    DateBox *mTo = nullptr;
    QPushButton *mShow = nullptr;
    QPushButton *mPrint = nullptr;
    QTableView *mList = nullptr;
    qint64 mCode = 0;
    qint64 mVoucher = 0;
    StatementAccount mShownAccount;
    QString mShownFrom;
    QString mShownTo;
    bool mFilling = false;
    int mFirstRowsAfterMs = 100;
};

} // namespace vorlanta
