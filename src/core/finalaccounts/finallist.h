#pragma once

#include "reports/reporttable.h"

#include <QStringView>

namespace vorlanta {

// The list of the final reports window as a report table: its two column sets and the kinds
// of rows every statement adds to it (titles, group rows, details, separators, totals).
class FinalList
{
public:
    // Serial, description, amount, debit, credit (fields SN, AcName, Amount, Debit, Credit).
    static ReportTable trialTable(const QString &name);
    // Serial, description, schedule, amount, total (fields SN, AcName, Anusuchi, Amount,
    // Balance).
    static ReportTable statementTable(const QString &name);

    // Group rows: bold, light red.
    static ReportStyle groupStyle();
    // Codes as "0000".
    static QString code(qint64 code);
    // "name  -n_": the font draws "-" and "_" as parentheses.
    static QString withCount(const QString &name, qint64 count);

    static void addBlank(ReportTable &t);
    // A bold title in the description column.
    static void addTitle(ReportTable &t, QStringView title);
    // A plain row with a text in the description column only.
    static void addNote(ReportTable &t, QStringView text);
    // The separator of the five-column lists ("=" runs in every column).
    static void addRule(ReportTable &t);
    // A group row: code text (may be empty), description, and one amount in `column`.
    static void addGroup(ReportTable &t, const QString &code, const QString &description,
                         int column, double amount, const QString &schedule = {});
    // A plain detail row.
    static void addDetail(ReportTable &t, const QString &code, const QString &description,
                          const QString &schedule, int column, double amount);
    // A bold total row with amounts in the given columns.
    static void addTotal(ReportTable &t, QStringView description,
                         const QList<std::pair<int, double>> &amounts);

    // Column indexes.
    static constexpr int kSerial = 0;
    static constexpr int kDescription = 1;
    // trial table
    static constexpr int kTrialAmount = 2;
    static constexpr int kTrialDebit = 3;
    static constexpr int kTrialCredit = 4;
    // statement table
    static constexpr int kSchedule = 2;
    static constexpr int kAmount = 3;
    static constexpr int kTotal = 4;
};

} // namespace vorlanta
