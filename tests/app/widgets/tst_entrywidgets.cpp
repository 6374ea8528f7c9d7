#include "app/messagecatcher.h"

#include "widgets/amountbox.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/nepalilineedit.h"

#include "text/legacytext.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using namespace vorlanta;

namespace {
// Key presses carrying text that QTest cannot spell (Devanagari).
void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}
} // namespace

class TestEntryWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void typingKeepsTheMask();
    void validateMessagesAndSelection_data();
    void validateMessagesAndSelection();
    void emptyBoxAndClearOnFocus();
    void leavingRunsTheCheck();
    void normaliseRepairsInPlace();
    void enterMovesOnAndBoxesSelect();
    void enterChoosesInAPopupMenu();
    void nepaliBoxKeepsStoredForm();

private:
    // A window with a date box between two line edits and a Cancel button.
    void makeWindow();

    QWidget *mWindow = nullptr;
    QLineEdit *mBefore = nullptr;
    DateBox *mDate = nullptr;
    QLineEdit *mAfter = nullptr;
    QPushButton *mCancel = nullptr;
};

void TestEntryWidgets::initTestCase()
{
    qApp->installEventFilter(new EntryBehaviour(qApp));
}

void TestEntryWidgets::cleanup()
{
    delete mWindow;
    mWindow = nullptr;
}

void TestEntryWidgets::makeWindow()
{
    mWindow = new QWidget;
    auto *layout = new QVBoxLayout(mWindow);
    mBefore = new QLineEdit(mWindow);
    mDate = new DateBox(mWindow);
    mAfter = new QLineEdit(mWindow);
    mCancel = new QPushButton(QStringLiteral("Cancel"), mWindow);
    for (QWidget *w : {static_cast<QWidget *>(mBefore), static_cast<QWidget *>(mDate),
                       static_cast<QWidget *>(mAfter), static_cast<QWidget *>(mCancel)})
        layout->addWidget(w);
    mWindow->show();
    QApplication::setActiveWindow(mWindow);
    QVERIFY(QTest::qWaitForWindowActive(mWindow));
}

void TestEntryWidgets::typingKeepsTheMask()
{
    makeWindow();
    QCOMPARE(mDate->text(), QStringLiteral("====÷==÷=="));
    mDate->setFocus();
    mDate->setCursorPosition(0);
    QTest::keyClicks(mDate, QStringLiteral("20a81/4/1/"));
    QCOMPARE(mDate->text(), QStringLiteral("2081÷04÷01"));
    QTest::keyClick(mDate, Qt::Key_Backspace);
    QTest::keyClick(mDate, Qt::Key_Backspace);
    QTest::keyClick(mDate, Qt::Key_Backspace); // steps over the literal
    QCOMPARE(mDate->text(), QStringLiteral("2081÷0=÷=="));
    // Typing over a selection starts there; Devanagari digits count as digits.
    mDate->setSelection(0, 10);
    typeText(mDate, QStringLiteral("२०८२०११५"));
    QCOMPARE(mDate->text(), QStringLiteral("2082÷01÷15"));
    QTest::keyClick(mDate, Qt::Key_9); // full: nothing more goes in
    QCOMPARE(mDate->text(), QStringLiteral("2082÷01÷15"));
    // A plain setText of a foreign shape cannot break the box.
    mDate->setText(QStringLiteral("garbage"));
    QCOMPARE(mDate->text(), QStringLiteral("2082÷01÷15"));
    mDate->setDateText(QStringLiteral("____÷__÷__"));
    QVERIFY(mDate->isUntouched());
}

void TestEntryWidgets::validateMessagesAndSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("month") << "2070÷13÷01"
                           << "Not a valid Month [Month must be in between 1 to 12]" << 5 << 2;
    QTest::newRow("day") << "2070÷12÷00"
                         << "Invalid day[Day must be between 1 to 32]." << 8 << 2;
    QTest::newRow("low year") << "1499÷12÷30"
                              << "Not a valid year [Year must be in between 1500 to 6000]" << 0
                              << 4;
    QTest::newRow("high year") << "6001÷01÷01"
                               << "Not a valid year [Year must be in between 1500 to 6000]" << 0
                               << 4;
    QTest::newRow("partly typed") << "2070÷1=÷01"
                                  << "Not a valid date." << 0 << 10;
    QTest::newRow("valid") << "5500÷01÷01"
                           << "" << 0 << 0;
}

