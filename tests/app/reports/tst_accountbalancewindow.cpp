// The Account Balance window on a small book: going back through the drill-down grids, and the
// account list's print.

#include "app/messagecatcher.h"
#include "app/testframe.h"
#include "support/outcomecheck.h"
#include "support/testbook.h"

#include "reports/accountbalancewindow.h"
#include "reports/reportpreviewwindow.h"
#include "reports/reporttablemodel.h"

#include "session/frame.h"
#include "session/session.h"
#include "widgets/nepalilineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace vorlanta;
using namespace vorlanta::test;
using namespace vorlanta::testing;

namespace {

// Every cell of a grid as it shows it.
QStringList cells(const ReportTableModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->index(r, c).data().toString();
    return out;
}

// The row of a grid whose code cell reads `code`.
int rowOf(const ReportTableModel *m, qint64 code)
{
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->table().cell(r, 0).stored.toLongLong() == code) return r;
    return -1;
}

} // namespace

class TestAccountBalanceWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void backThroughTheGridsKeepsThem();
    void listPrintIsTheList();

private:
    std::unique_ptr<TestBook> mBook;
    TestFrame *mFrame = nullptr;
};

void TestAccountBalanceWindow::init()
{
    mBook = std::make_unique<TestBook>(TestChart::Small);
    TestBook &b = *mBook;
    b.addVoucher(2, QStringLiteral("A0001"), 1, 4, 100); // cash against income
    b.addVoucher(3, QStringLiteral("A0002"), 5, 3, 40);  // rent against capital
    b.addVoucher(4, QStringLiteral("A0003"), 2, 3, 70);  // bank against capital
    b.addVoucher(5, QStringLiteral("A0004"), 6, 1, 10);  // rice bought for cash
    mFrame = new TestFrame(b.dir.path());
    Session &s = mFrame->session();
    s.workingDate = QStringLiteral("2081\u00F705\u00F701");
    s.book = std::make_unique<Book>();
    QVERIFY_OK(s.book->open(b.book().path()));
}

void TestAccountBalanceWindow::cleanup()
{
    mFrame->closeAll();
    delete mFrame;
    mFrame = nullptr;
    mBook.reset();
}

