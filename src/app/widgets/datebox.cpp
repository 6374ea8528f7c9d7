/*
 * Turns a line edit into a fixed ten-character date mask that is overwritten in place. Typed keys,
 * input method commits and pasted text are reduced to digit and separator steps, which edit a copy
 * of the text and store it through putText(). A textChanged handler backs this up by repairing or
 * undoing text that arrives another way. Selection on entry and the check on leaving are queued to
 * the event loop, so they act on the settled focus. Flags let an explicit validation cancel a
 * queued check and keep the message it shows from starting another.
 */
#include "datebox.h"

#include "widgets/messages.h"

#include "calendar/datecheck.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <utility>

namespace vorlanta {

namespace {
constexpr QChar kSeparator(0x00F7);
constexpr int kLength = 10;
const char *const kExemptProperty = "vorlantaSkipsDateCheck";

// Positions count from zero: 0-3 year, 5-6 month, 8-9 day.
bool isLiteralPosition(int i)
{
    return i == 4 || i == 7;
}

// Devanagari digits typed from a Nepali keyboard count as the same digits.
QChar asciiDigit(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c;
    if (c.unicode() >= 0x0966 && c.unicode() <= 0x096F) return QChar('0' + (c.unicode() - 0x0966));
    return QChar();
}
} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("dateBox"));
    setMaxLength(kLength);
    // Dragged text would be inserted or moved without passing through the key handling that keeps
    // the mask.
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAlignment(Qt::AlignCenter);
    mLastGood = emptyText();
    QLineEdit::setText(mLastGood);
    // Whatever reaches the text by another road (a plain setText, a platform edit action) must
    // keep the shape; anything else is undone.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Both repairs below set the text again and so re-enter this handler; they end here
        // because the new text is well formed.
        if (wellFormed(t)) {
            mLastGood = t;
            return;
        }
        const QString repaired = shaped(t);
        putText(repaired.isEmpty() ? mLastGood : repaired, 0);
    });
}

QString DateBox::emptyText() const
{
    QString s(kLength, mPrompt);
    s[4] = kSeparator;
    s[7] = kSeparator;
    return s;
}

void DateBox::setPrompt(QChar prompt)
{
    const QString old = text();
    // The new prompt must be in place before putText(), since the textChanged handler judges the
    // text by mPrompt and would reject the new characters.
    mPrompt = prompt;
    QString s = old;
    for (int i = 0; i < s.size(); ++i) {
        if (!isLiteralPosition(i) && asciiDigit(s[i]).isNull()) s[i] = mPrompt;
    }
    putText(wellFormed(s) ? s : emptyText(), 0);
}

bool DateBox::wellFormed(const QString &t) const
{
    if (t.size() != kLength) return false;
    for (int i = 0; i < kLength; ++i) {
        if (isLiteralPosition(i)
                ? t[i] != kSeparator
                : !(t[i] == mPrompt || (t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))))
            return false;
    }
    return true;
}

// Converts Devanagari digits and the accepted blanks to the box's own characters: with "=" as
// prompt, "2081÷04÷__" becomes "2081÷04÷==". An empty result means the text does not fit the mask,
// and callers test for that.
QString DateBox::shaped(const QString &t) const
{
    if (t.size() != kLength || t[4] != kSeparator || t[7] != kSeparator) return {};
    QString s = t;
    for (int i = 0; i < kLength; ++i) {
        if (isLiteralPosition(i)) continue;
        const QChar d = asciiDigit(s[i]);
        if (!d.isNull())
            s[i] = d;
        else if (s[i] == QLatin1Char('=') || s[i] == QLatin1Char('_') || s[i] == mPrompt)
            s[i] = mPrompt;
        else
            return {};
    }
    return s;
}

void DateBox::setDateText(const QString &t)
{
    const QString s = shaped(t);
    putText(s.isEmpty() ? emptyText() : s, 0);
}

