#pragma once

#include <QString>
#include <cmath>

namespace vorlanta {

// Amounts are doubles in rupees. Every test for zero or equality is made on the value rounded
// to paisa, so that float residue never shows a "0.00" row or fails a balanced voucher.
inline double roundPaisa(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

inline bool isZeroAmount(double amount)
{
    return std::llround(amount * 100.0) == 0;
}

inline bool sameAmount(double a, double b)
{
    return std::llround(a * 100.0) == std::llround(b * 100.0);
}

// Text from grids and boxes may carry thousands separators; they are dropped before reading.
inline double parseAmountText(const QString &text, bool *ok = nullptr)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return 0.0;
    }
    return t.toDouble(ok);
}

// "##,##0.00": two decimals with thousands separators (international grouping, as the
// reports print it).
QString formatAmount(double amount);
// "0.00": two decimals, no separators.
QString formatPlain(double amount);

} // namespace vorlanta
