#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace vorlanta {

// The Bikram Sambat calendar. Dates travel as text "yyyy÷mm÷dd" (separator U+00F7, fields
// zero-padded): fixed width makes text order date order, which the books rely on. Reading a
// date text is positional: the year is characters 1-4, the month characters 6-7 and the day the
// last two characters, each the number formed by its leading digits (0 when there are none), so
// "2081/01/01" reads like "2081÷01÷01" and a half-typed "207=÷05÷01" reads as year 207.
//
// The month lengths come from a table covering BS 1500 to 5000. Operations given a date outside
// it (or a month outside 1..12) return an empty text, -1 or 0 as each says; callers keep to the
// range.

inline constexpr int kBsFirstYear = 1500;
inline constexpr int kBsLastYear = 5000;
inline constexpr QChar kBsSeparator = QChar(0x00F7);

struct BsDate
{
    qint16 year = 0;
    quint8 month = 0;
    quint8 day = 0;

    // Positional reading as described above. Fields that do not fit the struct read as 0.
    static BsDate fromText(const QString &text);
    // "yyyy÷mm÷dd".
    QString text() const;
    // Year in the table, month 1..12 and day 1..the month's length.
    bool isInCalendar() const;

    friend bool operator==(const BsDate &, const BsDate &) = default;
};

// "yyyy÷mm÷dd" of the three numbers.
QString BsDateText(int year, int month, int day);
// The number formed by the leading decimal digits of text.mid(from, length); 0 if none.
int ReadDateField(const QString &text, qsizetype from, qsizetype length);

// Days in the month (29..32); 0 for a year outside 1500..5000 or a month outside 1..12.
int BsMonthLength(int year, int month);
// Days in the year (365 or 366); 0 outside the table.
int BsYearLength(int year);

// Day number of a date counted from 1500÷01÷01 (day 0). A day past its month's end carries into
// the following months (2070÷01÷35 is 2070÷02÷04) and day 0 is the last day of the month
// before. -1 when the result is not a day of the table or the month is outside 1..12.
qint32 BsOrdinal(const BsDate &date);
// The date of a day number; a zero date when it is outside the table.
BsDate BsFromOrdinal(qint32 ordinal);

// Days from the earlier of the two dates to the later one, never negative; -1 when either date
// is outside the table.
qint32 BsDaysBetween(const QString &dateA, const QString &dateB);
// The date n days after `date` ("yyyy÷mm÷dd"); n may also be negative. Empty when the start or
// the result falls outside the table.
QString BsAddDays(const QString &date, qint32 n);

// BS date of a Gregorian date (proleptic Gregorian for every year); empty outside the table
// (before 1443/04/05 or after 4944/05/31) or for an invalid date.
QString AdToBs(const QDate &ad);
// The same for a Gregorian date text "yyyy/mm/dd" (also "yyyy-mm-dd").
QString AdToBs(const QString &adText);
// Gregorian date of a BS date.
QDate BsToAdDate(const QString &bsText);
// "yyyy/mm/dd"; empty outside the table.
QString BsToAd(const QString &bsText);

// Today's date in the Bikram Sambat calendar, "yyyy÷mm÷dd".
QString BsToday();
// Fiscal-year folder name of a date: the last two digits of the first and of the second
// Bikram Sambat year the fiscal year spans (it starts on the first of month 04).
QString FiscalYearOf(const QString &bsDate);

// "Baishakh" .. "Chaitra" for 1..12; empty otherwise.
QString BsMonthName(int month);
// The Nepali week-day name in the stored (legacy font) form, by week-day number with
// Sunday = 1; empty for any other number.
QString NepaliWeekdayName(int dayNumber);
// Week-day number (Sunday = 1) of a BS date; 0 outside the table.
int BsWeekdayNumber(const QString &bsText);

} // namespace vorlanta
