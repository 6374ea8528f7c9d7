#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vorlanta::cli {

// One record of a CSV file and the file line it starts on (1 is the first line), with the
// line and column (1-based, in characters) where each field starts.
struct CsvRecord
{
    int line = 0;
    QStringList fields;
    QList<int> fieldLines;
    QList<int> fieldColumns;

    // "line L, column C" of field i.
    QString where(qsizetype i) const;
};

// Reads a UTF-8 CSV file: comma-separated, fields in double quotes may hold commas, line
// breaks and doubled quotes; a byte order mark and CRLF line ends are accepted. Blank lines
// are skipped. The text is kept exactly or refused: bytes that are not UTF-8 and NUL bytes
// are refused with their line and column. False with *error set when the file cannot be read,
// holds such bytes, or leaves a quote open.
bool readCsvFile(const QString &path, QList<CsvRecord> *records, QString *error);

// True when the record's fields are the expected header names (case and blanks aside).
bool isCsvHeader(const CsvRecord &record, const QStringList &names);

// Empty when `text` (field i of the record, as it will be stored) has at most `limit`
// characters; otherwise the refusal naming the field, where it is, the limit and the start
// of the text.
QString tooLong(const CsvRecord &record, qsizetype i, const QString &fieldName,
                const QString &text, int limit);

} // namespace vorlanta::cli
