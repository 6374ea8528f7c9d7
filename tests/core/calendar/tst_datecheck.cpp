/*
 * Tests how date text is judged, repaired and tied to a fiscal year. ValidateDateBox leaves a
 * typed date as it is and returns a code, a message and the part to select; it accepts some dates
 * that the calendar lacks. NormaliseDateBox repairs such text or falls back to the day passed in.
 * ReadBsDate takes looser text, but refuses with a reason instead of repairing a wrong day or
 * month. ReadBsDateInYear and BookDateRefusal add the limits of a fiscal year.
 */
#include "calendar/bscalendar.h"
#include "calendar/datecheck.h"
#include "calendar/datereading.h"

#include <QtTest>

using namespace vorlanta;

namespace {

// Box texts are written with "/" here and turned into the box's "÷".
QString box(const char *slashed)
{
    return QString::fromLatin1(slashed).replace(QLatin1Char('/'), QChar(0x00F7));
}

} // namespace

class TestDateCheck : public QObject
{
    Q_OBJECT
private slots:
    void validate_data();
    void validate();
    void emptyBoxes();
    void normalise_data();
    void normalise();
    void readText_data();
    void readText();
    void fiscalYear();
    void bookDates_data();
    void bookDates();
};

void TestDateCheck::validate_data()
{
    QTest::addColumn<QString>("text");
    // The rows give the codes as plain numbers: 5 is a valid date, 1 a text that is no date, and
    // 2, 3 and 4 a wrong year, month or day.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("selectStart");
    QTest::addColumn<int>("selectLength");

    // The messages are compared whole, so their spacing and capitals are part of the expected
    // result.
    const QString notDate = QStringLiteral("Not a valid date.");
    const QString year = QStringLiteral("Not a valid year [Year must be in between 1500 to 6000]");
    const QString month = QStringLiteral("Not a valid Month [Month must be in between 1 to 12]");
    const QString day = QStringLiteral("Invalid day[Day must be between 1 to 32].");

    QTest::newRow("valid") << box("2081/12/31") << 5 << QString() << 0 << 0;
    // The check does not look at the month's length, and years run to 6000.
    QTest::newRow("day 32 of a 31-day month") << box("2082/01/32") << 5 << QString() << 0 << 0;
    // The calendar table ends at 5000, so this text passes the box check although NormaliseDateBox
    // replaces it with today.
    QTest::newRow("year 5500") << box("5500/01/01") << 5 << QString() << 0 << 0;
    // The upper limits are inclusive: year 6000 and day 32 still pass.
    QTest::newRow("year 6000") << box("6000/12/32") << 5 << QString() << 0 << 0;
    // Text that is no date at all is selected whole, ten characters from position 0.
    QTest::newRow("prompt in month") << box("2070/1=/01") << 1 << notDate << 0 << 10;
    QTest::newRow("slash separators") << QStringLiteral("2070/01/01") << 1 << notDate << 0 << 10;
    QTest::newRow("letter") << box("2O70/01/01") << 1 << notDate << 0 << 10;
    QTest::newRow("year too small") << box("1499/12/30") << 2 << year << 0 << 4;
    QTest::newRow("year too large") << box("6001/01/01") << 2 << year << 0 << 4;
    // In 2070÷13÷01 the year stands at positions 0 to 3, the month at 5 and 6, the day at 8 and 9.
    // The selection covers just the wrong part.
    QTest::newRow("month 13") << box("2070/13/01") << 3 << month << 5 << 2;
    QTest::newRow("month 0") << box("2070/00/01") << 3 << month << 5 << 2;
    QTest::newRow("day 0") << box("2070/12/00") << 4 << day << 8 << 2;
    QTest::newRow("day 33") << box("2070/12/33") << 4 << day << 8 << 2;
    // Year is tested before month, month before day.
    QTest::newRow("all wrong") << box("1000/13/40") << 2 << year << 0 << 4;
}

void TestDateCheck::validate()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, selectStart);
    QFETCH(int, selectLength);

    QCOMPARE(CheckDateText(text), code);
    const DateBoxCheck r = ValidateDateBox(text);
    QCOMPARE(r.valid, code == DateValid);
    QCOMPARE(r.code, code);
    QCOMPARE(r.message, message);
    QCOMPARE(r.text, text); // the user's text stays in the box
    QCOMPARE(r.selectStart, selectStart);
    QCOMPARE(r.selectLength, selectLength);
}

