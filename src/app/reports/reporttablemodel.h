#pragma once

#include "reports/reporttable.h"

#include <QAbstractTableModel>
#include <QFont>
#include <optional>

class QTableView;
class QWidget;

namespace vorlanta {

// A ReportTable in a grid: Unicode texts, the columns' alignment, bold heading, group and total
// rows, cell colours. Rule rows are kept (empty) so row numbers match the table.
class ReportTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ReportTableModel(QObject *parent = nullptr);
    explicit ReportTableModel(ReportTable table, QObject *parent = nullptr);

    void setTable(ReportTable table);
    const ReportTable &table() const { return mTable; }
    // The font of every cell (a Nepali font for a list of Devanagari names), bold where the
    // row or cell is; without one the view's font is kept and only bold cells get a font.
    void setFont(const QFont &font) { mFont = font; }
    std::optional<QFont> font() const { return mFont; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A read-only list of whole rows without a grid or row numbers, named "List", showing
    // `model` in the model's font; the window lays it out and adds its own behaviour.
    static QTableView *newListView(ReportTableModel *model, QWidget *parent);
    // Spans the caption rows across the view and sizes the columns by their widths.
    static void setUpView(QTableView &view, const ReportTableModel &model);

private:
    ReportTable mTable;
    std::optional<QFont> mFont;
};

} // namespace vorlanta
