/*
 * Drives the opening balance window, the merge dialog and the deletion dialog on a small test
 * book, and checks the outcome in the widgets and in the tables Acc and Master. A test builds its
 * TestBook first and the window on that book's session after it, so the window is destroyed before
 * the book. Prompts go to a PrompterLog, whose empty queue means Yes, or to message boxes watched
 * by MessageCatcher. Fields are filled by key clicks where typing itself matters and by setters
 * elsewhere; setters do not send the signals of user editing, so some tests emit them by hand.
 */
#include "chart/delreorddialog.h"
#include "chart/mergeacdialog.h"
#include "chart/openingbalancewindow.h"
#include "support/testbook.h"
#include "prompterlog.h"
#include "app/messagecatcher.h"

#include "reports/reporttable.h"
#include "widgets/amountbox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/nepalilineedit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

namespace {

// Finds a child by type and object name. A missing one ends the whole run through qFatal(), which
// names it, so callers use the pointer without a check.
template <typename T> T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c) qFatal("no child %s", name);
    return c;
}

// Finds the row by the account code in Qt::UserRole, because rows are ordered by name and change
// with the filter. Gives -1 when the account is not listed.
int rowOf(QListWidget *list, qint64 code)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toLongLong() == code) return i;
    return -1;
}

} // namespace

class TestChartWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The filter sits on the application and so sees the events
    // of all windows; qApp is its parent and deletes it.
    void initTestCase() { qApp->installEventFilter(new EntryBehaviour(qApp)); }
    void openingListSearchAndLookIn();
    void openingEntryUpdateAndApply();
    void openingReadOnlyForOrdinaryUsers();
    void openingAsksBeforeDroppingAmounts();
    void openingPreview();
    void mergeFromTheKeyboard();
    void mergeRefusesMissingAccounts();
    void deleteRecords();
};

void TestChartWindows::openingListSearchAndLookIn()
{
    TestBook b(TestChart::Small);
    OpeningBalanceWindow w(*b.session);
    auto *list = w.accountList();
    auto *count = child<QLabel>(w, "count");
    // Cash, bank and capital: the stock account and the income accounts stay out.
    QCOMPARE(list->count(), 3);
    QCOMPARE(count->text(), QStringLiteral("3 Record(s)"));
    // In Nepali order of the names: नगद, नेपाल बैंक, शेयर पूँजी (the stored bytes put the bank
    // first).
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("0001\t")));
    // With nothing entered the label reads Cr, whereas equal totals after updates read "0.00 Nill"
    // in openingEntryUpdateAndApply().
    QCOMPARE(child<QLabel>(w, "difference")->text(), QStringLiteral("0.00 Cr"));

    auto *search = child<NepaliLineEdit>(w, "search");
    search->setStoredText(QStringLiteral("GU"));
    // QLineEdit sends textEdited for typing but not for text set by code, so the signal is emitted
    // here to start the search. The capitals GU must still find a name stored in small letters.
    emit search->textEdited(search->text());
    QCOMPARE(list->count(), 1);
    QCOMPARE(count->text(), QStringLiteral("1 Record(s)"));

    auto *lookIn = child<QComboBox>(w, "lookIn");
    QCOMPARE(lookIn->itemData(lookIn->count() - 1).toString(), QStringLiteral(";a}"));
    lookIn->setCurrentIndex(lookIn->findData(QStringLiteral("z]o/")));
    // activated is likewise sent for a user's choice and not by setCurrentIndex(). The result is
    // account 3, which GU did not find, so the earlier search does not narrow this list.
    emit lookIn->activated(lookIn->currentIndex());
    QCOMPARE(list->count(), 1);
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("0003\t")));
    QVERIFY(!child<QPushButton>(w, "update")->isEnabled());
}

