/*
 * Date box text is handled in two ways: ValidateDateBox reports what is wrong and which part to
 * select, while NormaliseDateBox silently rewrites the text into a calendar day or falls back to
 * today. The first rests on CheckDateText, which tests ranges alone; the second asks the calendar
 * table for the month's length. "No date" goes round in a circle: leaving an untouched box turns
 * it into zeros, and DateBoxTextOnFocus turns the zeros back into prompts.
 */
#include "datecheck.h"

#include "bscalendar.h"

namespace vorlanta {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString NoDateText()
{
    return kNoDate.toString();
}

QString EmptyDateBoxText(QChar prompt)
{
    return QString(4, prompt) + kBsSeparator + QString(2, prompt) + kBsSeparator +
           QString(2, prompt);
}

// Separators are skipped wherever they stand. An empty text passes the loop, reads as year 0 and
// gives DateBadYear; "2081/01/01" stops at the slash, although fromText could read it.
int CheckDateText(const QString &text)
{
    for (const QChar c : text) {
        if (c != kBsSeparator && !isAsciiDigit(c)) return DateNotADate;
    }
    const BsDate d = BsDate::fromText(text);
    if (d.year < 1500 || d.year > 6000) return DateBadYear;
    if (d.month < 1 || d.month > 12) return DateBadMonth;
    if (d.day < 1 || d.day > 32) return DateBadDay;
    return DateValid;
}

QString DateCheckMessage(int code)
{
    switch (code) {
    case DateNotADate:
        return QStringLiteral("Not a valid date.");
    case DateBadYear:
        return QStringLiteral("Not a valid year [Year must be in between 1500 to 6000]");
    case DateBadMonth:
        return QStringLiteral("Not a valid Month [Month must be in between 1 to 12]");
    case DateBadDay:
        return QStringLiteral("Invalid day[Day must be between 1 to 32].");
    default:
        return {};
    }
}

DateBoxCheck ValidateDateBox(const QString &text, QChar prompt)
{
    DateBoxCheck r;
    r.text = text;
    // Set before the two empty cases return, so an untouched box leaves with code 1 and
    // "0000÷00÷00" with code 2; callers go by valid and message.
    r.code = CheckDateText(text);
    if (text == EmptyDateBoxText(prompt)) {
        r.text = NoDateText();
        return r;
    }
    if (text == NoDateText()) return r;
    if (r.code == DateValid) {
        r.valid = true;
        return r;
    }
    r.message = DateCheckMessage(r.code);
    switch (r.code) {
    case DateBadYear:
        r.selectStart = 0;
        r.selectLength = 4;
        break;
    case DateBadMonth:
        r.selectStart = 5;
        r.selectLength = 2;
        break;
    case DateBadDay:
        r.selectStart = 8;
        r.selectLength = 2;
        break;
    default:
        r.selectStart = 0;
        r.selectLength = int(text.size());
        break;
    }
    return r;
}

QString NormaliseDateBox(const QString &text, const QString &today)
{
    const auto fallback = [&today] { return today.isEmpty() ? BsToday() : today; };

    // The box always holds ten characters; pad a short text with prompts so the fields stay put.
    QString t = text.leftJustified(10, QLatin1Char('='), true);
    t[4] = kBsSeparator;
    t[7] = kBsSeparator;
    const int year = ReadDateField(t, 0, 4);
    int month = ReadDateField(t, 5, 2);
    int day = ReadDateField(t, 8, 2);
    t.replace(5, 2, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    t.replace(8, 2, QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));

    // Text order alone lets "207=÷05÷01" through, because '=' sorts after the digits; its year
    // reads as 207 and the numeric test catches it. "5000÷13÷01" sorts past the last day and is
    // replaced, not repaired to month 12.
    if (t == NoDateText() || t == EmptyDateBoxText() || t < BsDateText(1500, 1, 1) ||
        t > BsDateText(5000, 12, 31) || year < kBsFirstYear || year > kBsLastYear)
        return fallback();

    if (month == 0)
        month = 1;
    else if (month > 12)
        month = 12;
    t.replace(5, 2, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));

    // The month must be clamped first: BsMonthLength returns 0 for month 13, which would turn the
    // day into 00. "2083÷08÷32" ends as "2083÷08÷29".
    const int length = BsMonthLength(year, month);
    if (day == 0)
        day = 1;
    else if (day > length)
        day = length;
    t.replace(8, 2, QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
    return t;
}

QString DateBoxTextOnFocus(const QString &text, QChar prompt)
{
    return text == NoDateText() ? EmptyDateBoxText(prompt) : text;
}

} // namespace vorlanta
