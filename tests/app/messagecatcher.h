/*
 * Looks every 10 ms for visible message boxes, records their text and icon and presses a button.
 * The timer also fires inside a box's own event loop, so a box that blocks its caller is still
 * answered. Queue answers before the action that opens the box.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Answers the message boxes a window shows during a test and remembers what they said.
// Boxes are answered with the queued answers in turn, then with their default button.
class MessageCatcher : public QObject
{
public:
    struct Seen
    {
        QString text;
        QMessageBox::Icon icon;
    };

    MessageCatcher()
    {
        mTimer.setInterval(10);
        connect(&mTimer, &QTimer::timeout, this, [this] { poll(); });
        mTimer.start();
    }

    void answerNext(QMessageBox::StandardButton button) { mAnswers << button; }
    QStringList texts() const
    {
        QStringList list;
        for (const Seen &s : mSeen)
            list << s.text;
        return list;
    }
    QString last() const { return mSeen.isEmpty() ? QString() : mSeen.last().text; }
    QMessageBox::Icon lastIcon() const
    {
        return mSeen.isEmpty() ? QMessageBox::NoIcon : mSeen.last().icon;
    }
    void clear() { mSeen.clear(); }

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible() || mHandled.contains(box)) continue;
            // Marked before the click, so a box still visible at the next poll is not answered
            // twice.
            mHandled << box;
            mSeen << Seen{box->text(), box->icon()};
            QAbstractButton *button = nullptr;
            // An answer is used up even if the box has no such button; the default button then
            // serves.
            if (!mAnswers.isEmpty()) button = box->button(mAnswers.takeFirst());
            if (!button) button = box->defaultButton();
            if (button)
                button->click();
            else
                box->reject();
        }
    }

    QTimer mTimer;
    QList<Seen> mSeen;
    QList<QMessageBox::StandardButton> mAnswers;
    // A QPointer turns null when its box is deleted, so a new box at the same address counts as
    // new.
    QList<QPointer<QMessageBox>> mHandled;
};
