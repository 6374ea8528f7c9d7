/*
 * Gives list windows their common behaviour: a table model, the standard print, export and copy
 * commands, and a row list. Clicks, double clicks, Enter and right clicks on that list end in the
 * virtual selectRow(), openRow() and rowMenu(). A subclass calls newRowList() and overrides the
 * hooks it needs; since openRow() gets no row number, it relies on the selectRow() call made just
 * before it.
 */
#include "reportlistwindow.h"

#include "reporttablemodel.h"

#include "reports/output/listcopy.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/appearance.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QTableView>

namespace vorlanta {

ReportListWindow::ReportListWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame), mModel(new ReportTableModel(this))
{
    mModel->setFont(nepaliFont(font()));
}

bool ReportListWindow::canRunStandard(Standard command) const
{
    return command == Standard::Print || mModel->rowCount() > 0;
}

void ReportListWindow::runStandard(Standard command)
{
    switch (command) {
    case Standard::Print:
        printListed();
        break;
    case Standard::Export:
        exportListed();
        break;
    case Standard::Copy:
        ReportHandOff::copyToClipboard(ListCopyText(mModel->table()));
        break;
    }
}

QTableView *ReportListWindow::newRowList(const QFont &nepali)
{
    QTableView *list = ReportTableModel::newListView(mModel, this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The row height follows the Nepali font: a font height of 20 gives rows of 26 pixels.
    list->verticalHeader()->setDefaultSectionSize(QFontMetrics(nepali).height() + 6);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->installEventFilter(this);
    connect(list, &QTableView::clicked, this,
            [this](const QModelIndex &index) { selectRow(index.row()); });
    // The first click of a double click has already called selectRow(), so an override must bear
    // being called twice for one row.
    connect(list, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        selectRow(index.row());
        openRow();
    });
    connect(list, &QTableView::customContextMenuRequested, this, [this, list](const QPoint &pos) {
        const QModelIndex index = list->indexAt(pos);
        if (index.isValid()) selectRow(index.row());
        // A right click on empty space keeps the row picked before and asks for the menu of row
        // -1. The menu returned is deleted here after use, so rowMenu() must give a new one each
        // time, or null for none.
        if (QMenu *menu = rowMenu(index.isValid() ? index.row() : -1)) {
            menu->exec(list->viewport()->mapToGlobal(pos));
            delete menu;
        }
    });
    // The event filter answers Enter for this list only; a second call would move that to the
    // newer list.
    mRowList = list;
    return list;
}

void ReportListWindow::closeOnEscape()
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { closeWindow(); });
}

void ReportListWindow::handListToSpreadsheet()
{
    ReportHandOff::showOutcome(
        this, ReportHandOff::handToSpreadsheet(mFrame.session().folder, mModel->table(), mOpener));
}

void ReportListWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// Serves windows that do not call closeOnEscape(); there Escape arrives only if the focused child
// passes it on.
void ReportListWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ReportListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mRowList && mRowList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a current cell the row is -1, so selectRow() must accept that.
            selectRow(mRowList->currentIndex().row());
            openRow();
            // Keeps the table from handling the same key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorlanta
