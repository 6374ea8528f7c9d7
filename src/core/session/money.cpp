/*
 * Formats amounts for display and reads them from outside text, rounding to paisa both ways.
 */
#include "money.h"

#include "text/textlimits.h"

#include <QLocale>

namespace vorlanta {

QString formatAmount(double amount)
{
    static const QLocale c(QLocale::English, QLocale::UnitedStates);
    double r = roundPaisa(amount);
    // Negative zero equals 0.0, so -0.001, which rounds to it, gets its sign removed here.
    if (r == 0.0)
        r = 0.0; // no "-0.00"
    return c.toString(r, 'f', 2);
}

QString formatPlain(double amount)
{
    double r = roundPaisa(amount);
    if (r == 0.0)
        r = 0.0;
    return QString::number(r, 'f', 2);
}

QString amountLimitMessage()
{
    return QStringLiteral("An amount must be a number no larger than 1,000,000,000,000.00 "
                          "(10 kharab).");
}

Result<double> ReadAmount(const QString &text)
{
    const std::optional<double> value = parseAmountText(text);
    if (!value || *value < 0)
        return Outcome::failure(
            QStringLiteral("'%1' is not an amount").arg(quotedExcerpt(text.trimmed())));
    // Qt reads "inf" and "nan" as numbers and neither is below zero, so this test has to refuse
    // them.
    if (!isAmountInRange(*value))
        return Outcome::failure(
            QStringLiteral("'%1': %2").arg(quotedExcerpt(text.trimmed()), amountLimitMessage()));
    return roundPaisa(*value);
}

} // namespace vorlanta