// Escape shows each grid as it was left, rows and current row, without reading the book; once
// the book was written, the grid is read again and stays on its row.
void TestAccountBalanceWindow::backThroughTheGridsKeepsThem()
{
    MessageCatcher messages;
    AccountBalanceWindow *w = AccountBalanceWindow::open(*mFrame);
    QTreeWidget *tree = w->tree();
    tree->setCurrentItem(tree->topLevelItem(0));
    QTest::keyClick(tree, Qt::Key_Space);
    const ReportTableModel *m = w->gridModel();
    QTableView *grid = w->grid();
    QCOMPARE(m->rowCount(), 4);
    const auto down = [&](qint64 code) {
        const int row = rowOf(m, code);
        grid->setCurrentIndex(m->index(row, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        return row;
    };
    const QStringList groups = cells(m);
    const int assets = down(1); // in Nepali order the last of the groups
    QVERIFY(assets > 0);
    QCOMPARE(m->rowCount(), 2); // current assets and the stock ledger
    const QStringList ledgers = cells(m);
    const int current = down(1);
    QCOMPARE(m->rowCount(), 2); // cash and bank
    const QStringList subLedgers = cells(m);
    const int bank = down(2);
    QVERIFY(bank > 0);
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(w->gridReads(), 4);

    for (const auto &[rows, row] :
         {std::pair{subLedgers, bank}, std::pair{ledgers, current}, std::pair{groups, assets}}) {
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(cells(m), rows);
        QCOMPARE(grid->currentIndex().row(), row);
    }
    QCOMPARE(w->gridReads(), 4);

    // A voucher saved meanwhile, through the window's own book or another connection: the grid
    // is read again, shows it and stays on the same group.
    for (int pass = 0; pass < 2; ++pass) {
        down(1);
        down(1);
        const int reads = w->gridReads();
        if (pass == 0) {
            QSqlQuery q(mFrame->session().book->db());
            QVERIFY(q.exec(QStringLiteral("UPDATE Master SET debit = debit + 1000 WHERE code = 1 "
                                          "AND debit > 0")));
        } else {
            mBook->exec(QStringLiteral("UPDATE Master SET debit = debit - 1000 WHERE code = 1 "
                                       "AND debit > 0"));
        }
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(w->gridReads(), reads + 1);
        const int row = rowOf(m, 1);
        QCOMPARE(grid->currentIndex().row(), row);
        QCOMPARE(m->table().cell(row, 2).number, pass == 0 ? 1160.0 : 160.0);
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(grid->currentIndex().row(), assets);
    }
    QVERIFY(messages.texts().isEmpty());
}

// Preview and Excel of the account list print the accounts the list shows, in its order and
// with its figures, read again first when the book was written since the list was filled.
void TestAccountBalanceWindow::listPrintIsTheList()
{
    MessageCatcher messages;
    AccountBalanceWindow *w = AccountBalanceWindow::open(*mFrame);
    w->allAccountsBox()->setChecked(true);
    const ReportTableModel *list = w->accountModel();
    const auto printed = [&] {
        w->preview();
        const ReportTable &t = mFrame->lastPreview()->table();
        QStringList rows;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.row(r).kind == ReportRow::Kind::Detail)
                rows << QStringLiteral("%1 %2 %3")
                            .arg(qint64(t.cell(r, 0).number))
                            .arg(t.cell(r, 4).number, 0, 'f', 2)
                            .arg(t.cell(r, 5).stored);
        return rows;
    };
    const auto shown = [&] {
        QStringList rows;
        for (int r = 0; r < list->rowCount(); ++r)
            rows << QStringLiteral("%1 %2 %3")
                        .arg(list->table().cell(r, 0).stored.toLongLong())
                        .arg(list->table().cell(r, 2).number, 0, 'f', 2)
                        .arg(list->table().cell(r, 3).stored);
        return rows;
    };
    // Nepali order: कमिशन.. 4, नगद 1, नेपाल बैंक 2, भाडा 5, शेयर.. 3; stored order differs.
    QCOMPARE(shown().size(), 5);
    QCOMPARE(list->table().cell(0, 0).stored.toLongLong(), 4);
    QCOMPARE(printed(), shown());

    for (QCheckBox *box : w->findChildren<QCheckBox *>())
        if (box->text() == QLatin1String("Debit Only")) box->setChecked(true);
    QCOMPARE(shown().size(), 3); // cash, bank and rent
    QCOMPARE(printed(), shown());

    // Written since the list was filled: list and print both show the book as it is now.
    mBook->exec(QStringLiteral("UPDATE Master SET debit = debit + 5 WHERE code = 5 AND debit > 0"));
    const QStringList now = printed();
    QCOMPARE(now, shown());
    QVERIFY(now.contains(QStringLiteral("5 45.00 *]=")));

    QString written;
    w->setSpreadsheetOpener([&](const QUrl &url) {
        written = url.toLocalFile();
        return true;
    });
    w->exportCells();
    QTRY_VERIFY(!written.isEmpty());
    QVERIFY(messages.texts().isEmpty());

    // A pasted quote leaves the list as it was while another sub-ledger is chosen; the search
    // box then reads that sub-ledger's accounts. The print is still the list shown.
    const QStringList before = shown();
    w->searchBox()->setText(QStringLiteral("x'"));
    w->subLedgerBox()->setCurrentIndex(w->subLedgerBox()->findData(QStringLiteral("gub vftf")));
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(w->searchBox(), &focusIn);
    QCOMPARE(shown(), before);
    QCOMPARE(printed(), before);
}

QTEST_MAIN(TestAccountBalanceWindow)
#include "tst_accountbalancewindow.moc"