void TestEntryWidgets::validateMessagesAndSelection()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, start);
    QFETCH(int, length);
    makeWindow();
    mDate->setDateText(text);
    mAfter->setFocus();
    MessageCatcher catcher;
    QCOMPARE(ValidateDateBox(mDate), message.isEmpty());
    QCOMPARE(catcher.last(), message);
    QCOMPARE(mDate->text(), text); // the box keeps the user's text
    if (!message.isEmpty()) {
        QCOMPARE(catcher.lastIcon(), QMessageBox::Information);
        QCOMPARE(mWindow->focusWidget(), mDate);
        QApplication::setActiveWindow(mWindow); // the test platform does not do it by itself
        QTRY_VERIFY(mDate->hasFocus());
        QTRY_COMPARE(mDate->selectionStart(), start);
        QCOMPARE(static_cast<int>(mDate->selectedText().size()), length);
    }
}

void TestEntryWidgets::emptyBoxAndClearOnFocus()
{
    makeWindow();
    mDate->setFocusBehaviour(DateBox::OnFocus::ClearNoDate);
    MessageCatcher catcher;
    QVERIFY(!ValidateDateBox(mDate));
    QCOMPARE(mDate->text(), QStringLiteral("0000÷00÷00"));
    QVERIFY(!ValidateDateBox(mDate));
    QVERIFY(catcher.texts().isEmpty());
    mDate->setFocus();
    QCOMPARE(mDate->text(), QStringLiteral("====÷==÷=="));
    // A click in the middle of the empty mask still types from the start, and in a half-typed
    // box from the first empty place.
    const QPoint middle(mDate->width() / 2, mDate->height() / 2);
    QTest::mouseClick(mDate, Qt::LeftButton, {}, middle);
    QTRY_COMPARE(mDate->cursorPosition(), 0);
    QTest::keyClicks(mDate, QStringLiteral("20"));
    QTest::mouseClick(mDate, Qt::LeftButton, {}, QPoint(mDate->width() - 4, middle.y()));
    QTest::keyClicks(mDate, QStringLiteral("81"));
    QCOMPARE(mDate->text(), QStringLiteral("2081÷==÷=="));
    mDate->setDateText(QStringLiteral("====÷==÷=="));

    // The group statement boxes use "_".
    mDate->setPrompt(QLatin1Char('_'));
    QCOMPARE(mDate->text(), QStringLiteral("____÷__÷__"));
    QVERIFY(!ValidateDateBox(mDate));
    QCOMPARE(mDate->text(), QStringLiteral("0000÷00÷00"));
    QVERIFY(catcher.texts().isEmpty());
}

void TestEntryWidgets::leavingRunsTheCheck()
{
    makeWindow();
    mDate->setLeaveCheck(DateBox::OnLeave::Validate);
    DateBox::exemptFromLeaveCheck(mCancel);
    MessageCatcher catcher;
    mDate->setFocus();
    mDate->setDateText(QStringLiteral("2070÷13÷01"));
    QTest::keyClick(mDate, Qt::Key_Tab);
    QTRY_COMPARE(catcher.last(),
                 QStringLiteral("Not a valid Month [Month must be in between 1 to 12]"));
    QTRY_COMPARE(mWindow->focusWidget(), mDate);
    QApplication::setActiveWindow(mWindow);
    QTRY_VERIFY(mDate->hasFocus());
    QTRY_COMPARE(mDate->selectedText(), QStringLiteral("13"));

    // Going to an exempt button (Cancel) leaves without a word.
    catcher.clear();
    QTest::mouseClick(mCancel, Qt::LeftButton);
    mCancel->setFocus(Qt::MouseFocusReason);
    QTest::qWait(50);
    QVERIFY(catcher.texts().isEmpty());
}

void TestEntryWidgets::normaliseRepairsInPlace()
{
    makeWindow();
    mDate->setDateText(QStringLiteral("2082÷01÷32"));
    NormaliseDateBox(mDate);
    QCOMPARE(mDate->text(), QStringLiteral("2082÷01÷31"));
    mDate->setDateText(QStringLiteral("2070÷5=÷3="));
    NormaliseDateBox(mDate);
    QCOMPARE(mDate->text(), QStringLiteral("2070÷05÷03"));
}

