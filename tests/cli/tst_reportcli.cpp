// `vorlanta-cli report` on the print fixture book: the chart list written in every format,
// and the arguments the command refuses (the chart list's rows are checked in-process against
// tests/writers/).

#include "reportfixture.h"

#include "chart/chartlistreport.h"
#include "text/legacytext.h"

#include "support/runcli.h"
#include "support/tooloutput.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

class TestReportCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chartListFormats_data();
    void chartListFormats();
    void chartListErrors();

private:
    int cli(const QStringList &args, QString *out = nullptr, QString *err = nullptr);

    QTemporaryDir mDir;
};

void TestReportCli::initTestCase()
{
    QString error;
    QVERIFY2(makeReportFixture(mDir.path(), &error), qPrintable(error));
}

int TestReportCli::cli(const QStringList &args, QString *out, QString *err)
{
    return vorlanta::test::runCli(mDir.path(), args, out, err);
}

void TestReportCli::chartListFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("text") << "text";
    QTest::newRow("csv") << "csv";
    QTest::newRow("html") << "html";
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("pdf") << "pdf";
}

void TestReportCli::chartListFormats()
{
    QFETCH(QString, format);
    const QString title = LegacyToUnicode(ChartListReport::title());
    const QString account = LegacyToUnicode(QStringLiteral("ljBfyL{ sfo{qmd"));
    const QString path = mDir.filePath(QStringLiteral("chart.") + format);
    QString out, err;
    QCOMPARE(
        cli({QStringLiteral("report"), QStringLiteral("chart-list"), fixtureCompany(),
             fixtureYear(), QStringLiteral("--format"), format, QStringLiteral("--output"), path},
            &out, &err),
        0);
    QVERIFY2(QFileInfo(path).size() > 0, qPrintable(err));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();

    QString text;
    if (format == QLatin1String("xlsx")) {
        QVERIFY(data.startsWith("PK\x03\x04"));
        const QString unzip = test::findTool(QStringLiteral("unzip"));
        if (unzip.isEmpty()) QSKIP("unzip is not installed");
        text = test::toolOutput(
            unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")});
    } else if (format == QLatin1String("pdf")) {
        QVERIFY(data.startsWith("%PDF-"));
        const QString pdftotext = test::findTool(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
        text = test::toolOutput(pdftotext, {path, QStringLiteral("-")});
    } else {
        text = QString::fromUtf8(data);
        // Text formats without --output go to standard output, the same bytes.
        QCOMPARE(cli({QStringLiteral("report"), QStringLiteral("chart-list"), fixtureCompany(),
                      fixtureYear(), QStringLiteral("--format"), format},
                     &out),
                 0);
        QCOMPARE(out, text);
    }
    if (format != QLatin1String("csv")) // CSV carries no headings
        QVERIFY2(text.contains(title), qPrintable(text));
    QVERIFY2(text.contains(account), qPrintable(text));
}

void TestReportCli::chartListErrors()
{
    const QString name = QStringLiteral("chart-list");
    QString err;
    QCOMPARE(
        cli({QStringLiteral("report"), QStringLiteral("nothing"), fixtureCompany(), fixtureYear()},
            nullptr, &err),
        2);
    QVERIFY(err.contains(QStringLiteral("unknown report")));
    QCOMPARE(cli({QStringLiteral("report"), name, fixtureCompany()}), 2);
    QCOMPARE(cli({QStringLiteral("report"), name, fixtureCompany(), fixtureYear(),
                  QStringLiteral("--format"), QStringLiteral("pdf")},
                 nullptr, &err),
             2);
    QVERIFY(err.contains(QStringLiteral("--output")));
    QCOMPARE(cli({QStringLiteral("report"), name, fixtureCompany(), fixtureYear(),
                  QStringLiteral("--format"), QStringLiteral("doc")}),
             2);
    QCOMPARE(cli({QStringLiteral("report"), name, fixtureCompany(), fixtureYear(),
                  QStringLiteral("--bogus")}),
             2);
    QCOMPARE(cli({QStringLiteral("report"), name, QStringLiteral("Nobody"), fixtureYear()}), 1);
    QCOMPARE(cli({QStringLiteral("report"), name, fixtureCompany(), QStringLiteral("7071")}), 1);
    QCOMPARE(cli({QStringLiteral("report"), name, fixtureCompany(), fixtureYear(),
                  QStringLiteral("--output"), mDir.filePath(QStringLiteral("no/such/dir/x.csv"))}),
             1);
    QString out;
    QCOMPARE(cli({QStringLiteral("report"), QStringLiteral("--help")}, &out), 0);
    QVERIFY(out.contains(name));
}

QTEST_GUILESS_MAIN(TestReportCli)
#include "tst_reportcli.moc"
