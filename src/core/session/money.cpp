#include "money.h"

#include <QLocale>

namespace vorlanta {

QString formatAmount(double amount)
{
    static const QLocale c(QLocale::English, QLocale::UnitedStates);
    double r = roundPaisa(amount);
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

} // namespace vorlanta