void TestDateCheck::emptyBoxes()
{
    QCOMPARE(EmptyDateBoxText(), box("====/==/=="));
    QCOMPARE(NoDateText(), box("0000/00/00"));

    // Leaving an untouched box: it becomes "no date", without a message.
    DateBoxCheck r = ValidateDateBox(box("====/==/=="));
    // An empty box is not valid, yet it has no message, so valid alone does not tell it from a
    // typing error.
    QVERIFY(!r.valid);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(r.text, box("0000/00/00"));
    // A box that clears on focus turns it back for typing.
    QCOMPARE(DateBoxTextOnFocus(r.text), box("====/==/=="));
    QCOMPARE(DateBoxTextOnFocus(box("2081/01/01")), box("2081/01/01"));

    // Validating the "no date" text again gives the same result, so leaving the box a second time
    // changes nothing further.
    r = ValidateDateBox(box("0000/00/00"));
    QVERIFY(!r.valid);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(r.text, box("0000/00/00"));

    // Boxes with "_" prompts count as empty in the same way.
    r = ValidateDateBox(box("____/__/__"), QLatin1Char('_'));
    QVERIFY(!r.valid);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(r.text, box("0000/00/00"));
    // The prompt character has to be passed here too, since the zeros no longer show which prompts
    // the box uses.
    QCOMPARE(DateBoxTextOnFocus(r.text, QLatin1Char('_')), box("____/__/__"));
    // ...but not in a "=" box, where they are not a date.
    QCOMPARE(ValidateDateBox(box("____/__/__")).code, int(DateNotADate));
}

void TestDateCheck::normalise_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // "today" for the fallback

    QTest::newRow("valid kept") << box("2081/12/31") << box("2081/12/31");
    // 5= is read as 5 and 3= as 3; the result then has a zero in front of each.
    QTest::newRow("padded fields") << box("2070/5=/3=") << box("2070/05/03");
    // Month 1 of 2082 has 31 days, so day 32 is cut to 31. In the next row day 32 stays, as month
    // 2 of 2081 has that many.
    QTest::newRow("past month end") << box("2082/01/32") << box("2082/01/31");
    QTest::newRow("32-day month") << box("2081/02/32") << box("2081/02/32");
    QTest::newRow("month 0") << box("2070/00/15") << box("2070/01/15");
    // The month has to be limited before the day, because the day's limit depends on it: 15
    // becomes 12, and 40 becomes 30, the length of 2070÷12.
    QTest::newRow("month and day too big") << box("2070/15/40") << box("2070/12/30");
    QTest::newRow("day 0") << box("2070/05/00") << box("2070/05/01");
    QTest::newRow("first day") << box("1500/01/01") << box("1500/01/01");
    QTest::newRow("last day") << box("5000/12/31") << box("5000/12/31");
    // In the calendar's last month the fallback is expected, not a cut to day 31.
    QTest::newRow("last month overfull") << box("5000/12/40") << "today";
    QTest::newRow("empty box") << box("====/==/==") << "today";
    QTest::newRow("no date") << box("0000/00/00") << "today";
    // 207= gives year 207, which is off the table. Unlike months and days, years are not moved to
    // the nearest limit, so the rows below also end at today.
    QTest::newRow("partial year") << box("207=/05/01") << "today";
    QTest::newRow("year 5001") << box("5001/01/01") << "today";
    QTest::newRow("year 5500") << box("5500/01/01") << "today";
    QTest::newRow("year 1499") << box("1499/12/30") << "today";
    QTest::newRow("empty text") << QString() << "today";
}

void TestDateCheck::normalise()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // A fixed day keeps the result independent of the clock. It must differ from the dates in the
    // rows, or a fallback could pass for a repaired date.
    const QString today = box("2082/06/15");
    QCOMPARE(NormaliseDateBox(text, today), expected == QLatin1String("today") ? today : expected);
}

// Text from files and options: padded when short, refused with the reason otherwise.
void TestDateCheck::readText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // the stored date, or a piece of the refusal
    QTest::newRow("slashes") << "2081/05/31" << box("2081/05/31");
    QTest::newRow("stored form") << box("2081/05/01") << box("2081/05/01");
    QTest::newRow("dashes, blanks") << " 2081-4-15 " << box("2081/04/15");
    QTest::newRow("single digits") << "2081/4/5" << box("2081/04/05");
    // ReadBsDate refuses an overlong day and names the month's length, where NormaliseDateBox
    // would cut the day.
    QTest::newRow("past month end") << "2081/05/32" << "Bhadra 2081 has 31 days";
    QTest::newRow("day 0") << "2081/05/00" << "has 31 days";
    QTest::newRow("month 13") << "2081/13/01" << "month must be 1 to 12";
    QTest::newRow("year off table") << "5500/01/01" << "outside the calendar";
    // As a number 011 would be 11, a real day, so the count of digits is limited as well as the
    // value.
    QTest::newRow("three-digit day") << "2081/09/011" << "is not a date";
    QTest::newRow("fourth part") << "2083/05/01/07" << "is not a date";
    QTest::newRow("mixed separators") << "2081/05-01" << "is not a date";
    QTest::newRow("trailing text") << "2081/05/01x" << "is not a date";
    QTest::newRow("empty") << "" << "is not a date";
}

