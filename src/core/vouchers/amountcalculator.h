#pragma once

#include <QString>
#include <optional>

namespace vorlanta {

// The "E-Calculator" beside the voucher window: a text area in which each line typed and
// ended with Enter is worked out. Arithmetic goes through a real expression parser, never
// through the database.
class AmountCalculator
{
public:
    // What the text area does with an Enter key.
    struct EnterResult
    {
        enum class Action
        {
            Beep,  // blank line: the key is swallowed
            Clear, // "CLS": the whole text is cleared and the key swallowed
            Insert // `insert` goes in at the caret, then the key's own line break
        };
        Action action = Action::Insert;
        QString insert;
    };

    // Enter with the caret at `caret` in `text`: the last line before the caret is worked
    // out; when it holds commas only the part after the last one counts.
    EnterResult enter(const QString &text, int caret);

    // The value of an arithmetic expression (+ - * / ^, parentheses, numbers and a few
    // functions such as abs, sqr, int, round); nothing for a syntax error or a result that
    // is not a finite number (a division by zero).
    static std::optional<double> evaluate(const QString &expression);
    // How a result is written: up to 15 significant digits, no trailing zeros.
    static QString resultText(double value);

    std::optional<double> lastResult() const { return mLast; }

    static QString errorText() { return QStringLiteral("Error: <Syntax Error or type mismatch>"); }

private:
    std::optional<double> mLast;
};

} // namespace vorlanta
