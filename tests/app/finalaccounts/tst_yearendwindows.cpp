// The year end from the keyboard: the account transfer window, the transfer window and the
// main window reopening the new year's book. VORLANTA_SHOTS=DIR saves what each step shows.

#include "app/messagecatcher.h"

#include "chart/billingtransferdialog.h"
#include "chart/openingbalances.h"
#include "finalaccounts/transferdialog.h"
#include "session/appsettings.h"
#include "session/commandtable.h"
#include "session/mainwindow.h"
#include "session/session.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"

#include "support/runcli.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

namespace {

// Hands the arguments and the data folder to runCli and keeps only the exit code; the calls below
// expect 0.
int cli(const QString &data, const QStringList &args)
{
    return test::runCli(data, args).code;
}

// Does nothing unless VORLANTA_SHOTS is set. It grabs the top-level window around w, so a child
// widget may be passed. The folder must exist already: save() does not create it, and its result
// is ignored.
void shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("VORLANTA_SHOTS");
    if (!dir.isEmpty()) w->window()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Runs `step` once, as soon as a modal dialog of type T is active.
template <typename T> void whenModal(std::function<void(T *)> step, bool *ran)
{
    // The watcher has to be armed before the action that opens the dialog, because that action
    // blocks. The timer keeps firing inside the dialog's own event loop, and that is where step
    // runs.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, step, ran] {
        // The cast gives null for a dialog of another type, so several watchers can wait at the
        // same time and each takes only its own kind.
        auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        // Stopped before step is called: step sends keys and waits for windows, which runs the
        // event loop, and a timer still active would start it a second time.
        timer->stop();
        timer->deleteLater();
        *ran = true;
        step(d);
    });
    timer->start();
}

} // namespace

class TestYearEndWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void transferFromTheKeyboard();
    void ordinaryUserAndSameBook();

private:
    void openMain(bool isSuper);

    QTemporaryDir mDir;
    std::unique_ptr<Session> mSession;
    std::unique_ptr<AppSettings> mSettings;
    // Declared last and so destroyed first: the window is built on references to the session and
    // the settings above.
    std::unique_ptr<MainWindow> mWindow;
};

// Builds one data folder for both tests: company Demo with a filled year 8182 and an added year
// 8283 as the destination of the transfer.
void TestYearEndWindows::initTestCase()
{
    // The filter works on the whole application, so it covers dialogs opened later too. The
    // application is its parent and deletes it.
    qApp->installEventFilter(new EntryBehaviour(qApp));
    const QString data = mDir.path();
    QCOMPARE(cli(data, {QStringLiteral("demo"), QStringLiteral("Demo"), QStringLiteral("8182"),
                        QStringLiteral("--vouchers"), QStringLiteral("300")}),
             0);
    QCOMPARE(cli(data, {QStringLiteral("year"), QStringLiteral("add"), QStringLiteral("Demo"),
                        QStringLiteral("8283")}),
             0);
    // The savings fund account that receives the year's result.
    Book source;
    QVERIFY(source.open(DataFolder(data).bookPath(QStringLiteral("Demo"), QStringLiteral("8182"))));
    QSqlQuery q(source.db());
    // The new account takes the highest accode plus one and the subcode of the sub-ledger with the
    // given name. If that name were missing the statement would still succeed but insert nothing,
    // so the number of rows is checked as well.
    QVERIFY(q.exec(QStringLiteral(
        "INSERT INTO Acc (accode, subcode, name, actype) SELECT (SELECT max(accode) + 1 FROM Acc), "
        "subcode, 'art sf]if', 'BS' FROM SubLedger WHERE name = 'clws÷GoÒg art'")));
    QCOMPARE(q.numRowsAffected(), 1);
}

// Starts a fresh main window on the new year's book, with or without the rights of a super user.
void TestYearEndWindows::openMain(bool isSuper)
{
    // The old window goes first, because it was built on the session and settings that the next
    // lines replace.
    mWindow.reset();
    mSession = std::make_unique<Session>(mDir.path());
    mSettings = std::make_unique<AppSettings>(mDir.path());
    mSession->userName = QStringLiteral("Administrator");
    mSession->isSuper = isSuper;
    mSession->companyEName = QStringLiteral("Demo");
    mSession->fiscalYear = QStringLiteral("8283");
    // The last day of the closed year.
    mSession->workingDate = QStringLiteral("2082\u00F703\u00F732");
    mSession->bookFolder = mSession->folder.bookFolder(QStringLiteral("Demo"), QStringLiteral("8283"));
    mWindow = std::make_unique<MainWindow>(*mSession, *mSettings);
    mWindow->openBook();
    QApplication::setActiveWindow(mWindow.get());
    QVERIFY(QTest::qWaitForWindowActive(mWindow.get()));
}

