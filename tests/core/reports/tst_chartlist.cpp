/*
 * Builds the chart list from a fixture book, checks its title caption, then holds its plain text
 * and CSV renderings against golden files. The temporary data folder has to be filled before the
 * test runs, because both the book and the company register are opened from it. The headings come
 * from the register's company record, so the golden files depend on that record as well as on the
 * accounts.
 */
#include "chart/chartlistreport.h"
#include "reportfixture.h"
#include "reports/output/csvwriter.h"
#include "reports/output/textwriter.h"
#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "support/outcomecheck.h"
#include "text/legacytext.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

// Golden files: set VORLANTA_UPDATE_GOLDEN=1 to rewrite them from the current output (and
// review the diff before committing).
class TestChartList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void goldenTextAndCsv();

private:
    QTemporaryDir mDir;
};

void TestChartList::initTestCase()
{
    QString error;
    QVERIFY2(makeReportFixture(mDir.path(), &error), qPrintable(error));
}

void TestChartList::goldenTextAndCsv()
{
    DataFolder folder(mDir.path());
    Book book;
    QVERIFY(book.open(folder.bookPath(fixtureCompany(), fixtureYear())));
    CompanyRegister reg(folder);
    QVERIFY(reg.open());
    ReportTable table;
    QVERIFY_TAKE(table, ChartListReport::build(
                            book, ReportHeadings::fromCompany(*reg.company(fixtureCompany()))));
    QCOMPARE(table.caption(ReportTable::titleLabel()).stored,
             QStringLiteral("n]h/ tyf PsfpG6 tflnsf"));

    const QList<QPair<QString, QString>> outputs = {
        {QStringLiteral("writers/chart-list.txt"), TextWriter::toText(table)},
        {QStringLiteral("writers/chart-list.csv"), CsvWriter::toCsv(table)},
    };
    // A mismatch leaves the function at once, so when the text differs the CSV is not compared in
    // that run.
    for (const auto &[name, actual] : outputs) {
        QString diff;
        QVERIFY2(test::matchGolden(actual, name, &diff), qPrintable(diff));
    }
}

QTEST_MAIN(TestChartList)
#include "tst_chartlist.moc"
