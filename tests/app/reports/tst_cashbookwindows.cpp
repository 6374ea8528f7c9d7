// The Daily Reports and Control Ledger windows on the hand-worked cash book fixture, inside a
// small stand-in for the main window. With VORLANTA_SHOTS=DIR each window is also saved as a
// picture there, to be looked at.

#include "app/messagecatcher.h"
#include "app/testframe.h"
#include "core/reports/cashbookfixture.h"
#include "support/outcomecheck.h"

#include "reports/cashbookcommands.h"
#include "reports/controlledgerwindow.h"
#include "reports/dailyreportswindow.h"
#include "reports/reportpreviewwindow.h"

#include "reports/controlledgerreport.h"
#include "session/appsettings.h"
#include "session/book.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/accesskeys.h"
#include "widgets/datebox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace vorlanta;
using namespace vorlanta::testing;

namespace {

} // namespace

class TestCashBookWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dailyReports();
    void controlLedger();

private:
    QTemporaryDir mDir;
    TestFrame *mFrame = nullptr;
};

void TestCashBookWindows::initTestCase()
{
    QString error;
    QVERIFY2(cashbook::makeDataFolder(mDir.path(), &error), qPrintable(error));
}

void TestCashBookWindows::init()
{
    mFrame = new TestFrame(mDir.path());
    Session &s = mFrame->session();
    s.companyName = QStringLiteral("gdÚgf ;xsf/L ;+:yf");
    s.firstHeading = QStringLiteral("sf&df*f}+");
    s.secondHeading = QStringLiteral("g]kfn");
    s.workingDate = QStringLiteral("2081\u00F704\u00F703");
    s.fiscalYear = QStringLiteral("8182");
    s.branchId = QStringLiteral("1");
    s.book = std::make_unique<Book>();
    QVERIFY_OK(s.book->open(cashbook::bookPath(mDir.path())));
    mFrame->area().show();
}

void TestCashBookWindows::cleanup()
{
    mFrame->closeAll();
    delete mFrame;
    mFrame = nullptr;
}

void TestCashBookWindows::dailyReports()
{
    CommandTable table(mFrame->session(), *mFrame);
    registerCashBookWindows(table);
    table.trigger(CommandId::DayBooks);
    QCOMPARE(mFrame->children<DailyReportsWindow>().size(), 1);
    DailyReportsWindow *w = mFrame->children<DailyReportsWindow>().first();
    QVERIFY(!mFrame->workingSetOn);
    auto *dates = w->findChild<QComboBox *>(QStringLiteral("CmbDate"));
    auto *box = w->findChild<DateBox *>(QStringLiteral("TxtDate"));
    QCOMPARE(dates->count(), 5);
    QCOMPARE(box->dateText(), QStringLiteral("2081\u00F704\u00F703"));
    shoot(w->parentWidget(), QStringLiteral("daily-reports"));

    // A bad date is refused with its message and nothing opens.
    MessageCatcher messages;
    box->setDateText(QStringLiteral("2081\u00F713\u00F701"));
    QVERIFY(!w->showReport());
    QTRY_VERIFY(!messages.last().isEmpty());
    QVERIFY(mFrame->children<ReportPreviewWindow>().isEmpty());

    // Choosing from the list fills the box; OK opens the chosen form in the day book's layout.
    dates->setCurrentIndex(2);
    emit dates->activated(2);
    QCOMPARE(box->dateText(), QStringLiteral("2081\u00F704\u00F703"));
    w->findChild<QRadioButton *>(QStringLiteral("OpSummary"))->setChecked(true);
    // OK has its own key, as the Show of the other report windows has.
    QVERIFY(!AccessKeyOf(w->findChild<QPushButton *>(QStringLiteral("CmdOk"))->text()).isNull());
    w->findChild<QPushButton *>(QStringLiteral("CmdOk"))->click();
    QCOMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    ReportPreviewWindow *preview = mFrame->children<ReportPreviewWindow>().first();
    QCOMPARE(preview->layout().name, QStringLiteral("DayBook"));
    QCOMPARE(preview->table().caption(QStringLiteral("lblAcName")).stored,
             QStringLiteral("b}lgs ljj/)FM 2081\u00F704\u00F703"));
    QVERIFY(preview->pageCount() >= 1);
    shoot(preview->parentWidget(), QStringLiteral("day-book-preview"));

    // Escape in the open date list closes the list only; the next one closes the window.
    mFrame->closeAll();
    table.trigger(CommandId::DayBooks);
    w = mFrame->children<DailyReportsWindow>().first();
    dates = w->findChild<QComboBox *>(QStringLiteral("CmbDate"));
    mFrame->frameWidget()->show();
    QVERIFY(QTest::qWaitForWindowActive(mFrame->frameWidget()));
    dates->setFocus();
    dates->showPopup();
    QTRY_VERIFY(dates->view()->isVisible());
    QTest::keyClick(dates->view(), Qt::Key_Escape);
    QTRY_VERIFY(!dates->view()->isVisible());
    QCOMPARE(mFrame->children<DailyReportsWindow>().size(), 1);
    QTest::keyClick(w->findChild<DateBox *>(QStringLiteral("TxtDate")), Qt::Key_Escape);
    QTRY_VERIFY(mFrame->area().subWindowList().isEmpty());
}

