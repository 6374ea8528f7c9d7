// The statement windows on the hand-worked fixture book, inside a small stand-in for the main
// window: choosing an account, the statement list, its print, its vouchers, the group ledger
// statement, the account balances and the accounts summary.

#include "app/messagecatcher.h"
#include "app/testframe.h"
#include "core/finalaccounts/finalfixture.h"
#include "support/outcomecheck.h"

#include "finalaccounts/finalcommands.h"
#include "finalaccounts/finalreportwindow.h"
#include "reports/accountbalancewindow.h"
#include "reports/accountssummarywindow.h"
#include "reports/groupstatementwindow.h"
#include "reports/ledgerstatementreport.h"
#include "reports/periodstatementwindow.h"
#include "reports/reportpreviewwindow.h"
#include "reports/reporttablemodel.h"
#include "reports/statementwindow.h"
#include "vouchers/voucherentrywindow.h"

#include "session/appsettings.h"
#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "widgets/childwindow.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/nepalilineedit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::testing;

namespace {

// With VORLANTA_SHOTS=DIR set, the frame and the last preview are saved there to be looked at.
void shot(TestFrame *frame, const QString &name)
{
    const QString dir = qEnvironmentVariable("VORLANTA_SHOTS");
    if (dir.isEmpty()) return;
    frame->frameWidget()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    const QList<ReportPreviewWindow *> previews = frame->children<ReportPreviewWindow>();
    if (!previews.isEmpty())
        previews.last()->saveAsPdf(dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
}

QString cellText(const ReportTableModel *m, int row, int column)
{
    return m->index(row, column).data().toString();
}

} // namespace

class TestStatementWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void choosesAccountAndShowsStatement();
    void checksAndPrint();
    void clickedDateIsReplacedByTyping();
    void periodStatementDatesAreSelected();
    void opensVoucherAndRefreshes();
    void restoresPointerAndCaptionAfterAnError();
    void opensFromFinalReports();
    void groupStatement();
    void accountBalances();
    void accountsSummary();

private:
    QTemporaryDir mDir;
    QString mBookPath;
    TestFrame *mFrame = nullptr;
};

void TestStatementWindows::initTestCase()
{
    // Enter moves the focus on as in the program, unless a box takes Enter itself.
    qApp->installEventFilter(new EntryBehaviour(qApp));
    QVERIFY(mDir.isValid());
    mBookPath = mDir.filePath(QStringLiteral("Account.db"));
    QString error;
    QVERIFY2(fixture::createFixtureBook(mBookPath, &error), qPrintable(error));
}

void TestStatementWindows::init()
{
    mFrame = new TestFrame(mDir.path(), QSize(1200, 800), QStringLiteral("Main"));
    Session &s = mFrame->session();
    const FinalReportParams p = fixture::params();
    s.companyName = p.companyName;
    s.workingDate = p.workingDate;
    s.fiscalYear = p.fiscalYear;
    s.branchId = QStringLiteral("1");
    s.book = std::make_unique<Book>();
    QVERIFY_OK(s.book->open(mBookPath));
}

void TestStatementWindows::cleanup()
{
    mFrame->closeAll();
    delete mFrame;
    mFrame = nullptr;
}

