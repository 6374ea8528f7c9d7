/*
 * Checks report output from table to finished file: small tables are built in memory and handed to
 * the text, CSV, clipboard, spreadsheet, PDF and HTML writers, and the results are compared with
 * expected text or drawn items. Layout tests go through PagedReport, which turns a table and a
 * page format into pages of positioned texts and lines, so bands, rules and wrapping can be
 * checked without reading a PDF. File tests first check what Qt alone can read, then pass the file
 * to command line tools and skip the rest where the tool is absent. The tests share the string
 * constants and sampleTable(), but each builds its own table.
 */
#include "finalaccounts/finallist.h"
#include "reports/output/csvwriter.h"
#include "reports/output/exportgridtohtml.h"
#include "reports/output/htmlwriter.h"
#include "reports/output/listcopy.h"
#include "reports/output/pagedreport.h"
#include "reports/output/pdfwriter.h"
#include "reports/output/spreadsheetwriter.h"
#include "reports/output/textwriter.h"
#include "reports/reporttable.h"
#include "text/legacytext.h"

#include "support/outcomecheck.h"
#include "support/tooloutput.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

namespace {

// Devanagari that needs real shaping: conjuncts, the i-sign before its consonant, a reph.
const QString kSchool = QStringLiteral("विद्यार्थी स्थिति");
const QString kProgram = QStringLiteral("कार्यक्रम");
const QString kTrade = QStringLiteral("क्रय विक्रय");

// One group with a caption, its details and its sum, then a rule and the grand total. Details
// alternate between a text with a comma and quotes, which CSV and HTML must escape, and kTrade.
// Amounts are multiples of 1000.25, so three details give 1000.25, 2000.50 and 3000.75, together
// 6001.50. With one detail kTrade does not appear.
ReportTable sampleTable(int details = 3)
{
    ReportTable t;
    t.setName(QStringLiteral("sample"));
    // The headings are given in the legacy font encoding; the tests look for them in the output
    // through LegacyToUnicode(), while the title below is already Unicode.
    t.setStandardHeadings(QStringLiteral("gd'gf ;+:yf"), QStringLiteral("sf&df*f}+"),
                          QStringLiteral("address"));
    t.setTitle(ReportCell::text(kProgram));
    t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")),
                ReportCell::Kind::Text, 30);
    const int amount =
        t.addColumn(QStringLiteral("Amount"), ReportCell::text(QStringLiteral("Amount")),
                    ReportCell::Kind::Amount, 14);
    // Without this flag the group end and the report footer would have no figure to print: both
    // take the sum of this column, and as there is one group, both show the same number.
    t.column(amount).sum = true;
    t.beginGroup(ReportCell::text(kSchool));
    for (int i = 0; i < details; ++i)
        t.addDetail({ReportCell::text(i % 2 ? kTrade : QStringLiteral("Rent, \"hall\"")),
                     ReportCell::amount(1000.25 * (i + 1))});
    t.endGroup(ReportCell::text(QStringLiteral("Total")));
    // This rule is a row of the table. Plain text draws it and HTML gives it a row of its own,
    // while CSV and the list copy leave it out.
    t.addRule();
    t.addReportFooter(ReportCell::text(QStringLiteral("Grand total")));
    return t;
}

} // namespace

// Qt Test calls the private slots one after another. A failed QCOMPARE or QVERIFY, like a QSKIP,
// returns from the slot it stands in, so the cheap checks come first and those that need an
// outside tool come last.
class TestReportWriters : public QObject
{
    Q_OBJECT
private slots:
    void textAndCsv();
    void listCopyFormat();
    void spreadsheet();
    void pdfExtractsAsDevanagari();
    void stoppedPdfLeavesNoFile();
    void pdfPagesRepeatHeaderAndNumberPages();
    void pdfIsTheSameEveryTime();
    void groupedFormBands();
    void rulesStayWithTheirRows();
    void sumCaptionsRunOverEmptyCells();
    void ruledFormColumns();
    void tabsReachTabStops();
    // Qt Test pairs this slot with the next one by the _data suffix: it is not run as a test
    // itself but fills the rows for which figuresNeverWrap() is repeated.
    void figuresNeverWrap_data();
    void figuresNeverWrap();
    void longReportsLayPagesOutAgain();
    void groupCaptionsStandClear();
    void htmlPage();
    void gridToHtml();
    void nepaliStatementOutputs();
};

// Compares whole lines, so a shift of one blank fails. The same table is shown in both formats to
// hold their differences: text aligns and groups digits, CSV gives bare numbers and no headings.
void TestReportWriters::textAndCsv()
{
    const ReportTable t = sampleTable();
    const QString text = TextWriter::toText(t);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Headings centred over the table, Nepali converted, then titles and a rule.
    QCOMPARE(lines.at(0).trimmed(), LegacyToUnicode(QStringLiteral("gd'gf ;+:yf")));
    QVERIFY(text.contains(kProgram));
    // The full width of the table: 30 for the name, 14 for the amount and a gap of 2 between them
    // make 46.
    const QString rule(46, QLatin1Char('-'));
    // The five lines skipped are those ahead of the column titles. The empty string at the end of
    // the list stands for the line break that closes the text, since split() yields one more part
    // after it.
    QCOMPARE(lines.mid(5), (QStringList{
                               QStringLiteral("Name                                    Amount"),
                               rule,
                               kSchool,
                               QStringLiteral("Rent, \"hall\"                          1,000.25"),
                               // Vowel signs and the virama take no column of their own.
                               kTrade + QStringLiteral("                             2,000.50"),
                               QStringLiteral("Rent, \"hall\"                          3,000.75"),
                               QStringLiteral("Total                                 6,001.50"),
                               rule,
                               QStringLiteral("Grand total                           6,001.50"),
                               QString(),
                           }));

    // The group caption fills the first cell and leaves the second empty, hence the comma after
    // kSchool. A field with a comma or a quote is put in quotes and its inner quotes doubled;
    // amounts lose the thousands comma and so need no quoting.
    const QString csv = CsvWriter::toCsv(t);
    QCOMPARE(csv, QStringLiteral("Name,Amount\n") + kSchool +
                      QStringLiteral(",\n\"Rent, \"\"hall\"\"\",1000.25\n") + kTrade +
                      QStringLiteral(",2000.50\n\"Rent, \"\"hall\"\"\",3000.75\n"
                                     "Total,6001.50\nGrand total,6001.50\n"));
    // A line break inside a field also forces quotes, or a reader would take the second half for a
    // new record.
    QCOMPARE(CsvWriter::quote(QStringLiteral("a\nb")), QStringLiteral("\"a\nb\""));

    // A cell of several lines (two budget heads of one voucher) keeps each line in its column.
    ReportTable heads;
    // The columns are 4, 6, 8 and 6 wide, with gaps of 2, so the second line of the heads has to
    // start after 4 + 2 = 6 blanks.
    heads.addColumn(QStringLiteral("No"), ReportCell::text(QStringLiteral("No")),
                    ReportCell::Kind::Text, 4);
    heads.addColumn(QStringLiteral("Head"), ReportCell::text(QStringLiteral("Head")),
                    ReportCell::Kind::Text, 6);
    const int amounts =
        heads.addColumn(QStringLiteral("Amounts"), ReportCell::text(QStringLiteral("Amounts")),
                        ReportCell::Kind::Text, 8);
    // Right alignment has to hold for each line of the cell by itself: 1000.00 is seven characters
    // in a column of eight and gets one blank more than 19700.00 above it.
    heads.column(amounts).align = Qt::AlignRight;
    heads.addColumn(QStringLiteral("Bank"), ReportCell::text(QStringLiteral("Bank")),
                    ReportCell::Kind::Text, 6);
    heads.addDetail({ReportCell::text(QStringLiteral("1965")),
                     ReportCell::text(QStringLiteral("21111\n22211")),
                     ReportCell::text(QStringLiteral("19700.00\n1000.00")),
                     ReportCell::text(QStringLiteral("104707"))});
    // This table has no headings, so just the column titles and the rule below them are skipped.
    // Cells of one line stay blank on the second line, and no blanks trail after the last filled
    // cell.
    QCOMPARE(TextWriter::toText(heads).split(QLatin1Char('\n')).mid(2),
             (QStringList{QStringLiteral("1965  21111   19700.00  104707"),
                          QStringLiteral("      22211    1000.00"), QString()}));
}

