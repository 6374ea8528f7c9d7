#include "bscalendar.h"

namespace vorlanta {

// Placeholder until the calendar lands.
QString BsToday()
{
    return QStringLiteral("2083\u00F708\u00F728");
}

QString FiscalYearOf(const QString &bsDate)
{
    const int y = bsDate.left(4).toInt();
    const int m = bsDate.mid(5, 2).toInt();
    const int first = m >= 4 ? y : y - 1;
    return QStringLiteral("%1%2").arg(first % 100, 2, 10, QLatin1Char('0')).arg((first + 1) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace vorlanta
