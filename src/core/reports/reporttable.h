#pragma once

#include "reportheadings.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <array>

namespace vorlanta {

// How a cell (or every cell of a row) is drawn.
struct ReportStyle
{
    bool bold = false;
    QColor colour; // invalid: the writer's normal text colour

    static ReportStyle strong() { return {true, {}}; }
    // Statements mark the first line of each month in bold red.
    static ReportStyle monthMarker() { return {true, QColor(0xC0, 0x00, 0x00)}; }
    bool operator==(const ReportStyle &o) const { return bold == o.bold && colour == o.colour; }
};

// One typed value of a report. Nepali texts stay in their stored (legacy) form here; every
// writer converts them to Unicode Devanagari with unicodeText().
struct ReportCell
{
    enum class Kind
    {
        Empty,
        Text,
        Nepali,
        Amount,
        Integer,
        Date
    };

    Kind kind = Kind::Empty;
    QString stored;    // Text as given, Nepali in its stored form, Date as "yyyy÷mm÷dd"
    double number = 0; // Amount, Integer
    ReportStyle style;

    static ReportCell text(const QString &plain, ReportStyle style = {});
    static ReportCell nepali(const QString &stored, ReportStyle style = {});
    static ReportCell amount(double value, ReportStyle style = {});
    static ReportCell integer(qint64 value, ReportStyle style = {});
    static ReportCell date(const QString &stored, ReportStyle style = {});

    bool isEmpty() const { return kind == Kind::Empty; }
    bool isNumeric() const { return kind == Kind::Amount || kind == Kind::Integer; }
    // The text a reader sees: Nepali converted to Devanagari, dates as "2081/04/01",
    // integers in digits. Amounts are formatted by their column (ReportColumn::display).
    QString unicodeText() const;
};

// One column: its field name, caption, type, width and how amounts are shown.
struct ReportColumn
{
    enum class AmountFormat
    {
        Grouped,
        Plain
    }; // "##,##0.00" or "0.00"

    QString name;     // field name (row 1 of the direct cell export)
    ReportCell title; // caption above the column; "\n" breaks it into lines
    ReportCell group; // caption shared by adjacent columns with the same group, above the title
    ReportCell::Kind kind = ReportCell::Kind::Text;
    int width = 12;           // in characters: exact in plain text, relative on paper and screen
    Qt::Alignment align = {}; // none: numbers right, everything else left
    bool sum = false;         // summed into group footers and the report footer
    AmountFormat amountFormat = AmountFormat::Grouped;
    bool blankZero = false;   // an amount of 0.00 shows as an empty cell
    bool parentheses = false; // a negative amount shows as "(1,234.00)"

    static ReportColumn of(const QString &name, const ReportCell &title,
                           ReportCell::Kind kind = ReportCell::Kind::Text, int width = 12);

    Qt::Alignment alignment() const;
    // The text of a cell of this column as a reader sees it (Unicode).
    QString display(const ReportCell &cell) const;
};

struct ReportRow
{
    enum class Kind
    {
        Heading, // a caption inside the body (a section of a statement)
        Group,   // group header
        Detail,  // one record
        Total,   // group footer, report footer or any line of sums
        Rule     // a horizontal line; no cells
    };

    Kind kind = Kind::Detail;
    QList<ReportCell> cells; // one per column; missing cells are empty
    bool span = false;       // the first cell runs across the whole row
    // The cells stand in equal blocks across the page, each left-aligned, whatever the columns
    // (the signature blocks at the foot of a form).
    bool blocks = false;
    // A line of dots or rules drawn as text between the rows of a printed statement: text,
    // HTML and PDF keep it, the data formats (CSV, XLSX) leave it out.
    bool separator = false;

    // Heading, group and total rows are drawn bold.
    bool isStrong() const { return kind != Kind::Detail && kind != Kind::Rule; }
};

// The rows of a report, kept compactly. The newest rows stay as they are; every full block of
// them is packed into bytes (and, past the first quarter million rows, compressed), so a
// register of a million lines takes tens of megabytes instead of gigabytes. A packed block is unpacked again when one of its rows is
// read; the last few blocks read stay unpacked, so reading in order (as every writer and the
// page layout do) unpacks each block once. Reading is not thread-safe.
class PackedRows
{
public:
    static constexpr int kBlockRows = 512;
    // Blocks after these are compressed as well as packed.
    static constexpr int kPlainBlocks = 512;

    void append(const ReportRow &row);
    int count() const { return mCount; }
    // A copy of the row (its cells are shared, not copied).
    ReportRow at(int index) const;
    QList<ReportRow> all() const;

private:
    const QList<ReportRow> &block(int index) const;

    QList<QByteArray> mPacked; // full blocks, compressed
    QList<ReportRow> mOpen;    // the rows after the last full block
    int mCount = 0;

    struct Unpacked
    {
        int index = -1;
        QList<ReportRow> rows;
    };
    mutable std::array<Unpacked, 3> mCache;
    mutable int mNextSlot = 0;
};

// A caption of the report header, set by name as the caller of a layout sets labels.
struct ReportHeading
{
    QString name;     // "lblcomname", "lblcomm", "lblfund", "lbltitle", ...
    ReportCell text;  // drawn at the alignment
    ReportCell right; // optional, drawn right-aligned on the same line
    int level = 2;    // 1 largest (company name), 2 headings, 3 titles and notes
    Qt::Alignment align = Qt::AlignHCenter;
};

// The model of every report: what a builder returns and every writer, grid and preview reads.
// Rows are kept in print order; group and report footers are computed when they are added.
class ReportTable
{
public:
    static QString companyNameLabel() { return QStringLiteral("lblcomname"); }
    static QString firstHeadingLabel() { return QStringLiteral("lblcomm"); }
    static QString secondHeadingLabel() { return QStringLiteral("lblfund"); }
    static QString titleLabel() { return QStringLiteral("lbltitle"); }

