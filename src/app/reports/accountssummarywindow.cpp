/*
 * Shows the account summary of one sub code as a list, from which a statement can be opened and
 * the rows exported or previewed. open creates the window and has FillAccountsSummary build the
 * table, which then lives in mModel; menu, export and preview work from that table without reading
 * the book again. selectRow keeps the picked account in mCode, and openStatement and the menu
 * depend on it, with 0 meaning that no account is picked.
 */
#include "accountssummarywindow.h"

#include "reportbusy.h"
#include "reportpreviewwindow.h"
#include "reporttablemodel.h"
#include "statementwindow.h"

#include "reports/output/listcopy.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "widgets/appearance.h"
#include "widgets/messages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace vorlanta {

AccountsSummaryWindow::AccountsSummaryWindow(Frame &frame, QWidget *parent)
    : ReportListWindow(frame, parent)
{
    setObjectName(QStringLiteral("LedgerDetails"));
    setWindowTitle(QStringLiteral("Accounts Summary Report"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QFont nepali = nepaliFont(font());
    mName = new QLabel(this);
    mName->setObjectName(QStringLiteral("LblName"));
    mName->setFont(nepaliFont(font(), 1.2));
    mSchedule = new QLabel(this);
    mSchedule->setObjectName(QStringLiteral("LblAnusuchi"));
    mSchedule->setFont(nepali);
    auto *printButton = new QPushButton(QStringLiteral("&Print Preview"), this);
    printButton->setObjectName(QStringLiteral("CmdPrint"));
    connect(printButton, &QPushButton::clicked, this, &AccountsSummaryWindow::printPreview);

    mList = newRowList(nepali);
    auto *copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
    // Limits Ctrl+C to the time the focus is inside this window, so that several child windows
    // open in the same frame do not compete for the key.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &AccountsSummaryWindow::exportToExcel);
    closeOnEscape();

    auto *top = new QHBoxLayout;
    top->addWidget(mName);
    top->addWidget(mSchedule);
    top->addStretch();
    top->addWidget(printButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mList, 1);
    resize(980, 560);
}

// The window is shown before it is filled, and it is returned even when filling fails. Its list is
// then empty, a case that menu, export and preview each check for.
AccountsSummaryWindow *AccountsSummaryWindow::open(Frame &frame, qint64 subCode, bool periodic,
                                                   const QString &endDate)
{
    auto *w = new AccountsSummaryWindow(frame);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) {
        sub->move(20, 2);
        sub->show();
    }
    w->FillAccountsSummary(periodic, endDate, subCode);
    w->mList->setFocus();
    return w;
}

// Returns false without a book or when the build fails; the list, the captions and mCode then keep
// their former state.
bool AccountsSummaryWindow::FillAccountsSummary(bool periodic, const QString &endDate,
                                                qint64 subCode)
{
    Session &session = mFrame.session();
    if (!session.book) return false;
    AccountsSummaryReport::Params p;
    p.subCode = subCode;
    p.periodic = periodic;
    p.to = endDate;
    p.headings = ReportHeadings::fromSession(session);
    p.workingDate = session.workingDate;
    // The busy object ends with the lambda, before any failure is reported.
    Result<ReportTable> built = [&] {
        ReportBusy busy(mFrame.frameWidget());
        return AccountsSummaryReport(*session.book, p).build();
    }();
    if (!showOutcome(this, built.outcome())) return false;
    ReportTable table = std::move(*built);
    // Both captions must be read before the table is moved into the model below.
    mName->setText(table.caption(QStringLiteral("lblacname")).unicodeText());
    mSchedule->setText(table.caption(QStringLiteral("LblAnusuchi")).unicodeText());
    mModel->setTable(std::move(table));
    ReportTableModel::setUpView(*mList, *mModel);
    // The code picked earlier belonged to the old rows, so it is cleared before the frame updates
    // its commands.
    mCode = 0;
    mFrame.updateChildCommands();
    activateWindow();
    return true;
}

// Rows that carry no account are expected to give 0, which openStatement ignores and rowMenu shows
// as a disabled entry.
void AccountsSummaryWindow::selectRow(int row)
{
    mCode = AccountsSummaryReport::codeOfRow(mModel->table(), row);
}

void AccountsSummaryWindow::openStatement()
{
    if (mCode == 0) return;
    StatementWindow::openForAccount(mFrame, mCode, ReturnTo::FinalReports);
}

// The menu is the one for the account last picked, whichever row the pointer is on.
QMenu *AccountsSummaryWindow::rowMenu(int)
{
    // An empty list has no menu.
    if (mModel->table().rowCount() == 0) return nullptr;
    auto *menu = new QMenu(QStringLiteral("Data"), this);
    menu->addAction(QStringLiteral("Account Statement"), this,
                    &AccountsSummaryWindow::openStatement)
        ->setEnabled(mCode != 0);
    menu->addAction(QStringLiteral("Export to Excel"), this, &AccountsSummaryWindow::exportToExcel);
    return menu;
}

void AccountsSummaryWindow::exportToExcel()
{
    // Returns silently on an empty list, whereas printPreview tells the user.
    if (mModel->table().rowCount() == 0) return;
    handListToSpreadsheet();
}

void AccountsSummaryWindow::printPreview()
{
    if (mModel->table().rowCount() == 0) {
        showMessage(this, QStringLiteral("Record not found."), Outcome::Icon::Information);
        return;
    }
    // Previews the table as listed, so the print matches the screen even if the book has changed
    // since.
    ReportPreviewWindow::open(mFrame, mModel->table(), QStringLiteral("Ac_Bal"));
}

} // namespace vorlanta
