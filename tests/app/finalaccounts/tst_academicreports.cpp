// The "Academic Reports" window from the keyboard: the two year lists from the company's
// folders, the checks of "Show" in order, the list of the statement the core builds from the
// two books chosen (not from the open book), the print and the spreadsheet.
// With VORLANTA_SHOTS=DIR the window and its print preview are saved as pictures there.

#include "app/testframe.h"
#include "app/messagecatcher.h"
#include "core/finalaccounts/finalfixture.h"

#include "finalaccounts/academicreportswindow.h"
#include "finalaccounts/yearendcommands.h"
#include "reports/reportpreviewwindow.h"
#include "reports/reporttablemodel.h"

#include "session/appsettings.h"
#include "session/commandtable.h"
#include "session/companyregister.h"
#include "session/frame.h"
#include "session/session.h"
#include "support/outcomecheck.h"
#include "widgets/datebox.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

namespace {

// Flattens a table into one string per row, the display texts joined by '|', so that two tables
// compare in a single QCOMPARE and a failure names the first row that differs. It sees the
// displayed text only, not styles or raw numbers.
QStringList dump(const ReportTable &t)
{
    QStringList lines;
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.columnCount(); ++c)
            cells << t.display(r, c);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// Picks a list entry by its text.
void pick(QComboBox *box, const QString &text)
{
    // findText gives -1 for a text not in the list, which clears the selection; the comparison
    // below then fails. A failure here returns from this helper only, and the calling test runs
    // on.
    box->setCurrentIndex(box->findText(text));
    QCOMPARE(box->currentText(), text);
}

} // namespace

// Both slots share one data folder: initTestCase fills it with the two year books, and the test
// after it reads them through the window and again directly through the core.
class TestAcademicReports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void showPrintAndExport();

private:
    QTemporaryDir mDir;
};

// Prepares a company with the books 8182 and 8283. Both get the same fixture rows first; then the
// later book is cut down to its opening voucher and given one journal voucher of its own.
void TestAcademicReports::initTestCase()
{
    QString error;
    CompanyRecord rec = test::coopRecord();
    QVERIFY2(test::makeDataFolder(mDir.path(), rec, QStringLiteral("8182"), &error),
             qPrintable(error));
    DataFolder folder(mDir.path());
    CompanyRegister reg(folder);
    QVERIFY(reg.open());
    QVERIFY(reg.addFiscalYear(rec.eName, QStringLiteral("8283")).ok);
    // The fixture goes into both books, so 8283 begins as a copy of the rows of 8182 and has to be
    // trimmed below.
    for (const QString year : {QStringLiteral("8182"), QStringLiteral("8283")}) {
        SqlConnection conn;
        QVERIFY(conn.open(folder.bookPath(rec.eName, year)));
        QVERIFY2(test::runSqlFile(
                     conn.db(), test::testData(QStringLiteral("data/finalaccounts.sql")),
                     &error),
                 qPrintable(error));
    }
    // The new year holds one voucher of its own after its opening.
    SqlConnection conn;
    QVERIFY(conn.open(folder.bookPath(rec.eName, QStringLiteral("8283"))));
    QSqlQuery q(conn.db());
    // Moves the opening voucher to 2082÷04÷01, inside the new year. The separator is the character
    // U+00F7, as in the other dates of these books.
    QVERIFY(q.exec(QStringLiteral("UPDATE Master SET date = '2082\u00F704\u00F701' WHERE "
                                  "vtype = 'Opening Balance'")));
    QVERIFY(q.exec(QStringLiteral("DELETE FROM Master WHERE vtype <> 'Opening Balance'")));
    // Two lines of one voucher, 4321.5 debit on code 3 and 4321.5 credit on code 6, so the book
    // stays balanced. The date 2082÷04÷10 lies before the closing date 2082÷04÷30 entered later,
    // so the statement must include it.
    QVERIFY(q.exec(QStringLiteral(
        "INSERT INTO Master (Index_Rec, voucher_no, Vno, vtype, date, code, acname, actype, "
        "debit, credit, Bid) VALUES (100, 2, '00002', 'Journal-A', '2082\u00F704\u00F710', 3, "
        "'x', 'BS', 4321.5, 0, 1), (101, 2, '00002', 'Journal-A', '2082\u00F704\u00F710', 6, "
        "'x', 'PL', 0, 4321.5, 1)")));
}