    // Name of the report (file names, sheet names), e.g. "chart-list".
    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }

    // Headings: setting an existing name replaces its text in place, a new name is appended.
    void setCaption(const QString &name, const ReportCell &text, int level = 2,
                    Qt::Alignment align = Qt::AlignHCenter, const ReportCell &right = {});
    // lblcomname, lblcomm and lblfund from the company (stored Nepali forms).
    void setStandardHeadings(const QString &companyName, const QString &firstHeading,
                             const QString &secondHeading);
    void setStandardHeadings(const ReportHeadings &h)
    {
        setStandardHeadings(h.companyName, h.firstHeading, h.secondHeading);
    }
    // What a layout that fills the company headings itself does: the standard captions the
    // table has get the company's texts; a table with none of them gets all three on top.
    void fillStandardHeadings(const ReportHeadings &h);
    void setTitle(const ReportCell &title) { setCaption(titleLabel(), title, 3); }
    ReportCell caption(const QString &name) const;
    const QList<ReportHeading> &headings() const { return mHeadings; }

    int addColumn(const ReportColumn &column);
    int addColumn(const QString &name, const ReportCell &title,
                  ReportCell::Kind kind = ReportCell::Kind::Text, int width = 12)
    {
        return addColumn(ReportColumn::of(name, title, kind, width));
    }
    ReportColumn &column(int index) { return mColumns[index]; }
    const QList<ReportColumn> &columns() const { return mColumns; }
    int columnCount() const { return static_cast<int>(mColumns.size()); }
    bool hasColumnGroups() const;

    void addRow(const ReportRow &row);
    void addDetail(const QList<ReportCell> &cells);
    void addHeading(const ReportCell &caption);
    void addRule();
    // Group header; the details that follow until endGroup are summed for its footer.
    void beginGroup(const ReportCell &caption);
    // Group footer: the caption in the first column that is not summed, the group's sums in
    // the summed columns. Without a caption no footer row is added (the sums still count).
    void endGroup(const ReportCell &caption = {});
    // Report footer with the sums of every detail row.
    void addReportFooter(const ReportCell &caption);
    // Every row at once: for small tables. Long reports read row by row.
    QList<ReportRow> rows() const { return mRows.all(); }
    ReportRow row(int index) const { return mRows.at(index); }
    int rowCount() const { return mRows.count(); }

    // The cell of a row in a column (an empty cell where the row has none).
    ReportCell cell(int row, int column) const;
    QString display(int row, int column) const;
    // Sum of a column over all detail rows so far.
    double total(int column) const;

    // Printed at the foot of every page; "%p" is the page number, "%P" the page count.
    QString pageFooter() const { return mPageFooter; }
    static QString defaultPageFooter() { return QStringLiteral("Page %p of %P"); }
    // The report speaks Nepali: one of its column titles (or, without columns, its headings) is
    // a Nepali text. Its page footer is then given in Nepali too.
    bool isNepali() const;
    void setPageFooter(const QString &text) { mPageFooter = text; }
    // Printed at the top of every page after the first, or of every page with firstPage (plain
    // text or stored Nepali; "%p" and "%P" as in the footer). Only paged output shows it.
    ReportCell pageHeader() const { return mPageHeader; }
    Qt::Alignment pageHeaderAlignment() const { return mPageHeaderAlign; }
    bool pageHeaderOnFirstPage() const { return mPageHeaderOnFirstPage; }
    void setPageHeader(const ReportCell &text, Qt::Alignment align = Qt::AlignHCenter,
                       bool firstPage = false)
    {
        mPageHeader = text;
        mPageHeaderAlign = align;
        mPageHeaderOnFirstPage = firstPage;
    }

    // How paged output lays the bands out. The headings head the first page, or every page.
    bool headingsOnEveryPage() const { return mHeadingsOnEveryPage; }
    void setHeadingsOnEveryPage(bool on) { mHeadingsOnEveryPage = on; }
    // The column titles follow each group header instead of heading every page (a page that
    // goes on with a group repeats them).
    bool columnTitlesInGroups() const { return mColumnTitlesInGroups; }
    void setColumnTitlesInGroups(bool on) { mColumnTitlesInGroups = on; }
    // The columns are ruled as on a printed form: lines between the columns and around the
    // rows laid out in them, from the title band down to the first row that is not.
    bool columnRules() const { return mColumnRules; }
    void setColumnRules(bool on) { mColumnRules = on; }

private:
    ReportRow sumRow(const QList<double> &sums, const ReportCell &caption) const;

    QString mName;
    QList<ReportHeading> mHeadings;
    QList<ReportColumn> mColumns;
    PackedRows mRows;
    QList<double> mGroupSums;
    QList<double> mReportSums;
    bool mInGroup = false;
    QString mPageFooter = defaultPageFooter();
    ReportCell mPageHeader;
    Qt::Alignment mPageHeaderAlign = Qt::AlignHCenter;
    bool mPageHeaderOnFirstPage = false;
    bool mHeadingsOnEveryPage = false;
    bool mColumnTitlesInGroups = false;
    bool mColumnRules = false;
};

} // namespace vorlanta
