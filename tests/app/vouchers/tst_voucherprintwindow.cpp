// The "Print Voucher" window in the main window, on the sample book with a few vouchers.

#include "app/messagecatcher.h"
#include "support/outcomecheck.h"

#include "reports/reportpreviewwindow.h"
#include "session/commandtable.h"
#include "session/mainwindow.h"
#include "vouchers/reportprintdialog.h"

#include "calendar/datecheck.h"
#include "session/appsettings.h"
#include "session/session.h"
#include "widgets/datebox.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

namespace {

const QString kDay = QStringLiteral("2081\u00F705\u00F701");

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every test starts with a fresh
// folder, three vouchers and the "Print Voucher" window already open, and may add rows or close
// windows freely.
class TestVoucherPrintWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void optionsEnableTheirInputs();
    void previewsOfTheChoices();
    void keysAndClosing();
    void serialsAreReadAsNeeded();

private:
    // Writes straight to the book's tables, so a window that should list the voucher has to be
    // opened afterwards.
    void addVoucher(qint64 number, const QString &vno, double amount);
    // Looks through all descendants of the dialog by object name. A missing or differently typed
    // widget ends the whole run, so callers use the result without a null check.
    template <typename T> T *find(const char *name) const
    {
        T *w = mDialog->findChild<T *>(QLatin1String(name));
        if (!w) qFatal("no %s", name);
        return w;
    }
    // subWindowList() gives creation order by default, so last() is the preview opened latest.
    // Other children, such as the print window itself, fail the cast and are left out.
    QList<ReportPreviewWindow *> previews() const
    {
        QList<ReportPreviewWindow *> found;
        for (QMdiSubWindow *sub : mWindow->mdiArea()->subWindowList())
            if (auto *p = qobject_cast<ReportPreviewWindow *>(sub->widget())) found << p;
        return found;
    }
    // Reads the visible flag of one menu's action. The flag does not depend on the main window
    // being on screen, so tests that never call show() can use it too.
    bool menusShown() const
    {
        return mWindow->commands().menu(QStringLiteral("Windows"))->menuAction()->isVisible();
    }

    QTemporaryDir *mDir = nullptr;
    Session *mSession = nullptr;
    AppSettings *mSettings = nullptr;
    MainWindow *mWindow = nullptr;
    // Belongs to its MDI frame and is not deleted here. It has to be looked up again whenever the
    // window is closed and reopened.
    ReportPrintDialog *mDialog = nullptr;
};

// Stores one balanced voucher as two rows of Master. Index_Rec is number * 10 + line, so voucher 2
// gets 21 and 22; numbers must differ between calls to keep it unique. A failed check returns from
// this helper only, and the calling function carries on.
void TestVoucherPrintWindow::addVoucher(qint64 number, const QString &vno, double amount)
{
    // Debit the first account of the chart, credit the second.
    QSqlQuery q(mSession->book->db());
    for (int line = 1; line <= 2; ++line) {
        q.prepare(QStringLiteral(
            "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
            "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid, pqty, "
            "rate) SELECT ?, ?, ?, ?, 'Journal-A', ?, accode, name, actype, ?, ?, '===', '===', "
            "'0', 0, '===', ?, 0, 0 FROM Acc ORDER BY accode LIMIT 1 OFFSET ?"));
        // Nine values for nine placeholders, bound by position: the order must follow the
        // statement, with the offset last.
        for (const QVariant &v : {QVariant(number * 10 + line), QVariant(line), QVariant(number),
                                  QVariant(vno), QVariant(kDay), QVariant(line == 1 ? amount : 0.0),
                                  QVariant(line == 2 ? amount : 0.0),
                                  QVariant(mSession->branchBid()), QVariant(line - 1)})
            q.addBindValue(v);
        // The row count is checked as well as exec(), since a missing account is not an SQL error.
        QVERIFY2(q.exec() && q.numRowsAffected() == 1, qPrintable(q.lastError().text()));
    }
}

