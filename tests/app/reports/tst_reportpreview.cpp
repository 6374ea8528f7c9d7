/*
 * Drives the report preview and its hand-offs end to end on a fixture company: on screen, to PDF,
 * to a grid, to the clipboard and to exported files. One builder makes tables of a chosen length,
 * so each test knows its rows and totals beforehand. The tests share one session, opened once on a
 * temporary folder, and two of its flags, previewFlag and printLandscape, steer what a preview
 * does. Qt Test runs the slots in declared order, so a test that changes a flag affects those
 * after it unless it puts the flag back.
 */
#include "reportfixture.h"
#include "reports/chartlistpreview.h"
#include "reports/output/listcopy.h"
#include "reports/output/pagedreport.h"
#include "reports/pagesetup.h"
#include "reports/reporthandoff.h"
#include "reports/reportpreviewwindow.h"
#include "reports/reporttablemodel.h"
#include "session/session.h"
#include "text/legacytext.h"

#include "support/outcomecheck.h"
#include "support/tooloutput.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

namespace {

// Makes one group caption, the given number of detail rows and one footer, so the row count is
// details + 2. Detail i holds i + 0.5 and stands at row i + 1, which makes the total details
// squared over 2: for 2 details, 0.5 + 1.5 = 2.00.
ReportTable longTable(int details)
{
    ReportTable t;
    t.setName(QStringLiteral("long"));
    t.setTitle(ReportCell::nepali(QStringLiteral("n]h/ tyf PsfpG6 tflnsf")));
    t.addColumn(QStringLiteral("Name"), ReportCell::text(QStringLiteral("Name")),
                ReportCell::Kind::Text, 30);
    const int a = t.addColumn(QStringLiteral("Amount"), ReportCell::text(QStringLiteral("Amount")),
                              ReportCell::Kind::Amount, 12);
    // The footer is given only its "Total" text; its amount comes from this flag, and gridModel()
    // checks it.
    t.column(a).sum = true;
    t.beginGroup(ReportCell::nepali(QStringLiteral("gub vftf")));
    for (int i = 0; i < details; ++i)
        t.addDetail(
            {ReportCell::nepali(QStringLiteral("ljBfyL{ sfo{qmd")), ReportCell::amount(i + 0.5)});
    t.addReportFooter(ReportCell::text(QStringLiteral("Total")));
    return t;
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void previewShowsPagesWithNumbers();
    void cancellingTheLayoutClosesThePreview();
    void printsToPdfPrinter();
    void menusAndWorkingSet();
    void pageSetups();
    void gridModel();
    void spreadsheetAndWebHandOff();

private:
    // Declared before the session, so it is destroyed after it: the folder is removed only once
    // the session and its book are gone.
    QTemporaryDir mDir;
    std::unique_ptr<Session> mSession;
};

// Writes the fixture files first, because the book is then opened from the same folder. A failure
// here makes Qt Test skip all the tests, so they may take an open book for granted.
void TestReportPreview::initTestCase()
{
    QString error;
    QVERIFY2(makeReportFixture(mDir.path(), &error), qPrintable(error));
    mSession = std::make_unique<Session>(mDir.path());
    mSession->companyName = QStringLiteral("gd'gf art tyf C)f ;xsf/L ;+:yf");
    mSession->firstHeading = QStringLiteral("sf&df*f}+");
    mSession->secondHeading = QStringLiteral("afnfh");
    mSession->book = std::make_unique<Book>();
    QVERIFY(mSession->book->open(mSession->folder.bookPath(fixtureCompany(), fixtureYear())));
}

void TestReportPreview::previewShowsPagesWithNumbers()
{
    ReportPreviewWindow *window = nullptr;
    QVERIFY(ShowChartListReport(*mSession, nullptr, &window).ok);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Retried, not compared once, so that a layout finishing after the window is exposed still
    // passes.
    QTRY_COMPARE(window->pageCount(), 1);
    // The layout fills the company headings from the session.
    QCOMPARE(window->table().caption(ReportTable::companyNameLabel()).stored,
             mSession->companyName);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("pageLabel"))->text().trimmed(),
             QStringLiteral("Page 1 of 1"));
    const QString shot = qEnvironmentVariable("VORLANTA_PREVIEW_SHOT");
    if (!shot.isEmpty()) window->grab().save(shot);
    window->close();

    ReportPreviewWindow big(*mSession, longTable(200), ReportLayout::plain());
    big.show();
    QVERIFY(QTest::qWaitForWindowExposed(&big));
    // Only a lower bound; the checks below take the real count from the window.
    QTRY_VERIFY(big.pageCount() >= 4);
    auto *label = big.findChild<QLabel *>(QStringLiteral("pageLabel"));
    QCOMPARE(label->text().trimmed(), QStringLiteral("Page 1 of %1").arg(big.pageCount()));
    // The counter follows Next and Last; the caption is the report's own heading.
    const auto command = [&big](const QString &text) {
        // Finds a command by its exact text, ampersand included. A text that matches nothing
        // triggers nothing, and the page label compared afterwards shows it.
        for (QAction *a : big.findChild<QToolBar *>()->actions()) {
            if (a->text() == text) a->trigger();
        }
    };
    command(QStringLiteral("&Next"));
    QCOMPARE(label->text().trimmed(), QStringLiteral("Page 2 of %1").arg(big.pageCount()));
    command(QStringLiteral("&Last"));
    // arg() replaces both %1 marks with the same number, so five pages give "Page 5 of 5".
    QCOMPARE(label->text().trimmed(),
             QStringLiteral("Page %1 of %1").arg(big.pageCount()));
    QVERIFY(!big.windowTitle().isEmpty());
    QVERIFY(big.windowTitle() != ReportLayout::plain().name);

    // The same from the keyboard, and Escape closes the preview.
    QApplication::setActiveWindow(&big);
    QVERIFY(QTest::qWaitForWindowActive(&big));
    // Last left the preview on its final page; going Home first makes Page Down land on page 2.
    QTest::keyClick(&big, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&big, Qt::Key_PageDown);
    QCOMPARE(label->text().trimmed(), QStringLiteral("Page 2 of %1").arg(big.pageCount()));
    QTest::keyClick(&big, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(label->text().trimmed(),
             QStringLiteral("Page %1 of %1").arg(big.pageCount()));
    QTest::keyClick(&big, Qt::Key_Escape);
    QTRY_VERIFY(!big.isVisible());
}

