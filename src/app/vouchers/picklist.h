#pragma once

#include <QListWidget>
#include <QStringList>

class QLineEdit;

namespace vorlanta {

// The list that drops below a typed box (account, branch, search text) and follows the
// typing. It never takes the keyboard focus: the box keeps it and moves the selection with the
// arrow keys, so typing, Enter and the arrows all stay with the box.
class PickList : public QListWidget
{
    Q_OBJECT
public:
    // The list floats over `host` (the window), just below `box`.
    PickList(QLineEdit *box, QWidget *host);

    // Entries as shown; the stored entry of a row is kept beside it.
    void setEntries(const QStringList &shown, const QStringList &stored = {});
    QString storedAt(int row) const;

    // Shows the list (placed below the box) and keeps it above the window's other widgets.
    void popUp();
    void hideList() { hide(); }
    bool isShown() const { return isVisible(); }

    // Selects `row` and scrolls it to the top; -1 clears the selection.
    void selectRow(int row);
    int selectedRow() const;
    // Arrow keys in the box: shows the list and moves its selection.
    void moveSelection(int delta);

signals:
    // A row was clicked.
    void picked(int row);

private:
    QLineEdit *mBox;
    QWidget *mHost;
    QStringList mStored;
};

} // namespace vorlanta
