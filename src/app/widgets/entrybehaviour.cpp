#include "entrybehaviour.h"

#include "widgets/amountbox.h"
#include "widgets/accesskeys.h"
#include "widgets/datebox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace vorlanta {

namespace {
const char *const kEnterProperty = "vorlantaEnterMovesFocus";
}

EntryBehaviour::EntryBehaviour(QObject *parent) : QObject(parent) {}

void EntryBehaviour::setEnterMovesFocus(QWidget *container, bool on)
{
    container->setProperty(kEnterProperty, on);
}

bool EntryBehaviour::enterMovesFocus(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kEnterProperty);
        if (v.isValid()) return v.toBool();
    }
    return false;
}

bool EntryBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // The program's own dialogs get an access key for every button, clash-free.
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && QByteArray(dialog->metaObject()->className()).startsWith("vorlanta::"))
            AssignAccessKeys(dialog);
        return false;
    }
    if (event->type() == QEvent::Polish) {
        // Tab leaves a grid or list for the next field; the arrow keys move inside it.
        if (auto *view = qobject_cast<QAbstractItemView *>(watched))
            view->setTabKeyNavigation(false);
        return false;
    }
    if (event->type() == QEvent::ReadOnlyChange) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            // A palette, not a style sheet: style sheets would override the palettes that
            // other windows set on their own widgets.
            QPalette p = edit->palette();
            const QColor base = QApplication::palette(edit).color(QPalette::Base);
            p.setColor(QPalette::Base, edit->isReadOnly() ? base.darker(106) : base);
            if (p != edit->palette()) edit->setPalette(p);
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (!edit || edit->isReadOnly() || qobject_cast<DateBox *>(edit)) return false;
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
        if (edit->property("vorlantaAmountBox").toBool() &&
            AmountBox::isBlankAmount(edit->text())) {
            edit->clear();
            return false;
        }
        // Queued: the click that brought the focus would otherwise place the caret over it.
        QPointer<QLineEdit> target(edit);
        QTimer::singleShot(0, edit, [target] {
            if (target && target->hasFocus()) target->selectAll();
        });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget != QApplication::focusWidget() || !enterMovesFocus(widget)) return false;
    // An open menu takes the focus while it is up; Enter there chooses the item.
    if (widget->window()->windowType() == Qt::Popup) return false;
    // Keyboard users reach a button with Enter and press it with Enter too; outside a dialog a
    // push button ignores Enter unless it is made an auto-default one.
    if (auto *push = qobject_cast<QPushButton *>(widget)) {
        if (push->autoDefault() || push->isDefault() || !push->isEnabled() ||
            mods != Qt::NoModifier)
            return false;
        push->click();
        return true;
    }
    if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QAbstractItemView *>(widget) ||
        qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget))
        return false;
    // A combo box's own line edit passes Enter to the combo box.
    QKeyEvent tab(QEvent::KeyPress, mods == Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab,
                  mods);
    QCoreApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace vorlanta