void TestReportPreview::cancellingTheLayoutClosesThePreview()
{
    // The layout's progress shows at once; Cancel is pressed as soon as it does.
    auto *window = new ReportPreviewWindow(*mSession, longTable(60000), ReportLayout::plain());
    // Closing deletes the window, so the guarded pointer turning null proves that it closed. That
    // is also why it is made with new and not on the stack.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setLayoutProgressAfterMs(0);
    QPointer<ReportPreviewWindow> alive(window);
    bool pressed = false;
    QTimer press;
    // The timer fires whenever events are processed, so it can find the progress box while the
    // layout is still running. The guards let it pass until the box is visible, and after the
    // window has gone.
    connect(&press, &QTimer::timeout, this, [&] {
        if (pressed || !alive) return;
        auto *progress = alive->findChild<QProgressDialog *>(QStringLiteral("LayoutProgress"));
        if (!progress || !progress->isVisible()) return;
        auto *cancel = progress->findChild<QPushButton *>();
        // A failed check here leaves only the lambda; pressed stays false, so the check after
        // show() fails too.
        QVERIFY(cancel);
        // Set, and the timer stopped, before the click: the click may process events and would
        // otherwise let this handler run again inside itself.
        pressed = true;
        press.stop();
        cancel->click();
    });
    press.start(0);
    window->show();
    // Checked straight after show() with no waiting, so the layout must run, and process events,
    // within show() itself.
    QVERIFY(pressed);
    // The preview goes, and nothing lays the report out again meanwhile.
    QTRY_VERIFY(alive.isNull());
}