void TestVoucherPrintWindow::init()
{
    mDir = new QTemporaryDir;
    mSession = new Session(mDir->path());
    QVERIFY_OK(mSession->folder.initialise());
    mSettings = new AppSettings(mSession->folder.root());
    mSession->userName = QStringLiteral("Administrator");
    mSession->isSuper = true;
    mSession->companyEName = DataFolder::sampleCompanyEName();
    mSession->companyName = QStringLiteral("gd'gf ;+:yf");
    mSession->fiscalYear = mSession->folder.fiscalYearFolders(mSession->companyEName).value(0);
    mSession->workingDate = kDay;
    // Built from the company and fiscal year, so both must be set before it, and it must be set
    // before openBook().
    mSession->bookFolder =
        mSession->folder.bookFolder(mSession->companyEName, mSession->fiscalYear);
    mWindow = new MainWindow(*mSession, *mSettings);
    mWindow->openBook();
    QVERIFY(mSession->book);
    QSqlQuery q(mSession->book->db());
    // min() without GROUP BY returns exactly one row, so each SELECT adds one account, borrowing a
    // subcode found in SubLedger. These accounts must exist before addVoucher() is called.
    QVERIFY2(q.exec(QStringLiteral(
                 "INSERT INTO Acc (accode, subcode, name, actype, AcNum) SELECT 1, min(subcode), "
                 "'gub', 'BS', '...' FROM SubLedger UNION ALL SELECT 2, min(subcode), "
                 "'g]kfn a}+s', 'BS', '101' FROM SubLedger")),
             qPrintable(q.lastError().text()));
    // The amounts are told apart by later checks: A0001 and A0002 together make 425.5, which
    // A0010's 80 would change.
    addVoucher(2, QStringLiteral("A0001"), 150);
    addVoucher(3, QStringLiteral("A0002"), 275.5);
    addVoucher(4, QStringLiteral("A0010"), 80);

    // "Voucher Printing", Ctrl+V.
    QAction *command = mWindow->commands().actionsFor(CommandId::VoucherPrinting).value(0);
    QVERIFY(command && command->isEnabled());
    QCOMPARE(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    command->trigger();
    QCOMPARE(mWindow->mdiArea()->subWindowList().size(), 1);
    mDialog =
        qobject_cast<ReportPrintDialog *>(mWindow->mdiArea()->subWindowList().first()->widget());
    QVERIFY(mDialog);
    QCOMPARE(mDialog->windowTitle(), QStringLiteral("Print Voucher"));
    // The keys start at the first choice.
    QTRY_VERIFY(find<QRadioButton>("OpSelected")->hasFocus());
    // A working window: the working set is off while it is open.
    QVERIFY(!mWindow->commands().workingSetEnabled());
}

// Also runs when init() stopped early, hence the test on mWindow. The window was built on
// references to the session and settings, so it goes first; the temporary folder holding the book
// goes last.
void TestVoucherPrintWindow::cleanup()
{
    if (mWindow) mSession->mainWindowOpen = false; // no exit question while tearing down
    delete mWindow;
    mWindow = nullptr;
    mDialog = nullptr;
    delete mSettings;
    delete mSession;
    delete mDir;
}

void TestVoucherPrintWindow::optionsEnableTheirInputs()
{
    auto *vno = find<QComboBox>("CboVno");
    auto *from = find<QLineEdit>("TxtFrom");
    auto *to = find<QLineEdit>("TxtTo");
    auto *date = find<DateBox>("TxtDate");
    QCOMPARE(vno->count(), 3);
    QCOMPARE(vno->itemText(2), QStringLiteral("A0010"));

    struct Case
    {
        const char *option;
        bool vno, range, date;
    };
    // The first row clicks nothing and checks the window as it opens. The others run in turn on
    // the same window, so each also shows that the previous choice's inputs were switched off
    // again.
    const Case cases[] = {{nullptr, false, false, false},
                          {"OpSelected", true, false, false},
                          {"OpFrom", false, true, false},
                          {"OpOn", false, false, true},
                          {"OpAll", false, false, false}};
    for (const Case &c : cases) {
        if (c.option) find<QRadioButton>(c.option)->click();
        // Both sides are bools: the option must be None exactly when the row has no button to
        // click.
        QCOMPARE(mDialog->option() == VoucherPrinting::Option::None, !c.option);
        QCOMPARE(vno->isEnabled(), c.vno);
        QCOMPARE(from->isEnabled(), c.range);
        QCOMPARE(to->isEnabled(), c.range);
        QCOMPARE(date->isEnabled(), c.date);
    }

    // A box holding "no date" shows its empty prompt when it gets the focus.
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
    // Set while "OpAll" is still chosen and the box is disabled, so that the click below is what
    // brings the focus in and clears the text.
    date->setDateText(QStringLiteral("0000\u00F700\u00F700"));
    find<QRadioButton>("OpOn")->click();
    QTRY_VERIFY(date->hasFocus());
    QCOMPARE(date->dateText(), date->emptyText());
}

// The number of previews is carried through the test: each accepted choice adds one and each
// refused one leaves it alone, ending at three. The steps therefore depend on their order.
void TestVoucherPrintWindow::previewsOfTheChoices()
{
    MessageCatcher messages;
    auto *preview = find<QPushButton>("CmdPreview");

    // No choice made: nothing happens.
    preview->click();
    QVERIFY(previews().isEmpty());
    // An absence cannot be polled for, so a message that comes late gets 50 ms to appear.
    QTest::qWait(50);
    QVERIFY(messages.texts().isEmpty());

    // One voucher in its printed form; the menus hide while it is shown.
    find<QRadioButton>("OpSelected")->click();
    // Typed in lower case on purpose: it must still find A0002.
    find<QComboBox>("CboVno")->setCurrentText(QStringLiteral("a0002"));
    preview->click();
    QCOMPARE(previews().size(), 1);
    ReportPreviewWindow *printed = previews().first();
    QCOMPARE(printed->layout().name, QStringLiteral("Voucher_Print"));
    QVERIFY(printed->table().caption(QStringLiteral("lblvno")).stored.contains("A0002"));
    QCOMPARE(printed->table().total(4), 275.5);
    // The form is headed by the company and its first heading; the second has no place on it.
    for (const ReportHeading &h : printed->table().headings())
        QVERIFY(h.name != ReportTable::secondHeadingLabel());
    QCOMPARE(printed->table().headings().first().name, QStringLiteral("lblform"));
    QVERIFY(!menusShown());

    // A serial number the book does not have.
    find<QComboBox>("CboVno")->setCurrentText(QStringLiteral("Z9999"));
    preview->click();
    QTRY_VERIFY(messages.texts().contains(QStringLiteral("Record Not Found.")));
    QCOMPARE(previews().size(), 1);

    // A range of serial numbers: both ends are needed.
    find<QRadioButton>("OpFrom")->click();
    find<QLineEdit>("TxtFrom")->setText(QStringLiteral("A0001"));
    preview->click();
    QCOMPARE(previews().size(), 1); // "To" is empty
    find<QLineEdit>("TxtTo")->setText(QStringLiteral("A0002"));
    preview->click();
    QCOMPARE(previews().size(), 2);
    ReportPreviewWindow *range = previews().last();
    QCOMPARE(range->layout().name, QStringLiteral("Multi_report"));
    // The last row carries the sum of the range, 150 + 275.5 = 425.5.
    QCOMPARE(range->table().rows().last().cells.value(3).number, 425.5);

    // A date the calendar refuses gives its message and no register.
    messages.clear();
    find<QRadioButton>("OpOn")->click();
    auto *date = find<DateBox>("TxtDate");
    // Month 13 is out of range. The same box is then corrected to the vouchers' day, and the
    // preview opens.
    date->setDateText(QStringLiteral("2081\u00F713\u00F701"));
    preview->click();
    QTRY_VERIFY(messages.texts().contains(DateCheckMessage(DateBadMonth)));
    QCOMPARE(previews().size(), 2);
    date->setDateText(kDay);
    preview->click();
    QCOMPARE(previews().size(), 3);

    // Closing the previews brings the menus back.
    mWindow->mdiArea()->closeAllSubWindows();
    QTRY_VERIFY(mWindow->mdiArea()->subWindowList().isEmpty());
    QTRY_VERIFY(menusShown());
    QTRY_VERIFY(mWindow->commands().workingSetEnabled());
}

void TestVoucherPrintWindow::keysAndClosing()
{
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
    // Enter runs "Print Preview" wherever the focus is in the window.
    auto *vno = find<QComboBox>("CboVno");
    find<QRadioButton>("OpSelected")->click();
    QTRY_VERIFY(vno->hasFocus());
    vno->setCurrentText(QStringLiteral("A0001"));
    QTest::keyClick(vno, Qt::Key_Return);
    QCOMPARE(previews().size(), 1);
    QCOMPARE(previews().first()->layout().name, QStringLiteral("Voucher_Print"));

    // The preview's Close takes its frame along and the menus come back.
    QPointer<QMdiSubWindow> sub = mWindow->mdiArea()->subWindowList().last();
    QVERIFY(!menusShown());
    QAction *close = nullptr;
    for (QAction *a : previews().first()->findChildren<QAction *>())
        if (a->text() == QLatin1String("&Close")) close = a;
    QVERIFY(close);
    close->trigger();
    QTRY_VERIFY(!sub);
    QVERIFY(menusShown());

    // Escape closes the window; the working set comes back.
    find<QRadioButton>("OpAll")->setFocus();
    QTest::keyClick(find<QRadioButton>("OpAll"), Qt::Key_Escape);
    QTRY_VERIFY(mWindow->mdiArea()->subWindowList().isEmpty());
    QTRY_VERIFY(mWindow->commands().workingSetEnabled());
}

// A book of many vouchers opens the window at once: the serials come a batch at a time as the
// list is scrolled, and typing offers those that begin with the text.
void TestVoucherPrintWindow::serialsAreReadAsNeeded()
{
    // The window opened by init() is closed first, so that the one opened below starts with the
    // added vouchers in the book.
    find<QPushButton>("CmdClose")->click();
    QTRY_VERIFY(mWindow->mdiArea()->subWindowList().isEmpty());
    // One transaction spans the 1,400 inserts, sparing a commit for each row.
    QVERIFY(mSession->book->db().transaction());
    for (int n = 0; n < 700; ++n)
        addVoucher(100 + n, QStringLiteral("B%1").arg(n, 4, 10, QLatin1Char('0')), 10);
    QVERIFY(mSession->book->db().commit());
    QAction *command = mWindow->commands().actionsFor(CommandId::VoucherPrinting).value(0);
    QTRY_VERIFY(command->isEnabled());
    command->trigger();
    QTRY_COMPARE(mWindow->mdiArea()->subWindowList().size(), 1);
    mDialog =
        qobject_cast<ReportPrintDialog *>(mWindow->mdiArea()->subWindowList().first()->widget());
    QVERIFY(mDialog);
    auto *vno = find<QComboBox>("CboVno");
    // 703 is the 3 vouchers of init() plus the 700 added here; a smaller count shows that the list
    // was not read whole.
    QVERIFY2(vno->count() < 703, qPrintable(QString::number(vno->count())));
    QVERIFY(vno->model()->canFetchMore({}));
    QVERIFY(vno->completer());
    QVERIFY(vno->completer()->model()->rowCount() < 703);
    find<QRadioButton>("OpSelected")->click();
    QTest::keyClicks(vno->lineEdit(), QStringLiteral("b06"));
    // model() is the completer's source model, not its filtered completionModel(), so the counts
    // below show that the source itself was narrowed to the matches.
    QAbstractItemModel *matches = vno->completer()->model();
    // "b06" fits B0600 to B0699, which is 100 serials, again whatever the case typed.
    QTRY_COMPARE(matches->rowCount(), 100);
    QCOMPARE(matches->index(0, 0).data().toString(), QStringLiteral("B0600"));
    QCOMPARE(matches->index(99, 0).data().toString(), QStringLiteral("B0699"));
}

// The test class is declared in this .cpp, so its moc output has to be included after it for the
// slots to be found and the program to link.
QTEST_MAIN(TestVoucherPrintWindow)
#include "tst_voucherprintwindow.moc"
