#pragma once

#include "reports/reporttable.h"

#include <QAbstractTableModel>
#include <QFont>

namespace vorlanta {

// A report table as a read-only grid: Devanagari texts, amounts right-aligned as their column
// says, group rows in their colour, heading, group and total rows bold.
class FinalListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FinalListModel(QObject *parent = nullptr);

    void setTable(const ReportTable &table);
    const ReportTable &table() const { return mTable; }
    void setFont(const QFont &font) { mFont = font; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    ReportTable mTable;
    QFont mFont;
};

} // namespace vorlanta