void TestReportPreview::printsToPdfPrinter()
{
    ReportPreviewWindow window(*mSession, longTable(120), ReportLayout::plain());
    const QString path = mDir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // The window was never shown, so print() has to lay out the pages without help from the
    // screen.
    QVERIFY_OK(window.print(printer));
    QVERIFY(QFileInfo(path).size() > 1000);
    const QString pdftotext = test::findTool(QStringLiteral("pdftotext"));
    // Skipping leaves the whole function, so without the tool the saved PDF is not tested either.
    if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
    // The "-" makes pdftotext write to standard output instead of a file.
    const QString text = test::toolOutput(pdftotext, {path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Page 1 of 3")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page 3 of 3")));

    // Saving as PDF from the preview gives the same pages with extractable Devanagari.
    const QString saved = mDir.filePath(QStringLiteral("saved.pdf"));
    QVERIFY_OK(window.saveAsPdf(saved));
    const QString savedText = test::toolOutput(pdftotext, {saved, QStringLiteral("-")});
    // The table stores the name in the legacy font's encoding; the PDF must give back its Unicode
    // form.
    QVERIFY(savedText.contains(LegacyToUnicode(QStringLiteral("ljBfyL{ sfo{qmd"))));
    QVERIFY(savedText.contains(QStringLiteral("Page 3 of 3")));
}

void TestReportPreview::menusAndWorkingSet()
{
    struct Case
    {
        const char *layout;
        bool flag;
        bool hides;
        bool enablesWorkingSet;
    };
    // Trial_Balance appears with the flag off and on: the flag decides whether its menus hide, but
    // the working set is enabled both times. AcLedger hides the menus even with the flag off.
    const Case cases[] = {
        {"AcLedger", false, true, false},        {"GLedger", false, false, false},
        {"Trial_Balance", false, false, true},   {"Trial_Balance", true, true, true},
        {"AccountStructure", true, true, false},
    };
    for (const Case &c : cases) {
        mSession->previewFlag = c.flag;
        const auto layout = ReportLayout::byName(QString::fromLatin1(c.layout));
        QVERIFY(layout);
        auto *window = new ReportPreviewWindow(*mSession, longTable(3), *layout);
        // The spies are attached before show(), since the first signals are expected by the time
        // the window is exposed.
        QSignalSpy menus(window, &ReportPreviewWindow::menusHidden);
        QSignalSpy working(window, &ReportPreviewWindow::workingSetEnableRequested);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(menus.size(), c.hides ? 1 : 0);
        window->close();
        // Hiding signals once on show and once more on close, the second time with false to bring
        // the menus back. A layout that leaves the menus alone signals neither time.
        QCOMPARE(menus.size(), c.hides ? 2 : 0);
        if (c.hides) QCOMPARE(menus.at(1).at(0).toBool(), false);
        QCOMPARE(working.size(), c.enablesWorkingSet ? 1 : 0);
        delete window;
    }
    // Put back for the tests that follow, which share the session.
    mSession->previewFlag = false;
}

