/*
 * Keeps an editable combo box tied to its fixed choices while the user types. Each edit queues a
 * highlight of the first completion, Enter in the pick list is caught by the event filter and
 * turned into a choice, and losing the focus corrects or empties the text. Matching ignores case
 * throughout.
 */
#include "choicebox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vorlanta {

ChoiceBox::ChoiceBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Starts with nothing chosen, as setChoices also leaves it.
    setCurrentIndex(-1);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setFilterMode(Qt::MatchStartsWith);
    // Ahead of the completer's own filter, which would only close the list on Enter.
    completer()->popup()->installEventFilter(this);
    // Queued: the completer fills and shows its list on the same signal.
    connect(lineEdit(), &QLineEdit::textEdited, this, &ChoiceBox::highlightFirst,
            Qt::QueuedConnection);
}

void ChoiceBox::setChoices(const QStringList &shown, const QStringList &values)
{
    clear();
    // A values list shorter than the shown list is allowed: with shown A, B and values 1, A
    // carries 1 and B carries its own text.
    for (qsizetype i = 0; i < shown.size(); ++i)
        addItem(shown.at(i), i < values.size() ? values.at(i) : shown.at(i));
    setCurrentIndex(-1);
}

int ChoiceBox::chosen() const
{
    const QString text = currentText().trimmed();
    return text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString);
}

void ChoiceBox::highlightFirst()
{
    QAbstractItemView *list = completer()->popup();
    const QModelIndex first = completer()->completionModel()->index(0, 0);
    // The call is queued, so by now the list may have closed or have no match left.
    if (!list->isVisible() || !first.isValid()) return;
    // Quietly: the completer answers a change of selection by writing that choice over what
    // is being typed.
    const QSignalBlocker quiet(list->selectionModel());
    list->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    list->viewport()->update();
}

int ChoiceBox::bestMatch() const
{
    QAbstractItemView *list = completer()->popup();
    if (list->isVisible()) {
        QModelIndex at = list->currentIndex();
        // With no current row in the open list, its first completion stands in for the highlight.
        if (!at.isValid()) at = completer()->completionModel()->index(0, 0);
        if (at.isValid()) return findText(at.data().toString(), Qt::MatchFixedString);
    }
    const QString text = currentText().trimmed();
    if (text.isEmpty()) return -1;
    const int whole = findText(text, Qt::MatchFixedString);
    // A whole match wins over a prefix. With Cash Bank and Cash in that order, "cash" gives 1,
    // while "cash b" finds no whole match and gives 0.
    return whole >= 0 ? whole : findText(text, Qt::MatchStartsWith);
}

bool ChoiceBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == completer()->popup() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Must come before hide, because bestMatch reads the highlight only while the list is
            // visible and otherwise falls back on the typed text.
            const int match = bestMatch();
            completer()->popup()->hide();
            if (match >= 0) {
                setCurrentIndex(match);
                setEditText(itemText(match));
                focusNextChild();
            }
            // Enter is consumed even without a match, so the completer never acts on it.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ChoiceBox::keepWholeChoice()
{
    // Typing can leave the current index behind the text, so both are brought into line: " cash "
    // becomes Cash with its index. Text that is no whole choice, such as "cas", is cleared along
    // with the index.
    const int match = chosen();
    if (match >= 0) {
        if (currentIndex() != match) setCurrentIndex(match);
        if (currentText() != itemText(match)) setEditText(itemText(match));
    } else if (!currentText().isEmpty()) {
        setCurrentIndex(-1);
        clearEditText();
    }
}

void ChoiceBox::focusOutEvent(QFocusEvent *event)
{
    // The pick list taking the keys is not leaving the box.
    if (event->reason() != Qt::PopupFocusReason) keepWholeChoice();
    QComboBox::focusOutEvent(event);
}

} // namespace vorlanta
