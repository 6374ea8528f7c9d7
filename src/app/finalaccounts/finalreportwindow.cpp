/*
 * Lets the user pick a statement, a level and dates, and shows the result as a list to print,
 * export or copy. Choices go into mSettings, which supplies the list, and refreshList passes that
 * list to the model. A new statement or level refreshes the list at once, while the dates are read
 * only when Show or Print runs. showStatement is the one place that hands the open book to the
 * settings. The main window reaches the same work through canRunStandard and runStandard.
 */
#include "finalreportwindow.h"

#include "finalaccounts/finalreportparams.h"
#include "reports/reporthandoff.h"
#include "reports/reportpreviewwindow.h"
#include "reports/reporttablemodel.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/appearance.h"
#include "widgets/childwindow.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/workprogress.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vorlanta {

namespace {

using Statement = FinalReportSettings::Statement;

// Runs a command with the busy pointer.
QString devanagari(const QString &stored)
{
    return ShownText(stored);
}

} // namespace

FinalReportWindow::FinalReportWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame), mSettings(FinalReportParams::fromSession(frame.session()))
{
    setObjectName(QStringLiteral("FinalReport"));
    setWindowTitle(QStringLiteral("Final Reports"));
    const QFont nepali = nepaliFont(font());

    auto *menuBar = new QMenuBar(this);
    QMenu *report = menuBar->addMenu(QStringLiteral("&Report"));
    QAction *exportAction = report->addAction(QStringLiteral("Export to Excel"));
    connect(exportAction, &QAction::triggered, this, &FinalReportWindow::exportToExcel);

    // Statement options.
    auto *options = new QGroupBox(this);
    auto *optionsLayout = new QHBoxLayout(options);
    auto *group = new QButtonGroup(this);
    auto addOption = [&](const char *name, Statement s) {
        auto *b = new QRadioButton(devanagari(FinalStatements::caption(s)), options);
        b->setObjectName(QLatin1String(name));
        b->setFont(nepali);
        // The button id is the statement's enum value, so the toggle handler can cast it straight
        // back.
        group->addButton(b, int(s));
        optionsLayout->addWidget(b);
        return b;
    };
    mOpTrial = addOption("OpTrial", Statement::Trial);
    mOpPL = addOption("OpPL", Statement::IncomeExpenditure);
    mOpBS = addOption("OpBS", Statement::BalanceSheet);
    mOpRP = addOption("OpRP", Statement::ReceiptsPayments);
    // Checked before the signal is connected: chooseStatement would otherwise run now, while
    // mLevel, mFrom and mModel are still null.
    mOpTrial->setChecked(true);
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // A change toggles two buttons, the old one off and the new one on; acting on the second
        // alone refreshes the list once.
        if (on) chooseStatement(Statement(id));
    });

    mLevel = new QComboBox(this);
    mLevel->setObjectName(QStringLiteral("TxtOption"));
    mLevel->setFont(nepali);
    mLevel->setMinimumContentsLength(14);
    connect(mLevel, &QComboBox::currentIndexChanged, this, &FinalReportWindow::chooseLevel);

    mPeriodic = new QCheckBox(devanagari(QStringLiteral("cfjlws k|ltj]bg")), this);
    mPeriodic->setObjectName(QStringLiteral("ChPeriodic"));
    mPeriodic->setFont(nepali);
    connect(mPeriodic, &QCheckBox::toggled, this, &FinalReportWindow::setPeriodic);

    auto makeDateBox = [this](const char *name, const QString &text) {
        auto *box = new DateBox(this);
        box->setObjectName(QLatin1String(name));
        box->setFocusBehaviour(DateBox::OnFocus::SelectAll);
        box->setLeaveCheck(DateBox::OnLeave::Normalise);
        box->setDateText(text);
        return box;
    };
    mFrom = makeDateBox("TxtDateFrom", mSettings.beginningDate());
    mTo = makeDateBox("TxtDate", mSettings.endDate());
    mTo->setEnabled(false);

    mShow = new QPushButton(QStringLiteral("&Show"), this);
    mShow->setObjectName(QStringLiteral("CmdShow"));
    mPrint = new QPushButton(QStringLiteral("&Print"), this);
    mPrint->setObjectName(QStringLiteral("CmdPrint"));
    connect(mShow, &QPushButton::clicked, this, &FinalReportWindow::showStatement);
    connect(mPrint, &QPushButton::clicked, this, &FinalReportWindow::printStatement);
    closeOnEscape(this);

    mModel = new ReportTableModel(this);
    mModel->setFont(nepali);
    mList = ReportTableModel::newListView(mModel, this);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setAlternatingRowColors(false);
    mList->verticalHeader()->setDefaultSectionSize(QFontMetrics(nepali).height() + 6);
    mList->horizontalHeader()->setHighlightSections(false);
    mList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mList, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        const QModelIndex index = mList->indexAt(pos);
        if (!index.isValid()) return;
        // The settings learn the row before the menu opens, because the openers receive mSettings
        // along with the code.
        mSettings.selectRow(index.row());
        if (QMenu *menu = rowMenu(index.row())) {
            // exec returns after the chosen action's handler has run, so the menu can be deleted
            // straight afterwards.
            menu->exec(mList->viewport()->mapToGlobal(pos));
            delete menu;
        }
    });
    connect(mList, &QTableView::clicked, this,
            [this](const QModelIndex &index) { mSettings.selectRow(index.row()); });

    // Layout: the choices on top, the list below.
    auto *choices = new QGridLayout;
    choices->addWidget(options, 0, 0, 1, 6);
    auto *levelLabel = new QLabel(QStringLiteral("Level:"), this);
    levelLabel->setBuddy(mLevel);
    choices->addWidget(levelLabel, 1, 0);
    choices->addWidget(mLevel, 1, 1);
    choices->addWidget(mPeriodic, 1, 2, 1, 2);
    auto *fromLabel = new QLabel(QStringLiteral("&From:"), this);
    fromLabel->setBuddy(mFrom);
    auto *toLabel = new QLabel(QStringLiteral("&To:"), this);
    toLabel->setBuddy(mTo);
    choices->addWidget(fromLabel, 2, 0);
    choices->addWidget(mFrom, 2, 1);
    choices->addWidget(toLabel, 2, 2);
    choices->addWidget(mTo, 2, 3);
    choices->addWidget(mShow, 1, 5);
    choices->addWidget(mPrint, 2, 5);
    choices->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(choices);
    layout->addWidget(mList, 1);

    setTabOrder(mOpTrial, mLevel);
    setTabOrder(mLevel, mPeriodic);
    setTabOrder(mPeriodic, mFrom);
    setTabOrder(mFrom, mTo);
    setTabOrder(mTo, mShow);
    setTabOrder(mShow, mPrint);
    setTabOrder(mPrint, mList);
    EntryBehaviour::setEnterMovesFocus(this);

    fillLevels();
    refreshList();
    resize(860, 600);
}

