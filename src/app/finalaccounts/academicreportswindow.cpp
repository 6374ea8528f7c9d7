/*
 * Gathers two fiscal years, two dates, a statement kind and a level, and fills a list with the
 * statement built from the books of both years. Showing runs in a fixed order: the dates are
 * normalised, the choices collected and checked, the books opened, the table built, and only then
 * the list replaced. Printing and exporting work on the table already in the list, so both refuse
 * while it has no rows. The statement kind is remembered at the moment the list is filled, which
 * keeps the print layout matched to the listed rows rather than to the current choices.
 */
#include "academicreportswindow.h"

#include "reports/reportpreviewwindow.h"
#include "reports/output/listcopy.h"
#include "reports/reportrun.h"
#include "reports/reporttablemodel.h"
#include "session/book.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorlanta {

namespace {

using Statement = CrossYearReport::Statement;
using Level = CrossYearReport::Level;

// Takes its text in the legacy font encoding and converts it to Unicode before display, so callers
// pass the stored form and not Unicode.
QLabel *nepaliLabel(QWidget *parent, const QString &stored, QWidget *buddy)
{
    auto *label = new QLabel(LegacyToUnicode(stored), parent);
    label->setFont(nepaliFont(parent->font()));
    label->setBuddy(buddy);
    return label;
}

} // namespace

AcademicReportsWindow::AcademicReportsWindow(Frame &frame, QWidget *parent)
    : ReportListWindow(frame, parent)
{
    setObjectName(QStringLiteral("AcademicReports"));
    setWindowTitle(QStringLiteral("Academic Reports"));
    const Session &session = frame.session();
    const QFont nepali = nepaliFont(font());

    auto *menuBar = new QMenuBar(this);
    QMenu *data = menuBar->addMenu(QStringLiteral("&Data"));
    connect(data->addAction(QStringLiteral("Export to Ms Excel")), &QAction::triggered, this,
            &AcademicReportsWindow::exportToExcel);

    // The company's fiscal years, as its folders hold them.
    const QStringList years = session.folder.fiscalYearFolders(session.companyEName);
    // Index -1 leaves the year blank until the user picks one; currentText() is then empty, and
    // that is what params() hands to the check.
    auto yearList = [&](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->addItems(years);
        box->setCurrentIndex(-1);
        box->setMinimumContentsLength(8);
        return box;
    };
    auto dateBox = [&](const char *name) {
        auto *box = new DateBox(this);
        box->setObjectName(QLatin1String(name));
        box->setFocusBehaviour(DateBox::OnFocus::SelectAll);
        box->setLeaveCheck(DateBox::OnLeave::Normalise);
        return box;
    };
    mPreviousYear = yearList("TxtPreYear");
    mFrom = dateBox("txtPredate");
    mCurrentYear = yearList("TxtCurYear");
    mTo = dateBox("TxtCurDate");

    auto *options = new QGroupBox(this);
    auto *optionsLayout = new QHBoxLayout(options);
    mStatement = new QButtonGroup(this);
    // The enum value doubles as the button id, so params() can cast checkedId() straight back to a
    // Statement.
    auto option = [&](const char *name, Statement s) {
        auto *b = new QRadioButton(LegacyToUnicode(CrossYearReport::caption(s)), options);
        b->setObjectName(QLatin1String(name));
        b->setFont(nepali);
        mStatement->addButton(b, int(s));
        optionsLayout->addWidget(b);
        return b;
    };
    QRadioButton *income = option("OpIncome", Statement::IncomeExpenditure);
    option("OpBS", Statement::BalanceSheet);
    option("OpTrial", Statement::Trial);
    option("OpRP", Statement::ReceiptsPayments);
    // The group is exclusive by default, so with one button checked here checkedId() does not fall
    // back to -1, which is no Statement.
    income->setChecked(true);

    mLevel = new QComboBox(this);
    mLevel->setObjectName(QStringLiteral("TxtReport"));
    // params() casts the row index to a Level, so the order of these items must follow the values
    // of the enum.
    mLevel->addItems({CrossYearReport::levelName(Level::Ledger),
                      CrossYearReport::levelName(Level::SubLedger)});
    mLevel->setCurrentIndex(-1);
    mLevel->setMinimumContentsLength(10);

    mShow = new QPushButton(QStringLiteral("&Show"), this);
    mShow->setObjectName(QStringLiteral("CmdShow"));
    mPrint = new QPushButton(QStringLiteral("&Print"), this);
    mPrint->setObjectName(QStringLiteral("CmdPrint"));
    connect(mShow, &QPushButton::clicked, this, &AcademicReportsWindow::showStatement);
    connect(mPrint, &QPushButton::clicked, this, &AcademicReportsWindow::printStatement);

    mList = ReportTableModel::newListView(mModel, this);

    auto *choices = new QGridLayout;
    choices->addWidget(nepaliLabel(this, QStringLiteral("ut cf=j="), mPreviousYear), 0, 0);
    choices->addWidget(mPreviousYear, 0, 1);
    choices->addWidget(nepaliLabel(this, QStringLiteral("ldltM b]lv"), mFrom), 0, 2);
    choices->addWidget(mFrom, 0, 3);
    choices->addWidget(nepaliLabel(this, QStringLiteral("gof+ cf=j="), mCurrentYear), 1, 0);
    choices->addWidget(mCurrentYear, 1, 1);
    choices->addWidget(nepaliLabel(this, QStringLiteral("ldltM ;Dd"), mTo), 1, 2);
    choices->addWidget(mTo, 1, 3);
    choices->addWidget(options, 2, 0, 1, 5);
    choices->addWidget(nepaliLabel(this, QStringLiteral("k|ltj]bg"), mLevel), 3, 0);
    choices->addWidget(mLevel, 3, 1);
    choices->setColumnStretch(4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mShow);
    buttons->addWidget(mPrint);
    choices->addLayout(buttons, 3, 3, 1, 2, Qt::AlignLeft);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(choices);
    layout->addWidget(mList, 1);

    // Of the four statement buttons only the first is placed in this chain, between the second
    // date and the level.
    setTabOrder(mPreviousYear, mFrom);
    setTabOrder(mFrom, mCurrentYear);
    setTabOrder(mCurrentYear, mTo);
    setTabOrder(mTo, income);
    setTabOrder(income, mLevel);
    setTabOrder(mLevel, mShow);
    setTabOrder(mShow, mPrint);
    setTabOrder(mPrint, mList);
    EntryBehaviour::setEnterMovesFocus(this);
}

