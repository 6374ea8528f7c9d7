/*
 * Creates the tables behind the final statements and appends rows to them. A table begins as one
 * of two column sets, and the row helpers then add to its end, so the order of calls is the order
 * on screen and in print. The helpers keep no state; everything lives in the table passed in. Both
 * sets have five columns and share the serial and description indexes, but the third column is an
 * amount in one and a schedule text in the other, so a caller must use the indexes of the table it
 * made.
 */
#include "finallist.h"

#include "finalnames.h"

namespace vorlanta {

using namespace finalnames;

namespace {

ReportColumn textColumn(const QString &name, QStringView title, int width)
{
    return ReportColumn::of(name, ReportCell::nepali(title.toString()), ReportCell::Kind::Text,
                            width);
}

ReportColumn amountColumn(const QString &name, QStringView title, int width)
{
    ReportColumn c = ReportColumn::of(name, ReportCell::nepali(title.toString()),
                                      ReportCell::Kind::Amount, width);
    c.amountFormat = ReportColumn::AmountFormat::Plain;
    c.parentheses = true;
    return c;
}

// Both column sets have five columns, so the count alone cannot tell them apart; the kind of the
// third column does. Changing that column's kind in either set would make addRule pick the wrong
// separator texts.
bool isTrial(const ReportTable &t)
{
    return t.columnCount() == 5 && t.columns().at(2).kind == ReportCell::Kind::Amount;
}

} // namespace

ReportTable FinalList::trialTable(const QString &name)
{
    ReportTable t;
    t.setName(name);
    t.addColumn(textColumn(QStringLiteral("SN"), kColSerial, 10));
    t.addColumn(textColumn(QStringLiteral("AcName"), kColDescription, 50));
    t.addColumn(amountColumn(QStringLiteral("Amount"), kColAmount, 14));
    t.addColumn(amountColumn(QStringLiteral("Debit"), kColDebit, 17));
    t.addColumn(amountColumn(QStringLiteral("Credit"), kColCredit, 17));
    return t;
}

// The widths add up to 108, the same as in the trial table (10+50+14+17+17 and 10+48+10+20+20), so
// widening one column means narrowing another to keep the two equal.
ReportTable FinalList::statementTable(const QString &name)
{
    ReportTable t;
    t.setName(name);
    t.addColumn(textColumn(QStringLiteral("SN"), kColSerial, 10));
    t.addColumn(textColumn(QStringLiteral("AcName"), kColDescription, 48));
    t.addColumn(textColumn(QStringLiteral("Anusuchi"), kColSchedule, 10));
    t.addColumn(amountColumn(QStringLiteral("Amount"), kColAmount, 20));
    t.addColumn(amountColumn(QStringLiteral("Balance"), kColTotal, 20));
    return t;
}

ReportStyle FinalList::groupStyle()
{
    return {true, QColor(255, 128, 128)};
}

// Four is a minimum width: 7 becomes "0007", while 12345 keeps its five digits.
QString FinalList::code(qint64 code)
{
    return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

// A count of 3 turns "Cash" into "Cash  -3_".
QString FinalList::withCount(const QString &name, qint64 count)
{
    return name + QStringLiteral("  -") + QString::number(count) + QLatin1Char('_');
}

void FinalList::addBlank(ReportTable &t)
{
    t.addRow({ReportRow::Kind::Detail, {}, false});
}

// Only two cells are given; the empty first one is needed to push the title into the description
// column.
void FinalList::addTitle(ReportTable &t, QStringView title)
{
    t.addRow({ReportRow::Kind::Heading,
              {ReportCell{}, ReportCell::nepali(title.toString(), ReportStyle::strong())},
              false});
}

void FinalList::addNote(ReportTable &t, QStringView text)
{
    // The notes are the lines drawn under a title.
    ReportRow row{ReportRow::Kind::Detail, {ReportCell{}, ReportCell::nepali(text.toString())}};
    // Flags the row as a separator just as addRule does, although its text is whatever the caller
    // passes.
    row.separator = true;
    t.addRow(row);
}

void FinalList::addRule(ReportTable &t)
{
    // Cells are appended in column order, so each branch must supply exactly four more: one
    // description and three amounts for the trial table, or description, schedule and two amounts
    // for a statement.
    QList<ReportCell> cells{ReportCell::nepali(kRuleSerial.toString())};
    if (isTrial(t)) {
        cells << ReportCell::nepali(kRuleTrialDescription.toString());
        for (int i = 0; i < 3; ++i)
            cells << ReportCell::nepali(kRuleAmount.toString());
    } else {
        cells << ReportCell::nepali(kRuleDescription.toString())
              << ReportCell::nepali(kRuleSchedule.toString())
              << ReportCell::nepali(kRuleAmount.toString())
              << ReportCell::nepali(kRuleAmount.toString());
    }
    ReportRow row{ReportRow::Kind::Detail, cells};
    row.separator = true;
    t.addRow(row);
}

// The cell list is sized to the column count first so that cells can be set by index; `column`
// must lie within it. A schedule goes to index 2, which is an amount column in the trial table, so
// pass one only for a statement table.
void FinalList::addGroup(ReportTable &t, const QString &code, const QString &description,
                         int column, double amount, const QString &schedule)
{
    const ReportStyle s = groupStyle();
    QList<ReportCell> cells(t.columnCount());
    cells[kSerial] = code.isEmpty() ? ReportCell{} : ReportCell::text(code, s);
    cells[kDescription] = ReportCell::nepali(description, s);
    if (!schedule.isEmpty()) cells[kSchedule] = ReportCell::nepali(schedule, s);
    cells[column] = ReportCell::amount(amount, s);
    t.addRow({ReportRow::Kind::Group, cells, false});
}

// Places its cells as addGroup does but without a style. The schedule comes before the column and
// amount here, while addGroup takes it last.
void FinalList::addDetail(ReportTable &t, const QString &code, const QString &description,
                          const QString &schedule, int column, double amount)
{
    QList<ReportCell> cells(t.columnCount());
    if (!code.isEmpty()) cells[kSerial] = ReportCell::text(code);
    cells[kDescription] = ReportCell::nepali(description);
    if (!schedule.isEmpty()) cells[kSchedule] = ReportCell::nepali(schedule);
    cells[column] = ReportCell::amount(amount);
    t.addRow({ReportRow::Kind::Detail, cells, false});
}

// Each pair names a column and its amount: {3, 500} and {4, 500} fill debit and credit of a trial
// table. A column given twice keeps the later amount, and the serial cell stays empty.
void FinalList::addTotal(ReportTable &t, QStringView description,
                         const QList<std::pair<int, double>> &amounts)
{
    const ReportStyle s = ReportStyle::strong();
    QList<ReportCell> cells(t.columnCount());
    cells[kDescription] = ReportCell::nepali(description.toString(), s);
    for (const auto &[column, amount] : amounts)
        cells[column] = ReportCell::amount(amount, s);
    t.addRow({ReportRow::Kind::Total, cells, false});
}

} // namespace vorlanta