// Cells are parted by tabs and rows by CR LF, with no break after the last row. An empty last cell
// still keeps its tab, so the row \"2\" ends in one and the column count stays the same.
void TestReportWriters::listCopyFormat()
{
    QCOMPARE(ListCopyText(
                 {QStringLiteral("A"), QStringLiteral("B")},
                 {{QStringLiteral("1"), QStringLiteral("x")}, {QStringLiteral("2"), QString()}}),
             QStringLiteral("A\tB\r\n1\tx\r\n2\t"));
    // With no rows the title line stands alone, without a line break after it.
    QCOMPARE(ListCopyText({QStringLiteral("A")}, {}), QStringLiteral("A"));
    // From a report: rules are not rows, cells are shown as on screen.
    const QString text = ListCopyText(sampleTable(1));
    // Unlike CSV, the copy keeps the thousands comma and the quotes as they are. The headings and
    // the report title are left out too, so the text begins with the column titles.
    QCOMPARE(text, QStringLiteral("Name\tAmount\r\n") + kSchool +
                       QStringLiteral("\t\r\nRent, \"hall\"\t1,000.25\r\nTotal\t1,000.25\r\n"
                                      "Grand total\t1,000.25"));
}

// Looks into the written workbook at three depths: the first bytes, the list of its parts, and the
// XML of single parts. The file is then written again over itself in the other mode.
void TestReportWriters::spreadsheet()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.xlsx"));
    QVERIFY_OK(SpreadsheetWriter::write(sampleTable(), path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // An xlsx file is a zip archive, and these four bytes open the header of its first entry.
    QCOMPARE(f.read(4), QByteArray("PK\x03\x04"));
    f.close();
    // No temporary files left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    const QString unzip = test::findTool(QStringLiteral("unzip"));
    // QSKIP leaves the slot here. What was checked above still counts on a machine without unzip,
    // but the contents, and the Fields mode further down, are not looked at.
    if (unzip.isEmpty()) QSKIP("unzip is not installed");
    const QString listing = test::toolOutput(unzip, {QStringLiteral("-l"), path});
    QVERIFY2(listing.contains(QStringLiteral("xl/worksheets/sheet1.xml")), qPrintable(listing));
    // With -p unzip prints the named part to its standard output, so nothing has to be unpacked to
    // disk. Texts of the cells are looked up in the shared strings part, numbers in the sheet
    // itself.
    const QString strings = test::toolOutput(
        unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    QVERIFY(strings.contains(kSchool));
    // The converted heading is escaped before the search because the part is XML, where characters
    // such as & and < cannot stand as they are.
    QVERIFY(strings.contains(LegacyToUnicode(QStringLiteral("gd'gf ;+:yf")).toHtmlEscaped()));
    const QString sheet = test::toolOutput(
        unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    // Amounts are numbers, not texts.
    QVERIFY2(sheet.contains(QStringLiteral("<v>6001.5</v>")), qPrintable(sheet));

    // The direct cell export: field names in row 1, records below, sheet "Sheet1".
    QVERIFY(SpreadsheetWriter::write(sampleTable(), path, SpreadsheetWriter::Mode::Fields));
    // The name column title is found again as a field name, while the headings, which the first
    // mode wrote, must now be gone. That also shows that the second write replaced the first
    // workbook.
    const QString fields = test::toolOutput(
        unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    QVERIFY(fields.contains(QStringLiteral("<t>Name</t>")));
    QVERIFY(!fields.contains(LegacyToUnicode(QStringLiteral("gd'gf ;+:yf")).toHtmlEscaped()));
    const QString book =
        test::toolOutput(unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")});
    QVERIFY(book.contains(QStringLiteral("name=\"Sheet1\"")));
}

void TestReportWriters::stoppedPdfLeavesNoFile()
{
    // The path is used twice, first for a write that runs to its end and then for one that is
    // stopped, so the second has to start with no file there.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    const PagedReport paged(sampleTable(), PageFormat::a4Portrait());
    // The progress hears the pages; stopped, the writing fails as stopped and leaves nothing.
    QList<int> heard;
    // The callback returns true to go on and false to stop. Here it answers with a check of the
    // total, so a wrong page count would stop the writing and fail the test.
    QVERIFY(PdfWriter::write(paged, QStringLiteral("r"), path, [&](int page, int pages) {
        heard << page;
        return pages == paged.pageCount();
    }));
    // Page numbers reach the callback counted from 0. The fallback of -1 makes the comparison
    // fail, not crash, if the callback was never called.
    QCOMPARE(heard.value(0, -1), 0);
    // The removal succeeds only if the complete run really left a file, and it clears the path;
    // otherwise the last check could find the old file.
    QVERIFY(QFile::remove(path));
    // Refuses at the first call. The outcome then counts as failed, and its stopped flag and fixed
    // message let a caller tell a stop from a real error.
    const Outcome stopped =
        PdfWriter::write(paged, QStringLiteral("r"), path, [](int, int) { return false; });
    QVERIFY(!stopped);
    QVERIFY(stopped.stopped);
    QCOMPARE(stopped.message, PdfWriter::kStopped);
    QVERIFY(!QFile::exists(path));
}

// Drawing the glyphs is not enough: shaped Devanagari must come back out of the PDF as the same
// Unicode text, or searching and copying would not work.
void TestReportWriters::pdfExtractsAsDevanagari()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QVERIFY_OK(PdfWriter::write(sampleTable(), path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // In a PDF, /FontFile2 is the key under which a TrueType font program is embedded, so its
    // presence shows that the fonts travel with the file.
    QVERIFY(pdf.contains("/FontFile2"));

    const QString pdftotext = test::findTool(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
    // The lone dash as output name makes pdftotext print to standard output, and -layout keeps
    // texts of one row on one line.
    const QString text =
        test::toolOutput(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A conjunct, a reph and an i-sign are all among these texts, beside a formatted amount, the
    // page number and a converted heading. A miss prints the whole extracted text.
    for (const QString &s :
         {kSchool, kProgram, kTrade, QStringLiteral("6,001.50"), QStringLiteral("Page 1 of 1"),
          LegacyToUnicode(QStringLiteral("gd'gf ;+:yf"))})
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + text));
    const QString fonts = test::toolOutput(test::findTool(QStringLiteral("pdffonts")), {path});
    QVERIFY2(fonts.contains(QStringLiteral("Devanagari")), qPrintable(fonts));
}

// A line of mixed scripts, as a register's voucher header: Qt hands its glyph runs over in an
// order that changes from process to process (it follows a hash). The PDF must not: the same
// report makes the same file, and the word's box spans the whole line, so a search marks it.
void TestReportWriters::pdfIsTheSameEveryTime()
{
    ReportTable t = sampleTable(40);
    // Devanagari letters and digits, Latin letters and a run of several blanks in one text: enough
    // to be split into more than one glyph run.
    const QString mixed = QStringLiteral("भौचर नं. A0001      मितिः २०८३/०४/०१");
    t.addReportFooter(ReportCell::text(mixed));
    const PagedReport paged(t, PageFormat::a4Portrait());
    // A fixed seed for the first PDF, then a fresh random one before each of six more. As the
    // order of the glyph runs follows the hash, one process can thus go through orders that would
    // otherwise need several starts.
    QHashSeed::setDeterministicGlobalSeed();
    const auto written = PdfWriter::toPdf(paged, QStringLiteral("r"));
    QVERIFY_OK(written);
    const QByteArray first = *written;
    // Needed for the loop below: a failed toPdf() is turned into an empty array there, which would
    // equal an empty first result.
    QVERIFY(!first.isEmpty());
    for (int i = 0; i < 6; ++i) {
        QHashSeed::resetRandomGlobalSeed();
        // Byte for byte, so even a changed order of objects or a time stamp that moved on would
        // fail.
        QCOMPARE(PdfWriter::toPdf(paged, QStringLiteral("r")).valueOr({}), first);
    }

    const QString pdftotext = test::findTool(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(first) == first.size());
    f.close();
    const QString boxes =
        test::toolOutput(pdftotext, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // With -bbox each word comes with its box. The pattern wants the whole mixed text, blanks
    // included, inside one word element and captures its left and right edges. The text is escaped
    // twice: for HTML, as the tool prints it, and for the pattern, where the dot has a meaning.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" "
                                                 "xMax=\"([0-9.]+)\"[^>]*>") +
                                  QRegularExpression::escape(mixed.toHtmlEscaped()) +
                                  QStringLiteral("</word>"));
    const QRegularExpressionMatch m = word.match(boxes);
    // The mixed text is in the report footer, so the end of the output is the part worth printing
    // when it is not found.
    QVERIFY2(m.hasMatch(), qPrintable(boxes.right(2000)));
    // The box must be as wide as the measured text, within a tenth: for a text 200 wide, between
    // 180 and 220. A box around just one of the runs would fall short.
    const qreal wide = PagedReport::textWidth(mixed, PageFormat::a4Portrait().fontSize, false);
    QVERIFY2(qAbs(m.captured(2).toDouble() - m.captured(1).toDouble() - wide) < wide * 0.1,
             qPrintable(m.captured(0)));
}

void TestReportWriters::pdfPagesRepeatHeaderAndNumberPages()
{
    // With 150 details the table is long enough for a first page, a last page and at least one
    // between them.
    const ReportTable t = sampleTable(150);
    const PagedReport paged(t, PageFormat::a4Portrait());
    QVERIFY(paged.pageCount() >= 3);
    const qreal bottom = PageFormat::a4Portrait().size.height();
    for (int p = 0; p < paged.pageCount(); ++p) {
        QStringList texts;
        for (const PageItem &item : paged.page(p).items) {
            // Vertical positions are counted from the top edge downwards, so an item outside 0 to
            // the page height would be off the paper.
            QVERIFY(item.pos.y() < bottom && item.pos.y() > 0);
            if (item.kind == PageItem::Kind::Text) texts << item.text;
        }
        // Column titles on every page, the company name only on the first.
        QVERIFY(texts.contains(QStringLiteral("Amount")));
        // Compares two truth values, so one line covers both sides: the heading must be on page 0
        // and must be missing from the others.
        QCOMPARE(texts.contains(LegacyToUnicode(QStringLiteral("gd'gf ;+:yf"))), p == 0);
        QVERIFY(texts.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(paged.pageCount())));
    }
    // Legal landscape is wider than tall.
    QVERIFY(PageFormat::forSetup(ReportLayout::PageSetup::LegalLandscape, false).landscape());
    // A layout without its own page setup keeps the last orientation.
    QVERIFY(PageFormat::forSetup(ReportLayout::PageSetup::None, true).landscape());
    // The second argument is that last orientation, true for landscape, and counts where the
    // layout has no setup of its own.
    QVERIFY(!PageFormat::forSetup(ReportLayout::PageSetup::None, false).landscape());
}

// The bands of a register: number, title and company on every page, the column titles after
// each group header (again at the top of a page that goes on with a group), and a group's
// sums never alone at the top of a page.
void TestReportWriters::groupedFormBands()
{
    // A first group of every length, so that group ends fall at every height of a page.
    for (int lead = 1; lead <= 24; ++lead) {
        ReportTable t;
        t.setTitle(ReportCell::text(QStringLiteral("Register")));
        t.setStandardHeadings(QStringLiteral("gd'gf ;+:yf"), QString(), QString());
        t.setHeadingsOnEveryPage(true);
        // %p becomes the page number and %P the page count, so the second of four pages reads
        // \"No. 2/4\". The count is known only after all pages are laid out.
        t.setPageHeader(ReportCell::text(QStringLiteral("No. %p/%P")), Qt::AlignRight, true);
        t.setColumnTitlesInGroups(true);
        t.setPageFooter(QStringLiteral("foot"));
        t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")),
                    ReportCell::Kind::Text, 30);
        const int amount =
            t.addColumn(QStringLiteral("Amount"), ReportCell::text(QStringLiteral("Amount")),
                        ReportCell::Kind::Amount, 14);
        t.column(amount).sum = true;
        // Only the first group changes its length; the 24 after it have five details each. One
        // more line at the start therefore pushes all later group ends down by one line.
        for (int g = 0; g < 25; ++g) {
            t.beginGroup(ReportCell::text(QStringLiteral("Voucher %1").arg(g)));
            for (int i = 0; i < (g == 0 ? lead : 5); ++i)
                t.addDetail({ReportCell::text(QStringLiteral("line")), ReportCell::amount(1)});
            t.endGroup(ReportCell::text(QStringLiteral("Sum")));
        }
        t.addReportFooter(ReportCell::text(QStringLiteral("All")));

        const PagedReport paged(t, PageFormat::a4Portrait());
        QVERIFY(paged.pageCount() >= 2);
        for (int p = 0; p < paged.pageCount(); ++p) {
            QList<PageItem> texts;
            for (const PageItem &item : paged.page(p).items)
                if (item.kind == PageItem::Kind::Text) texts << item;
            // Puts the items in reading order from top to bottom. The sort has to be stable: texts
            // at the same height keep the order in which they were laid out, which the checks
            // below use to find Name before Amount.
            std::stable_sort(texts.begin(), texts.end(), [](const PageItem &a, const PageItem &b) {
                return a.pos.y() < b.pos.y();
            });
            QStringList order;
            for (const PageItem &item : texts)
                order << item.text;
            const QString where = QStringLiteral("lead %1 page %2: ").arg(lead).arg(p + 1) +
                                  order.join(QLatin1Char('|'));
            // The number must be the topmost text and, two checks on, the footer the lowest, so no
            // body row can have slipped beyond either band.
            QCOMPARE(order.first(), QStringLiteral("No. %1/%2").arg(p + 1).arg(paged.pageCount()));
            QVERIFY(order.contains(LegacyToUnicode(QStringLiteral("gd'gf ;+:yf"))));
            QCOMPARE(order.last(), QStringLiteral("foot"));
            // The body opens with a group, or goes on with one under its titles with a line
            // of it (never with its sums alone).
            const int body = static_cast<int>(order.indexOf(QStringLiteral("Register"))) + 2;
            const bool goesOn = order.at(body) == QStringLiteral("Name");
            QVERIFY2(goesOn || order.at(body).startsWith(QStringLiteral("Voucher")),
                     qPrintable(where));
            // On a page that goes on with a group, the two column titles, Name and Amount, come
            // first, so the text two places on is the first row. It has to be a detail; \"Sum\"
            // there would mean that the sums were parted from their group.
            if (goesOn) QVERIFY2(order.at(body + 2) == QStringLiteral("line"), qPrintable(where));
            // A caption must be followed at once by the column titles. If it were left alone at
            // the foot of a page, the next text would be \"foot\" and the check would fail.
            for (int i = 0; i + 1 < order.size(); ++i) {
                if (order.at(i).startsWith(QStringLiteral("Voucher")))
                    QVERIFY2(order.at(i + 1) == QStringLiteral("Name"), qPrintable(where));
            }
        }
    }
}

// A list whose sections close with a rule, their sums and another rule: wherever the end of
// a section falls, the rules go with the rows they close, and no page holds rules alone.
void TestReportWriters::rulesStayWithTheirRows()
{
    // One counter holds two: lead % 7 is the number of rules at the start and lead / 7 + 30 the
    // number of rows in the first section. For lead 100 that is 2 rules and 44 rows; over the 280
    // rounds the section grows from 30 to 69 rows.
    for (int lead = 0; lead < 7 * 40; ++lead) {
        ReportTable t;
        t.setTitle(ReportCell::text(QStringLiteral("Summary")));
        t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")),
                    ReportCell::Kind::Text, 30);
        t.addColumn(QStringLiteral("Amount"), ReportCell::text(QStringLiteral("Amount")),
                    ReportCell::Kind::Amount, 14);
        // Rules between some rows of the first section move its end a little at a time.
        for (int i = 0; i < lead % 7; ++i)
            t.addRule();
        // The second section is short, three rows, so that a page break near the end of the first
        // also tries the closing rules of the last section, after which nothing follows.
        for (int section = 0; section < 2; ++section) {
            for (int i = 0; i < (section == 0 ? lead / 7 + 30 : 3); ++i)
                t.addDetail({ReportCell::text(QStringLiteral("line")), ReportCell::amount(1)});
            t.addRule();
            // The sum row is added by hand, since these columns do not sum and there are no
            // groups; the rules before and after it are ordinary rows that the layout must keep
            // with it.
            t.addRow({ReportRow::Kind::Total,
                      {ReportCell::text(QStringLiteral("Sum")), ReportCell::amount(lead)},
                      false});
            t.addRule();
        }
        const PagedReport paged(t, PageFormat::a4Portrait());
        for (int p = 0; p < paged.pageCount(); ++p) {
            // Titles and column titles do not count as content, nor do lines, which carry neither
            // text. A page that holds just those and some rules leaves this false.
            bool body = false;
            for (const PageItem &item : paged.page(p).items)
                body =
                    body || item.text == QLatin1String("line") || item.text == QLatin1String("Sum");
            QVERIFY2(body, qPrintable(QStringLiteral("lead %1: page %2 of %3 has no rows")
                                          .arg(lead)
                                          .arg(p + 1)
                                          .arg(paged.pageCount())));
        }
    }
}

// The caption of a line of sums that stands in a narrow code column runs on over the empty
// name cell beside it instead of breaking into one word a line.
void TestReportWriters::sumCaptionsRunOverEmptyCells()
{
    ReportTable t;
    // Six characters wide and of a number kind, while the caption below has 29 characters: broken
    // to this width it would take several lines.
    t.addColumn(QStringLiteral("Code"), ReportCell::text(QStringLiteral("Code")),
                ReportCell::Kind::Integer, 6);
    t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")),
                ReportCell::Kind::Text, 30);
    // addColumn() returns the index of the new column, which is used at once to turn on its sum.
    t.column(t.addColumn(QStringLiteral("Amount"), ReportCell::text(QStringLiteral("Amount")),
                         ReportCell::Kind::Amount, 14))
        .sum = true;
    t.addDetail(
        {ReportCell::integer(19), ReportCell::text(QStringLiteral("Bank")), ReportCell::amount(5)});
    t.addReportFooter(ReportCell::text(QStringLiteral("Sub-ledger total of the group")));
    const PagedReport paged(t, PageFormat::a4Portrait());
    QStringList texts;
    // Minus one means not found, as positions on the page are not negative.
    qreal codeX = -1, captionX = -1;
    for (const PageItem &item : paged.page(0).items) {
        texts << item.text;
        // Matches the caption as one item. Had it been broken, no item would hold the whole text,
        // captionX would stay at -1, and the check below would print what was drawn instead.
        if (item.text == QLatin1String("Sub-ledger total of the group")) captionX = item.pos.x();
        // If the code were not found, codeX would stay at -1 and the last comparison would fail,
        // so a missing item cannot pass unnoticed.
        if (item.text == QLatin1String("19")) codeX = item.pos.x();
    }
    QVERIFY2(captionX >= 0, qPrintable(texts.join(QLatin1Char('|'))));
    // It starts at the left of its column, not pushed off to the right of the code.
    QVERIFY(captionX <= codeX);
}

// A form's columns are ruled from the title band down through its totals; the lines written
// under the form stay outside the box.
void TestReportWriters::ruledFormColumns()
{
    // Two columns, one detail and the total make the box; a line in words and a row of signatures
    // come after the report footer and so lie under it.
    ReportTable t;
    t.setColumnRules(true);
    t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")),
                ReportCell::Kind::Text, 30);
    t.column(t.addColumn(QStringLiteral("Amount"), ReportCell::text(QStringLiteral("Amount")),
                         ReportCell::Kind::Amount, 14))
        .sum = true;
    t.addDetail({ReportCell::text(QStringLiteral("line")), ReportCell::amount(5)});
    t.addReportFooter(ReportCell::text(QStringLiteral("Total")));
    t.addRow({ReportRow::Kind::Detail, {ReportCell::text(QStringLiteral("in words"))}, true});
    ReportRow signatures{ReportRow::Kind::Detail,
                         {ReportCell::text(QStringLiteral("A")),
                          ReportCell::text(QStringLiteral("B")),
                          ReportCell::text(QStringLiteral("C"))},
                         false};
    // In a row of blocks the cells are spread evenly and do not follow the columns, so three cells
    // fit a table of two columns.
    signatures.blocks = true;
    t.addRow(signatures);

    const PagedReport paged(t, PageFormat::a4Portrait());
    QCOMPARE(paged.pageCount(), 1);
    qreal titleY = 0, totalY = 0, wordsY = 0;
    QList<qreal> blockX;
    QList<PageItem> verticals;
    for (const PageItem &item : paged.page(0).items) {
        if (item.kind == PageItem::Kind::Line) {
            // Horizontal lines start and end at different x and are left out; what is kept are the
            // rules between and beside the columns.
            if (qFuzzyCompare(item.pos.x(), item.end.x())) verticals << item;
            continue;
        }
        if (item.text == QLatin1String("Name")) titleY = item.pos.y();
        if (item.text == QLatin1String("Total")) totalY = item.pos.y();
        if (item.text == QLatin1String("in words")) wordsY = item.pos.y();
        // Among the texts of this page just the signatures A, B and C are one character long, so
        // their length is enough to pick them out.
        if (item.text.size() == 1) blockX << item.pos.x();
    }
    // Left edge, the line between the columns, right edge.
    QCOMPARE(verticals.size(), 3);
    // Each rule has to start above the column titles and end between the total and the words: long
    // enough to close the box, but not running into the lines below it.
    for (const PageItem &v : verticals) {
        QVERIFY(v.pos.y() < titleY);
        QVERIFY(v.end.y() > totalY);
        QVERIFY(v.end.y() < wordsY);
    }
    // Three equal blocks across the page.
    QCOMPARE(blockX.size(), 3);
    // Equal blocks have equal steps between their starts. The next check rules out three equal but
    // narrow blocks: from A to C are two block widths, which must come to more than half the page.
    QVERIFY(qAbs((blockX.at(1) - blockX.at(0)) - (blockX.at(2) - blockX.at(1))) < 0.01);
    QVERIFY(blockX.at(2) - blockX.at(0) > PageFormat::a4Portrait().size.width() / 2);
    // In plain text the blocks share the width of the columns.
    QVERIFY(TextWriter::toText(t).contains(QRegularExpression(QStringLiteral("\\nA +B +C\\n"))));
}

