/*
 * Shows the control ledger for a date range as two stacked tables: a fixed two-row heading table
 * and the data grid below it, which drives the heading's column widths and sideways scrolling. The
 * constructor fills the headings and then builds the first ledger. Each successful showLedger
 * stores the result twice, in mTable for preview and exports and in mModel for the grid and the
 * clipboard, so the two must change together. Output always comes from the last successful build,
 * whatever the date boxes say now.
 */
#include "controlledgerwindow.h"

#include "reportpreviewwindow.h"
#include "reporttablemodel.h"

#include "reports/controlledgerreport.h"
#include "reports/reportheadings.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/messages.h"
#include "widgets/workprogress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vorlanta {

namespace {

// The current cell in light blue; the others keep the grid's background.
class CurrentCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The option is const, so the state is changed on a copy.
        QStyleOptionViewItem o = option;
        auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        // The selected flag is removed so that the style does not paint its own highlight over the
        // blue just filled in.
        if (view && view->currentIndex() == index) {
            painter->fillRect(option.rect, QColor(0xBB, 0xC8, 0xF2));
            o.state &= ~QStyle::State_Selected;
        }
        QStyledItemDelegate::paint(painter, o, index);
    }
};

} // namespace

ControlLedgerWindow::ControlLedgerWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame)
{
    setObjectName(QStringLiteral("CLedger"));
    setWindowTitle(QStringLiteral("Control Ledger"));
    const QFont nepali = nepaliFont(font());

    auto *menuBar = new QMenuBar(this);
    QMenu *data = menuBar->addMenu(QStringLiteral("&Data"));
    connect(data->addAction(QStringLiteral("Export Data")), &QAction::triggered, this,
            &ControlLedgerWindow::exportData);
    connect(data->addAction(QStringLiteral("Web Page")), &QAction::triggered, this,
            &ControlLedgerWindow::exportWebPage);

    // Both dates begin as the working date, so the ledger built by the constructor covers a single
    // day.
    const auto makeDateBox = [&](const char *name) {
        auto *box = new DateBox(this);
        box->setObjectName(QLatin1String(name));
        box->setFocusBehaviour(DateBox::OnFocus::SelectAll);
        box->setLeaveCheck(DateBox::OnLeave::Normalise);
        box->setDateText(frame.session().workingDate);
        return box;
    };
    mFrom = makeDateBox("TxtFrom");
    mTo = makeDateBox("TxtTo");
    auto *fromLabel = new QLabel(ShownText(QStringLiteral("ldlt b]lv")), this);
    auto *toLabel = new QLabel(ShownText(QStringLiteral(";Dd")), this);
    fromLabel->setFont(nepali);
    toLabel->setFont(nepali);
    fromLabel->setBuddy(mFrom);
    toLabel->setBuddy(mTo);
    mShow = new QPushButton(QStringLiteral("&Show"), this);
    mShow->setObjectName(QStringLiteral("CmdShow"));
    mPreview = new QPushButton(QStringLiteral("&Preview"), this);
    mPreview->setObjectName(QStringLiteral("CmdPreview"));
    connect(mShow, &QPushButton::clicked, this, &ControlLedgerWindow::showLedger);
    connect(mPreview, &QPushButton::clicked, this, &ControlLedgerWindow::preview);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this,
                                 &ControlLedgerWindow::closeWindow);
    // Limits Escape to the focus being inside this widget. The default context covers the whole
    // top-level window, where several child windows with the same key would make it ambiguous.
    escape->setContext(Qt::WidgetWithChildrenShortcut);

    // Two heading rows above the grid, merged where a group spans columns; they scroll and size
    // with the grid's columns.
    mHeadingModel = new QStandardItemModel(2, ControlLedgerReport::ColumnCount, this);
    mHeadings = new QTableView(this);
    mHeadings->setObjectName(QStringLiteral("Headings"));
    mHeadings->setModel(mHeadingModel);
    mHeadings->setFont(nepali);
    mHeadings->horizontalHeader()->hide();
    mHeadings->verticalHeader()->hide();
    mHeadings->setFocusPolicy(Qt::NoFocus);
    mHeadings->setSelectionMode(QAbstractItemView::NoSelection);
    mHeadings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mHeadings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mHeadings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The headings never scroll vertically, so their height is fixed to exactly two rows plus the
    // frame above and below. With a font height of 20 and a frame of 1, rows are 28 and the table
    // is 58.
    const int rowHeight = QFontMetrics(nepali).height() + 8;
    mHeadings->verticalHeader()->setDefaultSectionSize(rowHeight);
    mHeadings->setFixedHeight(2 * rowHeight + 2 * mHeadings->frameWidth());

    mModel = new ReportTableModel(this);
    mModel->setFont(nepali);
    mGrid = new QTableView(this);
    mGrid->setObjectName(QStringLiteral("Grid"));
    mGrid->setModel(mModel);
    mGrid->setFont(nepali);
    mGrid->horizontalHeader()->hide();
    mGrid->verticalHeader()->hide();
    mGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing can be selected; the position in the grid is shown by the delegate's blue current
    // cell instead.
    mGrid->setSelectionMode(QAbstractItemView::NoSelection);
    mGrid->setItemDelegate(new CurrentCellDelegate(mGrid));
    // The link runs one way, from grid to headings, which is enough because the heading table
    // hides its own scroll bars and takes no focus.
    connect(mGrid->horizontalScrollBar(), &QScrollBar::valueChanged,
            mHeadings->horizontalScrollBar(), &QScrollBar::setValue);
    // Follows a column resized in the grid, so the captions stay above their data.
    connect(mGrid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { mHeadings->setColumnWidth(column, width); });

    auto *top = new QHBoxLayout;
    top->addWidget(fromLabel);
    top->addWidget(mFrom);
    top->addWidget(toLabel);
    top->addWidget(mTo);
    top->addWidget(mShow);
    top->addStretch(1);
    top->addWidget(mPreview);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->setSpacing(4);
    auto *grids = new QVBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(mHeadings);
    grids->addWidget(mGrid, 1);
    layout->addLayout(grids, 1);

    setTabOrder(mFrom, mTo);
    setTabOrder(mTo, mShow);
    setTabOrder(mShow, mPreview);
    setTabOrder(mPreview, mGrid);

    // The order matters: fillHeadings puts an empty table in the model, so running it after
    // showLedger would wipe the rows just shown.
    fillHeadings();
    showLedger();
    resize(1200, 640);
    mFrom->setFocus();
}

