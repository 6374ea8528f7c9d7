/*
 * Answers a Qt view's questions from a copied ReportTable, with nothing worked out in advance.
 * setTable swaps the copy inside a model reset, so views drop the indexes they hold. After that,
 * data and headerData read mTable at the requested place and use mFont as the base for bold text.
 */
#include "finallistmodel.h"

#include <QBrush>

namespace vorlanta {

FinalListModel::FinalListModel(QObject *parent) : QAbstractTableModel(parent) {}

void FinalListModel::setTable(const ReportTable &table)
{
    beginResetModel();
    mTable = table;
    endResetModel();
}

int FinalListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mTable.rowCount();
}

int FinalListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : mTable.columnCount();
}

QVariant FinalListModel::data(const QModelIndex &index, int role) const
{
    // Only the validity of the index is checked; row and column must lie inside the current table.
    if (!index.isValid()) return {};
    const int r = index.row();
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return mTable.display(r, c);
    case Qt::TextAlignmentRole:
        return int(mTable.columns().at(c).alignment() | Qt::AlignVCenter);
    case Qt::FontRole: {
        const ReportRow &row = mTable.rows().at(r);
        QFont f = mFont;
        f.setBold(row.isStrong() || mTable.cell(r, c).style.bold);
        return f;
    }
    case Qt::ForegroundRole: {
        const QColor colour = mTable.cell(r, c).style.colour;
        // Without a valid colour the answer is an empty QVariant, which leaves the text in the
        // view's palette colour.
        if (colour.isValid()) return QBrush(colour);
        return {};
    }
    default:
        return {};
    }
}

QVariant FinalListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers get nothing. With 4 columns, sections 0 to 3 pass and 4 is refused before at()
    // is reached.
    if (orientation != Qt::Horizontal || section < 0 || section >= mTable.columnCount()) return {};
    const ReportColumn &column = mTable.columns().at(section);
    switch (role) {
    case Qt::DisplayRole:
        return column.title.unicodeText();
    case Qt::TextAlignmentRole:
        return int(column.alignment() | Qt::AlignVCenter);
    case Qt::FontRole: {
        QFont f = mFont;
        f.setBold(true);
        return f;
    }
    default:
        return {};
    }
}

} // namespace vorlanta