// A tab is drawn as the blanks up to the next stop, so screen and PDF agree and the amounts
// after it line up.
void TestReportWriters::tabsReachTabStops()
{
    // Width 500 is ample at size 9, so neither text wraps and the single line can be measured.
    // Both texts before the tab, of two and six letters, are meant to reach the same stop.
    const QStringList shortName = PagedReport::wrap(QStringLiteral("ab\tx"), 500, 9, false);
    const QStringList longName = PagedReport::wrap(QStringLiteral("abcdef\tx"), 500, 9, false);
    QCOMPARE(shortName.size(), 1);
    QVERIFY(!shortName.first().contains(QLatin1Char('\t')));
    // Measures how far from the left edge the x after the tab is drawn.
    const auto before = [](const QString &line) {
        return PagedReport::textWidth(line.left(line.indexOf(QLatin1Char('x'))), 9, false);
    };
    // The tab is filled with whole blanks, so the two positions cannot meet exactly in a font with
    // letters of different widths; they may differ by up to one blank. The 0.01 is for rounding.
    QVERIFY(qAbs(before(shortName.first()) - before(longName.first())) <
            PagedReport::textWidth(QStringLiteral(" "), 9, false) + 0.01);
}

// A figure stays whole on one line inside its column, whatever its size: the column takes the
// room from the text columns, or the figure is drawn smaller when the page has no room left.
void TestReportWriters::figuresNeverWrap_data()
{
    // The first column counts pairs, not columns: each pair is a text column followed by a figure
    // column, so 12 gives a table of 24 columns. The two widths are in characters and apply to the
    // two halves of a pair.
    QTest::addColumn<int>("amountColumns");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("amountWidth");
    QTest::addColumn<bool>("parentheses");
    QTest::addColumn<bool>("blocks");
    QTest::addColumn<int>("kind"); // 0 amounts, 1 dates, 2 and 3 voucher numbers as text
    // The declared width of 4 is far below what a nine-digit amount with decimals and brackets
    // needs, and the wide text column beside it has room to give.
    QTest::newRow("ten crore in brackets") << 1 << 40 << 4 << true << false << 0;
    QTest::newRow("two-column sheet") << 2 << 40 << 16 << false << false << 0;
    // Here the text columns are as narrow as the figures, so there is nothing to take, and drawing
    // smaller is the way left.
    QTest::newRow("no room left") << 12 << 4 << 4 << true << false << 0;
    // Four pairs in a row of blocks make eight cells that share the page evenly, whatever the
    // column widths say.
    QTest::newRow("blocks") << 4 << 10 << 10 << true << true << 0;
    QTest::newRow("dates in narrow columns") << 3 << 30 << 10 << false << false << 1;
    // The group statement's "0000" voucher numbers printed "12467" over "2".
    QTest::newRow("voucher numbers as text") << 3 << 30 << 4 << false << false << 2;
    // The period statement's serials printed "A173" over "643".
    QTest::newRow("serials as text") << 3 << 30 << 4 << false << false << 3;
}

