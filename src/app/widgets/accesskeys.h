#pragma once

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace vorlanta {

// The Alt+letter keys a window offers: buttons, labels with a buddy, group boxes, tabs and the
// titles of its menu bars. Two commands on one key are a fault (Alt then reaches only one of
// them), and so is a menu title or button without a key, which the keyboard cannot reach
// directly.
struct AccessKeyReport
{
    QStringList clashes; // "O: Open / Close"
    QStringList missing; // captions without a key
};

// The letter after the single "&" of a caption, upper case; a null QChar when there is none.
QChar AccessKeyOf(const QString &caption);

// Walks what the user can see of `window` now. Keys in `taken` belong to the frame around it
// (the main window's menu bar) and count as used. Entries of one menu are checked among
// themselves as well.
AccessKeyReport CheckAccessKeys(const QWidget *window, const QSet<QChar> &taken = {},
                                const QString &takenBy = QStringLiteral("the main menu"));

// Gives every menu title and push button of `window` that has no key, or whose key clashes
// with one met before it (or with `taken`), the first free letter of its caption, preferring
// the starts of words. Keys that do not clash are kept. Run when a window is shown.
void AssignAccessKeys(QWidget *window, const QSet<QChar> &taken = {});

} // namespace vorlanta