void TestStatementWindows::choosesAccountAndShowsStatement()
{
    StatementWindow *w = StatementWindow::open(*mFrame);
    // Typing the beginning of a name offers the accounts that begin so; arrows pick one.
    w->searchBox()->insert(QStringLiteral("न"));
    QVERIFY(w->pickList()->isVisibleTo(w));
    QVERIFY(w->pickList()->count() >= 2);
    QCOMPARE(w->pickList()->currentRow(), 0);
    QTest::keyClick(w->searchBox(), Qt::Key_Down);
    QTest::keyClick(w->searchBox(), Qt::Key_Up);
    QCOMPARE(w->accountCode(), w->pickList()->item(0)->data(Qt::UserRole).toLongLong());
    w->searchBox()->clear();
    // Enter takes the highlighted name, in the box that has the keys as the program's do.
    mFrame->area().show();
    QApplication::setActiveWindow(&mFrame->area());
    w->searchBox()->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->searchBox(); }));
    w->searchBox()->insert(QStringLiteral("नग"));
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    QCOMPARE(w->accountCode(), 3);
    QVERIFY(!w->pickList()->isVisibleTo(w));
    QCOMPARE(w->fromBox()->dateText(), QStringLiteral("2081\u00F704\u00F701"));
    QCOMPARE(w->toBox()->dateText(), QStringLiteral("2082\u00F701\u00F720"));
    // A code chooses its account as a picked name does: its name and dates fill in.
    w->searchBox()->clear();
    w->fromBox()->setDateText({});
    w->searchBox()->setText(QStringLiteral("3"));
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    QCOMPARE(w->accountCode(), 3);
    QCOMPARE(w->searchBox()->text(), QStringLiteral("नगद"));
    QCOMPARE(w->fromBox()->dateText(), QStringLiteral("2081\u00F704\u00F701"));

    w->fromBox()->setDateText(QStringLiteral("2081\u00F706\u00F701"));
    w->showStatement();
    const ReportTableModel *m = w->listModel();
    // Brought forward (5,000 opening + 12,000), seven lines, rule, total, rule.
    QCOMPARE(m->rowCount(), 11);
    QCOMPARE(cellText(m, 0, 3), QStringLiteral("17,000.00"));
    QVERIFY(m->index(0, 2).data(Qt::FontRole).value<QFont>().bold());
    // The first line of each month is marked in red; the next line of a month is not.
    QCOMPARE(m->index(1, 3).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0xC0, 0, 0));
    QVERIFY(!m->index(2, 3).data(Qt::ForegroundRole).isValid() ||
            m->index(2, 3).data(Qt::ForegroundRole).value<QBrush>().color() != QColor(0xC0, 0, 0));
    QCOMPARE(cellText(m, 9, 3), QStringLiteral("32,500.00"));
    QCOMPARE(cellText(m, 9, 5), QStringLiteral("23,749.50"));
    QVERIFY(w->findChild<QPushButton *>(QStringLiteral("CmdPrint"))->isEnabled());
    w->parentWidget()->showMaximized();
    shot(mFrame, QStringLiteral("statement"));
}

void TestStatementWindows::clickedDateIsReplacedByTyping()
{
    StatementWindow *w = StatementWindow::open(*mFrame);
    mFrame->area().show();
    QApplication::setActiveWindow(&mFrame->area());
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->searchBox(); }));
    w->searchBox()->insert(QStringLiteral("नग"));
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    DateBox *from = w->fromBox();
    QTRY_COMPARE(from->selectedText(), QStringLiteral("2081\u00F704\u00F701"));
    // A click into the day of the date that Enter left selected: the typed date replaces it.
    const QPoint day(from->width() * 3 / 4, from->height() / 2);
    QTest::mouseClick(from, Qt::LeftButton, {}, day);
    QCOMPARE(from->selectedText(), from->text());
    QTest::keyClicks(from, QStringLiteral("20810901"));
    QCOMPARE(from->dateText(), QStringLiteral("2081\u00F709\u00F701"));
    // Once typed in, a click places the caret to mend one part.
    QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(1, from->height() / 2));
    QVERIFY(!from->hasSelectedText());
    QTest::keyClicks(from, QStringLiteral("2082"));
    QCOMPARE(from->dateText(), QStringLiteral("2082\u00F709\u00F701"));
}

void TestStatementWindows::periodStatementDatesAreSelected()
{
    PeriodStatementWindow *w = PeriodStatementWindow::open(*mFrame, 3);
    mFrame->area().show();
    QApplication::setActiveWindow(&mFrame->area());
    DateBox *from = w->fromBox();
    // Opened with the account's first date selected, and a click keeps it so.
    QTRY_COMPARE(from->selectedText(), QStringLiteral("2081\u00F704\u00F701"));
    QTest::mouseClick(from, Qt::LeftButton, {}, QPoint(from->width() * 3 / 4, from->height() / 2));
    QTest::keyClicks(from, QStringLiteral("20810601"));
    QCOMPARE(from->dateText(), QStringLiteral("2081\u00F706\u00F701"));
}