void ControlLedgerWindow::fillHeadings()
{
    // The column captions of the report, without data.
    const ReportTable columns = ControlLedgerReport::emptyTable({});
    mHeadings->clearSpans();
    const QList<ReportColumn> &cols = columns.columns();
    for (int c = 0; c < cols.size(); ++c) {
        const ReportColumn &col = cols.at(c);
        // A column without a group has its title written in both rows and is then merged
        // downwards, so only the upper cell shows. A grouped column has the group above and its
        // own title below.
        const QString group = col.group.isEmpty() ? col.title.unicodeText() : col.group.unicodeText();
        for (int r = 0; r < 2; ++r) {
            auto *item = new QStandardItem(r == 0 ? group : col.title.unicodeText());
            item->setTextAlignment(Qt::AlignCenter);
            mHeadingModel->setItem(r, c, item);
        }
        if (col.group.isEmpty()) mHeadings->setSpan(0, c, 2, 1);
    }
    // Groups: adjacent columns with the same group share one cell.
    for (int c = 0; c < cols.size();) {
        // Finds the run of columns that share a group, starting at c. With column 0 ungrouped and
        // columns 1 and 2 both in group G, c = 0 gives no span, c = 1 reaches end = 3 and merges
        // two cells, and the walk goes on from 3. Equal groups that are not adjacent stay apart.
        int end = c + 1;
        while (!cols.at(c).group.isEmpty() && end < cols.size() &&
               cols.at(end).group.stored == cols.at(c).group.stored)
            ++end;
        // A run of one is skipped, since Qt warns about a span that covers a single cell.
        if (end - c > 1) mHeadings->setSpan(0, c, 1, end - c);
        c = end;
    }
    // The empty table gives the grid its columns, so widths exist to copy even if no ledger can be
    // built afterwards.
    mModel->setTable(columns);
    ReportTableModel::setUpView(*mGrid, *mModel);
    for (int c = 0; c < cols.size(); ++c)
        mHeadings->setColumnWidth(c, mGrid->columnWidth(c));
}