// Enters 1000 debit for cash and 900 credit for capital, which leaves 100.00 Dr and makes applying
// fail. A further 100 credit for the bank brings both sides to 1000, and applying then goes
// through.
void TestChartWindows::openingEntryUpdateAndApply()
{
    TestBook b(TestChart::Small);
    OpeningBalanceWindow w(*b.session);
    PrompterLog log;
    w.setPrompter(log.prompter());
    QString workingDate;
    w.setWorkingDateSink([&workingDate](const QString &d) { workingDate = d; });
    QWidget progress;
    progress.setWindowTitle(QStringLiteral("Main"));
    QStringList captions;
    w.setProgressTarget(&progress);
    // Progress is written into the title of the target widget, so collecting the title changes
    // shows the steps even though the old title is back at the end.
    connect(&progress, &QWidget::windowTitleChanged,
            [&captions](const QString &t) { captions << t; });
    w.show();
    // Focus and key clicks need a window that is really on screen, so the test waits until it is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    auto *list = w.accountList();
    auto *debit = child<AmountBox>(w, "debit");
    auto *credit = child<AmountBox>(w, "credit");
    auto *update = child<QPushButton>(w, "update");
    list->setCurrentRow(rowOf(list, smallchart::Cash));
    QCOMPARE(child<QLineEdit>(w, "acCode")->text(), QStringLiteral("0001"));
    QVERIFY(update->isEnabled());
    // Typing 500 as debit disables the credit box; clearing it enables it again.
    debit->setFocus();
    QTest::keyClicks(debit, QStringLiteral("500"));
    QVERIFY(!credit->isEnabled());
    debit->clear();
    QVERIFY(credit->isEnabled());
    QTest::keyClicks(debit, QStringLiteral("1000"));
    update->click();
    QVERIFY(!update->isEnabled());
    // Update writes the amount to Acc straight away; the lines in Master come later, from
    // applyOpeningBalance().
    QCOMPARE(b.value("SELECT Opening_Dr FROM Acc WHERE accode = 1").toDouble(), 1000.0);

    list->setCurrentRow(rowOf(list, smallchart::Capital));
    credit->setFocus();
    QTest::keyClicks(credit, QStringLiteral("900"));
    QVERIFY(!debit->isEnabled());
    update->click();
    QCOMPARE(child<QLineEdit>(w, "totalDebit")->text(), QStringLiteral("1000.00"));
    QCOMPARE(child<QLineEdit>(w, "totalCredit")->text(), QStringLiteral("900.00"));
    QCOMPARE(child<QLabel>(w, "difference")->text(), QStringLiteral("100.00 Dr"));
    w.applyOpeningBalance();
    // Unequal totals are refused before the confirming question, hence one message and no
    // question.
    QCOMPARE(log.messages, QStringList{"Debit Balance and Credit Balance are not equal."});
    QVERIFY(log.questions.isEmpty());

    list->setCurrentRow(rowOf(list, smallchart::Bank));
    credit->setFocus();
    QTest::keyClicks(credit, QStringLiteral("100"));
    update->click();
    QCOMPARE(child<QLabel>(w, "difference")->text(), QStringLiteral("0.00 Nill"));
    // Drops the message of the refused attempt, so that the checks below see the second attempt
    // alone. The queue stays empty, which answers the coming question with Yes.
    log.clear();
    w.applyOpeningBalance();
    QCOMPARE(log.questions, QStringList{"Are you sure to set Opening Balance ?"});
    QVERIFY(log.messages.isEmpty());
    // One line per balance-sheet account, stock included; the caption comes back.
    QCOMPARE(b.value("SELECT count(*) FROM Master WHERE vtype = 'Opening Balance'").toInt(), 4);
    QVERIFY(captions.contains(QStringLiteral("Applying Opening Balance: 100% Completed.")));
    QCOMPARE(progress.windowTitle(), QStringLiteral("Main"));
    QCOMPARE(workingDate, b.session->workingDate);
    QVERIFY(list->isEnabled());
}