void TestStatementWindows::checksAndPrint()
{
    MessageCatcher messages;
    StatementWindow *w = StatementWindow::openForAccount(*mFrame, 17); // no voucher lines
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    QCOMPARE(w->accountCode(), 17);
    QVERIFY(w->fromBox()->isUntouched());
    w->showStatement();
    QTRY_COMPARE(messages.last(), QStringLiteral("Enter Beginning Date."));

    StatementWindow *cash = StatementWindow::openForAccount(*mFrame, 3);
    QTest::keyClick(cash->searchBox(), Qt::Key_Return);
    cash->fromBox()->setDateText(QStringLiteral("2082\u00F701\u00F701"));
    cash->toBox()->setDateText(QStringLiteral("2081\u00F701\u00F701"));
    cash->showStatement();
    QTRY_COMPARE(messages.last(), QStringLiteral("Beginning date must be less then ending date."));
    cash->toBox()->setDateText(QStringLiteral("2082\u00F703\u00F731"));
    // A half-typed date is refused, not read as text.
    cash->fromBox()->setDateText(QStringLiteral("2081\u00F70=\u00F7=="));
    cash->showStatement();
    QTRY_COMPARE(messages.last(), QStringLiteral("Not a valid date."));
    QCOMPARE(cash->listModel()->rowCount(), 0);
    cash->fromBox()->setDateText(QStringLiteral("2082\u00F701\u00F701"));
    // Alt+P prints from the keyboard, listing the statement first.
    w->parentWidget()->close();
    mFrame->area().show();
    QApplication::setActiveWindow(&mFrame->area());
    QVERIFY(QTest::qWaitForWindowActive(&mFrame->area()));
    cash->searchBox()->setFocus();
    QTest::keyClick(cash, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    QVERIFY(cash->listModel()->rowCount() > 0);
    const QList<ReportPreviewWindow *> previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 1);
    const ReportTable &printed = previews.first()->table();
    QCOMPARE(previews.first()->layout().name, QStringLiteral("AcLedger1"));
    // Brought forward and two lines; the footer sums the numbers, brought forward included;
    // the line that it needs no signature closes it.
    QCOMPARE(printed.rowCount(), 5);
    QCOMPARE(printed.display(3, 2), QStringLiteral("25,500.00"));
    QCOMPARE(printed.display(3, 3), QStringLiteral("1,750.50"));
    QCOMPARE(printed.display(4, 0), QStringLiteral("Computer generated requires no signature."));
    shot(mFrame, QStringLiteral("statement-print"));

    // The total and rule rows open nothing.
    cash->selectRow(cash->listModel()->rowCount() - 2);
    QVERIFY(!cash->rowMenu(cash->listModel()->rowCount() - 2));
    cash->loadVoucher();
    QVERIFY(mFrame->children<VoucherEntryWindow>().isEmpty());

    // Close leaves no empty frame behind.
    QPointer<QMdiSubWindow> sub(qobject_cast<QMdiSubWindow *>(cash->parentWidget()));
    QVERIFY(sub);
    cash->findChild<QPushButton *>(QStringLiteral("CmdClose"))->click();
    QTRY_VERIFY(!sub);
}

