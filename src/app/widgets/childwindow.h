#pragma once

#include <QMdiSubWindow>
#include <QWidget>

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

} // namespace vorlanta