// Builds one row of equal pairs for the given data, lays it out and looks for the figures as whole
// items. The text beside them is long on purpose, so that it competes for the room.
void TestReportWriters::figuresNeverWrap()
{
    QFETCH(int, amountColumns);
    QFETCH(int, textWidth);
    QFETCH(int, amountWidth);
    QFETCH(bool, parentheses);
    QFETCH(bool, blocks);
    QFETCH(int, kind);
    const bool dates = kind == 1;
    const bool numbers = kind >= 2;
    ReportTable t;
    for (int c = 0; c < amountColumns; ++c) {
        t.addColumn(QStringLiteral("n%1").arg(c), ReportCell::text(QStringLiteral("Particulars")),
                    ReportCell::Kind::Text, textWidth);
        // Voucher numbers are put in a plain text column, where wrapping would normally be
        // allowed; amounts and dates have kinds of their own.
        const int a =
            t.addColumn(QStringLiteral("a%1").arg(c), ReportCell::text(QStringLiteral("Amount")),
                        dates     ? ReportCell::Kind::Date
                        : numbers ? ReportCell::Kind::Text
                                  : ReportCell::Kind::Amount,
                        amountWidth);
        t.column(a).parentheses = parentheses;
    }
    // The value in brackets is minus ten crore, 100,000,000; the one without is ten times as large
    // and positive.
    const double figure = parentheses ? -100000000 : 1000000000;
    ReportRow row;
    row.blocks = blocks;
    for (int c = 0; c < amountColumns; ++c)
        row.cells << ReportCell::text(kTrade + QStringLiteral(" of the year, carried"))
                  << (dates     ? ReportCell::date(QStringLiteral("2081\u00F704\u00F701"))
                      : numbers ? ReportCell::text(kind == 2 ? QStringLiteral("124672")
                                                             : QStringLiteral("A173643"))
                                : ReportCell::amount(figure));
    t.addRow(row);
    // The string to look for is the one really shown: the cell's own text in a row of blocks, else
    // what the table displays for row 0, column 1. As all pairs hold the same figure, this one
    // string serves for them all.
    const QString shown = blocks ? row.cells.at(1).unicodeText()
                                 : t.display(0, 1);
    const PagedReport paged(t, PageFormat::a4Portrait());
    const qreal right = PageFormat::a4Portrait().size.width();
    QList<PageItem> figures;
    // A figure broken over two lines gives items with parts of the text, which do not match, so
    // the count below falls short of the number of pairs.
    for (const PageItem &item : paged.page(0).items)
        if (item.kind == PageItem::Kind::Text && item.text == shown) figures << item;
    QCOMPARE(figures.size(), amountColumns);
    qreal lastEnd = 0;
    for (const PageItem &item : figures) {
        QCOMPARE(item.text, shown);
        // Measured at the size and weight of the item itself, since a figure may have been drawn
        // smaller than the font size of the page.
        const qreal end = item.pos.x() + PagedReport::textWidth(item.text, item.size, item.bold);
        QVERIFY2(end <= right + 0.01, qPrintable(QString::number(end)));
        QVERIFY(item.pos.x() >= lastEnd - 0.01); // figures do not run into each other
        // Figures are met from left to right, so each has to start where the one before it ended
        // or later. The first is measured against 0, the left edge of the page.
        lastEnd = end;
    }
}

