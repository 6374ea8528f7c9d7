#pragma once

#include "vouchers/amountcalculator.h"

#include <QWidget>

class QPlainTextEdit;
class QToolButton;

namespace vorlanta {

// "E-Calculator": a text area beside the voucher window in which each line ended with Enter is
// worked out ("Result: ..." or the error text below it). "cls" clears the area; Escape closes
// the window and leaves the last result on the clipboard for an amount box.
class CalculatorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget *parent = nullptr);

    QPlainTextEdit *textArea() const { return mText; }
    const AmountCalculator &calculator() const { return mCalculator; }

    // Closes the window, or its sub-window when it is a child of the main window.
    void closeWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enterPressed();

    AmountCalculator mCalculator;
    QPlainTextEdit *mText = nullptr;
    QToolButton *mClose = nullptr;
};

} // namespace vorlanta
