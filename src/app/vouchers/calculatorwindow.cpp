/*
 * Shows a text area that works as a calculator pad. The keys go to the text area, so the window
 * watches them through an event filter: Enter hands the whole text and the cursor position to
 * mCalculator, and Escape copies the last result and closes. The calculator decides what Enter
 * does, and enterPressed() carries it out on the text.
 */
#include "calculatorwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorlanta {

CalculatorWindow::CalculatorWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Calculator"));
    setWindowTitle(QStringLiteral("E-Calculator"));

    auto *title = new QLabel(QStringLiteral("E-Calculator"));
    title->setObjectName(QStringLiteral("title"));
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);

    mClose = new QToolButton;
    mClose->setObjectName(QStringLiteral("close"));
    mClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    mClose->setToolTip(QStringLiteral("Close"));
    mClose->setAccessibleName(QStringLiteral("Close"));
    mClose->setAutoRaise(true);
    mClose->setFocusPolicy(Qt::NoFocus);
    connect(mClose, &QToolButton::clicked, this, [this] { closeWindow(); });

    mText = new QPlainTextEdit;
    mText->setObjectName(QStringLiteral("text"));
    // Tab moves on to the next widget instead of putting a tab character into a calculation.
    mText->setTabChangesFocus(true);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(font().pointSizeF() * 1.1);
    mText->setFont(mono);
    mText->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(mClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(top);
    layout->addWidget(mText, 1);
    // Giving the window the focus puts the cursor straight into the text area.
    setFocusProxy(mText);
    resize(300, 320);
}

void CalculatorWindow::closeWindow()
{
    // Inside the main window the parent is the sub-window, and closing that takes its frame along.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

bool CalculatorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mText && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The result decides whether the key is swallowed (true) or still reaches the text area
        // (false).
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return enterPressed();
        if (key->key() == Qt::Key_Escape) {
            // The last result goes where the user will paste it: an amount box.
            if (const auto last = mCalculator.lastResult())
                QApplication::clipboard()->setText(AmountCalculator::resultText(*last));
            closeWindow();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CalculatorWindow::enterPressed()
{
    QTextCursor cursor = mText->textCursor();
    const AmountCalculator::EnterResult r =
        mCalculator.enter(mText->toPlainText(), cursor.position());
    switch (r.action) {
    case AmountCalculator::EnterResult::Action::Beep:
        QApplication::beep();
        return true;
    case AmountCalculator::EnterResult::Action::Clear:
        mText->clear();
        return true;
    case AmountCalculator::EnterResult::Action::Insert:
        // textCursor() gave a copy, so it is set back after the insertion; the line break then
        // lands behind the result and typing goes on in a new line.
        cursor.insertText(r.insert);
        mText->setTextCursor(cursor);
        return false; // the key's own line break follows
    }
    return false;
}

} // namespace vorlanta
