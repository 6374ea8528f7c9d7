/*
 * Checks the table that the reports fill: groups, footers and totals, the display of amounts,
 * captions looked up by name, and the packed storage of long tables. Each test builds its own
 * table or column in memory, so no book is opened and no state passes from one test to the next.
 * Rows go in from top to bottom through beginGroup(), addDetail(), endGroup() and
 * addReportFooter() or, for ready-made rows, addRow(), and are read back through row(), rows() and
 * display().
 */
#include "reports/reporttable.h"

#include <QtTest>

using namespace vorlanta;

class TestReportTable : public QObject
{
    Q_OBJECT
private slots:
    void groupAndReportFootersSum();
    void amountDisplay_data();
    void amountDisplay();
    void captionsByName();
    void longTablesKeepEveryCell();
};

void TestReportTable::groupAndReportFootersSum()
{
    ReportTable t;
    t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")));
    const int amount =
        t.addColumn(QStringLiteral("Amount"), ReportCell::text(QStringLiteral("Amount")),
                    ReportCell::Kind::Amount);
    // Marks the column for summing; the group footer and the report footer below get their amounts
    // from it.
    t.column(amount).sum = true;

    t.beginGroup(ReportCell::text(QStringLiteral("A")));
    // Float residue: 0.1 + 0.2 must total 0.30 exactly at paisa.
    t.addDetail({ReportCell::text(QStringLiteral("a1")), ReportCell::amount(0.1)});
    t.addDetail({ReportCell::text(QStringLiteral("a2")), ReportCell::amount(0.2)});
    t.endGroup(ReportCell::text(QStringLiteral("Total A")));
    t.beginGroup(ReportCell::text(QStringLiteral("B")));
    t.addDetail({ReportCell::text(QStringLiteral("b1")), ReportCell::amount(-1000.5)});
    // Starting a new group closes the open one without a footer.
    t.beginGroup(ReportCell::text(QStringLiteral("C")));
    t.addDetail({ReportCell::text(QStringLiteral("c1")), ReportCell::amount(2000)});
    t.addReportFooter(ReportCell::text(QStringLiteral("Grand")));

    QStringList kinds;
    for (const ReportRow &r : t.rows())
        kinds << QString::number(int(r.kind));
    const QString G = QString::number(int(ReportRow::Kind::Group));
    const QString D = QString::number(int(ReportRow::Kind::Detail));
    const QString T = QString::number(int(ReportRow::Kind::Total));
    // Rows 0 to 3 are group A with its footer, 4 and 5 group B, 6 and 7 group C, and 8 the report
    // footer. The fixed indexes below rest on this order.
    QCOMPARE(kinds, (QStringList{G, D, D, T, G, D, G, D, T}));
    QCOMPARE(t.display(3, 0), QStringLiteral("Total A"));
    QCOMPARE(t.display(3, 1), QStringLiteral("0.30"));
    QCOMPARE(t.display(8, 0), QStringLiteral("Grand"));
    QCOMPARE(t.display(8, 1), QStringLiteral("999.80"));
    // 0.30 - 1,000.50 + 2,000.00 = 999.80: group B counts in the grand total although it never got
    // a footer of its own.
    QCOMPARE(t.total(1), 999.8);
    QVERIFY(t.row(8).isStrong());
    QVERIFY(!t.row(1).isStrong());
}

void TestReportTable::amountDisplay_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("blankZero");
    QTest::addColumn<bool>("parentheses");
    QTest::addColumn<QString>("expected");
    const int grouped = int(ReportColumn::AmountFormat::Grouped);
    const int plain = int(ReportColumn::AmountFormat::Plain);
    QTest::newRow("grouped") << 1234567.891 << grouped << false << false << "1,234,567.89";
    QTest::newRow("plain") << 1234567.891 << plain << false << false << "1234567.89";
    QTest::newRow("negative") << -1234.5 << grouped << false << false << "-1,234.50";
    QTest::newRow("parentheses") << -1234.5 << grouped << false << true << "(1,234.50)";
    // The value is rounded before its sign is looked at: -0.004 becomes zero and shows neither a
    // minus nor parentheses. In the next row 0.001 likewise counts as zero and is left blank.
    QTest::newRow("residue is zero") << -0.004 << grouped << false << true << "0.00";
    QTest::newRow("blank zero") << 0.001 << grouped << true << false << "";
}

void TestReportTable::amountDisplay()
{
    QFETCH(double, value);
    QFETCH(int, format);
    QFETCH(bool, blankZero);
    QFETCH(bool, parentheses);
    QFETCH(QString, expected);
    // A column can format a cell without belonging to a table, so the settings are tried on a bare
    // one.
    ReportColumn c;
    c.kind = ReportCell::Kind::Amount;
    c.amountFormat = ReportColumn::AmountFormat(format);
    c.blankZero = blankZero;
    c.parentheses = parentheses;
    QCOMPARE(c.display(ReportCell::amount(value)), expected);
    QCOMPARE(c.alignment(), Qt::AlignRight);
}

