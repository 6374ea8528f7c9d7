#pragma once

#include <QLineEdit>

namespace vorlanta {

// A box for one Bikram Sambat date, "yyyy÷mm÷dd". Its text always has ten characters: the two
// "÷" at characters 5 and 8 stay put, the eight other places hold digits or the prompt
// character ("====÷==÷==" is an untouched box). Typing overwrites, Backspace and Delete put
// the prompt back, a "/" or "-" finishes the year or month part. text() is the full form.
class DateBox : public QLineEdit
{
    Q_OBJECT
public:
    // What the box does when it gains the focus: select its whole text, or turn "no date"
    // into the untouched box so that the user types into an empty mask, or both.
    enum class OnFocus
    {
        SelectAll,
        ClearNoDate,
        ClearNoDateSelectAll
    };
    // The check it runs when the user leaves it.
    enum class OnLeave
    {
        Nothing,
        Validate,
        Normalise
    };

    explicit DateBox(QWidget *parent = nullptr);

    void setPrompt(QChar prompt);
    QChar prompt() const { return mPrompt; }
    void setFocusBehaviour(OnFocus behaviour) { mOnFocus = behaviour; }
    OnFocus focusBehaviour() const { return mOnFocus; }
    bool selectsAllOnFocus() const { return mOnFocus != OnFocus::ClearNoDate; }
    void setLeaveCheck(OnLeave check) { mOnLeave = check; }
    OnLeave leaveCheck() const { return mOnLeave; }

    // Puts a date text into the box. "=" and "_" read as the box's prompt; a text that does not
    // have the box's shape leaves the box untouched (empty).
    void setDateText(const QString &text);
    QString dateText() const { return text(); }
    QString emptyText() const;
    bool isUntouched() const { return text() == emptyText(); }

    // Selects a part of the text once the box has the focus (after a check sent the user back).
    void selectWhenFocused(int start, int length);

    // A widget that takes the focus away without the leave check (a Cancel button).
    static void exemptFromLeaveCheck(QWidget *widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The leave check ran; valid is false when it refused the text.
    void leaveChecked(bool valid);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend bool ValidateDateBox(DateBox *box);
    bool wellFormed(const QString &text) const;
    QString shaped(const QString &text) const;
    void typeDigit(QChar digit);
    void typeSeparator();
    void erase(bool backwards);
    void clearRange(int from, int to);
    void pasteDigits();
    void putText(const QString &text, int cursor);
    void runLeaveCheck();
    bool applyPendingSelection();
    int firstEmptyPosition() const;
    void keepCaretAtFirstEmpty();

    QChar mPrompt = QLatin1Char('=');
    OnFocus mOnFocus = OnFocus::SelectAll;
    OnLeave mOnLeave = OnLeave::Nothing;
    QString mLastGood;
    bool mLeaveCheckQueued = false;
    bool mChecking = false;
    bool mClickSelectsAll = false;
    int mPendingStart = -1;
    int mPendingLength = 0;
};

// The validating check on a box: an untouched box becomes "0000÷00÷00" and is refused without a
// message, "0000÷00÷00" likewise; a bad date shows its message (information icon), puts the
// focus back into the box and selects the faulty part. True only for a valid date.
bool ValidateDateBox(DateBox *box);
// The normalising check: repairs the text in place without a message, falling back to today.
void NormaliseDateBox(DateBox *box);

} // namespace vorlanta
