/*
 * Tests the BS calendar: its stored table of month lengths, conversion to and from Gregorian
 * dates, day arithmetic and text reading. tableData compares the stored year groups with a second
 * copy written out here, then with totals of years and days. The other tests rest on that table,
 * and roundTripEveryDay even steps through it with BsMonthLength, so a failure in tableData should
 * be looked at first. Dates pass as text with ÷ between the parts, which bs builds from slashes.
 */
#include "calendar/bscalendar.h"
#include "calendar/bscalendardata.h"

#include <QtTest>

using namespace vorlanta;

namespace {

const QString S = QString(QChar(0x00F7));

// "2081÷12÷31" from "2081/12/31", to keep the tables below readable.
QString bs(const char *slashed)
{
    return QString::fromLatin1(slashed).replace(QLatin1Char('/'), S);
}

// One sequence of twelve month lengths and the number of years that follow it. The letter is a
// label used in this test to link kPatterns, kKnownYears and the list of C years.
struct Pattern
{
    char name;
    std::array<int, 12> lengths;
    int yearCount;
};

// The order must match kBsPatternGroups, since tableData pairs the two by index. The counts add up
// to 3501, one for each year from 1500 to 5000. Rows L and M have 366 days, the other rows 365.
const Pattern kPatterns[] = {
    {'A', {30, 32, 31, 32, 31, 30, 30, 30, 29, 30, 29, 31}, 184},
    {'B', {30, 32, 31, 32, 31, 31, 29, 30, 29, 30, 29, 31}, 69},
    {'C', {30, 32, 31, 32, 31, 31, 29, 30, 30, 29, 29, 31}, 5},
    {'D', {31, 31, 31, 32, 31, 31, 29, 30, 30, 29, 29, 31}, 109},
    {'E', {31, 31, 31, 32, 31, 31, 29, 30, 30, 29, 30, 30}, 207},
    {'F', {31, 31, 31, 32, 31, 31, 30, 29, 30, 29, 30, 30}, 211},
    {'G', {31, 31, 32, 31, 31, 31, 30, 29, 30, 29, 30, 30}, 1002},
    {'H', {31, 31, 32, 31, 32, 30, 30, 29, 30, 29, 30, 30}, 53},
    {'I', {31, 31, 32, 32, 31, 30, 30, 29, 30, 29, 30, 30}, 446},
    {'J', {31, 32, 31, 32, 31, 30, 30, 29, 30, 29, 30, 30}, 101},
    {'K', {31, 32, 31, 32, 31, 30, 30, 30, 29, 29, 30, 30}, 207},
    {'L', {31, 32, 31, 32, 31, 30, 30, 30, 29, 29, 30, 31}, 654},
    {'M', {31, 32, 31, 32, 31, 30, 30, 30, 29, 30, 29, 31}, 253},
};

// Patterns of 1970..2100, one decade per string.
const char *const kKnownYears[] = {"GGLAGILAGI", "LDGILEGILE", "GJMFGKMGGL", "AGILAGILDG",
                                   "ILEGILEGJM", "FGKMGGLAGH", "LAGILCGILE", "GILEGJLFGK",
                                   "MFGKMGHLAG", "ILBGILDGIL", "EGJLFGKMFG", "KMGGLAGILB",
                                   "GILDGILEGI", "L"};

} // namespace

class TestBsCalendar : public QObject
{
    Q_OBJECT
private slots:
    void tableData();
    void conversions_data();
    void conversions();
    void rangeEnds();
    void arithmetic();
    void textReading();
    void roundTripEveryDay();
    void names();
};