void TestReportTable::captionsByName()
{
    ReportTable t;
    t.setStandardHeadings(QStringLiteral("company"), QStringLiteral("runby"),
                          QStringLiteral("address"));
    t.setTitle(ReportCell::text(QStringLiteral("Title")));
    t.setCaption(ReportTable::firstHeadingLabel(), ReportCell::text(QStringLiteral("changed")));
    QCOMPARE(t.headings().size(), 4);
    QCOMPARE(t.headings().at(1).name, QStringLiteral("lblcomm"));
    // The new text replaces the caption of that name; the position checked above is still held by
    // the same label.
    QCOMPARE(t.caption(QStringLiteral("lblcomm")).stored, QStringLiteral("changed"));
    QCOMPARE(t.caption(QStringLiteral("lblfund")).kind, ReportCell::Kind::Nepali);
    // An unknown name gives an empty cell, so a caller may ask for a caption that was not set.
    QVERIFY(t.caption(QStringLiteral("missing")).isEmpty());
    QCOMPARE(ReportCell::date(QStringLiteral("2081÷04÷01")).unicodeText(),
             QStringLiteral("2081/04/01"));
    // A date of zeros shows as nothing, unlike a real one, whose ÷ signs turn into slashes.
    QCOMPARE(ReportCell::date(QStringLiteral("0000÷00÷00")).unicodeText(), QString());
}

QTEST_GUILESS_MAIN(TestReportTable)
// A long table packs its rows away in blocks, and compresses them past the first quarter
// million: every cell reads back as it went in, whichever order the rows are read in, and
// copies of the table read the same.
void TestReportTable::longTablesKeepEveryCell()
{
    // Makes row i from its number alone, so the expected row can be made again at any time instead
    // of being kept beside the table. The unequal cycles (7, 11, 13, 5, 3, 4, 9, 2) mix flags,
    // styles and cell contents in many combinations within a block.
    const auto rowOf = [](int i) {
        ReportRow row;
        row.kind = i % 7 == 0 ? ReportRow::Kind::Group : ReportRow::Kind::Detail;
        row.span = i % 7 == 0;
        row.separator = i % 11 == 0;
        row.blocks = i % 13 == 0;
        // Multiples of 5 come first, then the other multiples of 3: row 5 is a month marker, row 6
        // strong and row 7 plain.
        const ReportStyle style =
            i % 5 == 0 ? ReportStyle::monthMarker() : (i % 3 ? ReportStyle{} : ReportStyle::strong());
        // The amounts cover negative, zero and positive values: row 239 gives -1.25, row 240 gives
        // 0 and row 241 gives 1.25.
        row.cells = {ReportCell::nepali(QStringLiteral("gd'gf ") + QString::number(i), style),
                     ReportCell::amount(i % 4 ? i * 1.25 - 300 : 0, style), ReportCell{},
                     ReportCell::integer(i), ReportCell::date(QStringLiteral("2081\u00F704\u00F701")),
                     ReportCell::text(i % 2 ? QStringLiteral("नगद") : QStringLiteral("Cash"))};
        // Rows without cells must come back without cells and must not shift the cells of their
        // neighbours.
        if (i % 9 == 0) row.cells.clear();
        return row;
    };
    ReportTable t;
    t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")));
    // Fills the plain blocks, then two more blocks that get compressed, and leaves 17 rows over
    // that do not make up a block.
    const int rows = (PackedRows::kPlainBlocks + 2) * PackedRows::kBlockRows + 17;
    for (int i = 0; i < rows; ++i)
        t.addRow(rowOf(i));
    // Copied while the table holds all three kinds of storage, and before any row has been read
    // back.
    const ReportTable copy = t;
    QCOMPARE(t.rowCount(), rows);
    const auto same = [&](const ReportRow &got, int i) {
        const ReportRow want = rowOf(i);
        QCOMPARE(got.kind, want.kind);
        QCOMPARE(got.span, want.span);
        QCOMPARE(got.separator, want.separator);
        QCOMPARE(got.blocks, want.blocks);
        // The sizes are compared first, so at(c) below stays within both lists.
        QCOMPARE(got.cells.size(), want.cells.size());
        for (int c = 0; c < want.cells.size(); ++c) {
            QCOMPARE(got.cells.at(c).kind, want.cells.at(c).kind);
            QCOMPARE(got.cells.at(c).stored, want.cells.at(c).stored);
            QCOMPARE(got.cells.at(c).number, want.cells.at(c).number);
            QVERIFY(got.cells.at(c).style == want.cells.at(c).style);
        }
    };
    // Reads single rows from the end backwards in steps of 97, against the order in which they
    // were stored.
    for (int i = rows - 1; i >= 0; i -= 97)
        same(t.row(i), i);
    const QList<ReportRow> all = copy.rows();
    QCOMPARE(all.size(), rows);
    // Every row of the first block, of the blocks either side of the first compressed one,
    // and of the rows not yet packed.
    const int edge = PackedRows::kPlainBlocks * PackedRows::kBlockRows;
    // The middle range covers the last plain block and both compressed ones. It ends at rows - 17,
    // where the last range starts, so nothing between the last plain block and the end is left
    // out.
    for (const auto &[from, to] : {std::pair{0, PackedRows::kBlockRows},
                                   std::pair{edge - PackedRows::kBlockRows, edge + 2 * PackedRows::kBlockRows},
                                   std::pair{rows - 17, rows}}) {
        for (int i = from; i < to; ++i)
            same(all.at(i), i);
    }
}

#include "tst_reporttable.moc"
