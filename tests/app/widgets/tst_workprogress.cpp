// The progress of long work: the progress window of work the user may stop (quick work never
// shows it, long work shows it with Cancel, and pressing Cancel or Escape in the window itself,
// while the work runs, stops the work at its next step), and the status line of long work.

#include "widgets/workprogress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace vorlanta;

namespace {
// A window that closes on Escape, as the program's windows do.
class ClosesOnEscape : public QWidget
{
public:
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) ++escapes;
        QWidget::keyPressEvent(event);
    }
};
} // namespace

class TestWorkProgress : public QObject
{
    Q_OBJECT
private slots:
    void quickWorkShowsNoWindow();
    void pressingCancelStopsTheWork_data();
    void pressingCancelStopsTheWork();
    void statusBarKeepsItsPermanentWidgets();
};

void TestWorkProgress::quickWorkShowsNoWindow()
{
    QWidget window;
    window.show();
    {
        CancellableWork work(&window, QStringLiteral("Checking vouchers…"), 10000);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        for (int i = 0; i < 50; ++i)
            QVERIFY(work.reached(i, 50));
        auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("workProgressDialog"));
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!work.cancelled());
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestWorkProgress::pressingCancelStopsTheWork_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void TestWorkProgress::pressingCancelStopsTheWork()
{
    QFETCH(bool, escape);
    ClosesOnEscape window;
    window.setWindowTitle(QStringLiteral("Voucher Entry"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    qint64 steps = 0;
    bool pressed = false;
    {
        CancellableWork work(&window, QStringLiteral("Checking vouchers…"), 0);
        QVERIFY(work.reached(0, 0)); // the amount of work not known yet
        auto *dialog = window.findChild<QProgressDialog *>(QStringLiteral("workProgressDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Voucher Entry"));
        auto *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));

        // The press comes while the work runs: the window must take it between the steps.
        QTimer::singleShot(250, dialog, [&] {
            pressed = true;
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        const qint64 total = 1000000;
        QElapsedTimer limit;
        limit.start();
        while (steps < total && limit.elapsed() < 10000 && work.reached(steps, total)) {
            ++steps;
            QThread::usleep(50);
        }
        QVERIFY(pressed);
        QVERIFY(work.cancelled());
        // The key stops the work only: the window under it does not close as well.
        QCOMPARE(window.escapes, 0);
        QVERIFY2(steps < total && limit.elapsed() < 10000, "the work ran on after Cancel");
        // It stays stopped: every later step is refused too.
        QVERIFY(!work.reached(steps + 1, total));
        QCOMPARE(dialog->maximum(), int(total));
    }
    // The window and the busy pointer go with the work.
    const auto dialogs = window.findChildren<QProgressDialog *>();
    for (const QProgressDialog *d : dialogs)
        QVERIFY(!d->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// The status line of the work comes and goes without taking the main window's permanent
// widgets (the typing-mode indicator) with it.
void TestWorkProgress::statusBarKeepsItsPermanentWidgets()
{
    QMainWindow window;
    window.resize(1000, 600);
    for (int i = 0; i < 3; ++i)
        window.statusBar()->addWidget(new QLabel(QStringLiteral("panel %1").arg(i)));
    auto *typing = new QToolButton;
    typing->setText(QStringLiteral("Typing: देवनागरी  [F9]"));
    window.statusBar()->addPermanentWidget(typing);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect where = typing->geometry();
    {
        WorkProgress work(&window, QStringLiteral("Checking vouchers..."));
        CancellableWork stoppable(&window, QStringLiteral("Checking vouchers..."), 0);
        QVERIFY(window.statusBar()->findChild<QLabel *>(QStringLiteral("workLabel")));
        for (qint64 i = 0; i < 2000; ++i) {
            work.pulse();
            QVERIFY(stoppable.reached(i, 2000));
        }
        QVERIFY(typing->isVisible());
    }
    QCoreApplication::processEvents();
    QVERIFY(!window.statusBar()->findChild<QLabel *>(QStringLiteral("workLabel")));
    QVERIFY(typing->isVisible());
    QTRY_COMPARE(typing->geometry(), where);
}

QTEST_MAIN(TestWorkProgress)
#include "tst_workprogress.moc"
