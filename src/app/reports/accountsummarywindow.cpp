/*
 * Shows a period's account summary in a list that can be printed, copied or exported. Nothing is
 * built when the window opens: the user sets two dates and a level, and showList builds a table,
 * hands it to mModel and fits the view to it. Printing and exporting then work from the rows in
 * that model, not from the boxes, so dates changed after the last Show have no effect on them. A
 * refused build leaves the previous rows in place.
 */
#include "accountsummarywindow.h"

#include "reportpreviewwindow.h"
#include "reportrun.h"
#include "reporttablemodel.h"

#include "reports/output/listcopy.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/appearance.h"
#include "widgets/childwindow.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlanta {

AccountSummaryWindow::AccountSummaryWindow(Frame &frame, QWidget *parent)
    : ReportListWindow(frame, parent)
{
    setObjectName(QStringLiteral("Input_Box"));
    setWindowTitle(QStringLiteral("Periodic Report"));
    const QString today = frame.session().workingDate;

    auto *menuBar = new QMenuBar(this);
    QMenu *data = menuBar->addMenu(QStringLiteral("&Data"));
    connect(data->addAction(QStringLiteral("Export to Ms Excel")), &QAction::triggered, this,
            &AccountSummaryWindow::exportToExcel);

    // Both boxes start on the session's working date, so an untouched window covers that one day.
    auto dateBox = [&](const char *name) {
        auto *box = new DateBox(this);
        box->setObjectName(QLatin1String(name));
        box->setFocusBehaviour(DateBox::OnFocus::SelectAll);
        box->setLeaveCheck(DateBox::OnLeave::Normalise);
        box->setDateText(today);
        return box;
    };
    // These object names are more than labels: showList compares them with the field named in a
    // failed outcome to decide which box gets the focus, so renaming one here alone breaks that.
    mFrom = dateBox("TxtDateFrom");
    mTo = dateBox("TxtDateTo");
    mLevel = new QComboBox(this);
    mLevel->setObjectName(QStringLiteral("CboLevel"));
    // The order matters, because showList reads the position and not the text: 0 is Ledger and 1
    // is SubLedger.
    mLevel->addItems({QStringLiteral("Ledger"), QStringLiteral("SubLedger")});
    mShow = new QPushButton(QStringLiteral("&Show"), this);
    mShow->setObjectName(QStringLiteral("CmdShow"));
    mPrint = new QPushButton(QStringLiteral("&Print"), this);
    mPrint->setObjectName(QStringLiteral("CmdPrint"));
    connect(mShow, &QPushButton::clicked, this, &AccountSummaryWindow::showList);
    connect(mPrint, &QPushButton::clicked, this, &AccountSummaryWindow::printList);

    mList = ReportTableModel::newListView(mModel, this);

    auto *top = new QHBoxLayout;
    auto *fromLabel = new QLabel(QStringLiteral("Dated &From:"), this);
    fromLabel->setBuddy(mFrom);
    auto *toLabel = new QLabel(QStringLiteral("Dated &To:"), this);
    toLabel->setBuddy(mTo);
    top->addWidget(fromLabel);
    top->addWidget(mFrom);
    top->addWidget(toLabel);
    top->addWidget(mTo);
    top->addWidget(mLevel);
    top->addStretch();
    top->addWidget(mShow);
    top->addWidget(mPrint);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addWidget(mList, 1);
    EntryBehaviour::setEnterMovesFocus(this);
}

AccountSummaryWindow *AccountSummaryWindow::open(Frame &frame)
{
    auto *w = new AccountSummaryWindow(frame);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) keepMaximised(sub);
    return w;
}

void AccountSummaryWindow::showList()
{
    Session &session = mFrame.session();
    if (!session.book) return;
    // Both boxes are normalised here as well as on leaving them, since showList is public and can
    // run while a box still has the focus.
    NormaliseDateBox(mFrom);
    NormaliseDateBox(mTo);
    // The lambda limits the ReportRun to the build itself, so it is gone before any message is
    // shown below.
    Result<ReportTable> built = [&] {
        ReportRun run(mFrame.frameWidget());
        const auto level = mLevel->currentIndex() == 1 ? AccountSummaryReport::Level::SubLedger
                                                       : AccountSummaryReport::Level::Ledger;
        return AccountSummaryReport(*session.book, ReportHeadings::fromSession(session))
            .build(mFrom->dateText(), mTo->dateText(), level);
    }();
    // Returning before setTable keeps the last good list on screen. A failure that names neither
    // date box leaves the focus where it was.
    if (!built) {
        const Outcome &outcome = built.outcome();
        showOutcome(this, outcome);
        if (outcome.field == mFrom->objectName()) mFrom->setFocus();
        if (outcome.field == mTo->objectName()) mTo->setFocus();
        return;
    }
    // The model gets its table first because setUpView arranges the view from it. The table is
    // moved out, so built must not be read after this.
    mModel->setTable(std::move(*built));
    ReportTableModel::setUpView(*mList, *mModel);
    // Set after setUpView so that this choice holds for column 1, which takes up the width the
    // other columns leave.
    mList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    mFrame.updateChildCommands();
}

void AccountSummaryWindow::printList()
{
    // Also the answer before the first successful Show, when the model has no rows yet.
    if (mModel->rowCount() == 0) {
        showMessage(this, QStringLiteral("Record not found"), Outcome::Icon::Critical);
        return;
    }
    ReportPreviewWindow::open(mFrame, AccountSummaryReport::printForm(mModel->table()),
                              QStringLiteral("PReports"));
}

void AccountSummaryWindow::exportToExcel()
{
    if (mModel->rowCount() == 0) {
        showMessage(this, QStringLiteral("Record not found"), Outcome::Icon::Critical);
        return;
    }
    handListToSpreadsheet();
}

} // namespace vorlanta