// The stored groups must describe one consistent calendar, not only the sampled dates.
void TestBsCalendar::tableData()
{
    QMap<int, char> patternOf;
    for (int g = 0; g < kBsPatternCount; ++g) {
        const Pattern &p = kPatterns[g];
        QStringList lengths = QString::fromLatin1(kBsPatternGroups[g].lengths).split(u',');
        QCOMPARE(lengths.size(), 12);
        for (int m = 0; m < 12; ++m)
            QCOMPARE(lengths.at(m).toInt(), p.lengths[m]);

        const QStringList years = QString::fromLatin1(kBsPatternGroups[g].years).split(u',');
        QCOMPARE(years.size(), p.yearCount);
        int previous = 0;
        for (const QString &y : years) {
            QCOMPARE(y.size(), 4);
            const int year = y.toInt();
            // Years must rise within a group; the check after this one catches a year that also
            // stands in another group.
            QVERIFY2(year > previous, qPrintable(y + QLatin1String(" out of order")));
            QVERIFY2(!patternOf.contains(year), qPrintable(y + QLatin1String(" listed twice")));
            patternOf.insert(year, p.name);
            previous = year;
            for (int m = 1; m <= 12; ++m)
                QCOMPARE(BsMonthLength(year, m), p.lengths[m - 1]);
        }
    }
    // 3501 distinct years with 1500 first and 5000 last leave no room for a gap, as 5000 - 1500 +
    // 1 = 3501.
    QCOMPARE(patternOf.size(), 3501);
    QCOMPARE(patternOf.firstKey(), 1500);
    QCOMPARE(patternOf.lastKey(), 5000);

    QList<int> cYears;
    for (auto it = patternOf.cbegin(); it != patternOf.cend(); ++it)
        if (it.value() == 'C') cYears << it.key();
    QCOMPARE(cYears, (QList<int>{2035, 2896, 3035, 3896, 4896}));

    for (int year = 1970; year <= 2100; ++year) {
        // The first index picks the decade, the second the year in it: 2035 gives string 6,
        // character 5, which is C. As 1970 is a multiple of ten, year % 10 needs no offset.
        const char expected = kKnownYears[(year - 1970) / 10][year % 10];
        QVERIFY2(patternOf.value(year) == expected, qPrintable(QString::number(year)));
    }

    qint64 days = 0;
    for (int year = kBsFirstYear; year <= kBsLastYear; ++year)
        days += BsYearLength(year);
    // 3501 years of 365 days make 1277865, and the 654 + 253 years of patterns L and M add one day
    // each. The distance from the first day to the last is one less than this total.
    QCOMPARE(days, 1278772);
    QCOMPARE(BsDaysBetween(bs("1500/01/01"), bs("5000/12/31")), 1278771);

    // Pattern C has 30 days in month 9 where B has 29. Years and months off the table give 0, as
    // the checks below show.
    QCOMPARE(BsMonthLength(2035, 9), 30);
    QCOMPARE(BsMonthLength(2081, 12), 31);
    QCOMPARE(BsMonthLength(1499, 1), 0);
    QCOMPARE(BsMonthLength(5001, 1), 0);
    QCOMPARE(BsMonthLength(2081, 0), 0);
    QCOMPARE(BsMonthLength(2081, 13), 0);
}

void TestBsCalendar::conversions_data()
{
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("bs");
    QTest::newRow("epoch") << "1443/04/05" << bs("1500/01/01");
    QTest::newRow("last day") << "4944/05/31" << bs("5000/12/31");
    QTest::newRow("2000 new year") << "1943/04/14" << bs("2000/01/01");
    QTest::newRow("2001-01-01") << "2001/01/01" << bs("2057/09/17");
    QTest::newRow("2081 new year") << "2024/04/13" << bs("2081/01/01");
    QTest::newRow("2081 has 366 days") << "2025/04/13" << bs("2081/12/31");
    QTest::newRow("2082 new year") << "2025/04/14" << bs("2082/01/01");
    QTest::newRow("Chaitra 2082 has 30") << "2026/04/13" << bs("2082/12/30");
    QTest::newRow("pattern C year") << "1979/01/13" << bs("2035/09/29");
    QTest::newRow("after a Gregorian leap day") << "2024/03/01" << bs("2080/11/18");
}

