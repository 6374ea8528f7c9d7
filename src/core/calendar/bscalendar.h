#pragma once

#include <QString>

namespace vorlanta {

// Today's date in the Bikram Sambat calendar, "yyyy÷mm÷dd".
QString BsToday();
// Fiscal-year folder name of a date: the last two digits of the first and of the second
// Bikram Sambat year the fiscal year spans (it starts on the first of month 04).
QString FiscalYearOf(const QString &bsDate);

} // namespace vorlanta
