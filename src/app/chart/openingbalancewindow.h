#pragma once

#include "chart/openingbalances.h"
#include "prompter.h"

#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vorlanta {

class AmountBox;
class DateBox;
class Frame;
class NepaliLineEdit;
class ReportTable;
struct Session;

// "Set Opening Balance": the opening debit or credit of every balance-sheet account, the
// totals and their difference, applying them as the opening voucher, and the opening balance
// statement. The rules are OpeningBalances'; this window binds them.
class OpeningBalanceWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows a built statement under the named print layout.
    using ReportViewer = std::function<void(const ReportTable &table, const QString &layout)>;

    explicit OpeningBalanceWindow(Session &session, QWidget *parent = nullptr);

    static OpeningBalanceWindow *open(Frame &frame);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    void setReportViewer(ReportViewer viewer) { mViewer = std::move(viewer); }
    // Where "Applying Opening Balance: ...% Completed." is shown (the main window's caption).
    void setProgressTarget(QWidget *target) { mProgressTarget = target; }
    // Called with the date that becomes the working date after applying.
    void setWorkingDateSink(std::function<void(const QString &)> sink);

    // What the menus do.
    void applyOpeningBalance();
    void previewAllAccounts() { preview(false); }
    void previewStockOnly() { preview(true); }

    QListWidget *accountList() const { return mList; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillList(const QList<OpeningAccount> &accounts);
    void lookInChanged();
    void searchChanged();
    void selectRow(int row);
    void amountsChanged();
    void update();
    void showTotals();
    void preview(bool stockOnly);
    void closeWindow();

    Session &mSession;
    OpeningBalances mBalances;
    Prompter mPrompter;
    ReportViewer mViewer;
    QWidget *mProgressTarget = nullptr;

    QRadioButton *mGeneral = nullptr;
    QComboBox *mLookIn = nullptr;
    QListWidget *mList = nullptr;
    QLabel *mCount = nullptr;
    QLineEdit *mLCode = nullptr, *mAcCode = nullptr, *mAcType = nullptr, *mAcName = nullptr;
    AmountBox *mDebit = nullptr, *mCredit = nullptr;
    QLineEdit *mTotalDr = nullptr, *mTotalCr = nullptr;
    QLabel *mDiff = nullptr;
    NepaliLineEdit *mSearch = nullptr;
    DateBox *mDate = nullptr;
    QPushButton *mUpdate = nullptr, *mClose = nullptr;
    QAction *mApply = nullptr;
    bool mBusy = false;
};

} // namespace vorlanta