void DateBox::putText(const QString &t, int cursor)
{
    // setText() leaves the caret at the end, so the caret is placed afterwards.
    if (t != text()) QLineEdit::setText(t);
    mLastGood = t;
    setCursorPosition(qBound(0, cursor, kLength));
}

void DateBox::selectWhenFocused(int start, int length)
{
    mPendingStart = start;
    mPendingLength = length;
    // With the focus already here no focusInEvent() will come to apply the selection, so it is
    // queued from this place. Otherwise it waits for that event.
    if (hasFocus()) {
        QPointer<DateBox> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->hasFocus()) self->applyPendingSelection();
        });
    }
}

bool DateBox::applyPendingSelection()
{
    if (mPendingStart < 0) return false;
    setSelection(mPendingStart, mPendingLength);
    // A negative start means nothing is pending, so a request is used once.
    mPendingStart = -1;
    return true;
}

void DateBox::exemptFromLeaveCheck(QWidget *widget)
{
    widget->setProperty(kExemptProperty, true);
}

QSize DateBox::sizeHint() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QFontMetrics fm(font());
    const QSize content(fm.horizontalAdvance(kNoDate.toString()) + 16, fm.height() + 6);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opt, content, this);
}

QSize DateBox::minimumSizeHint() const
{
    return sizeHint();
}

// Blanks the places from `from` up to but not including `to`, keeping the separators: (2, 6) on
// "2081÷04÷15" gives "20==÷=4÷15" with the caret at 2.
void DateBox::clearRange(int from, int to)
{
    QString s = text();
    for (int i = qMax(0, from); i < qMin(to, kLength); ++i) {
        if (!isLiteralPosition(i)) s[i] = mPrompt;
    }
    putText(s, from);
}

void DateBox::typeDigit(QChar digit)
{
    int p = cursorPosition();
    if (hasSelectedText()) {
        p = selectionStart();
        // A selection is blanked first, so typing 5 over a fully selected date gives "5===÷==÷==".
        clearRange(p, p + selectedText().size());
    }
    // A caret in front of a separator writes into the next part; past the last place the digit is
    // dropped.
    if (isLiteralPosition(p)) ++p;
    if (p >= kLength) return;
    QString s = text();
    s[p] = digit;
    ++p;
    // Steps over the separator after a finished part: the fourth year digit leaves the caret at 5,
    // not 4.
    if (isLiteralPosition(p)) ++p;
    putText(s, p);
}

void DateBox::typeSeparator()
{
    // "2081/4/" fills the month as 04: one digit typed into the month or the day part is
    // right-aligned, then the caret goes to the next part.
    int p = hasSelectedText() ? selectionStart() : cursorPosition();
    QString s = text();
    // Pads only when the first place is filled and the second is empty: "4=" becomes "04", while
    // "12" and "=4" stay as they are.
    auto padPart = [&](int first) {
        if (!asciiDigit(s[first]).isNull() && s[first + 1] == mPrompt) {
            s[first + 1] = s[first];
            s[first] = QLatin1Char('0');
        }
    };
    if (p <= 4) {
        p = 5;
    } else if (p <= 7) {
        // The fourth year digit has already moved the caret to 5, so the "/" typed after "2081"
        // must not skip the month. After a further "4" the caret is at 6, and the next "/" pads
        // and moves to 8.
        if (p == 5 && s[5] == mPrompt) return; // the caret has just arrived in an empty month
        padPart(5);
        p = 8;
    } else {
        if (p == 8 && s[8] == mPrompt) return;
        padPart(8);
        p = kLength;
    }
    putText(s, p);
}

