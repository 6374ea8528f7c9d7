/*
 * Draws one clickable row of the command panel and turns mouse and keyboard input into two
 * signals. Focus or the mouse arriving emits highlighted(), but the entry does not make itself
 * current: the receiver has to call setCurrent(). The look is worked out in restyle() from three
 * things, namely the current flag, the enabled state and the focus, so each handler that sees one
 * of them change calls it again.
 */
#include "quickentry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace vorlanta {

namespace {
// The panel's two colours: every entry, and the one under the focus or the mouse.
const QColor kEntryColour(79, 119, 185);
const QColor kCurrentColour(177, 197, 205);
} // namespace

QuickEntry::QuickEntry(const QString &caption, const QString &hint, Kind kind, QWidget *parent)
    : QFrame(parent), mKind(kind)
{
    setObjectName(caption.trimmed());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    setMinimumHeight(34);
    setFrameShape(QFrame::NoFrame);
    mMarker = new QLabel(QStringLiteral("\u25B6"), this);
    mMarker->setFixedWidth(14);
    mCaption = new QLabel(caption, this);
    mHint = new QLabel(hint, this);
    mHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 10, 4);
    layout->setSpacing(4);
    layout->addWidget(mMarker);
    layout->addWidget(mCaption, 1);
    layout->addWidget(mHint);
    restyle();
}

QString QuickEntry::caption() const
{
    return mCaption->text();
}

void QuickEntry::setCurrent(bool current)
{
    // Entering an entry that is already current costs no repaint; a change of focus alone is
    // covered by the focus handlers.
    if (mCurrent == current) return;
    mCurrent = current;
    restyle();
}

void QuickEntry::restyle()
{
    const bool enabled = isEnabled();
    QPalette p = palette();
    // A disabled entry keeps the ordinary colour even when it is current, with greyed text; its
    // hint still turns bold.
    const QColor back = mCurrent && enabled ? kCurrentColour : kEntryColour;
    const QColor text = !enabled   ? QColor(170, 185, 210)
                        : mCurrent ? QColor(20, 35, 70)
                                   : QColor(Qt::white);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    setPalette(p);
    for (QLabel *l : {mMarker, mCaption, mHint})
        l->setPalette(p);
    QFont hintFont = mHint->font();
    hintFont.setBold(mCurrent);
    mHint->setFont(hintFont);
    QFont captionFont = mCaption->font();
    captionFont.setBold(true);
    mCaption->setFont(captionFont);
    mMarker->setVisible(mCurrent && hasFocus());
}

void QuickEntry::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && mKind == Kind::Window) emit activated();
}

void QuickEntry::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the entry does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && mKind == Kind::Popup &&
        rect().contains(event->position().toPoint()))
        emit activated();
}

void QuickEntry::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit activated();
        return;
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void QuickEntry::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    emit highlighted();
    // Needed even if a receiver of highlighted() called setCurrent(): on an already current entry
    // that returns early, and the marker would stay hidden.
    restyle();
}

void QuickEntry::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    restyle();
}

void QuickEntry::enterEvent(QEnterEvent *event)
{
    QFrame::enterEvent(event);
    emit highlighted();
}

void QuickEntry::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Restyling sets the palette, which itself arrives here as a change event, so reacting to more
    // than EnabledChange could loop.
    if (event->type() == QEvent::EnabledChange) restyle();
}

} // namespace vorlanta
