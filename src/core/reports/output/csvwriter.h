#pragma once

#include "session/outcome.h"

#include <QString>

namespace vorlanta {

class ReportTable;

// The report's columns and rows as CSV (RFC 4180 quoting, UTF-8): one line of column titles,
// then one line per row. Amounts are plain numbers ("1234.50", "-12.00") so that other
// programs can read them; headings and rules are left out.
class CsvWriter
{
public:
    static QString toCsv(const ReportTable &table);
    static Outcome write(const ReportTable &table, const QString &path);

    static QString quote(const QString &field);
};

} // namespace vorlanta