void TestAcademicReports::showPrintAndExport()
{
    TestFrame frame(mDir.path());
    Session &s = frame.session();
    s.companyEName = QStringLiteral("Coop");
    s.companyName = QStringLiteral("gdÚgf ;xsf/L ;+:yf");
    s.firstHeading = QStringLiteral("sf&df*f}+");
    // The open book is the earlier year: the statement must still read the year chosen.
    s.fiscalYear = QStringLiteral("8182");
    s.book = std::make_unique<Book>();
    QVERIFY(s.book->open(s.folder.bookPath(s.companyEName, s.fiscalYear)));
    frame.area().show();
    QApplication::setActiveWindow(&frame.area());
    QVERIFY(QTest::qWaitForWindowActive(&frame.area()));

    CommandTable table(s, frame);
    YearEndCommands::registerIn(table);
    table.trigger(CommandId::AcademicReports);
    // The window is opened through the command table, as a menu would do it, and exactly one may
    // appear.
    QCOMPARE(frame.children<AcademicReportsWindow>().size(), 1);
    AcademicReportsWindow *w = frame.children<AcademicReportsWindow>().first();
    QVERIFY(!frame.workingSetOn);
    auto *previous = w->findChild<QComboBox *>(QStringLiteral("TxtPreYear"));
    auto *current = w->findChild<QComboBox *>(QStringLiteral("TxtCurYear"));
    auto *from = w->findChild<DateBox *>(QStringLiteral("txtPredate"));
    auto *to = w->findChild<DateBox *>(QStringLiteral("TxtCurDate"));
    auto *level = w->findChild<QComboBox *>(QStringLiteral("TxtReport"));
    // One entry for each of the company's two years, with no blank line among them.
    QCOMPARE(previous->count(), 2);
    QVERIFY(w->findChild<QRadioButton *>(QStringLiteral("OpIncome"))->isChecked());

    // "Show" names what is missing, in order.
    MessageCatcher messages;
    const QStringList expected = {
        QStringLiteral("Select previous year fromm the list."),
        QStringLiteral("Enter prevoius year's Date."),
        QStringLiteral("Select current year from the list."),
        QStringLiteral("Enter current year's date."),
        QStringLiteral("Select Report type from the list."),
        QStringLiteral("Select two different years: the lines of one year would be counted "
                       "twice.")};
    // Waits for the message, because MessageCatcher finds boxes by a timer. Every expected text
    // differs from the one before it, so a message left over from the last step cannot satisfy the
    // comparison.
    auto show = [&](const QString &message) {
        w->findChild<QPushButton *>(QStringLiteral("CmdShow"))->click();
        QTRY_COMPARE(messages.last(), message);
    };
    // Each step fills just one more field, so the next message proves that the check before it has
    // passed and that the checks run in this order.
    show(expected[0]);
    pick(previous, QStringLiteral("8182"));
    show(expected[1]);
    from->setDateText(QStringLiteral("2081\u00F710\u00F701"));
    show(expected[2]);
    // The same year is chosen twice on purpose. The next message still asks for the date, which
    // shows that the comparison of the two years comes after the checks for empty fields.
    pick(current, QStringLiteral("8182"));
    show(expected[3]);
    to->setDateText(QStringLiteral("2082\u00F704\u00F730"));
    show(expected[4]);
    pick(level, QStringLiteral("SubLedger"));
    show(expected[5]);
    // Six refusals must not have put a row into the list.
    QCOMPARE(w->listModel()->rowCount(), 0);

    // Only the current year changes; the dates and the level chosen above are still in place, so
    // this one correction lets "Show" go through.
    pick(current, QStringLiteral("8283"));
    w->findChild<QPushButton *>(QStringLiteral("CmdShow"))->click();
    QTRY_VERIFY(w->listModel()->rowCount() > 10);
    // Still the six messages from above: the successful "Show" adds none.
    QCOMPARE(messages.texts().size(), 6);
    // Builds the expected statement straight from the core, with the same years, dates, level and
    // headings as the window was given, and compares it row by row with the list. The two books
    // are opened separately from the session's book.
    Book prev, cur;
    QVERIFY(prev.open(s.folder.bookPath(s.companyEName, QStringLiteral("8182"))));
    QVERIFY(cur.open(s.folder.bookPath(s.companyEName, QStringLiteral("8283"))));
    CrossYearReport::Params p;
    p.previousYear = QStringLiteral("8182");
    p.currentYear = QStringLiteral("8283");
    p.from = QStringLiteral("2081\u00F710\u00F701");
    p.to = QStringLiteral("2082\u00F704\u00F730");
    p.level = CrossYearReport::Level::SubLedger;
    p.companyName = s.companyName;
    p.firstHeading = s.firstHeading;
    ReportTable built;
    QVERIFY_TAKE(built, CrossYearReport(prev, cur, p).build());
    QCOMPARE(dump(w->listModel()->table()), dump(built));
    // The service fees of both years: 8,000 after the beginning date and the new year's own
    // 4,321.50 (its opening voucher is not counted again).
    bool found = false;
    // Looks in every cell, whatever its row or column. 8000 + 4321.5 = 12321.5, which has an exact
    // binary form, so the plain == is enough here.
    for (const ReportRow &r : built.rows())
        for (const ReportCell &c : r.cells) found = found || c.number == 12321.5;
    QVERIFY(found);
    shoot(frame.frameWidget(), QStringLiteral("academic-reports"));

    w->findChild<QPushButton *>(QStringLiteral("CmdPrint"))->click();
    // Printing opens a preview as another child of the frame, so it is looked up there and
    // recognised by the name of its layout.
    QTRY_COMPARE(frame.children<ReportPreviewWindow>().size(), 1);
    ReportPreviewWindow *preview = frame.children<ReportPreviewWindow>().first();
    QCOMPARE(preview->layout().name, QStringLiteral("FReportBS"));
    shoot(frame.frameWidget(), QStringLiteral("academic-reports-preview"));

    QUrl opened;
    // Replaces the step that would hand the file to a spreadsheet program: the address is only
    // kept, and true reports that opening worked.
    w->setSpreadsheetOpener([&](const QUrl &u) {
        opened = u;
        return true;
    });
    w->exportToExcel();
    // QFileInfo gives size 0 for a file that does not exist, so this one check covers a missing
    // file, an empty one and an opener that was not called.
    QVERIFY(QFileInfo(opened.toLocalFile()).size() > 0);
    frame.closeAll();
}

QTEST_MAIN(TestAcademicReports)
#include "tst_academicreports.moc"
