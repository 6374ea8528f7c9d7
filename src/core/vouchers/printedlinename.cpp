/*
 * Builds the account name of a printed voucher line, adding the summed quantity and the rate when
 * there is a quantity.
 */
#include "printedlinename.h"

#include "session/money.h"

namespace vorlanta {

namespace {

// The two quantities count as one sum, so 5 and -5 read as no quantity.
bool hasQuantity(double pqty, double sqty)
{
    return pqty + sqty != 0.0;
}

} // namespace

QString PrintedLineName::numberText(double value)
{
    // Negative zero ends here too, so it never prints as "-0".
    if (value == 0.0) return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString PrintedLineName::withRate(const QString &name, double pqty, double sqty, double rate)
{
    if (!hasQuantity(pqty, sqty)) return name;
    return name + QStringLiteral(" -") + numberText(pqty + sqty) + QStringLiteral(" ?=") +
           numberText(rate) + QLatin1Char('_');
}

QString PrintedLineName::withUnit(const QString &name, double pqty, double sqty,
                                  const QString &unit, double rate)
{
    if (!hasQuantity(pqty, sqty)) return name;
    return name + QStringLiteral(" -") + numberText(pqty + sqty) + QLatin1Char(' ') + unit +
           QStringLiteral("\u00F7?=") + formatPlain(rate) + QLatin1Char('_');
}

} // namespace vorlanta
