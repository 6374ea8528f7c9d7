#include "csvfile.h"

#include <QFile>

namespace vorlanta::cli {

bool readCsvFile(const QString &path, QList<CsvRecord> *records, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);

    records->clear();
    CsvRecord current;
    QString field;
    bool quoted = false;
    bool fieldWasQuoted = false;
    int line = 1;
    current.line = 1;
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
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            current.fields << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            if (field.endsWith(QLatin1Char('\r'))) field.chop(1);
            endRecord();
            current.line = ++line;
        } else {
            field += c;
        }
    }
    if (quoted) {
        *error =
            QStringLiteral("%1: line %2: a quoted field is not closed").arg(path).arg(current.line);
        return false;
    }
    if (field.endsWith(QLatin1Char('\r'))) field.chop(1);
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
