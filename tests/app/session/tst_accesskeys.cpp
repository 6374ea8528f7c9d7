// Every window the main window opens, walked for its Alt+letter keys: no two commands of one
// window share a key (the main window's menu titles count, since its menu bar answers Alt+letter
// while a child window is active), and menu titles and push buttons all have one.

#include "app/messagecatcher.h"
#include "support/outcomecheck.h"

#include "session/appsettings.h"
#include "session/commandtable.h"
#include "session/mainwindow.h"
#include "session/session.h"
#include "widgets/accesskeys.h"
#include "widgets/entrybehaviour.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// The first test pins down what AccessKeyOf and CheckAccessKeys answer on a small hand-built
// widget. The second relies on those answers when it walks the real windows.
class TestAccessKeys : public QObject
{
    Q_OBJECT
private slots:
    // Installed on the application object, the filter sees the events of every window the tests
    // open. qApp is also its parent and so deletes it.
    void initTestCase() { qApp->installEventFilter(new EntryBehaviour(qApp)); }
    void keyOfCaption();
    void everyWindowHasDistinctKeys();
};

void TestAccessKeys::keyOfCaption()
{
    // The key comes back in upper case, so "Cl&ose" gives O. A doubled ampersand is a literal one
    // and marks nothing, which leaves D in the second caption and a null QChar in the third.
    QCOMPARE(AccessKeyOf(QStringLiteral("Cl&ose")), QChar(QLatin1Char('O')));
    QCOMPARE(AccessKeyOf(QStringLiteral("Company && &Date")), QChar(QLatin1Char('D')));
    QVERIFY(AccessKeyOf(QStringLiteral("Company && Date")).isNull());

    QWidget w;
    auto *bar = new QMenuBar(&w);
    bar->addMenu(QStringLiteral("&Open"));
    bar->addMenu(QStringLiteral("Setup"));
    auto *close = new QPushButton(QStringLiteral("Cl&ose"), &w);
    close->move(0, 40);
    // "&Open" and "Cl&ose" both claim O, so they make one clash, reported without the ampersands.
    // The taken T touches neither of them.
    const AccessKeyReport r = CheckAccessKeys(&w, {QLatin1Char('T')});
    QCOMPARE(r.clashes, QStringList{QStringLiteral("O: Open / Close")});
    QCOMPARE(r.missing, QStringList{QStringLiteral("Setup")});
    // Once O is also taken from outside, the same widget reports two clashes instead of one.
    QCOMPARE(CheckAccessKeys(&w, {QLatin1Char('O')}).clashes.size(), 2);
}

// Faults are gathered in a list and judged at the end, so one run names the faults of all the
// windows walked instead of stopping at the first.
void TestAccessKeys::everyWindowHasDistinctKeys()
{
    // Declared first and therefore destroyed last, so the folder outlives the session, settings
    // and window that work in it.
    QTemporaryDir dir;
    Session session(dir.path());
    QVERIFY_OK(session.folder.initialise());
    AppSettings settings(session.folder.root());
    session.userName = QStringLiteral("Administrator");
    session.isSuper = true;
    session.companyEName = DataFolder::sampleCompanyEName();
    session.companyName = QStringLiteral("gd'gf ;+:yf");
    session.fiscalYear = session.folder.fiscalYearFolders(session.companyEName).value(0);
    session.workingDate = QStringLiteral("20%1\u00F704\u00F701").arg(session.fiscalYear.left(2));
    session.bookFolder = session.folder.bookFolder(session.companyEName, session.fiscalYear);
    MainWindow window(session, settings);
    window.openBook();
    QVERIFY(session.book);
    MessageCatcher messages;

    // The keys the frame's menu bar holds right now: its visible titles.
    const auto frameKeys = [&window] {
        // Collected anew for each command, because an open child can hide menu titles, and a
        // hidden title does not occupy its letter.
        QSet<QChar> keys;
        for (const QAction *a : window.menuBar()->actions()) {
            if (a->isVisible() && !AccessKeyOf(a->text()).isNull()) keys << AccessKeyOf(a->text());
        }
        return keys;
    };
    QStringList faults;
    QStringList walked;
    const auto check = [&](const QWidget *w, const QSet<QChar> &taken, const QString &name) {
        walked << name;
        const AccessKeyReport r = CheckAccessKeys(w, taken);
        for (const QString &c : r.clashes)
            faults << name + QStringLiteral(": clash ") + c;
        for (const QString &m : r.missing)
            faults << name + QStringLiteral(": no key for ") + m;
    };
    // Nothing is passed as taken here, since the window's own menu titles are among the captions
    // walked and would otherwise clash with themselves.
    check(&window, {}, QStringLiteral("main window"));

    // Modal dialogs are checked while they are up and then cancelled.
    QTimer modalWatch;
    QSet<QWidget *> seenModal;
    // A command that runs a modal dialog does not return from trigger() until the dialog closes.
    // The timer still fires inside the dialog's event loop, where it checks the dialog and rejects
    // it.
    connect(&modalWatch, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog || qobject_cast<QMessageBox *>(dialog) || seenModal.contains(dialog)) return;
        seenModal << dialog;
        check(dialog, {}, dialog->windowTitle());
        dialog->reject();
    });
    modalWatch.start(30);

    CommandTable &commands = window.commands();
    // The walk depends on the order of CommandId: it starts at AccountEditor and stops before
    // CompanySelection, so a command placed outside that range is not covered.
    for (int id = int(CommandId::AccountEditor); id < int(CommandId::CompanySelection); ++id) {
        if (!commands.hasOpener(CommandId(id))) continue;
        commands.trigger(CommandId(id));
        QCoreApplication::processEvents();
        const QSet<QChar> taken = frameKeys();
        for (QMdiSubWindow *sub : window.mdiArea()->subWindowList()) {
            QWidget *w = sub->widget();
            check(w, taken, w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle());
        }
        // Closing finishes in the event loop. The next command must wait until the commands and
        // menu titles are back, or it would meet the state left by the previous window.
        QVERIFY(window.closeChildren());
        QTRY_VERIFY(window.mdiArea()->subWindowList().isEmpty());
        QTRY_VERIFY(commands.workingSetEnabled());
        QTRY_VERIFY(commands.menuBarSetVisible());
    }
    // The log shows which windows were reached, and the count below keeps the test from passing
    // when hardly anything opened.
    qInfo("%s", qPrintable(walked.join(QStringLiteral(", "))));
    // The windows of the chart, vouchers, statements, final accounts and administration.
    QVERIFY2(walked.size() > 20, qPrintable(walked.join(QStringLiteral(", "))));
    // Several commands may lead to the same window, which would repeat its faults.
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAccessKeys)
#include "tst_accesskeys.moc"