void TestBsCalendar::conversions()
{
    QFETCH(QString, ad);
    // This local bs hides the helper function of the same name for the rest of the method.
    QFETCH(QString, bs);
    QCOMPARE(AdToBs(ad), bs);
    QCOMPARE(BsToAd(bs), ad);
    // replace changes its string in place, so it works on a copy: ad is still needed in the next
    // comparison.
    QCOMPARE(AdToBs(QString(ad).replace(u'/', u'-')), bs);
    QCOMPARE(BsToAd(QString(bs).replace(QChar(0x00F7), u'/')), ad);
}

void TestBsCalendar::rangeEnds()
{
    // One day before the table starts, and below it one day after it ends. A failed conversion
    // shows as an empty string.
    QCOMPARE(AdToBs(QStringLiteral("1443/04/04")), QString());
    QCOMPARE(AdToBs(QStringLiteral("4944/06/01")), QString());
    QCOMPARE(AdToBs(QStringLiteral("not a date")), QString());
    QCOMPARE(BsToAd(bs("1499/12/30")), QString());
    QCOMPARE(BsToAd(bs("5001/01/01")), QString());
    QCOMPARE(BsToAd(bs("2081/13/01")), QString());
    QCOMPARE(BsAddDays(bs("5000/12/31"), 1), QString());
    QCOMPARE(BsAddDays(bs("1500/01/01"), -1), QString());
    // -1 can stand for failure because the distance otherwise carries no sign: arithmetic expects
    // 1 for the same two days in either order.
    QCOMPARE(BsDaysBetween(bs("1499/01/01"), bs("2000/01/01")), -1);
}

void TestBsCalendar::arithmetic()
{
    QCOMPARE(BsDaysBetween(bs("2081/12/31"), bs("2081/12/30")), 1);
    QCOMPARE(BsDaysBetween(bs("2081/12/30"), bs("2081/12/31")), 1);
    QCOMPARE(BsDaysBetween(bs("2081/01/01"), bs("2082/01/01")), 366);
    QCOMPARE(BsDaysBetween(bs("2082/01/01"), bs("2083/01/01")), 365);
    QCOMPARE(BsDaysBetween(bs("2080/11/18"), bs("2080/11/18")), 0);
    // Same year other month, and across several years.
    QCOMPARE(BsDaysBetween(bs("2081/01/15"), bs("2081/03/02")), 16 + 32 + 2);
    // QDate counts the same two days on the Gregorian side, as a check that does not depend on the
    // BS table.
    QCOMPARE(BsDaysBetween(bs("2000/01/01"), bs("2057/09/17")),
             QDate(1943, 4, 14).daysTo(QDate(2001, 1, 1)));

    QCOMPARE(BsAddDays(bs("2081/12/30"), 1), bs("2081/12/31"));
    QCOMPARE(BsAddDays(bs("2082/12/30"), 1), bs("2083/01/01"));
    // Month 2 of 2081 has 32 days, so day 32 is a real date and nothing carries over.
    QCOMPARE(BsAddDays(bs("2081/02/31"), 1), bs("2081/02/32"));
    QCOMPARE(BsAddDays(bs("2081/01/01"), 366), bs("2082/01/01"));
    QCOMPARE(BsAddDays(bs("2082/01/01"), -1), bs("2081/12/31"));
    QCOMPARE(BsAddDays(bs("1500/01/01"), 1278771), bs("5000/12/31"));
    // A day past the month's end carries into the next month.
    QCOMPARE(BsAddDays(bs("2070/01/35"), 0), bs("2070/02/04"));
}

