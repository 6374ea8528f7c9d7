#pragma once

#include "result.h"

#include <QString>
#include <cmath>
#include <optional>

namespace vorlanta {

// Amounts are doubles in rupees. Every test for zero or equality is made on the value rounded
// to paisa, so that float residue never shows a "0.00" row or fails a balanced voucher.
inline double roundPaisa(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

// Rounded in floating point rather than to an integer type, so that no stored amount, however
// large, overflows into a wrong answer.
inline bool isZeroAmount(double amount)
{
    return std::round(amount * 100.0) == 0.0;
}

inline bool sameAmount(double a, double b)
{
    return std::round(a * 100.0) == std::round(b * 100.0);
}

// The largest amount one line may carry: 10 kharab. Totals of lines within it stay exact in
// paisa far beyond any book's size.
inline constexpr double kAmountLimit = 1e12;

// A finite amount whose size is within the limit.
inline bool isAmountInRange(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) <= kAmountLimit;
}

// What every path that takes an amount says when it is not finite or beyond the limit.
QString amountLimitMessage();

// An amount read from text that comes from outside (a file, a command-line option), rounded
// to paisa. Separators dropped, an empty text is 0; refuses what is not a number, a negative
// number and an amount that is not finite or beyond the limit.
Result<double> ReadAmount(const QString &text);

// Text from grids and boxes may carry thousands separators; they are dropped before reading.
// Nothing when the text is not a number; an empty text is 0.
inline std::optional<double> parseAmountText(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// "##,##0.00": two decimals with thousands separators (international grouping, as the
// reports print it).
QString formatAmount(double amount);
// "0.00": two decimals, no separators.
QString formatPlain(double amount);

} // namespace vorlanta
