/*
 * Fills, places and moves the selection of a list that floats over a window beneath a line edit.
 * setEntries() loads the rows, popUp() sizes and raises the list, and selectRow() or
 * moveSelection() marks a row in it. A click is reported as a row number, which storedAt() turns
 * back into the stored entry.
 */
#include "picklist.h"

#include <QLineEdit>

#include <algorithm>

namespace vorlanta {

PickList::PickList(QLineEdit *box, QWidget *host) : QListWidget(host), mBox(box), mHost(host)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(box->font());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::Box);
    setUniformItemSizes(true);
    hide();
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit picked(row(item)); });
}

void PickList::setEntries(const QStringList &shown, const QStringList &stored)
{
    clear();
    addItems(shown);
    // Lists of different length cannot be paired, so the shown texts then serve as the stored ones
    // too.
    mStored = stored.size() == shown.size() ? stored : shown;
}

QString PickList::storedAt(int row) const
{
    return row >= 0 && row < mStored.size() ? mStored.at(row) : QString();
}

void PickList::popUp()
{
    const QPoint at = mBox->mapTo(mHost, QPoint(0, mBox->height()));
    // Room for one to ten rows: 25 entries give ten rows and scrolling, an empty list still gets
    // one.
    const int rows = std::clamp(count(), 1, 10);
    const int h = rows * std::max(sizeHintForRow(0), fontMetrics().height()) + 2 * frameWidth();
    const int w = std::max(mBox->width(), std::min(sizeHintForColumn(0) + 40, 460));
    // Room below the box, else above it.
    int y = at.y();
    if (y + h > mHost->height() && at.y() - mBox->height() - h >= 0)
        y = at.y() - mBox->height() - h;
    setGeometry(std::min(at.x(), std::max(0, mHost->width() - w)), y, w, h);
    show();
    raise();
}

void PickList::selectRow(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row);
    scrollToItem(item(row), QAbstractItemView::PositionAtTop);
}

int PickList::selectedRow() const
{
    const QList<QListWidgetItem *> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.first());
}

void PickList::moveSelection(int delta)
{
    if (count() == 0) return;
    if (!isShown()) popUp();
    const int from = selectedRow();
    // With nothing selected, Down starts at the first row and Up at the last. Otherwise the move
    // stops at the ends: in five rows, Down from row 4 stays on 4.
    const int to =
        from < 0 ? (delta > 0 ? 0 : count() - 1) : std::clamp(from + delta, 0, count() - 1);
    setCurrentRow(to);
    scrollToItem(item(to));
}

} // namespace vorlanta