void DateBox::erase(bool backwards)
{
    if (hasSelectedText()) {
        const int start = selectionStart();
        clearRange(start, start + selectedText().size());
        return;
    }
    int p = cursorPosition();
    // Backspace at 5 steps back over the separator to 3, blanks that digit and leaves the caret
    // there. At 0 nothing happens.
    if (backwards) {
        --p;
        if (isLiteralPosition(p)) --p;
        if (p < 0) return;
    } else {
        if (isLiteralPosition(p)) ++p;
        if (p >= kLength) return;
    }
    QString s = text();
    s[p] = mPrompt;
    // Delete keeps the caret where it was, and the digits behind it do not move up.
    putText(s, backwards ? p : cursorPosition());
}

void DateBox::pasteDigits()
{
    const QString clip = QApplication::clipboard()->text().trimmed();
    // A clipboard text that fits the mask replaces the whole date. Anything else is replayed from
    // the caret as if typed, skipping other characters: "2081-4-5" over a full selection gives
    // "2081÷04÷5=", the day unpadded because no separator follows it.
    if (const QString whole = shaped(clip); !whole.isEmpty()) {
        putText(whole, 0);
        selectAll();
        return;
    }
    for (QChar c : clip) {
        const QChar d = asciiDigit(c);
        if (!d.isNull())
            typeDigit(d);
        else if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == kSeparator)
            typeSeparator();
    }
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    // The base class still serves copying and caret movement in a read-only box.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        pasteDigits();
        return;
    }
    if (event == QKeySequence::Cut) {
        if (hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            const int start = selectionStart();
            clearRange(start, start + selectedText().size());
        }
        return;
    }
    // Swallowed because the base class would remove characters or bring back old text, bypassing
    // the mask.
    if (event == QKeySequence::Undo || event == QKeySequence::Redo ||
        event == QKeySequence::DeleteStartOfWord || event == QKeySequence::DeleteEndOfWord ||
        event == QKeySequence::DeleteCompleteLine || event == QKeySequence::DeleteEndOfLine)
        return;
    switch (event->key()) {
    case Qt::Key_Backspace:
        erase(true);
        return;
    case Qt::Key_Delete:
        erase(false);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Combinations with Ctrl, Alt or Meta, such as copy and select all, fall through to the base
    // class.
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && typed.size() == 1 && typed[0].isPrint()) {
        const QChar c = typed[0];
        if (const QChar d = asciiDigit(c); !d.isNull())
            typeDigit(d);
        else if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
                 c == kSeparator || c == QLatin1Char(' '))
            typeSeparator();
        return; // nothing else can be typed into a date
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::inputMethodEvent(QInputMethodEvent *event)
{
    // The base class is not called, since it would insert the composed text itself; only committed
    // digits are taken.
    const QString committed = event->commitString();
    for (QChar c : committed) {
        if (const QChar d = asciiDigit(c); !d.isNull()) typeDigit(d);
    }
    event->accept();
}

void DateBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Focus coming back from a popup, such as the context menu, must leave the text and selection
    // as they were.
    if (event->reason() == Qt::PopupFocusReason) return;
    if (mOnFocus != OnFocus::SelectAll) {
        const QString shown = DateBoxTextOnFocus(text(), mPrompt);
        if (shown != text()) putText(shown, 0);
    }
    // Queued so that the click that gave the focus does not undo the selection.
    QPointer<DateBox> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->hasFocus()) return;
        // A selection requested by a failed check wins over selecting everything, so the faulty
        // part stays marked.
        if (self->applyPendingSelection()) {
        } else if (self->selectsAllOnFocus()) {
            self->selectAll();
        } else {
            self->keepCaretAtFirstEmpty();
        }
    });
}

void DateBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // While mChecking is set, the focus is lost to the validation message itself, which must not
    // queue another check.
    if (mOnLeave == OnLeave::Nothing || mChecking || mLeaveCheckQueued) return;
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        return; // switching windows or opening a menu is not leaving the box
    }
    mLeaveCheckQueued = true;
    QPointer<DateBox> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->runLeaveCheck();
    });
}