void TestDateCheck::readText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const Result<QString> r = ReadBsDate(text);
    // The ÷ tells the two kinds of row apart: an expected date holds it, so no expected piece of a
    // refusal in this table may.
    if (expected.contains(QChar(0x00F7))) {
        QVERIFY2(bool(r), qPrintable(r.outcome().message));
        QCOMPARE(*r, expected);
    } else {
        QVERIFY(!r);
        // A refused result still has a value that can be read, an empty string.
        QVERIFY(r->isEmpty());
        QVERIFY2(r.outcome().message.contains(expected), qPrintable(r.outcome().message));
    }
}

void TestDateCheck::fiscalYear()
{
    const FiscalYearSpan span = FiscalYearSpanOf(QStringLiteral("8182"));
    QCOMPARE(span.first, box("2081/04/01"));
    // Month 3 has 31 or 32 days depending on the year, so the last day is found by stepping back
    // from the start of the next fiscal year: here 2082÷03÷32.
    QCOMPARE(span.last, BsAddDays(box("2082/04/01"), -1));
    QVERIFY(!FiscalYearSpanOf(QStringLiteral("81-2")).isValid());
    // Month 3 of 2082 comes before the change of fiscal year, so this date lies in 8182; its
    // single digits are accepted as well.
    QVERIFY(ReadBsDateInYear(QStringLiteral("2082/3/1"), QStringLiteral("8182")));
    // An AD date of the same digits lies years away from the book's year.
    const Result<QString> ad =
        ReadBsDateInYear(QStringLiteral("2026-08-17"), QStringLiteral("8182"));
    // 2026÷08÷17 is itself a day of the calendar, so it takes the check against the year's span to
    // refuse it.
    QVERIFY(!ad);
    const QString &error = ad.outcome().message;
    QVERIFY2(error.contains(QStringLiteral("outside the fiscal year 8182")), qPrintable(error));
    QVERIFY(!ReadBsDateInYear(QStringLiteral("2081/03/15"), QStringLiteral("8182")));
}

void TestDateCheck::bookDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("refusal"); // a part of the refusal; empty when accepted
    // The span as the refusal words it, ending on the day before 2084÷04÷01.
    const QString span8384 = QStringLiteral("from 2083÷04÷01 to ") +
                             BsAddDays(box("2084/04/01"), -1);
    QTest::newRow("day of the year") << box("2083/08/15") << "8384" << QString();
    QTest::newRow("first day") << box("2083/04/01") << "8384" << QString();
    QTest::newRow("past the month") << box("2083/08/32") << "8384"
                                    << QStringLiteral("2083 has 29 days");
    // The same date as in the row above: one message must give both the month's length and the
    // year's span.
    QTest::newRow("past the month names the year") << box("2083/08/32") << "8384" << span8384;
    QTest::newRow("earlier year") << box("2081/05/01") << "8384"
                                  << QStringLiteral("2081÷05÷01 is outside the fiscal year");
    QTest::newRow("earlier year names the year") << box("2081/05/01") << "8384" << span8384;
    // Month 3 of 2083 has 32 days, so this is a real date, the last of the year 8283, and is
    // refused for its year alone.
    QTest::newRow("day before the year") << box("2083/03/32") << "8384" << span8384;
    // With an empty year there is no span to compare with, so being a day of the calendar is
    // enough.
    QTest::newRow("unknown year, calendar day") << box("2081/05/01") << "" << QString();
    QTest::newRow("unknown year, no day") << box("2081/13/01") << ""
                                          << QStringLiteral("not a day of the calendar");
}

void TestDateCheck::bookDates()
{
    QFETCH(QString, date);
    QFETCH(QString, year);
    QFETCH(QString, refusal);
    // The return value is the reason itself, and an empty one means that the date is accepted.
    const QString r = BookDateRefusal(date, year);
    if (refusal.isEmpty())
        QVERIFY2(r.isEmpty(), qPrintable(r));
    else
        QVERIFY2(r.contains(refusal), qPrintable(r));
}

QTEST_GUILESS_MAIN(TestDateCheck)
#include "tst_datecheck.moc"