void TestReportPreview::pageSetups()
{
    QPrinter printer;
    Session &s = *mSession;
    const Outcome landscape = PageSetup::PageSetupLegalLandscape(printer, s);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::Legal);
    QCOMPARE(printer.duplex(), QPrinter::DuplexNone);
    QVERIFY(s.printLandscape);
    // The message depends on the machine, so it is compared only where no printer is installed;
    // the page settings above must hold either way.
    if (!PageSetup::printerInstalled())
        QCOMPARE(landscape.message, QStringLiteral("Printer may not be installed."));

    // A layout without its own page setup prints as the last page setup left it.
    QPrinter next;
    // A new printer starts in portrait, so landscape here can only come from the session's
    // printLandscape, set by the previous page setup.
    QVERIFY(PageSetup::apply(next, ReportLayout::PageSetup::None, s).ok);
    QCOMPARE(next.pageLayout().orientation(), QPageLayout::Landscape);
    ReportPreviewWindow preview(s, longTable(3), *ReportLayout::byName(QStringLiteral("PReports")));
    QVERIFY(preview.pageFormat().landscape());

    PageSetup::PageSetupA4Portrait(printer, s);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QVERIFY(!s.printLandscape);

    // The preview opens and tells that no printer can be used, without blocking.
    if (!PageSetup::printerInstalled()) {
        ReportPreviewWindow window(s, longTable(3),
                                   *ReportLayout::byName(QStringLiteral("DayBook")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Said once, in the preview's own status line: no box stands in the way of Save PDF.
        QTest::qWait(50);
        // The short wait before this gives a delayed box time to appear; without it the check
        // could pass too early.
        QVERIFY(!window.findChild<QMessageBox *>());
        QVERIFY(window.statusLine()->isVisible());
        QVERIFY(window.statusLine()->text().startsWith(
            QStringLiteral("Printer may not be installed.")));
    }
}

void TestReportPreview::gridModel()
{
    const ReportTable table = longTable(2);
    ReportTableModel model(table);
    // The caption, two details and the footer.
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Amount"));
    // Group caption in Devanagari, bold, across the row.
    QCOMPARE(model.data(model.index(0, 0)).toString(), LegacyToUnicode(QStringLiteral("gub vftf")));
    QVERIFY(model.data(model.index(0, 0), Qt::FontRole).value<QFont>().bold());
    // An invalid value leaves the view's own font in place, so a detail row is not bold.
    QVERIFY(!model.data(model.index(1, 0), Qt::FontRole).isValid());
    QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("1.50"));
    // The edit role gives the number itself, where the display role gives text with two decimals.
    QCOMPARE(model.data(model.index(2, 1), Qt::EditRole).toDouble(), 1.5);
    QCOMPARE(model.data(model.index(2, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(model.data(model.index(3, 1)).toString(), QStringLiteral("2.00"));

    QTableView view;
    view.setModel(&model);
    ReportTableModel::setUpView(view, model);
    // The caption in row 0 covers both columns; a detail row keeps its cells apart.
    QCOMPARE(view.columnSpan(0, 0), 2);
    QCOMPARE(view.columnSpan(1, 0), 1);
    // What a grid copies is what the report copies.
    QCOMPARE(ReportHandOff::listCopyText(model), ListCopyText(table));
}

void TestReportPreview::spreadsheetAndWebHandOff()
{
    const ReportTable table = longTable(2);
    QList<QUrl> opened;
    // Stands in for the system opener: it records each address and reports failure, so no program
    // starts and the failure path is tested.
    const auto refuse = [&](const QUrl &url) {
        opened << url;
        return false;
    };
    QString path;
    const Outcome o = ReportHandOff::handToSpreadsheet(mSession->folder, table, refuse, &path);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().toLocalFile(), path);
    QVERIFY(path.startsWith(mSession->folder.tempDir()));
    QVERIFY(QFileInfo(path).size() > 0);
    // Nothing could open it: the user is told where it is.
    QVERIFY(!o.ok);
    QVERIFY(o.message.contains(QDir::toNativeSeparators(path)));
    // The clipboard is filled even though the opening failed, so the rows can still be pasted by
    // hand.
    QCOMPARE(QGuiApplication::clipboard()->text(), ListCopyText(table));

    // A second export gets a new file: the first may still be open.
    QString second;
    QVERIFY(ReportHandOff::exportCells(
                mSession->folder, table, [](const QUrl &) { return true; }, &second)
                .ok);
    QVERIFY(second != path && QFileInfo::exists(second));

    const Outcome web = ReportHandOff::exportGridToHtml(
        mSession->folder, table, QStringLiteral("4 Ledger Reports"),
        QStringLiteral("rf/ vftf k|ltj]bg"), QStringLiteral("vftf g+=M "),
        QStringLiteral("2081÷04÷01"), refuse);
    QVERIFY(!web.ok);
    // The web page has a fixed name in the company folder's root, unlike the spreadsheet file,
    // which goes to the temporary folder under a new name each time. The export between used its
    // own opener, so the last recorded address is this one.
    QCOMPARE(opened.last().toLocalFile(),
             QDir(mSession->folder.root()).filePath(QStringLiteral("WebReports.html")));
    QVERIFY(QFileInfo::exists(opened.last().toLocalFile()));
}

// Supplies a main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
