/*
 * Reads CSV files into records that remember where each field began, so that importers can point
 * at the exact spot of a bad value. readCsvFile() first has the raw bytes checked, then decodes
 * them and walks the text with a small state machine that is either inside or outside quotes. Runs
 * of ordinary characters are copied in one piece. The other functions test finished records for
 * the header and for field lengths.
 */
#include "csvfile.h"

#include "text/textlimits.h"

#include <QFile>

namespace vorlanta::cli {

namespace {

// Length of the UTF-8 sequence starting at data[i], or 0 when it is not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
int utf8SequenceLength(const QByteArray &data, qsizetype i)
{
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(data.at(k)); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    int n = 0;
    char32_t value = 0;
    // The lead byte gives the length and the first bits. C0 and C1 are left out because they could
    // only begin overlong forms.
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
        value = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        value = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        value = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > data.size()) return 0;
    for (int k = 1; k < n; ++k) {
        const unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E0 A4 95 gives 0, then 0x24, then 0x915, which is
        // U+0915.
        value = (value << 6) | (c & 0x3F);
    }
    // Catches what the lead byte cannot show: E0 80 80 decodes to 0, which is overlong, and F4 90
    // 80 80 to 0x110000, which is past the last code point.
    if ((n == 3 && value < 0x800) || (n == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return n;
}

// Checks the bytes before decoding, so that nothing is replaced or cut on the way in.
bool checkBytes(const QString &path, const QByteArray &data, QString *error)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < data.size();) {
        const char b = data.at(i);
        if (b > '\n' || (b > 0 && b < '\n')) { // plain ASCII, the most of any file
            ++column;
            ++i;
            continue;
        }
        const int n = utf8SequenceLength(data, i);
        if (n == 0 || data.at(i) == '\0') {
            *error = QStringLiteral("%1: line %2, column %3: %4; the file must be UTF-8 text. "
                                    "Nothing was imported.")
                         .arg(path)
                         .arg(line)
                         .arg(column)
                         .arg(n == 0 ? QStringLiteral("the byte 0x%1 is not UTF-8")
                                           .arg(static_cast<unsigned char>(data.at(i)), 2, 16,
                                                QLatin1Char('0'))
                                     : QStringLiteral("a NUL byte"));
            return false;
        }
        if (data.at(i) == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        // Steps over the whole sequence, so the column counts characters and not bytes.
        i += n;
    }
    return true;
}

// One past the run of characters from `from` on that a field takes as they are: up to the
// next quote or line end, and outside quotes the next comma. The character at `from` is
// always taken.
qsizetype plainRunEnd(const QString &text, qsizetype from, bool unquoted)
{
    // Starting one past `from` means the caller moves on by at least one character. For ab,c from
    // 0 the end is 2 outside quotes and 4 inside them.
    qsizetype end = from + 1;
    for (; end < text.size(); ++end) {
        const QChar d = text.at(end);
        if (d == QLatin1Char('"') || d == QLatin1Char('\n') || (unquoted && d == QLatin1Char(',')))
            break;
    }
    return end;
}

} // namespace

QString CsvRecord::where(qsizetype i) const
{
    // An index past the record's last field falls back to the line the record starts on and column
    // 1, so a missing field can be reported too.
    return QStringLiteral("line %1, column %2")
        .arg(fieldLines.value(i, line))
        .arg(fieldColumns.value(i, 1));
}

QString tooLong(const CsvRecord &record, qsizetype i, const QString &fieldName,
                const QString &text, int limit)
{
    if (text.size() <= limit) return {};
    // The excerpt is filled in last, so a "%4" inside the user's text is not taken for a
    // placeholder.
    return QStringLiteral("%1: %2 is %3 characters long, at most %4 are allowed (\"%5\")")
        .arg(record.where(i), fieldName)
        .arg(text.size())
        .arg(limit)
        .arg(quotedExcerpt(text));
}

bool readCsvFile(const QString &path, QList<CsvRecord> *records, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    if (!checkBytes(path, data, error)) return false;
    QString text = QString::fromUtf8(data);
    // The mark must go before positions are counted; otherwise it would be part of the first field
    // and a header would not match.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    records->clear();
    CsvRecord current;
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    qsizetype lineStart = 0; // index in text of the current line's first character
    current.line = 1;
    // Called once at the start of a record and once after each comma, so a finished record has as
    // many positions as fields.
    auto startField = [&](qsizetype at) {
        current.fieldLines << line;
        current.fieldColumns << static_cast<int>(at - lineStart + 1);
    };
    startField(0);
    auto endRecord = [&] {
        current.fields << field;
        // A blank line is one empty, unquoted field.
        if (current.fields.size() > 1 || !current.fields.first().isEmpty() || fieldWasQuoted)
            records->append(current);
        current = CsvRecord{};
        field.clear();
        fieldWasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one quote and the second is skipped: "a""b" is read
                // as a"b. A single one ends the quoted part.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == QLatin1Char('\n')) {
                // The record goes on over the line break. current.line keeps the line it began on,
                // while fields that start later get the new one.
                ++line;
                lineStart = i + 1;
                field += c;
            } else {
                const qsizetype end = plainRunEnd(text, i, false);
                field += QStringView(text).sliced(i, end - i);
                // The loop adds one, so the next character looked at is the one at `end`.
                i = end - 1;
            }
            continue;
        }
        // A quote opens a quoted field only at its start. In 5"x it is kept as plain text.
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            current.fields << field;
            field.clear();
            startField(i + 1);
        } else if (c == QLatin1Char('\n')) {
            if (field.endsWith(QLatin1Char('\r'))) field.chop(1);
            endRecord();
            // endRecord() has just replaced `current`, so line number and first field position
            // must be set after it.
            current.line = ++line;
            lineStart = i + 1;
            startField(i + 1);
        } else {
            const qsizetype end = plainRunEnd(text, i, true);
            field += QStringView(text).sliced(i, end - i);
            i = end - 1;
        }
    }
    if (quoted) {
        *error =
            QStringLiteral("%1: line %2: a quoted field is not closed").arg(path).arg(current.line);
        return false;
    }
    if (field.endsWith(QLatin1Char('\r'))) field.chop(1);
    // Stores a last line that has no line end. After a final line break nothing is pending, so no
    // empty record is added.
    if (!field.isEmpty() || !current.fields.isEmpty() || fieldWasQuoted) endRecord();
    return true;
}

bool isCsvHeader(const CsvRecord &record, const QStringList &names)
{
    if (record.fields.size() != names.size()) return false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (record.fields.at(i).trimmed().compare(names.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

} // namespace vorlanta::cli
