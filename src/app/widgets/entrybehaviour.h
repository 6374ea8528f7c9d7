#pragma once

#include <QObject>

class QWidget;

namespace vorlanta {

// The keyboard habits of every entry window, installed once on the application:
//  - Enter (Shift+Enter) moves to the next (previous) field as Tab does, in windows that ask
//    for it; buttons still press, lists and multi-line boxes keep their Enter;
//  - a text box selects its text when it is entered;
//  - an amount box holding "0" or "0.00" is cleared when it is entered;
//  - a locked (read-only) box is drawn greyed, so browsing and editing look different.
class EntryBehaviour : public QObject
{
    Q_OBJECT
public:
    explicit EntryBehaviour(QObject *parent = nullptr);

    // Enter moves the focus inside this window or container (and its children, unless one of
    // them says otherwise).
    static void setEnterMovesFocus(QWidget *container, bool on = true);
    static bool enterMovesFocus(const QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace vorlanta