void DateBox::runLeaveCheck()
{
    // ValidateDateBox() clears the flag when a command has checked the box in the meantime, which
    // turns this queued call into a no-op.
    if (!mLeaveCheckQueued) return;
    mLeaveCheckQueued = false;
    // A box that is hidden, or that has regained the focus, has not been left for another field.
    if (!isVisible() || !window()->isVisible() || hasFocus()) return;
    const QWidget *next = QApplication::focusWidget();
    if (next && next->property(kExemptProperty).toBool()) return;
    // Another message is up (a command's own check): it has the word.
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != window()) return;
    if (mOnLeave == OnLeave::Normalise) {
        NormaliseDateBox(this);
        emit leaveChecked(true);
    } else {
        emit leaveChecked(ValidateDateBox(this));
    }
}

// Gives 5 for "2081÷==÷==" and kLength for a full date, where the caret may then stand anywhere.
int DateBox::firstEmptyPosition() const
{
    const QString t = text();
    for (int i = 0; i < t.size(); ++i) {
        if (!isLiteralPosition(i) && t[i] == mPrompt) return i;
    }
    return kLength;
}

// A click into the empty part of the mask would start typing in the middle ("====÷20÷81"):
// the caret goes to the first empty place instead. A selection the user drags is kept.
void DateBox::keepCaretAtFirstEmpty()
{
    if (isReadOnly() || hasSelectedText()) return;
    const int first = firstEmptyPosition();
    // Moves the caret back but not forward, so a click on a digit already entered can still
    // correct it.
    if (cursorPosition() > first) setCursorPosition(first);
}

// A box that was entered with its whole date selected keeps it so when it is clicked, as when
// the click itself brings the focus: typing then replaces the date instead of starting where
// the click fell. A drag still selects a part, and once the user has typed, a click places the
// caret.
void DateBox::mousePressEvent(QMouseEvent *event)
{
    // Recorded before the base class handles the press, because that clears the selection being
    // tested.
    mClickSelectsAll = event->button() == Qt::LeftButton && selectsAllOnFocus() &&
                       hasSelectedText() && selectedText() == text();
    QLineEdit::mousePressEvent(event);
}

void DateBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The flag serves one click. A drag leaves a selection of its own, which is kept; after
    // selectAll() the caret call below does nothing, as it returns when text is selected.
    if (std::exchange(mClickSelectsAll, false) && !hasSelectedText()) selectAll();
    keepCaretAtFirstEmpty();
}

void DateBox::contextMenuEvent(QContextMenuEvent *event)
{
    // Replaces the standard menu, whose editing actions change the text directly; Paste here takes
    // the same route as the keyboard.
    QMenu menu(this);
    QAction *copyAction = menu.addAction(tr("&Copy"), this, &QLineEdit::copy);
    copyAction->setEnabled(hasSelectedText());
    QAction *pasteAction = menu.addAction(tr("&Paste"), this, [this] { pasteDigits(); });
    pasteAction->setEnabled(!isReadOnly());
    menu.addSeparator();
    menu.addAction(tr("Select All"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}

bool ValidateDateBox(DateBox *box)
{
    box->mLeaveCheckQueued = false; // a command checks now; the queued leave check is moot
    const DateBoxCheck result = ValidateDateBox(box->text(), box->prompt());
    // The check may return a changed text, which is shown even when the date is refused.
    if (result.text != box->text()) box->setDateText(result.text);
    if (result.valid) return true;
    // Without a message the refusal is silent and the focus stays where it is.
    if (!result.message.isEmpty()) {
        box->mChecking = true;
        showMessage(box, result.message, Outcome::Icon::Information);
        box->mChecking = false;
        // Requested before setFocus(), so that the queued part of focusInEvent() finds it pending;
        // a box that still has the focus applies it through its own timer.
        box->selectWhenFocused(result.selectStart, result.selectLength);
        box->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

void NormaliseDateBox(DateBox *box)
{
    // setDateText() shows the empty mask if the result does not have the box's shape.
    box->setDateText(NormaliseDateBox(box->text()));
}

} // namespace vorlanta
