/*
 * Shows a ReportTable through Qt's model interface and prepares the table view that displays it.
 * The model owns its table, so data and headerData answer straight from it, and setTable swaps the
 * whole content in one reset. Row spans, column widths and row heights belong to the view and not
 * to the model, so setUpView has to run again after a new table is set.
 */
#include "reporttablemodel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace vorlanta {

ReportTableModel::ReportTableModel(QObject *parent) : QAbstractTableModel(parent) {}

ReportTableModel::ReportTableModel(ReportTable table, QObject *parent)
    : QAbstractTableModel(parent), mTable(std::move(table))
{
}

void ReportTableModel::setTable(ReportTable table)
{
    // The reset makes attached views drop their current index and selection, so a caller that
    // wants to keep the row must remember it beforehand.
    beginResetModel();
    mTable = std::move(table);
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : mTable.rowCount();
}

int ReportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mTable.columnCount();
}

QVariant ReportTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    const ReportRow &row = mTable.row(r);
    const ReportCell cell = mTable.cell(r, c);
    switch (role) {
    case Qt::DisplayRole:
        // A spanning row carries its text in column 0, the cell that setUpView stretches across
        // the view.
        if (row.span && c > 0) return {};
        return mTable.display(r, c);
    case Qt::EditRole:
        // The typed value, for sorting and copying numbers.
        return cell.isNumeric() ? QVariant(cell.number) : QVariant(mTable.display(r, c));
    case Qt::TextAlignmentRole:
        if (row.span) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(mTable.columns().at(c).alignment() | Qt::AlignVCenter);
    case Qt::FontRole: {
        const bool bold = row.isStrong() || cell.style.bold;
        // An empty answer leaves the cell in the view's font. For a bold cell without a model
        // font, a default QFont with just the weight set goes back, and the delegate fills in the
        // rest from the view.
        if (!mFont && !bold) return {};
        QFont f = mFont.value_or(QFont());
        f.setBold(bold);
        return f;
    }
    case Qt::ForegroundRole:
        if (cell.style.colour.isValid()) return cell.style.colour;
        return {};
    default:
        return {};
    }
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (section < 0 || section >= mTable.columnCount()) return {};
    const ReportColumn &column = mTable.columns().at(section);
    switch (role) {
    case Qt::DisplayRole: {
        QString title = column.title.unicodeText();
        // The group stands on a line above the title, so group "Balance" with title "Debit" gives
        // a header of two lines.
        if (!column.group.isEmpty()) title = column.group.unicodeText() + QLatin1Char('\n') + title;
        return title;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment() | Qt::AlignVCenter);
    default:
        return {};
    }
}

QTableView *ReportTableModel::newListView(ReportTableModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QStringLiteral("List"));
    view->setModel(model);
    if (model->font()) view->setFont(*model->font());
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(false);
    view->verticalHeader()->hide();
    return view;
}

void ReportTableModel::setUpView(QTableView &view, const ReportTableModel &model)
{
    // Spans are kept by the view and would otherwise stay on the row numbers of the table shown
    // before.
    view.clearSpans();
    const ReportTable &t = model.table();
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.row(r).span && t.columnCount() > 1) view.setSpan(r, 0, 1, t.columnCount());
    }
    // Widths count characters: with an average of 7 pixels, a width of 10 gives (10 + 2) * 7 = 84,
    // and a width of 2 is raised to 4 and gives 42.
    const int charWidth = QFontMetrics(view.font()).averageCharWidth();
    for (int c = 0; c < t.columnCount(); ++c)
        view.setColumnWidth(c, (std::max(4, t.columns().at(c).width) + 2) * charWidth);
    // One height for every row, from the list's (Nepali) font: measuring each row would take
    // seconds on a statement of a busy account.
    const int rowHeight =
        std::max(QFontMetrics(view.font()).height(),
                 QFontMetrics(model.font().value_or(view.font())).height()) + 6;
    view.verticalHeader()->setMinimumSectionSize(rowHeight);
    view.verticalHeader()->setDefaultSectionSize(rowHeight);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

} // namespace vorlanta