void TestStatementWindows::opensVoucherAndRefreshes()
{
    MessageCatcher messages;
    StatementWindow *w = StatementWindow::openForAccount(*mFrame, 3);
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    w->showStatement();
    // The opening voucher is refused.
    w->selectRow(0);
    messages.answerNext(QMessageBox::Yes);
    w->loadVoucher();
    QTRY_COMPARE(messages.last(),
                 QStringLiteral("The Voucher of Opening Balance can't be displayed."));
    QVERIFY(mFrame->children<VoucherEntryWindow>().isEmpty());

    // Voucher 2 (A0001) opens in the voucher window in edit mode.
    w->selectRow(1);
    QCOMPARE(LedgerStatementReport::voucherOfRow(w->listModel()->table(), 1), 2);
    messages.answerNext(QMessageBox::Yes);
    w->loadVoucher();
    QTRY_COMPARE(mFrame->children<VoucherEntryWindow>().size(), 1);
    VoucherEntryWindow *voucher = mFrame->children<VoucherEntryWindow>().first();
    QCOMPARE(voucher->draft().voucherNo(), 2);
    // A correction saved meanwhile shows once the voucher window closes.
    QSqlQuery q(mFrame->session().book->db());
    QVERIFY(q.exec(QStringLiteral("UPDATE Master SET debit = 12500 WHERE Index_Rec = 9")));
    voucher->closeWindow();
    QTRY_COMPARE(cellText(w->listModel(), 1, 3), QStringLiteral("12,500.00"));
    QVERIFY(q.exec(QStringLiteral("UPDATE Master SET debit = 12000 WHERE Index_Rec = 9")));
    QTRY_VERIFY(mFrame->children<VoucherEntryWindow>().isEmpty());

    // Enter on a row of the list opens its voucher too; away from the rows there is no menu.
    w->list()->setCurrentIndex(w->listModel()->index(1, 0));
    messages.answerNext(QMessageBox::Yes);
    QTest::keyClick(w->list(), Qt::Key_Return);
    QTRY_COMPARE(mFrame->children<VoucherEntryWindow>().size(), 1);
    QCOMPARE(mFrame->children<VoucherEntryWindow>().first()->draft().voucherNo(), 2);
    mFrame->children<VoucherEntryWindow>().first()->closeWindow();
    QTRY_VERIFY(mFrame->children<VoucherEntryWindow>().isEmpty());
    QVERIFY(!w->rowMenu(-1));

    // A voucher far down a long statement: the refreshed list stays at its row, though the
    // list showed its first rows early (a long statement on a big book does).
    mFrame->area().show();
    w->parentWidget()->resize(900, 260);
    w->setFirstRowsAfterMs(0);
    const int last = w->listModel()->rowCount() - 4; // above the rule, total and rule rows
    w->list()->selectRow(last);
    w->selectRow(last);
    messages.answerNext(QMessageBox::Yes);
    w->loadVoucher();
    QTRY_COMPARE(mFrame->children<VoucherEntryWindow>().size(), 1);
    mFrame->children<VoucherEntryWindow>().first()->closeWindow();
    QTRY_COMPARE(mFrame->children<VoucherEntryWindow>().size(), 0);
    QCOMPARE(w->list()->currentIndex().row(), last);
    const QRect shown = w->list()->visualRect(w->list()->currentIndex());
    QVERIFY2(w->list()->viewport()->rect().contains(shown.center()),
             "the refreshed list lost the row of the voucher");
}