AcademicReportsWindow *AcademicReportsWindow::open(Frame &frame)
{
    auto *w = new AcademicReportsWindow(frame);
    // The window deletes itself on closing, so the returned pointer must not be used after that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) sub->showMaximized();
    w->mPreviousYear->setFocus();
    return w;
}

CrossYearReport::Params AcademicReportsWindow::params() const
{
    const Session &session = mFrame.session();
    CrossYearReport::Params p;
    p.previousYear = mPreviousYear->currentText();
    // An untouched box is passed on as an empty string, which marks the date as not given.
    p.from = mFrom->isUntouched() ? QString() : mFrom->dateText();
    p.currentYear = mCurrentYear->currentText();
    p.to = mTo->isUntouched() ? QString() : mTo->dateText();
    // With no level picked the index is -1, so the cast is skipped and p.level keeps the default
    // of Params.
    if (mLevel->currentIndex() >= 0) p.level = Level(mLevel->currentIndex());
    p.statement = Statement(mStatement->checkedId());
    p.companyName = session.companyName;
    p.firstHeading = session.firstHeading;
    return p;
}

// Finds the control by the object name set in the constructor; renaming a control there breaks the
// jump to the field named by a failed check.
void AcademicReportsWindow::focusField(const QString &name)
{
    if (QWidget *w = findChild<QWidget *>(name)) w->setFocus();
}

void AcademicReportsWindow::showStatement()
{
    Session &session = mFrame.session();
    // A box never filled stays empty, so "Show" can say which date is missing.
    for (DateBox *box : {mFrom, mTo})
        if (!box->isUntouched()) NormaliseDateBox(box);
    const CrossYearReport::Params p = params();
    // Checked before any book is opened, so a wrong choice costs no file access and leaves the
    // list as it was.
    if (const Outcome o = CrossYearReport::check(p); !o) {
        showOutcome(this, o);
        focusField(o.field);
        return;
    }
    ReportTable table;
    Outcome outcome;
    {
        // Lives only to the end of this block, so the run is over before a failure message
        // appears.
        ReportRun run(mFrame.frameWidget());
        // Each side reads the book of the year chosen for it; the open book serves when it
        // is one of them.
        auto openYear = [&](const QString &year, Book &book, const Book *&use) {
            // When the open book belongs to the current year, for instance, only the previous
            // year's book is opened into its local Book and the other side borrows the session's.
            if (session.book && year == session.fiscalYear) {
                use = session.book.get();
                return true;
            }
            if (const Outcome opened =
                    book.open(session.folder.bookPath(session.companyEName, year));
                !opened) {
                outcome = Outcome::failure(opened.message, Outcome::Icon::Critical);
                return false;
            }
            use = &book;
            return true;
        };
        // The pointers may refer to these locals, so they are valid only inside this block; the
        // finished table is moved out of it.
        Book previousBook, currentBook;
        const Book *previous = nullptr, *current = nullptr;
        // A failure on the first year skips the second. The else belongs to the inner if, so it
        // runs only when the build fails and does not overwrite the outcome openYear() has set.
        if (openYear(p.previousYear, previousBook, previous) &&
            openYear(p.currentYear, currentBook, current))
            if (Result<ReportTable> built = CrossYearReport(*previous, *current, p).build())
                table = std::move(*built);
            else
                outcome = built.outcome();
    }
    // Returning here leaves the earlier table and mShown untouched, so they still agree after a
    // failure.
    if (!outcome.ok) {
        showOutcome(this, outcome);
        return;
    }
    // Stored together with the table: if a balance sheet is listed and the trial button is then
    // chosen, printing still uses the balance sheet layout until the next successful Show.
    mShown = p.statement;
    mModel->setTable(std::move(table));
    ReportTableModel::setUpView(*mList, *mModel);
    // Section 1 is the second column and exists only when there are at least two, so a table of
    // none or one is left alone.
    if (mModel->columnCount() > 1)
        mList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    mFrame.updateChildCommands();
}

void AcademicReportsWindow::printStatement()
{
    // Also the case before the first successful Show, when the model has no rows yet.
    if (mModel->rowCount() == 0) {
        showMessage(this, QStringLiteral("Record not found."), Outcome::Icon::Critical);
        return;
    }
    // Held until the function returns, so it covers the opening of the preview.
    ReportRun run(mFrame.frameWidget());
    ReportPreviewWindow::open(mFrame, mModel->table(), CrossYearReport::printLayout(mShown));
}

void AcademicReportsWindow::exportToExcel()
{
    if (mModel->rowCount() == 0) {
        showMessage(this, QStringLiteral("Record not found."), Outcome::Icon::Critical);
        return;
    }
    handListToSpreadsheet();
}

} // namespace vorlanta