// Refills the level box from the settings, which decide the current level. Clearing, adding and
// selecting can each emit currentIndexChanged, so mFilling makes chooseLevel ignore them; without
// it the first item added would become the chosen level. A level missing from levels() gives -1,
// which leaves nothing selected.
void FinalReportWindow::fillLevels()
{
    mFilling = true;
    mLevel->clear();
    mLevel->addItems([this] {
        QStringList items;
        for (const QString &c : mSettings.levelCaptions())
            items << devanagari(c);
        return items;
    }());
    mLevel->setCurrentIndex(static_cast<int>(mSettings.levels().indexOf(mSettings.level())));
    mFilling = false;
}

// The settings change first because the levels and the list are both read from them.
void FinalReportWindow::chooseStatement(Statement statement)
{
    mSettings.chooseStatement(statement);
    fillLevels();
    refreshList();
    if (mSettings.focusesBeginningDate()) mFrom->setFocus();
}

void FinalReportWindow::chooseLevel(int index)
{
    // The box position serves as an index into levels(): with 3 levels, 0 to 2 are accepted. The
    // box reports -1 when nothing is selected.
    if (mFilling || index < 0 || index >= mSettings.levels().size()) return;
    mSettings.chooseLevel(mSettings.levels().at(index));
    refreshList();
}

// The list is not refreshed here. The end date box is enabled before it gets the focus, since a
// disabled widget cannot take it.
void FinalReportWindow::setPeriodic(bool on)
{
    mSettings.setPeriodic(on);
    mTo->setEnabled(mSettings.endDateEnabled());
    if (on) mTo->setFocus();
}

// Copies both boxes into the settings, even when the end date box is disabled. Nothing else here
// passes on edited dates, so a command that depends on them must call this first.
void FinalReportWindow::readDates()
{
    mSettings.setBeginningDate(mFrom->dateText());
    mSettings.setEndDate(mTo->dateText());
}