void TestReportWriters::groupCaptionsStandClear()
{
    // The control ledger's two-row headings: the rules between the columns of a group start
    // under its caption, so "बजेट खर्च" over two columns is not cut in two.
    ReportTable t;
    // The column rules are what could cut through the caption, so they must be on for this test to
    // mean anything.
    t.setColumnRules(true);
    t.addColumn(QStringLiteral("d"), ReportCell::text(QStringLiteral("Date")),
                ReportCell::Kind::Text, 10);
    for (const char *name : {"head", "amount"}) {
        const int c =
            t.addColumn(QString::fromLatin1(name), ReportCell::text(QString::fromLatin1(name)),
                        ReportCell::Kind::Text, 10);
        // Neighbouring columns with the same group text share one caption above their own titles;
        // Date has none.
        t.column(c).group = ReportCell::nepali(QStringLiteral("ah]^ vr{"));
    }
    t.addDetail({ReportCell::text(QStringLiteral("x")), ReportCell::text(QStringLiteral("1")),
                 ReportCell::text(QStringLiteral("2"))});
    const PagedReport paged(t, PageFormat::a4Portrait());
    // The page is held under a name because text below points into its items and must stay valid
    // until the end.
    const ReportPage &page = paged.page(0);
    const QString caption = LegacyToUnicode(QStringLiteral("ah]^ vr{"));
    const PageItem *text = nullptr;
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text && item.text == caption) text = &item;
    QVERIFY(text);
    const qreal from = text->pos.x();
    const qreal to = from + PagedReport::textWidth(caption, text->size, text->bold);
    for (const PageItem &item : page.items) {
        const bool vertical = item.kind == PageItem::Kind::Line && item.pos.x() == item.end.x();
        // Looks at upright rules strictly inside the span of the caption. The edges of the box and
        // the rule after Date lie outside it and may rise as high as they like.
        if (!vertical || item.pos.x() <= from || item.pos.x() >= to) continue;
        // The smaller y is the upper end of the rule, whichever way it was drawn. It must lie
        // below the position of the caption.
        QVERIFY2(std::min(item.pos.y(), item.end.y()) > text->pos.y(),
                 "a rule runs through the caption of the group");
    }
}