bool ControlLedgerWindow::showLedger()
{
    Session &session = mFrame.session();
    // Without a book there is no message; the grid keeps what it has.
    if (!session.book) return false;
    ControlLedgerReport::Params p;
    p.from = mFrom->dateText();
    p.to = mTo->dateText();
    p.headings = ReportHeadings::fromSession(session);
    // The lambda ends the busy pointer with the build, before a message can appear.
    Result<ReportTable> built = [&] {
        BusyPointer busy;
        return ControlLedgerReport(*session.book).build(p);
    }();
    if (!built) {
        // The report names the offending date in the field: "to" sends the focus to the second
        // box, anything else to the first. Neither mTable nor the model has been touched, so the
        // old ledger can still be printed.
        const Outcome &outcome = built.outcome();
        showOutcome(this, outcome);
        (outcome.field == QLatin1String("to") ? mTo : mFrom)->setFocus();
        return false;
    }
    // Copied first and moved second; the other way round, mTable would be taken from an emptied
    // result.
    mTable = *built;
    mModel->setTable(std::move(*built));
    ReportTableModel::setUpView(*mGrid, *mModel);
    // Needs the new table in the model, as it reads the row texts from there.
    fitMultiLineRows();
    // Copied explicitly, because sectionResized reports only widths that change.
    for (int c = 0; c < mModel->columnCount(); ++c)
        mHeadings->setColumnWidth(c, mGrid->columnWidth(c));
    mFrame.updateChildCommands();
    return true;
}

void ControlLedgerWindow::fitMultiLineRows()
{
    // A voucher with several expenditure heads has one amount a line in the same cell (an
    // advance adds one more); a row of one line hid all but the first behind "...".
    const ReportTable &t = mModel->table();
    // Each line break adds one line of text to the default height: with a base of 30 and a line
    // spacing of 18, a cell with two breaks makes the row 66 high. Only the budget amount column
    // is counted, and rows without a break are left alone.
    const int base = mGrid->verticalHeader()->defaultSectionSize();
    const int line = QFontMetrics(mGrid->font()).lineSpacing();
    for (int r = 0; r < t.rowCount(); ++r) {
        const qsizetype breaks = t.display(r, ControlLedgerReport::BudgetAmount).count(u'\n');
        if (breaks > 0) mGrid->setRowHeight(r, base + int(breaks) * line);
    }
}

void ControlLedgerWindow::preview()
{
    // Holds until a build has returned at least one row, so an empty preview is never opened.
    if (mTable.rowCount() == 0) {
        showOutcome(this, Outcome::failure(QStringLiteral("Record not found."),
                                           Outcome::Icon::Critical));
        return;
    }
    ReportPreviewWindow::open(mFrame, mTable, ControlLedgerReport::layoutName());
}

void ControlLedgerWindow::exportData()
{
    ReportHandOff::showOutcome(
        this, ReportHandOff::handToSpreadsheet(mFrame.session().folder, mTable, mOpener));
}

void ControlLedgerWindow::exportWebPage()
{
    ReportHandOff::showOutcome(
        this, ReportHandOff::exportGridToHtml(mFrame.session().folder, mTable,
                                              QStringLiteral("4 Ledger Reports"),
                                              QStringLiteral("rf/ vftf k|ltj]bg"),
                                              QStringLiteral("vftf g+=M "),
                                              mFrame.session().workingDate, mOpener));
}

bool ControlLedgerWindow::canRunStandard(Standard) const
{
    // The answer is the same for each command, as they all need rows. It can change only when
    // showLedger stores a table, which is why that method asks the frame to update its commands.
    return mTable.rowCount() > 0;
}

void ControlLedgerWindow::runStandard(Standard command)
{
    switch (command) {
    case Standard::Print:
        preview();
        break;
    case Standard::Export:
        exportData();
        break;
    case Standard::Copy:
        // Takes the text from the grid's model, while the other two commands use mTable; both hold
        // the same build.
        ReportHandOff::copyToClipboard(ReportHandOff::listCopyText(*mModel));
        break;
    }
}

void ControlLedgerWindow::closeWindow()
{
    // Inside the main window the parent is the sub-window, and that frame has to close along with
    // its content. Standing alone, the widget closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace vorlanta