// Loads the settings' list into the model and sizes the columns again, as a new table can bring
// other columns. Stretching is skipped below two columns, because section 1 would not exist.
void FinalReportWindow::refreshList()
{
    mModel->setTable(mSettings.list());
    const int charWidth = QFontMetrics(mList->font()).horizontalAdvance(QLatin1Char('0'));
    // Table widths count characters: a width of 20 with a digit 8 pixels wide gives 20 * 8 + 12 =
    // 172 pixels.
    for (int c = 0; c < mModel->columnCount(); ++c)
        mList->setColumnWidth(c, mModel->table().columns().at(c).width * charWidth + 12);
    // The description takes what the amounts leave of the window's width.
    if (mModel->columnCount() > 1)
        mList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Export and Copy depend on whether the list is empty, so the frame has to ask again after
    // each refresh.
    mFrame.updateChildCommands();
}

void FinalReportWindow::showStatement()
{
    readDates();
    // Receipts and payments is the only statement stopped here for its beginning date, before the
    // book is used.
    if (mSettings.statement() == Statement::ReceiptsPayments && !ValidateDateBox(mFrom)) {
        showOutcome(this, FinalReportSettings::missingBeginningDate());
        mFrom->setFocus();
        return;
    }
    Session &session = mFrame.session();
    if (!session.book) return;
    Outcome outcome;
    {
        BusyPointer busy;
        outcome = mSettings.show(*session.book);
    }
    refreshList();
    if (!outcome.ok) {
        showOutcome(this, outcome);
        // The outcome names its field by object name; only TxtDateFrom is matched here, and other
        // fields leave the focus alone.
        if (outcome.field == mFrom->objectName()) mFrom->setFocus();
    }
}

void FinalReportWindow::printStatement()
{
    readDates();
    Outcome outcome;
    {
        BusyPointer busy;
        auto printed = mSettings.printTable();
        // Copied out because printed ends with this block, while the message waits until after it.
        // Moving the table on the next line leaves the outcome and the layout usable.
        outcome = printed.outcome();
        if (printed) ReportPreviewWindow::open(mFrame, std::move(printed->table), printed->layout);
    }
    if (!outcome.ok) showOutcome(this, outcome);
}

void FinalReportWindow::exportToExcel()
{
    // The list on the clipboard and in the spreadsheet program.
    ReportHandOff::showOutcome(
        this, ReportHandOff::handToSpreadsheet(mFrame.session().folder, mSettings.list(), mOpener));
}

// The settings decide whether a row has a menu and which entries are enabled, knowing which
// openers are set. The window is the menu's parent, so a menu that the caller does not delete
// stays until the window goes.
QMenu *FinalReportWindow::rowMenu(int row)
{
    const FinalReportSettings::RowMenu m =
        mSettings.rowMenu(row, bool(mSummaryOpener), bool(mStatementOpener));
    if (!m.shown) return nullptr;
    auto *menu = new QMenu(QStringLiteral("Data"), this);
    QAction *summary = menu->addAction(QStringLiteral("Summary Report"));
    QAction *statement = menu->addAction(QStringLiteral("Statement"));
    summary->setEnabled(m.summaryEnabled);
    statement->setEnabled(m.statementEnabled);
    // Captured by value, since the handlers run after this method has returned.
    const qint64 code = m.code;
    connect(summary, &QAction::triggered, this, [this, code] {
        if (mSummaryOpener) mSummaryOpener(code, mSettings);
    });
    connect(statement, &QAction::triggered, this, [this, code] {
        if (mStatementOpener) mStatementOpener(code, mSettings);
    });
    return menu;
}

bool FinalReportWindow::canRunStandard(Standard command) const
{
    switch (command) {
    case Standard::Print:
        return true; // an empty list says "Record not found."
    case Standard::Export:
    case Standard::Copy:
        return !mSettings.listEmpty();
    }
    return false;
}

void FinalReportWindow::runStandard(Standard command)
{
    switch (command) {
    case Standard::Print:
        printStatement();
        break;
    case Standard::Export:
        exportToExcel();
        break;
    case Standard::Copy:
        // Copy goes only to the clipboard; unlike Export it needs neither the session folder nor
        // mOpener.
        ReportHandOff::copyToClipboard(mSettings.exportText());
        break;
    }
}

} // namespace vorlanta
