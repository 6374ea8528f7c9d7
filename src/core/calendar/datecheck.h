#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace vorlanta {

// The checks that every date box applies to its text. They work on the box's text alone and
// return what the box should show, so a widget only displays the result.
//
// A date box holds "yyyy÷mm÷dd" (mask "####÷##÷##", the two "÷" at characters 5 and 8), the
// prompt character in positions not typed yet ("====÷==÷==" is an untouched box; the group
// statement boxes use "_"), or "0000÷00÷00" for "no date".

// "0000÷00÷00" (०००० ÷ ०० ÷ ००): no date. What an empty box holds after the validating check,
// and what the book stores where a date was never set; windows and reports test for it.
inline constexpr QStringView kNoDate = u"0000\u00F700\u00F700";
QString NoDateText();
// "====÷==÷==" (or with another prompt character): an untouched box.
QString EmptyDateBoxText(QChar prompt = QLatin1Char('='));

// Result codes of CheckDateText.
enum DateTextCode
{
    DateNotADate = 1, // a character other than "÷" is not a digit 0-9
    DateBadYear = 2,  // year below 1500 or above 6000
    DateBadMonth = 3, // month below 1 or above 12
    DateBadDay = 4,   // day below 1 or above 32
    DateValid = 5,
};

// 1..5 as above, tested in that order. Does not consult the calendar table: 2082÷01÷32 is
// valid here although that month has 31 days, and years up to 6000 pass.
int CheckDateText(const QString &text);

// The message shown (information icon, one OK button) for codes 1..4; empty for 5.
QString DateCheckMessage(int code);

// Outcome of the validating check of a box that is being left (or checked by a command).
struct DateBoxCheck
{
    bool valid = false; // true only for a valid date (code 5)
    QString text;       // the text the box holds afterwards (changed only for an empty box)
    int code = DateValid;
    // When not empty: show it with the information icon, put the focus back into the box and
    // select [selectStart, selectStart + selectLength) of its text. The box keeps its text.
    QString message;
    int selectStart = 0;
    int selectLength = 0;
};

// The validating check:
//  - an untouched box (EmptyDateBoxText(prompt)) becomes "0000÷00÷00": not valid, no message;
//  - "0000÷00÷00": not valid, no message;
//  - code 5: valid;
//  - codes 1..4: not valid, with the message and the part to select (1 the whole text,
//    2 the year, 3 the month digits, 4 the day digits).
// `prompt` is the box's prompt character, so that an untouched "____÷__÷__" box also counts
// as empty instead of trapping the user with "Not a valid date.".
DateBoxCheck ValidateDateBox(const QString &text, QChar prompt = QLatin1Char('='));

// The normalising check: repairs the text silently. Month and day are rewritten as two digits
// (prompt characters read as 0); a text that is empty, "no date", outside 1500÷01÷01 ..
// 5000÷12÷31 or with a year outside 1500..5000 becomes `today`; a month 0 becomes 01, above 12
// becomes 12; a day 0 becomes 01 and a day past the month's end becomes its last day.
// `today` defaults to BsToday(); tests pass a fixed date.
QString NormaliseDateBox(const QString &text, const QString &today = {});

// What a box that clears on focus shows when it gains the focus: "0000÷00÷00" turns into the
// untouched box so the user types into an empty mask; any other text is kept.
QString DateBoxTextOnFocus(const QString &text, QChar prompt = QLatin1Char('='));

} // namespace vorlanta