void TestStatementWindows::restoresPointerAndCaptionAfterAnError()
{
    MessageCatcher messages;
    StatementWindow *w = StatementWindow::openForAccount(*mFrame, 3);
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    QSqlQuery q(mFrame->session().book->db());
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE Master RENAME TO MasterAway")));
    w->showStatement();
    QVERIFY(q.exec(QStringLiteral("ALTER TABLE MasterAway RENAME TO Master")));
    QTRY_VERIFY(!messages.texts().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(mFrame->frameWidget()->windowTitle(), QStringLiteral("Main"));
}

void TestStatementWindows::opensFromFinalReports()
{
    FinalCommands::openFinalReports(*mFrame);
    FinalReportWindow *final = mFrame->children<FinalReportWindow>().first();
    final->findChild<QComboBox *>(QStringLiteral("TxtOption"))->setCurrentIndex(1); // accounts
    final->showStatement();
    const QAbstractItemModel *m = final->listModel();
    int row = -1;
    for (int r = 0; r < m->rowCount() && row < 0; ++r)
        if (m->index(r, 1).data().toString().trimmed() == LegacyToUnicode(QStringLiteral("gub")))
            row = r;
    QVERIFY(row >= 0);
    std::unique_ptr<QMenu> menu(final->rowMenu(row));
    QVERIFY(menu && menu->actions().at(1)->isEnabled());
    menu->actions().at(1)->trigger();
    QCOMPARE(mFrame->session().returnTo, ReturnTo::FinalReports);
    QCOMPARE(mFrame->children<StatementWindow>().size(), 1);
    StatementWindow *w = mFrame->children<StatementWindow>().first();
    QCOMPARE(w->accountCode(), 3);
    QVERIFY(!final->isEnabled());
    // The account's dates come with it; Enter keeps them.
    QCOMPARE(w->toBox()->dateText(), QStringLiteral("2082\u00F701\u00F720"));
    QTest::keyClick(w->searchBox(), Qt::Key_Return);
    QCOMPARE(w->toBox()->dateText(), QStringLiteral("2082\u00F701\u00F720"));
    mFrame->area().show();
    QVERIFY(QTest::qWaitForWindowActive(&mFrame->area()));
    w->close();
    QTRY_VERIFY(final->isEnabled());
    // The keys come back to the final reports window.
    QTRY_VERIFY(final->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(mFrame->session().returnTo, ReturnTo::None);
}

void TestStatementWindows::groupStatement()
{
    MessageCatcher messages;
    GroupStatementWindow *w = GroupStatementWindow::open(*mFrame);
    QCOMPARE(w->fromBox()->dateText(), QStringLiteral("2081\u00F704\u00F701"));
    QCOMPARE(w->toBox()->emptyText(), QStringLiteral("____\u00F7__\u00F7__"));
    const int banks = w->groupList()->findData(QStringLiteral("a}+s vftf"));
    QVERIFY(banks >= 0);
    QCOMPARE(w->groupList()->itemData(w->groupList()->count() - 1).toString(),
             QStringLiteral("dflysf ;a}"));
    w->groupList()->setCurrentIndex(banks);
    QCOMPARE(w->sourceList()->count(), 2);
    // Tab goes from the source list through the move buttons to the selected list.
    QStringList between;
    for (QWidget *f = w->sourceList()->nextInFocusChain(); f != w->selectedList();
         f = f->nextInFocusChain())
        if (f->focusPolicy() & Qt::TabFocus) between << f->objectName();
    QCOMPARE(between, (QStringList{QStringLiteral("CmdAdd"), QStringLiteral("CmdAddAll"),
                                   QStringLiteral("CmdRemove"), QStringLiteral("CmdRemoveAll")}));
    // In Nepali order of the names shown: कृषि बैंक before नेपाल बैंक.
    QCOMPARE(w->sourceList()->item(0)->data(Qt::UserRole).toLongLong(), 2);
    w->addAll();
    QCOMPARE(w->selectedList()->count(), 2);
    w->addAll(); // the first is already there: nothing more
    QCOMPARE(w->selectedList()->count(), 2);
    w->findChild<NepaliLineEdit *>(QStringLiteral("TxtSearch"))->setText(QStringLiteral("a'"));
    w->reloadSource();
    QTRY_COMPARE(messages.last(),
                 QStringLiteral("Do not use Symbol the symbol like Single Code or [ etc."));

    // A half-typed date is refused, not read as text and printed.
    w->fromBox()->setDateText(QStringLiteral("2081\u00F70_\u00F7__"));
    w->preview();
    QTRY_COMPARE(messages.last(), QStringLiteral("Not a valid date."));
    QVERIFY(mFrame->children<ReportPreviewWindow>().isEmpty());
    w->fromBox()->setDateText(QStringLiteral("2081\u00F706\u00F701"));
    w->preview();
    QList<ReportPreviewWindow *> previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews.first()->layout().name, QStringLiteral("GLedger"));
    // Brought forward lines without the check box; none with it.
    auto broughtForward = [](const ReportTable &t) {
        int n = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.cell(r, 2).stored == QStringLiteral("c=Nof= ;f/]sf] ")) ++n;
        return n;
    };
    QCOMPARE(broughtForward(previews.first()->table()), 1);
    shot(mFrame, QStringLiteral("group-statement"));
    w->periodOnlyBox()->setChecked(true);
    w->preview();
    previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 2);
    QCOMPARE(broughtForward(previews.last()->table()), 0);

    QString written;
    w->setSpreadsheetOpener([&](const QUrl &url) {
        written = url.toLocalFile();
        return true;
    });
    w->sendToExcel();
    QTRY_VERIFY(!written.isEmpty());
    // The company and the dates come first, then the column titles and the rows.
    const QStringList copied = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    QVERIFY(copied.size() > 4);
    QCOMPARE(copied.at(0), LegacyToUnicode(mFrame->session().companyName));
    QCOMPARE(copied.at(1), ReportCell::nepali(QStringLiteral("vftf ljj/)f -") +
                                              w->fromBox()->dateText() + QStringLiteral(" b]lv ") +
                                              w->toBox()->dateText() + QStringLiteral(" ;Dd_"))
                               .unicodeText());
    QVERIFY(copied.at(2).startsWith(LegacyToUnicode(QStringLiteral("ldlt")) + QLatin1Char('\t')));
}