// Runs the whole transfer through two modal windows. Both watchers are armed first, then a single
// trigger() opens the windows one after the other, and what the steps recorded is checked once it
// has returned.
void TestYearEndWindows::transferFromTheKeyboard()
{
    openMain(true);
    MessageCatcher catcher;
    // Yes is for the question before the transfer. The closing message finds no queued answer and
    // gets its default button.
    catcher.answerNext(QMessageBox::Yes);
    bool chose = false, started = false;
    QString statusDuring;
    // Each step records what it saw and always ends its window, so a fault fails the test
    // instead of leaving a modal window waiting.
    QStringList focusPath;
    QString dateText;
    bool enabledBefore = true, enabledAfter = false;
    whenModal<BillingTransferDialog>(
        [&](BillingTransferDialog *d) {
            auto *transfer = d->findChild<QPushButton *>(QStringLiteral("transfer"));
            enabledBefore = transfer->isEnabled();
            QApplication::setActiveWindow(d);
            QTest::qWaitForWindowActive(d);
            // Notes which field has the focus, types into it and tabs on. Since no field is
            // addressed by name, focusPath records the real tab order. The focus is read again
            // before Tab, as typing may have moved it.
            auto type = [&](const QString &text) {
                QWidget *w = QApplication::focusWidget();
                focusPath << (w ? w->objectName() : QString());
                if (!text.isEmpty()) QTest::keyClicks(w, text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            };
            type(QStringLiteral("D"));
            type(QStringLiteral("8182"));
            type(QStringLiteral("D"));
            type(QStringLiteral("8283"));
            // If the focus is elsewhere, nothing is typed and dateText stays empty, so the
            // comparison after the dialog fails.
            if (auto *date = qobject_cast<DateBox *>(QApplication::focusWidget())) {
                QTest::keyClick(date, Qt::Key_Home);
                // Only digits are typed, from the start of the box; the box adds the separators,
                // so 20820401 becomes 2082÷04÷01.
                QTest::keyClicks(date, QStringLiteral("20820401"));
                dateText = date->dateText();
            }
            enabledAfter = transfer->isEnabled();
            shot(d, QStringLiteral("account-transfer"));
            type({});
            focusPath << QApplication::focusWidget()->objectName();
            // Return is pressed only when tabbing has really ended on the button. Otherwise the
            // dialog is rejected below and started stays false.
            if (QApplication::focusWidget() == transfer)
                QTest::keyClick(transfer, Qt::Key_Return);
            if (d->isVisible()) d->reject();
        },
        &chose);
    whenModal<TransferDialog>(
        [&](TransferDialog *d) {
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("label"))->text(),
                     QStringLiteral("Press Enter Key to Start"));
            QVERIFY(d->findChild<QProgressBar *>()->maximum() > 100);
            // The main window's status text is read while the transfer window is open and compared
            // later, when it may have changed.
            statusDuring = mWindow->findChild<QLabel *>(QStringLiteral("statusPanel1"))->text();
            shot(mWindow.get(), QStringLiteral("transfer-window"));
            QApplication::setActiveWindow(d);
            QTest::qWaitForWindowActive(d);
            QTest::keyClick(d, Qt::Key_Return);
            if (d->isVisible()) d->reject();
        },
        &started);
    // Returns only after the windows it opened are done, so the checks below need no waiting.
    mWindow->commands().action(QStringLiteral("Tools"), QStringLiteral("Account Transfer"))->trigger();
    QVERIFY(chose);
    QCOMPARE(focusPath, (QStringList{"sourceCompany", "sourceYear", "destinationCompany",
                                     "destinationYear", "date", "transfer"}));
    QVERIFY(!enabledBefore);
    QVERIFY(enabledAfter);
    QCOMPARE(dateText, QStringLiteral("2082\u00F704\u00F701"));
    QVERIFY(started);
    QCOMPARE(statusDuring, QStringLiteral("Status"));
    // One question and one closing message; a failure prints all texts that were caught.
    QVERIFY2(catcher.texts().size() == 2, qPrintable(catcher.texts().join(QLatin1Char('|'))));
    QVERIFY(catcher.texts().at(0).startsWith(QStringLiteral("Are you sure to transfer Account?")));
    QCOMPARE(catcher.last(), QStringLiteral("Information Successfully Transferred."));

    // The main window has the new year's book open again, with the carried chart and the
    // transfer's date as working date.
    QCOMPARE(mSession->workingDate, QStringLiteral("2082\u00F704\u00F701"));
    QVERIFY(mSession->book);
    OpeningBalances ob(*mSession);
    const OpeningBalances::Totals t = ob.totals().value();
    // An empty chart would also have a difference of 0.00, so the total must be above zero for the
    // next check to mean something.
    QVERIFY(t.debit > 0);
    QCOMPARE(OpeningBalances::differenceText(t), QStringLiteral("0.00 Nill"));
    shot(mWindow.get(), QStringLiteral("after-transfer"));

    // The opening balance window of the new year takes it from there.
    mWindow->commands().action(QStringLiteral("Windows"), QStringLiteral("Opening Balance"))->trigger();
    QTRY_COMPARE(mWindow->mdiArea()->subWindowList().size(), 1);
    shot(mWindow.get(), QStringLiteral("opening-balances"));
    mWindow->mdiArea()->closeAllSubWindows();
}

// Without super rights the command must stop at its message. The texts are compared at once, so
// the box has to be shown and answered before trigger() returns.
void TestYearEndWindows::ordinaryUserAndSameBook()
{
    openMain(false);
    MessageCatcher catcher;
    mWindow->commands().action(QStringLiteral("Tools"), QStringLiteral("Account Transfer"))->trigger();
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("No Authority to Transfer Accounts.")});

}

QTEST_MAIN(TestYearEndWindows)
#include "tst_yearendwindows.moc"