void TestCashBookWindows::controlLedger()
{
    CommandTable table(mFrame->session(), *mFrame);
    registerCashBookWindows(table);
    table.trigger(CommandId::BankCashBook);
    QCOMPARE(mFrame->children<ControlLedgerWindow>().size(), 1);
    ControlLedgerWindow *w = mFrame->children<ControlLedgerWindow>().first();
    // Built once on opening, for the working date.
    QCOMPARE(w->grid()->model()->rowCount(), 8); // six vouchers, opening and totals
    auto *headings = w->findChild<QTableView *>(QStringLiteral("Headings"));
    QCOMPARE(headings->columnSpan(0, ControlLedgerReport::CashDr), 2);
    QCOMPARE(headings->columnSpan(0, ControlLedgerReport::BankDr), 4);
    QCOMPARE(headings->rowSpan(0, ControlLedgerReport::Date), 2);

    w->findChild<DateBox *>(QStringLiteral("TxtFrom"))->setDateText(QStringLiteral("2081\u00F704\u00F701"));
    w->findChild<DateBox *>(QStringLiteral("TxtTo"))->setDateText(QStringLiteral("2081\u00F704\u00F706"));
    QVERIFY(w->showLedger());
    QCOMPARE(w->grid()->model()->rowCount(), 17);
    shoot(w->parentWidget(), QStringLiteral("control-ledger"));
    // A voucher of two expenditure heads shows both amounts: its row holds two lines.
    int twoHeads = -1;
    for (int r = 0; r < w->table().rowCount() && twoHeads < 0; ++r)
        if (w->table().display(r, ControlLedgerReport::BudgetAmount).contains(u'\n')) twoHeads = r;
    QVERIFY(twoHeads >= 0);
    const int oneLine = w->grid()->verticalHeader()->defaultSectionSize();
    QVERIFY(w->grid()->rowHeight(twoHeads) >=
            oneLine + QFontMetrics(w->grid()->font()).lineSpacing());
    QCOMPARE(w->grid()->rowHeight(0), oneLine);

    // A beginning after the ending is refused and the grid stays as it was.
    MessageCatcher messages;
    w->findChild<DateBox *>(QStringLiteral("TxtFrom"))->setDateText(QStringLiteral("2081\u00F704\u00F705"));
    w->findChild<DateBox *>(QStringLiteral("TxtTo"))->setDateText(QStringLiteral("2081\u00F704\u00F702"));
    QVERIFY(!w->showLedger());
    QTRY_COMPARE(messages.last(), QStringLiteral("Beginning date must be less then ending date."));
    QCOMPARE(w->grid()->model()->rowCount(), 17);

    // The export writes a spreadsheet and hands it on; the preview uses the form's layout.
    QString opened;
    w->setOpener([&opened](const QUrl &url) {
        opened = url.toLocalFile();
        return true;
    });
    w->exportData();
    QVERIFY(opened.endsWith(QStringLiteral(".xlsx")));
    QVERIFY(QFileInfo::exists(opened));
    w->findChild<QPushButton *>(QStringLiteral("CmdPreview"))->click();
    QCOMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    ReportPreviewWindow *preview = mFrame->children<ReportPreviewWindow>().first();
    QCOMPARE(preview->layout().pageSetup, ReportLayout::PageSetup::LegalLandscape);
    QCOMPARE(preview->printer().pageLayout().orientation(), QPageLayout::Landscape);
    // Closing the preview gives the wide form the whole area back.
    mFrame->frameWidget()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mFrame->frameWidget()));
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    if (!qEnvironmentVariable("VORLANTA_SHOTS").isEmpty()) {
        QVERIFY_OK(preview->saveAsPdf(qEnvironmentVariable("VORLANTA_SHOTS") +
                                      QStringLiteral("/control-ledger.pdf")));
    }
    preview->close();
    QTRY_VERIFY(mFrame->children<ReportPreviewWindow>().isEmpty());
    QTRY_VERIFY(sub->isMaximized());
}

QTEST_MAIN(TestCashBookWindows)
#include "tst_cashbookwindows.moc"
