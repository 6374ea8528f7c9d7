// Every golden case: a folder of tests/golden holding the command line (`args`), the book it
// runs on (`book`) and the expected output (`expected.txt` for the text writer, else
// `expected.<format>`). A new case is a new folder. VORLANTA_UPDATE_GOLDEN=1 rewrites the
// expected files from the current output (review the diff before committing).

#include "support/goldencase.h"
#include "support/runcli.h"
#include "support/testdata.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace vorlanta;

class TestGolden : public QObject
{
    Q_OBJECT
private slots:
    void cases_data();
    void cases();

private:
    // One data folder for each distinct book: the reports only read it.
    QHash<QString, std::shared_ptr<QTemporaryDir>> mFolders;
};

void TestGolden::cases_data()
{
    QTest::addColumn<QString>("folder");
    const QDir root(test::testData(QStringLiteral("golden")));
    const QStringList names = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << QStringLiteral("golden/") + name;
}

void TestGolden::cases()
{
    QFETCH(QString, folder);
    QString error;
    const auto gc = test::GoldenCase::read(folder, &error);
    QVERIFY2(gc, qPrintable(error));
    std::shared_ptr<QTemporaryDir> &data = mFolders[gc->book.join(QLatin1Char('\n'))];
    if (!data) {
        data = std::make_shared<QTemporaryDir>();
        QVERIFY2(test::makeBook(data->path(), gc->book, &error), qPrintable(error));
    }
    const test::CliRun run = test::runCli(data->path(), gc->args);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QString diff;
    QVERIFY2(test::matchGolden(run.out, gc->expected, &diff), qPrintable(diff));
}

QTEST_GUILESS_MAIN(TestGolden)
#include "tst_golden.moc"
