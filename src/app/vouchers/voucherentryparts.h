#pragma once

// What the files of the voucher window share: its messages, colours and key tests.

#include <QColor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QString>

namespace vorlanta::voucherentry {

inline const QString kProperAccount = QStringLiteral("Select/Type Proper A/C Name...!");
inline const QString kNotLoaded = QStringLiteral("Voucher not loaded...!");
inline const QColor kDebitColour(0x00, 0x33, 0xcc);
inline const QColor kCreditColour(0xc0, 0x00, 0x00);
constexpr int kAmountWidth = 118;

// Keys the window answers before any of its boxes does.
inline bool isWindowKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        switch (key->key()) {
        case Qt::Key_A:
        case Qt::Key_D:
        case Qt::Key_E:
        case Qt::Key_F:
        case Qt::Key_M:
            return true;
        default:
            return false;
        }
    }
    return mods == Qt::NoModifier && (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F2);
}

inline bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Focus that comes or goes with a message box, a pop-up or another window is no user move.
inline bool isUserFocusMove(const QEvent *event)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent *>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

inline QString sn(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

} // namespace vorlanta::voucherentry