void TestBsCalendar::textReading()
{
    QCOMPARE(BsDate::fromText(QStringLiteral("1500/01/01")), BsDate::fromText(bs("1500/01/01")));
    // Prompt characters do not count as digits, so 207= is year 207, and a part without digits
    // gives 0. The parentheses around BsDate{...} keep its commas from splitting the macro's
    // arguments.
    QCOMPARE(BsDate::fromText(bs("207=/5=/3=")), (BsDate{207, 5, 3}));
    QCOMPARE(BsDate::fromText(bs("====/==/==")), (BsDate{0, 0, 0}));
    // The day is the last two characters, wherever they stand.
    QCOMPARE(BsDate::fromText(QStringLiteral("2081-1-05")), (BsDate{2081, 1, 5}));
    QCOMPARE((BsDate{2081, 4, 7}).text(), bs("2081/04/07"));
    // Day 32 exists in month 2 of 2081 but not in month 1 of 2082, which has 31 days.
    QVERIFY((BsDate{2081, 2, 32}).isInCalendar());
    QVERIFY(!(BsDate{2082, 1, 32}).isInCalendar());
    QVERIFY(!(BsDate{2082, 1, 0}).isInCalendar());
}

// Every day of the table converts to a distinct Gregorian day and back, one day apart.
void TestBsCalendar::roundTripEveryDay()
{
    QDate ad(1443, 4, 5);
    BsDate expected{1500, 1, 1};
    // n counts from 0 at 1500÷01÷01. ad must advance with it, or the sampled Gregorian check would
    // compare different days.
    for (qint32 n = 0; n < 1278772; ++n, ad = ad.addDays(1)) {
        const BsDate d = BsFromOrdinal(n);
        // An if with QFAIL builds the message only for a day that differs, which matters in a loop
        // of more than a million turns.
        if (!(d == expected))
            QFAIL(qPrintable(
                QStringLiteral("day %1 is %2, expected %3").arg(n).arg(d.text(), expected.text())));
        if (BsOrdinal(d) != n) QFAIL(qPrintable(QStringLiteral("ordinal of %1").arg(d.text())));
        // True at n = 0, 1024, 2048 and so on, so the Gregorian conversion is sampled 1249 times,
        // while the ordinals are checked on each day.
        if ((n & 0x3ff) == 0 && AdToBs(ad) != d.text()) QFAIL(qPrintable(ad.toString(Qt::ISODate)));
        // Next day.
        if (expected.day < BsMonthLength(expected.year, expected.month)) {
            ++expected.day;
        } else {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
    QCOMPARE(BsFromOrdinal(1278772), BsDate{});
}

void TestBsCalendar::names()
{
    QCOMPARE(BsMonthName(1), QStringLiteral("Baishakh"));
    QCOMPARE(BsMonthName(12), QStringLiteral("Chaitra"));
    QCOMPARE(BsMonthName(0), QString());
    QCOMPARE(BsMonthName(13), QString());

    QCOMPARE(NepaliWeekdayName(1), QStringLiteral("cfOtaf/"));
    // Ú takes two bytes in a UTF-8 literal, so fromUtf8 is needed to get a single character back.
    QCOMPARE(NepaliWeekdayName(4), QString::fromUtf8("a\u00DAwaf/"));
    QCOMPARE(NepaliWeekdayName(6), QString::fromUtf8("z\u00DAqmaf/"));
    QCOMPARE(NepaliWeekdayName(7), QStringLiteral("zlgaf/"));
    QCOMPARE(NepaliWeekdayName(0), QString());
    QCOMPARE(NepaliWeekdayName(8), QString());

    // 2081÷01÷01 (2024-04-13) was a Saturday.
    QCOMPARE(BsWeekdayNumber(bs("2081/01/01")), 7);
    // Weekdays run from 1 for Sunday to 7 for Saturday, so the day after a 7 is a 1.
    QCOMPARE(BsWeekdayNumber(bs("2081/01/02")), 1);

    QCOMPARE(BsToday(), AdToBs(QDate::currentDate()));
    // The fiscal year starts with month 4 and is named by the last two digits of both years it
    // touches, so month 3 of 2082 still belongs to 8182.
    QCOMPARE(FiscalYearOf(bs("2081/04/01")), QStringLiteral("8182"));
    QCOMPARE(FiscalYearOf(bs("2082/03/31")), QStringLiteral("8182"));
}

QTEST_GUILESS_MAIN(TestBsCalendar)
#include "tst_bscalendar.moc"
