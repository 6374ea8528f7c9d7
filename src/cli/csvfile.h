#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vorlanta::cli {

// One record of a CSV file and the file line it starts on (1 is the first line).
struct CsvRecord
{
    int line = 0;
    QStringList fields;
};

// Reads a UTF-8 CSV file: comma-separated, fields in double quotes may hold commas, line
// breaks and doubled quotes; a byte order mark and CRLF line ends are accepted. Blank lines
// are skipped. False with *error set when the file cannot be read or a quote is left open.
bool readCsvFile(const QString &path, QList<CsvRecord> *records, QString *error);

// True when the record's fields are the expected header names (case and blanks aside).
bool isCsvHeader(const CsvRecord &record, const QStringList &names);

} // namespace vorlanta::cli