void TestStatementWindows::accountBalances()
{
    MessageCatcher messages;
    AccountBalanceWindow *w = AccountBalanceWindow::open(*mFrame);
    QTreeWidget *tree = w->tree();
    tree->setCurrentItem(tree->topLevelItem(0));
    QTest::keyClick(tree, Qt::Key_F2);
    QVERIFY(w->summaryLine()->text().startsWith(QStringLiteral("AcNo 0000")));
    QTest::keyClick(tree, Qt::Key_Space);
    QVERIFY(w->grid()->isVisibleTo(w));
    QVERIFY(!tree->isEnabled());
    const ReportTableModel *m = w->gridModel();
    QCOMPARE(m->rowCount(), 4); // assets, capital and liabilities, income, expenditure
    // Assets (group 1) down to its ledgers, then back with Escape.
    int assets = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->table().cell(r, 0).stored.toLongLong() == 1) assets = r;
    w->grid()->setCurrentIndex(m->index(assets, 0));
    QTest::keyClick(w->grid(), Qt::Key_Return);
    QVERIFY(m->rowCount() >= 3);
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    QCOMPARE(m->rowCount(), 4);
    QTest::keyClick(w->grid(), Qt::Key_F5);
    QVERIFY(tree->isEnabled());

    w->allAccountsBox()->setChecked(true);
    QVERIFY(w->accountList()->isVisibleTo(w));
    const int before = w->accountModel()->rowCount();
    QVERIFY(before > 5);
    w->searchBox()->setText(QStringLiteral("x'"));
    QTRY_COMPARE(messages.last(), QStringLiteral("Do not use the symbol ' or \"."));
    QCOMPARE(w->accountModel()->rowCount(), before);
    w->searchBox()->clear();

    w->preview();
    QList<ReportPreviewWindow *> previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews.first()->layout().name, QStringLiteral("Ac_Balance"));
    shot(mFrame, QStringLiteral("account-balance"));

    w->openStatement(3);
    QCOMPARE(mFrame->children<PeriodStatementWindow>().size(), 1);
    QVERIFY(!w->isEnabled());
    PeriodStatementWindow *period = mFrame->children<PeriodStatementWindow>().first();
    period->preview();
    previews = mFrame->children<ReportPreviewWindow>();
    QCOMPARE(previews.size(), 2);
    QCOMPARE(previews.last()->layout().name, QStringLiteral("AcLedger"));
    shot(mFrame, QStringLiteral("period-statement"));
    mFrame->area().show();
    QVERIFY(QTest::qWaitForWindowActive(&mFrame->area()));
    period->close();
    QTRY_VERIFY(w->isEnabled());
    // The keys come back to the window: its list has the focus again.
    QTRY_COMPARE(QApplication::focusWidget(), w->accountList());

    // The tree's print commands on the whole chart; the list shown goes to the spreadsheet.
    w->openingOnly(tree->topLevelItem(0));
    w->allTransactions(tree->topLevelItem(0));
    QStringList layouts;
    for (ReportPreviewWindow *p : mFrame->children<ReportPreviewWindow>())
        layouts << p->layout().name;
    QCOMPARE(layouts.count(QStringLiteral("Opening_Only")), 1);
    QCOMPARE(layouts.count(QStringLiteral("Ac_Balance")), 2);
    QString written;
    w->setSpreadsheetOpener([&](const QUrl &url) {
        written = url.toLocalFile();
        return true;
    });
    w->exportCells();
    QTRY_VERIFY(!written.isEmpty());

    // Escape in the tree closes the window with its frame: no empty frame stays behind.
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub);
    for (ReportPreviewWindow *p : mFrame->children<ReportPreviewWindow>())
        closeChildWindow(p); // their Escape would be taken first
    QTest::keyClick(tree, Qt::Key_Escape);
    QTRY_VERIFY(sub.isNull());
}

void TestStatementWindows::accountsSummary()
{
    AccountsSummaryWindow *w = AccountsSummaryWindow::open(*mFrame, 1, false, {});
    const ReportTableModel *m = w->listModel();
    QCOMPARE(m->rowCount(), 5); // two banks, rule, totals, rule
    w->list()->setCurrentIndex(m->index(0, 0));
    QTest::keyClick(w->list(), Qt::Key_Return);
    QCOMPARE(mFrame->children<StatementWindow>().size(), 1);
    QCOMPARE(mFrame->session().returnTo, ReturnTo::FinalReports);
    w->printPreview();
    QCOMPARE(mFrame->children<ReportPreviewWindow>().first()->layout().name,
             QStringLiteral("Ac_Bal"));
    shot(mFrame, QStringLiteral("accounts-summary"));
}

QTEST_MAIN(TestStatementWindows)
#include "tst_statementwindows.moc"