void TestReportWriters::htmlPage()
{
    // The class names carry alignment and row kind: r and l for cells, group, total and rule for
    // rows. The widths at the end are shares of 30 + 14 = 44 characters: 30 / 44 is 68.2 % and 14
    // / 44 is 31.8 %.
    const QString html = HtmlWriter::toHtml(sampleTable());
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    QVERIFY(html.contains(QStringLiteral("<th class=\"r\">Amount</th>")));
    QVERIFY(html.contains(QStringLiteral("<td class=\"l\">Rent, &quot;hall&quot;</td>")));
    QVERIFY(html.contains(QStringLiteral("<tr class=\"group\"><td colspan=\"2\">") + kSchool));
    // The group's sum and the grand total are of the same class, which makes two; the single rule
    // between them is counted next.
    QCOMPARE(html.count(QStringLiteral("<tr class=\"total\">")), 2);
    QCOMPARE(html.count(QStringLiteral("<tr class=\"rule\">")), 1);
    // Column widths in proportion: 30 and 14 characters.
    QVERIFY(
        html.contains(QStringLiteral("<col style=\"width:68.2%\"><col style=\"width:31.8%\">")));
}

// Compares the page of the grid export as one exact string, first with no data rows and then with
// one, and at last checks that the file on disk holds the same text.
void TestReportWriters::gridToHtml()
{
    ReportTable grid;
    grid.setStandardHeadings(QStringLiteral("gd'gf ;+:yf"), QStringLiteral("sf&df*f}+"),
                             QStringLiteral("x"));
    // The same amount-like text and the same lone blank are used here as titles and later as data,
    // because the two are treated differently.
    grid.addColumn(QStringLiteral("a"), ReportCell::text(QStringLiteral("Date")));
    grid.addColumn(QStringLiteral("b"), ReportCell::text(QStringLiteral("1 234.00")));
    grid.addColumn(QStringLiteral("c"), ReportCell::text(QStringLiteral(" ")));
    // The mark that stands in an empty cell is itself given in the legacy encoding.
    const QString dots = LegacyToUnicode(QStringLiteral("==="));
    const QString u = LegacyToUnicode(QStringLiteral("gd'gf ;+:yf")).toHtmlEscaped();
    const QString run = LegacyToUnicode(QStringLiteral("sf&df*f}+")).toHtmlEscaped();
    const QString caption = QStringLiteral("rf/ vftf k|ltj]bg");
    const QString left = QStringLiteral("vftf g+=M ");
    // The spans follow the number of columns: headings and caption run over all three, while the
    // next row gives two to the left text and one to the date. The headings, the caption, the left
    // text and the date label all go through the legacy conversion.
    const QString head =
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>4 Ledger Reports</title></head>"
                       "<style>body{font-family:'Noto Sans Devanagari','Nirmala UI',Mangal,"
                       "sans-serif;}Table{border:0px;padding:0px;width:100%;cellspacing:0px;}"
                       "td{border:1px solid;border-bottom:none;border-top:none;}tr{border:0px;}"
                       ".heading{border:0px;}h1{padding:0px;margin:0px;}.class1{border-top:1px "
                       "solid;border-bottom:1px solid;}.class2{border-bottom:1px solid;}</style>"
                       "<body><table cellspacing=0><tr><td colspan=3 align=center class=heading>"
                       "<h1>") +
        u + QStringLiteral("</h1></td></tr><tr><td colspan=3 align=center class=heading><h2>") +
        run + QStringLiteral("</h2></td></tr><tr><td colspan=3 align=center class=heading><h3>") +
        LegacyToUnicode(caption) +
        QStringLiteral("</h3></td></tr><tr><td colspan=2 align=left class=heading>") +
        LegacyToUnicode(left) + QStringLiteral("</td><td colspan=1 align=right class=heading>") +
        LegacyToUnicode(QStringLiteral("ldltM 2081÷04÷01")) + QStringLiteral("</td></tr>");
    // Only the title rows: headings and no data rows. A title keeps its blanks; a blank
    // title is the empty mark.
    QCOMPARE(GridToHtml(grid, QStringLiteral("4 Ledger Reports"), caption, left,
                        QStringLiteral("2081÷04÷01")),
             head +
                 QStringLiteral("<tr><td class=class1>Date</td><td class=class1>1 234.00</td>"
                                "<td class=class1>") +
                 dots + QStringLiteral("</table><span>Date: 2081/04/01</span></body></html>\n"));

    // Data rows: amount blanks dropped, other texts keep theirs, empty cells marked.
    grid.addDetail({ReportCell::text(QStringLiteral("a b")),
                    ReportCell::text(QStringLiteral("1 234.00")),
                    ReportCell::text(QStringLiteral(" "))});
    // The same call with the same arguments; what differs is the detail row added to the grid
    // since.
    const QString page = GridToHtml(grid, QStringLiteral("4 Ledger Reports"), caption, left,
                                    QStringLiteral("2081÷04÷01"));
    // Title cells are of class1 and data cells of class2. The blank in \"1 234.00\" is now dropped
    // because the text reads as an amount, whereas \"a b\" keeps its own.
    QVERIFY(page.contains(QStringLiteral("<tr><td class=class2>a b</td><td class=class2>1234.00"
                                         "</td><td class=class2>") +
                          dots + QStringLiteral("</table>")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WebReports.html"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Something has to be there already, so that the comparison of the whole file shows that the
    // export replaces the old contents and does not add to them.
    old.write("old page that is longer than nothing at all");
    old.close();
    QVERIFY(ExportGridToHtml(grid, path, QStringLiteral("4 Ledger Reports"), caption, left,
                             QStringLiteral("2081÷04÷01")));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), page);
}

