/*
 * Converts between Bikram Sambat and Gregorian dates by way of a day number counted from the first
 * day of the table. Texts are read into a BsDate, BsOrdinal() turns that into a day number, and
 * BsFromOrdinal() turns a number back; differences, additions and Gregorian conversion are then
 * plain integer arithmetic. All of them share one table of month lengths and month starts. Dates
 * outside it give -1, 0 or an empty value, depending on the return type.
 */
#include "bscalendar.h"

#include "bscalendardata.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <array>

namespace vorlanta {

namespace {

constexpr int kYears = kBsLastYear - kBsFirstYear + 1;
constexpr int kMonths = kYears * 12;

// 1500÷01÷01 falls on this Gregorian date.
const QDate kEpochAd(1443, 4, 5);

// Month lengths and the day number of the first day of every month (plus one past the end),
// built once from the pattern groups and only read afterwards.
struct CalendarTable
{
    // Both arrays are indexed by (year - kBsFirstYear) * 12 + month - 1.
    std::array<quint8, kMonths> lengths{};
    std::array<qint32, kMonths + 1> monthStart{};

    CalendarTable()
    {
        // Each group pairs one pattern of twelve month lengths with the comma-separated years that
        // follow it.
        for (const BsPatternGroup &group : kBsPatternGroups) {
            const QList<QByteArray> pattern = QByteArray(group.lengths).split(',');
            Q_ASSERT(pattern.size() == 12);
            for (const QByteArray &y : QByteArray(group.years).split(',')) {
                const int year = y.toInt();
                Q_ASSERT(year >= kBsFirstYear && year <= kBsLastYear);
                for (int m = 0; m < 12; ++m)
                    lengths[(year - kBsFirstYear) * 12 + m] = quint8(pattern.at(m).toInt());
            }
        }
        // A running sum: lengths 31 and 32 give the starts 0, 31 and 63. Starts therefore only
        // rise, which the binary search in BsFromOrdinal() relies on.
        qint32 day = 0;
        for (int i = 0; i < kMonths; ++i) {
            Q_ASSERT(lengths[i] >= 29 && lengths[i] <= 32); // every year listed once
            monthStart[i] = day;
            day += lengths[i];
        }
        monthStart[kMonths] = day;
    }
};

const CalendarTable &table()
{
    static const CalendarTable t; // built on first use, thread-safe
    return t;
}

// Guards the array index, so it has to be asked before any lookup by year and month.
bool inTable(int year, int month)
{
    return year >= kBsFirstYear && year <= kBsLastYear && month >= 1 && month <= 12;
}

qint32 ordinalOf(const QString &text)
{
    return BsOrdinal(BsDate::fromText(text));
}

} // namespace

// Reads digits up to the first other character or the end of the field; a field with no leading
// digit, or one past the end of the text, gives 0.
int ReadDateField(const QString &text, qsizetype from, qsizetype length)
{
    int value = 0;
    const qsizetype end = std::min(text.size(), from + length);
    for (qsizetype i = std::max<qsizetype>(from, 0); i < end; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

BsDate BsDate::fromText(const QString &text)
{
    // The year and month sit at fixed places, but the day is taken from the last two characters:
    // 2081÷05÷12 gives 2081, 5 and 12.
    const int y = ReadDateField(text, 0, 4);
    const int m = ReadDateField(text, 5, 2);
    const int d = ReadDateField(text, std::max<qsizetype>(text.size() - 2, 0), 2);
    return BsDate{qint16(y), quint8(m), quint8(d)};
}

QString BsDate::text() const
{
    return BsDateText(year, month, day);
}

bool BsDate::isInCalendar() const
{
    // Outside the table the month length is 0, so no day can pass.
    return day >= 1 && day <= BsMonthLength(year, month);
}

QString BsDateText(int year, int month, int day)
{
    const auto field = [](int value, int width) {
        // Pads short numbers with zeros but does not cut long ones. The fixed widths put the
        // fields where fromText() looks for them.
        return QString::number(value).rightJustified(width, QLatin1Char('0'));
    };
    return field(year, 4) + kBsSeparator + field(month, 2) + kBsSeparator + field(day, 2);
}

int BsMonthLength(int year, int month)
{
    if (!inTable(year, month)) return 0;
    return table().lengths[(year - kBsFirstYear) * 12 + month - 1];
}

int BsYearLength(int year)
{
    if (!inTable(year, 1)) return 0;
    const auto &starts = table().monthStart;
    // The extra entry at the end of monthStart makes this work for the last year too.
    const int i = (year - kBsFirstYear) * 12;
    return starts[i + 12] - starts[i];
}

qint32 BsOrdinal(const BsDate &date)
{
    if (!inTable(date.year, date.month)) return -1;
    const CalendarTable &t = table();
    // The day is not held to the month's length: day 32 of a 31-day month counts as the 1st of the
    // next. isInCalendar() is the strict test.
    const qint32 ordinal =
        t.monthStart[(date.year - kBsFirstYear) * 12 + date.month - 1] + qint32(date.day) - 1;
    if (ordinal < 0 || ordinal >= t.monthStart[kMonths]) return -1;
    return ordinal;
}

BsDate BsFromOrdinal(qint32 ordinal)
{
    const auto &starts = table().monthStart;
    if (ordinal < 0 || ordinal >= starts[kMonths]) return {};
    // The month whose start is the last one not after the day.
    const auto it = std::upper_bound(starts.begin(), starts.begin() + kMonths, ordinal) - 1;
    // Index 14 is month 3 of the second year. With starts 0, 31 and 63, day number 31 finds the
    // second month and gives its day 1.
    const int i = int(it - starts.begin());
    return BsDate{qint16(kBsFirstYear + i / 12), quint8(i % 12 + 1), quint8(ordinal - *it + 1)};
}

qint32 BsDaysBetween(const QString &dateA, const QString &dateB)
{
    const qint32 a = ordinalOf(dateA);
    const qint32 b = ordinalOf(dateB);
    if (a < 0 || b < 0) return -1;
    // The distance has no sign, so the order of the two dates does not matter and -1 stays free to
    // mean an unusable date.
    return a > b ? a - b : b - a;
}

QString BsAddDays(const QString &date, qint32 n)
{
    const qint32 start = ordinalOf(date);
    if (start < 0) return {};
    // n may be negative. A result outside the table comes back with year 0, which becomes an empty
    // text.
    const BsDate result = BsFromOrdinal(start + n);
    return result.year == 0 ? QString() : result.text();
}

QString AdToBs(const QDate &ad)
{
    if (!ad.isValid()) return {};
    // The epoch has day number 0, so the difference in Julian days is the day number itself:
    // 1443/4/6 gives 1, the second day of the table. The range is checked before narrowing to 32
    // bits.
    const qint64 n = ad.toJulianDay() - kEpochAd.toJulianDay();
    if (n < 0 || n > std::numeric_limits<qint32>::max()) return {};
    const BsDate result = BsFromOrdinal(qint32(n));
    return result.year == 0 ? QString() : result.text();
}

QString AdToBs(const QString &adText)
{
    const QString t = adText.trimmed();
    // M and d take one or two digits, so 2024/4/5 and 2024-04-05 both parse.
    for (const QString &format : {QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d")}) {
        const QDate d = QDate::fromString(t, format);
        if (d.isValid()) return AdToBs(d);
    }
    return {};
}

QDate BsToAdDate(const QString &bsText)
{
    const qint32 n = ordinalOf(bsText);
    if (n < 0) return {};
    return kEpochAd.addDays(n);
}

QString BsToAd(const QString &bsText)
{
    const QDate d = BsToAdDate(bsText);
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString BsToday()
{
    return AdToBs(QDate::currentDate());
}

QString FiscalYearOf(const QString &bsDate)
{
    const int y = bsDate.left(4).toInt();
    const int m = bsDate.mid(5, 2).toInt();
    // The fiscal year begins with month 4: 2081÷03 belongs to 2080 and gives 8081, 2081÷04 gives
    // 8182. The second part wraps at the century, so a first year of 2099 gives 9900.
    const int first = m >= 4 ? y : y - 1;
    return QStringLiteral("%1%2")
        .arg(first % 100, 2, 10, QLatin1Char('0'))
        .arg((first + 1) % 100, 2, 10, QLatin1Char('0'));
}

QString BsMonthName(int month)
{
    static const char *const names[] = {"Baishakh", "Jestha", "Ashadh", "Shrawan",
                                        "Bhadra",   "Ashoj",  "Kartik", "Mansir",
                                        "Poush",    "Magh",   "Falgun", "Chaitra"};
    if (month < 1 || month > 12) return {};
    return QString::fromLatin1(names[month - 1]);
}

QString NepaliWeekdayName(int dayNumber)
{
    // Stored in the legacy font encoding.
    static const char16_t *const names[] = {u"cfOtaf/", u";f]daf/",      u"d+unaf/", u"a\u00DAwaf/",
                                            u"laxLaf/", u"z\u00DAqmaf/", u"zlgaf/"};
    if (dayNumber < 1 || dayNumber > 7) return {};
    return QString::fromUtf16(names[dayNumber - 1]);
}

int BsWeekdayNumber(const QString &bsText)
{
    const QDate d = BsToAdDate(bsText);
    // Sunday 7 becomes 1, Monday 1 becomes 2 and Saturday 6 becomes 7, the numbering
    // NepaliWeekdayName() takes; it answers the 0 of an unusable date with an empty name.
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0; // Qt: Monday 1 .. Sunday 7
}

} // namespace vorlanta
