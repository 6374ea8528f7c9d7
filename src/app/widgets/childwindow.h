#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vorlanta {

// Closes a child window of the main window with the sub-window that holds it, so that no empty
// frame stays behind (a window shown on its own simply closes).
inline void closeChildWindow(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

// Enables a window that waited, disabled, on one it opened, and gives it the keys back at
// `field` (else at the field it last had). The area made it the active window while it was still
// disabled, so none of its fields could take the focus then.
inline void enableAndRefocus(QWidget *window, QWidget *field = nullptr)
{
    QWidget *last = window->focusWidget();
    window->setEnabled(true);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        QMdiArea *area = sub->mdiArea();
        if (!area || !area->isVisible()) return;
        area->setActiveSubWindow(sub);
    }
    if (field && field->isVisible())
        field->setFocus();
    else if (last && last->isVisible())
        last->setFocus();
    else
        window->setFocus();
}

// Shows a wide window maximised and keeps it so: a preview shown over it and closed leaves the
// area's windows restored, so it takes the whole area again whenever it comes back to the
// front. Only on coming back: restored while it hands the front to the preview, it must not
// take the front back.
inline void keepMaximised(QMdiSubWindow *sub)
{
    sub->showMaximized();
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [sub](Qt::WindowStates before, Qt::WindowStates now) {
                         if ((before & Qt::WindowActive) || !(now & Qt::WindowActive) ||
                             (now & (Qt::WindowMaximized | Qt::WindowMinimized)))
                             return;
                         QTimer::singleShot(0, sub, [sub] {
                             QMdiArea *area = sub->mdiArea();
                             if (area && area->activeSubWindow() == sub && !sub->isMaximized() &&
                                 !sub->isMinimized())
                                 sub->showMaximized();
                         });
                     });
}

// Escape that no field of `window` takes for itself closes it. An open drop-down, completion
// list or menu is a window of its own and takes its Escape first, so Escape there only closes
// the list (a shortcut would have fired over it and closed the whole window).
inline void closeOnEscape(QWidget *window, std::function<void()> close = {})
{
    class EscapeCloses : public QObject
    {
    public:
        EscapeCloses(QWidget *window, std::function<void()> close)
            : QObject(window), mWindow(window), mClose(std::move(close))
        {
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::KeyPress) return false;
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
            if (mClose)
                mClose();
            else
                closeChildWindow(mWindow);
            return true;
        }

    private:
        QWidget *mWindow;
        std::function<void()> mClose;
    };
    window->installEventFilter(new EscapeCloses(window, std::move(close)));
}

} // namespace vorlanta
