/*
 * Evaluates the text line before the caret when Enter is pressed and tells the text area what to
 * do with the key. enter cuts the line out, handles a blank line and CLS itself, and passes the
 * rest to evaluate, whose value resultText formats. The last good value is kept in mLast and
 * survives later errors.
 */
#include "amountcalculator.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>

namespace vorlanta {

namespace {

double intPart(double v)
{
    return std::floor(v);
}

// Differs from intPart below zero: for -2.5 this gives -2, while intPart gives -3.
double fixPart(double v)
{
    return std::trunc(v);
}

double roundEven(double v)
{
    // Halves go to the even neighbour, as the old expression language rounded.
    return std::nearbyint(v);
}

double sign(double v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

} // namespace

std::optional<double> AmountCalculator::evaluate(const QString &expression)
{
    // Function names of the old expression language are not case-sensitive.
    const std::string expr = expression.trimmed().toLower().toStdString();
    if (expr.empty()) return std::nullopt;
    try {
        mu::Parser parser;
        parser.DefineFun("int", intPart);
        parser.DefineFun("fix", fixPart);
        parser.DefineFun("round", roundEven);
        parser.DefineFun("sqr", static_cast<double (*)(double)>(std::sqrt));
        parser.DefineFun("sgn", sign);
        parser.DefineFun("atn", static_cast<double (*)(double)>(std::atan));
        parser.SetExpr(expr);
        const double value = parser.Eval();
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const mu::Parser::exception_type &) {
        return std::nullopt;
    }
}

QString AmountCalculator::resultText(double value)
{
    // Negative zero also equals 0.0, so it is written as "0" without a sign.
    if (value == 0.0) return QStringLiteral("0");
    return QString::number(value, 'G', 15);
}

AmountCalculator::EnterResult AmountCalculator::enter(const QString &text, int caret)
{
    const QString before = text.left(std::clamp(caret, 0, static_cast<int>(text.size())));
    QString line = before.mid(before.lastIndexOf(QLatin1Char('\n')) + 1);
    line.remove(QLatin1Char('\r'));
    // Text before the last comma is dropped: "rent, 5, 2*3" leaves " 2*3", which gives 6.
    const QString expression = line.mid(line.lastIndexOf(QLatin1Char(',')) + 1);

    EnterResult r;
    if (expression.trimmed().isEmpty()) {
        r.action = EnterResult::Action::Beep;
        return r;
    }
    if (expression.trimmed().compare(QStringLiteral("CLS"), Qt::CaseInsensitive) == 0) {
        r.action = EnterResult::Action::Clear;
        return r;
    }
    if (const std::optional<double> value = evaluate(expression)) {
        mLast = value;
        r.insert = QStringLiteral("\nResult: ") + resultText(*value);
    } else if (!expression.trimmed().startsWith(QStringLiteral("Error:"))) {
        // Reached only when the line is not itself an error message; Enter on such a line adds
        // just the line break.
        r.insert = QLatin1Char('\n') + errorText();
    }
    return r;
}

} // namespace vorlanta