void TestEntryWidgets::enterMovesOnAndBoxesSelect()
{
    makeWindow();
    auto *amount = new AmountBox(mWindow);
    mWindow->layout()->addWidget(amount);
    amount->show();
    mAfter->setText(QStringLiteral("narration"));

    // Not an entry window: Enter stays.
    mBefore->setFocus();
    QTest::keyClick(mBefore, Qt::Key_Return);
    QVERIFY(mBefore->hasFocus());

    EntryBehaviour::setEnterMovesFocus(mWindow);
    QTest::keyClick(mBefore, Qt::Key_Return);
    QVERIFY(mDate->hasFocus());
    QTest::keyClick(mDate, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(mAfter->hasFocus());
    QTRY_COMPARE(mAfter->selectedText(), QStringLiteral("narration")); // selected on entry
    QTest::keyClick(mAfter, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(mDate->hasFocus());
    // Enter moves on to a button and presses it, as in a dialog.
    int pressed = 0;
    connect(mCancel, &QPushButton::clicked, this, [&pressed] { ++pressed; });
    QTest::keyClick(mDate, Qt::Key_Return);
    QTest::keyClick(mAfter, Qt::Key_Return);
    QVERIFY(mCancel->hasFocus());
    QCOMPARE(pressed, 0);
    QTest::keyClick(mCancel, Qt::Key_Return);
    QCOMPARE(pressed, 1);

    for (const QString &blank : {QStringLiteral("0"), QStringLiteral("0.00")}) {
        amount->setText(blank);
        mBefore->setFocus();
        amount->setFocus();
        QCOMPARE(amount->text(), QString());
    }
    amount->setText(QStringLiteral("1,250.50"));
    mBefore->setFocus();
    amount->setFocus();
    QCOMPARE(amount->amount(), 1250.5);
    QTRY_COMPARE(amount->selectedText(), QStringLiteral("1,250.50"));
}

// A row's pop-up menu belongs to an entry window, yet Enter there chooses the item, as in any
// menu, instead of moving the focus the menu does not have.
void TestEntryWidgets::enterChoosesInAPopupMenu()
{
    makeWindow();
    EntryBehaviour::setEnterMovesFocus(mWindow);
    auto *menu = new QMenu(mWindow);
    int chosen = 0;
    QAction *action = menu->addAction(QStringLiteral("Statement"));
    connect(action, &QAction::triggered, this, [&chosen] { ++chosen; });
    mBefore->setFocus();
    menu->popup(mBefore->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->setActiveAction(action);
    // The open menu holds the focus, as it does on the desktop.
    menu->setFocus(Qt::PopupFocusReason);
    QCOMPARE(QApplication::focusWidget(), menu);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(chosen, 1);
    QVERIFY(!menu->isVisible());
}

void TestEntryWidgets::nepaliBoxKeepsStoredForm()
{
    makeWindow();
    auto *box = new NepaliLineEdit(mWindow);
    mWindow->layout()->addWidget(box);
    box->show();
    box->setFocus();

    // Whatever spelling a stored text has, an untouched box hands it back unchanged.
    const QString stored = QStringLiteral("gd'gf ;+:yf");
    box->setStoredText(stored);
    QCOMPARE(box->text(), LegacyToUnicode(stored));
    QCOMPARE(box->storedText(), stored);

    // With the old keyboard each key types its stored character; the key filter applies.
    box->setLegacyKeyboard(true);
    box->setStoredText(QString());
    QTest::keyClicks(box, QStringLiteral("sf'"));
    QCOMPARE(box->storedText(), QStringLiteral("sf\u00D2"));
    QCOMPARE(box->text(), LegacyToUnicode(QStringLiteral("sf\u00D2")));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->storedText(), QStringLiteral("sf"));
    box->setMaxStoredLength(3);
    QTest::keyClicks(box, QStringLiteral("no"));
    QCOMPARE(box->storedText(), QStringLiteral("sfn"));

    // Devanagari from an input method is stored in the old form.
    box->setLegacyKeyboard(false);
    box->setMaxStoredLength(0);
    box->setText(QStringLiteral("कार्यालय"));
    QCOMPARE(box->storedText(), UnicodeToLegacy(QStringLiteral("कार्यालय")));
}

QTEST_MAIN(TestEntryWidgets)
#include "tst_entrywidgets.moc"