// A statement in Nepali: its rules of dots stay on paper and out of the data formats, its pages
// are numbered in Nepali, and its web page is titled by its headings, not its internal name.
void TestReportWriters::nepaliStatementOutputs()
{
    // The table comes ready with its columns from the final accounts code, and the rows are added
    // through the same helpers, so the test sees a statement as that code builds it.
    ReportTable t = FinalList::statementTable(QStringLiteral("income-statement"));
    t.setStandardHeadings(QStringLiteral("gd'gf ;+:yf"), QStringLiteral("sf&df*f}+"), {});
    FinalList::addTitle(t, u"cfDbfgL ljj/)F");
    // In the legacy encoding the equals sign turns into a dot, so this note is a dotted rule
    // written as text. It is not a rule row like those added below.
    FinalList::addNote(t, u"============================================");
    FinalList::addGroup(t, {}, QStringLiteral("Aofh"), FinalList::kTotal, 1000);
    FinalList::addDetail(t, QStringLiteral("0001"), QStringLiteral("Aofh"), {}, FinalList::kAmount,
                         1000);
    FinalList::addRule(t);
    FinalList::addTotal(t, u"hDdf /sd ?=", {{FinalList::kTotal, 1000}});
    FinalList::addRule(t);

    const QString csv = CsvWriter::toCsv(t);
    // Looks for both forms, as the rule of dots must be gone whether or not it was converted.
    // Plain text, two checks on, must still have it.
    QVERIFY2(!csv.contains(QStringLiteral("....")) && !csv.contains(QStringLiteral("====")),
             qPrintable(csv));
    QCOMPARE(csv.count(QLatin1Char('\n')), 5); // titles, heading, group, detail, total
    QVERIFY(TextWriter::toText(t).contains(QStringLiteral("....")));

    const PagedReport paged(t, PageFormat::a4Portrait());
    QStringList texts;
    for (const PageItem &item : paged.page(0).items)
        texts << item.text;
    // The page number with its count, in Nepali words and Devanagari digits.
    QVERIFY2(texts.contains(QStringLiteral("पृष्ठ १ / १")), qPrintable(texts.join(u'|')));

    const QString html = HtmlWriter::toHtml(t);
    QVERIFY(html.contains(QStringLiteral("<title>") +
                          LegacyToUnicode(QStringLiteral("gd'gf ;+:yf")) +
                          QStringLiteral("</title>")));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.xlsx"));
    QVERIFY_OK(SpreadsheetWriter::write(t, path));
    const QString unzip = test::findTool(QStringLiteral("unzip"));
    if (unzip.isEmpty()) QSKIP("unzip is not installed");
    const QString strings = test::toolOutput(
        unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    // The spreadsheet counts as a data format like CSV, so the dots must not be among its texts
    // either.
    QVERIFY2(!strings.contains(QStringLiteral("....")), qPrintable(strings));
}

// Supplies main(), which creates the application object before the slots run. The test defined
// after it is still found, as the class above declares it; the generated moc code has to be
// included in this file because the class is defined here and not in a header.
QTEST_MAIN(TestReportWriters)
// A long report keeps only where its pages start and lays a page out again when asked: each
// page, asked for in any order, is exactly the page laid out in one go.
void TestReportWriters::longReportsLayPagesOutAgain()
{
    // Page header, repeated headings and titles inside groups are all turned on, as these depend
    // on where a page starts: a page laid out again has to know its number and whether it goes on
    // with a group.
    ReportTable t;
    t.setName(QStringLiteral("register"));
    t.setTitle(ReportCell::text(QStringLiteral("Register")));
    t.setHeadingsOnEveryPage(true);
    t.setPageHeader(ReportCell::text(QStringLiteral("Page %p")), Qt::AlignRight, true);
    t.setColumnTitlesInGroups(true);
    t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")),
                ReportCell::Kind::Nepali, 30);
    const int amount = t.addColumn(QStringLiteral("Amount"), ReportCell::text(QStringLiteral("Amount")),
                                   ReportCell::Kind::Amount, 12);
    t.column(amount).sum = true;
    // The groups have 2 to 6 details in turn, 1600 in all, so page breaks fall at changing places
    // within a group.
    for (int v = 0; v < 400; ++v) {
        t.beginGroup(ReportCell::text(QStringLiteral("Voucher ") + QString::number(v)));
        // In every 17th group the name is long, with 40 letters in one piece, and is meant to
        // wrap. Rows of uneven height make the start of a page hard to guess from a count of rows.
        for (int l = 0; l < 2 + v % 5; ++l)
            t.addDetail({ReportCell::nepali(v % 17 == 0 ? QStringLiteral("Nfqj[lQf sf] nflu ;fdfGo ljj/)f ") +
                                                                 QString(40, QLatin1Char('s'))
                                                           : QStringLiteral("gd'gf")),
                         ReportCell::amount(v * 10.5 + l)});
        t.endGroup(ReportCell::text(QStringLiteral("Voucher total")));
    }
    t.addReportFooter(ReportCell::text(QStringLiteral("Grand total")));

    // The two layouts differ in the last argument alone: the large value is for the one that keeps
    // its pages, 0 for the one that lays them out again.
    const PagedReport whole(t, PageFormat::a4Portrait(), {}, 1 << 20);
    const PagedReport lean(t, PageFormat::a4Portrait(), {}, 0);
    QVERIFY(whole.pageCount() > 20);
    QCOMPARE(lean.pageCount(), whole.pageCount());
    // The sizes are compared first, so that at(i) is within both lists. Items must agree in order
    // too, not just as a set, since they are compared pair by pair.
    const auto same = [](const ReportPage &a, const ReportPage &b) {
        if (a.items.size() != b.items.size()) return false;
        for (int i = 0; i < a.items.size(); ++i) {
            const PageItem &x = a.items.at(i), &y = b.items.at(i);
            if (x.kind != y.kind || x.pos != y.pos || x.end != y.end || x.text != y.text ||
                x.size != y.size || x.bold != y.bold || x.colour != y.colour)
                return false;
        }
        return true;
    };
    // Backwards, so that no page can profit from the one before it having just been laid out. The
    // second loop goes forwards in steps of three and asks for pages that were already given once.
    for (int p = whole.pageCount() - 1; p >= 0; --p)
        QVERIFY2(same(lean.page(p), whole.page(p)), qPrintable(QString::number(p)));
    for (int p = 0; p < whole.pageCount(); p += 3)
        QVERIFY2(same(lean.page(p), whole.page(p)), qPrintable(QString::number(p)));
    // The PDF of the lean layout is the PDF of the whole one.
    QCOMPARE(PdfWriter::toPdf(lean, QStringLiteral("r")).valueOr({}),
             PdfWriter::toPdf(whole, QStringLiteral("r")).valueOr({}));
}

#include "tst_reportwriters.moc"
