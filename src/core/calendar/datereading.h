#pragma once

#include "session/result.h"

#include <QString>

namespace vorlanta {

// Reading a date that arrives as text from outside the date boxes: a file being imported or a
// command-line option. The boxes repair or flag what is typed into them; text from outside is
// either a real day of the calendar ("yyyy÷mm÷dd") or refused with the reason.

// Accepts year, month and day separated by "÷", "/", "-" or "." (the same separator twice), a
// four-digit year and a one- or two-digit month and day, which are padded: "2081/4/15" reads as
// 2081÷04÷15. Refuses anything else (a third separator, trailing characters, a three-digit
// day), a year outside the calendar table, a month outside 1..12 and a day past the month's
// length in the table. The error quotes the text; callers add the line or option it came from.
Result<QString> ReadBsDate(const QString &text);

// The days of a fiscal year named by its folder ("8182": 2081÷04÷01 up to the day before
// 2082÷04÷01). Empty first and last when the name is not four digits or lies outside the table.
struct FiscalYearSpan
{
    QString first;
    QString last;

    bool isValid() const { return !first.isEmpty(); }
    bool contains(const QString &date) const { return date >= first && date <= last; }
};
FiscalYearSpan FiscalYearSpanOf(const QString &fiscalYear);

// ReadBsDate, then the fiscal year: a date outside the span is refused as well (an invalid span
// refuses nothing more).
Result<QString> ReadBsDateInYear(const QString &text, const QString &fiscalYear);

// Why a date typed into a window cannot be stored in the book of `fiscalYear`: not a day of the
// calendar, or a day outside the fiscal year. The message always names the fiscal year's first
// and last day, so the user knows what to type. Empty when the date is a day of the year (or
// when the year's span is unknown and the date is a calendar day).
QString BookDateRefusal(const QString &date, const QString &fiscalYear);

} // namespace vorlanta
