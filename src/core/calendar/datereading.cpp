/*
 * Outside text is turned into a padded calendar date or a refusal that states the reason.
 * ReadBsDate does the parsing and range checks; ReadBsDateInYear and BookDateRefusal build on it
 * and then test its result against the span that FiscalYearSpanOf derives from the folder name.
 * The padded form matters, because the span compares dates as text.
 */
#include "datereading.h"

#include "bscalendar.h"

#include <QRegularExpression>

namespace vorlanta {

Result<QString> ReadBsDate(const QString &text)
{
    // \2 demands the first separator again, so "2081/04-15" fails. The separator is itself a
    // capture, which is why the fields are captures 1, 3 and 4.
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4})([\u00F7/.-])(\\d{1,2})\\2(\\d{1,2})$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = shape.match(t);
    if (!m.hasMatch())
        return Outcome::failure(
            QStringLiteral("'%1' is not a date (expected YYYY/MM/DD)").arg(text));
    const int year = m.captured(1).toInt();
    const int month = m.captured(3).toInt();
    const int day = m.captured(4).toInt();
    if (year < kBsFirstYear || year > kBsLastYear)
        return Outcome::failure(QStringLiteral("'%1': the year is outside the calendar (%2 to %3)")
                                    .arg(text)
                                    .arg(kBsFirstYear)
                                    .arg(kBsLastYear));
    if (month < 1 || month > 12)
        return Outcome::failure(QStringLiteral("'%1': the month must be 1 to 12").arg(text));
    // Year and month have passed their checks, so this is a real length and not the 0 given for an
    // unknown month.
    const int length = BsMonthLength(year, month);
    if (day < 1 || day > length)
        return Outcome::failure(QStringLiteral("'%1': %2 %3 has %4 days")
                                    .arg(text, BsMonthName(month))
                                    .arg(year)
                                    .arg(length));
    return BsDateText(year, month, day);
}

FiscalYearSpan FiscalYearSpanOf(const QString &fiscalYear)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{4}$"));
    if (!digits.match(fiscalYear).hasMatch()) return {};
    // The first two digits pick the year: "8182" gives 2081. The end is found by stepping back one
    // day from 2082÷04÷01, since the length of month 3 varies from year to year.
    const int firstYear = 2000 + fiscalYear.left(2).toInt();
    const QString first = BsDateText(firstYear, 4, 1);
    const QString last = BsAddDays(BsDateText(firstYear + 1, 4, 1), -1);
    if (BsMonthLength(firstYear, 4) == 0 || last.isEmpty()) return {};
    return {first, last};
}

Result<QString> ReadBsDateInYear(const QString &text, const QString &fiscalYear)
{
    Result<QString> r = ReadBsDate(text);
    if (!r) return r;
    const FiscalYearSpan span = FiscalYearSpanOf(fiscalYear);
    // The padded result is compared, not the text as given: "2081/4/15" would not sort correctly
    // against "2081÷04÷01".
    if (span.isValid() && !span.contains(*r))
        return Outcome::failure(QStringLiteral("'%1' is outside the fiscal year %2 (%3 to %4)")
                                    .arg(text, fiscalYear, span.first, span.last));
    return r;
}

QString BookDateRefusal(const QString &date, const QString &fiscalYear)
{
    const FiscalYearSpan span = FiscalYearSpanOf(fiscalYear);
    const QString range = span.isValid()
                              ? QStringLiteral("The fiscal year runs from %1 to %2.")
                                    .arg(span.first, span.last)
                              : QString();
    const Result<QString> r = ReadBsDate(date);
    if (!r) {
        // "'2083÷08÷32': Mangsir 2083 has 29 days" gives its reason after the quoted text.
        const QString &error = r.outcome().message;
        // The quote, colon and blank take three characters, hence cut + 3. The error for a text of
        // the wrong shape has no "': " after the quoted text, so the message then ends without a
        // reason.
        const qsizetype cut = error.indexOf(QStringLiteral("': "));
        const QString why = cut > 0 ? QStringLiteral(": ") + error.mid(cut + 3) : QString();
        const QString reason =
            QStringLiteral("%1 is not a day of the calendar%2.").arg(date.trimmed(), why);
        return range.isEmpty() ? reason : reason + QLatin1Char('\n') + range;
    }
    if (span.isValid() && !span.contains(*r))
        return QStringLiteral("%1 is outside the fiscal year.").arg(*r) + QLatin1Char('\n') + range;
    return {};
}

} // namespace vorlanta