void TestChartWindows::openingAsksBeforeDroppingAmounts()
{
    TestBook b(TestChart::Small);
    // No prompter is set in this test, so the window asks in a message box, which the catcher
    // records and answers with No unless told otherwise.
    MessageCatcher catcher;
    {
        OpeningBalanceWindow w(*b.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.accountList()->setCurrentRow(rowOf(w.accountList(), smallchart::Cash));
        QVERIFY(w.close()); // nothing typed: no question
        QVERIFY(catcher.texts().isEmpty());
    }
    OpeningBalanceWindow w(*b.session);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.accountList()->setCurrentRow(rowOf(w.accountList(), smallchart::Cash));
    auto *debit = child<AmountBox>(w, "debit");
    debit->setFocus();
    QTest::keyClicks(debit, QStringLiteral("500"));
    QCOMPARE(debit->amount(), 500.0);
    QVERIFY(!w.close()); // No is the default answer
    QCOMPARE(catcher.texts(), QStringList{QStringLiteral("Discard the opening balance not updated?")});
    QVERIFY(w.isVisible());
    catcher.answerNext(QMessageBox::Yes);
    QVERIFY(w.close());
    // Discarding leaves the book as it was: the 500 typed above did not reach Acc.
    QCOMPARE(b.value("SELECT Opening_Dr FROM Acc WHERE accode = 1").toDouble(), 0.0);
}

void TestChartWindows::openingReadOnlyForOrdinaryUsers()
{
    TestBook b(TestChart::Small);
    // The right is taken away before the window is built. An account can still be chosen and read,
    // but Update stays off.
    b.session->isSuper = false;
    OpeningBalanceWindow w(*b.session);
    w.accountList()->setCurrentRow(0);
    QVERIFY(!child<QLineEdit>(w, "acName")->text().isEmpty());
    QVERIFY(!child<QPushButton>(w, "update")->isEnabled());
}

void TestChartWindows::openingPreview()
{
    TestBook b(TestChart::Small);
    OpeningBalanceWindow w(*b.session);
    PrompterLog log;
    w.setPrompter(log.prompter());
    QString layout;
    ReportTable shown;
    // Takes the place of the report display and keeps a copy of the table and the layout name for
    // the checks below.
    w.setReportViewer([&](const ReportTable &t, const QString &l) {
        shown = t;
        layout = l;
    });
    w.previewAllAccounts();
    QCOMPARE(log.messages, QStringList{"No Record Found."});
    // The first preview found no opening amounts and told so. The amount is now written straight
    // to the book, past the window, and the next preview has to pick it up.
    b.setOpening(smallchart::Cash, 250, 0);
    w.previewAllAccounts();
    QCOMPARE(layout, QStringLiteral("OpeningBal"));
    QCOMPARE(shown.caption(ReportTable::titleLabel()).stored,
             QStringLiteral(";Ú? df}Hbft ljj/)F 2081÷04÷01"));
    // The statement may show figures not yet applied: applying waits for a fresh window.
    QAction *apply = nullptr;
    for (QAction *a : w.findChildren<QAction *>())
        if (a->text() == QLatin1String("Apply Opening Balance")) apply = a;
    QVERIFY(apply && !apply->isEnabled());
}

void TestChartWindows::mergeFromTheKeyboard()
{
    TestBook b(TestChart::Small);
    // Three cash lines in vouchers 12, 13 and 14. The merge is limited to the first two, so 14 has
    // to stay with cash.
    b.addLine(12, QStringLiteral("A1"), smallchart::Cash, 100, 0);
    b.addLine(13, QStringLiteral("A1"), smallchart::Cash, 0, 40);
    b.addLine(14, QStringLiteral("A1"), smallchart::Cash, 5, 0);
    MergeAcDialog d(*b.session);
    PrompterLog log;
    d.setPrompter(log.prompter());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    child<NepaliLineEdit>(d, "source")->setStoredText(QStringLiteral("gub"));
    child<NepaliLineEdit>(d, "target")->setStoredText(QStringLiteral("g]kfn a}+s"));
    child<QCheckBox>(d, "onlyVouchers")->setChecked(true);
    auto *vouchers = child<QLineEdit>(d, "vouchers");
    vouchers->setFocus();
    QTest::keyClicks(vouchers, QStringLiteral(",12,,13x-"));
    // The field tidies the list while it is typed: the leading comma and the doubled one are
    // dropped, and the letter and the dash leave no more than one comma. Pressing Merge then cuts
    // the comma at the end, giving "12,13".
    QCOMPARE(vouchers->text(), QStringLiteral("12,13,"));
    child<QPushButton>(d, "merge")->click();
    QCOMPARE(vouchers->text(), QStringLiteral("12,13"));
    QCOMPARE(log.questions,
             QStringList{"2 Record(s) are going to be merged. Are you sure to continue?"});
    QCOMPARE(d.resultText(), QStringLiteral("2 Record(s) has been merged."));
    QCOMPARE(b.value("SELECT count(*) FROM Master WHERE code = 2").toInt(), 2);
}

void TestChartWindows::mergeRefusesMissingAccounts()
{
    TestBook b(TestChart::Small);
    MergeAcDialog d(*b.session);
    PrompterLog log;
    d.setPrompter(log.prompter());
    child<NepaliLineEdit>(d, "source")->setStoredText(QStringLiteral("gub"));
    child<NepaliLineEdit>(d, "target")->setStoredText(QStringLiteral("no such"));
    d.merge();
    child<NepaliLineEdit>(d, "source")->setStoredText(QString());
    d.merge();
    // In the second call both names are wrong, yet just the source is reported: the source is
    // checked first and the first failure ends the merge.
    QCOMPARE(log.messages, (QStringList{"Target acname is not selected properly.",
                                        "Source acname is not selected properly."}));
    QVERIFY(log.questions.isEmpty());
}

void TestChartWindows::deleteRecords()
{
    TestBook b(TestChart::Small);
    b.addLine(1, QStringLiteral("A1"), smallchart::Cash, 10, 0);
    {
        b.session->isSuper = false;
        DelReordDialog d(*b.session);
        PrompterLog log;
        d.setPrompter(log.prompter());
        d.press();
        QCOMPARE(log.messages, QStringList{"No Authority to delete records."});
    }
    b.session->isSuper = true;
    // The order of the two passes matters. The first deletes transactions and must leave the 6
    // accounts; the second deletes the chart too, after which no accounts are left to count.
    for (bool chart : {false, true}) {
        DelReordDialog d(*b.session);
        PrompterLog log;
        d.setPrompter(log.prompter());
        int reloads = 0;
        d.setOnClosed([&reloads] { ++reloads; });
        d.chooseChartAndTransactions(chart);
        d.press();
        QCOMPARE(log.questions.value(0),
                 chart ? QStringLiteral(
                             "Are you sure to delete all Ledgers, Accounts and Transactions ?")
                       : QStringLiteral("Are you sure to delete all Transactions ?"));
        QCOMPARE(b.value("SELECT count(*) FROM Master").toInt(), 0);
        QCOMPARE(b.value("SELECT count(*) FROM Acc").toInt(), chart ? 0 : 6);
        auto *button = child<QPushButton>(d, "button");
        // After the deletion the same button becomes Close, and clicking it runs the closed
        // callback once.
        QCOMPARE(button->text(), QStringLiteral("Close"));
        button->click();
        QCOMPARE(reloads, 1);
    }
}

QTEST_MAIN(TestChartWindows)
#include "tst_chartwindows.moc"
