#pragma once

#include <QString>

namespace vorlanta {

// The account name a printed voucher line shows: the name alone, or, for a line that carries
// a quantity, the name with the quantity and the rate in parentheses (the stored font draws
// "-" and "_" as parentheses and "?=" as the rupee sign).
class PrintedLineName
{
public:
    // Voucher window: name -qty ?=rate_ with the rate as stored.
    static QString withRate(const QString &name, double pqty, double sqty, double rate);
    // "Print Voucher" and the register: name -qty unit÷?=rate_ with the rate in "0.00".
    static QString withUnit(const QString &name, double pqty, double sqty, const QString &unit,
                            double rate);
    // A stored number as it reads in a text: no trailing zeros, up to 15 significant digits.
    static QString numberText(double value);
};

} // namespace vorlanta
