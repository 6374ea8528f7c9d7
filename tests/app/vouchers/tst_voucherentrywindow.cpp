// The voucher window driven from the keyboard on a small book, inside a stand-in for the main
// window, with its tool windows.

#include "app/messagecatcher.h"
#include "support/testbook.h"

#include "chart/ledgeracwindow.h"
#include "reports/reportpreviewwindow.h"
#include "session/appsettings.h"
#include "session/frame.h"
#include "session/schema.h"
#include "session/userstore.h"
#include "text/legacytext.h"
#include "vouchers/calculatorwindow.h"
#include "vouchers/deletetransactiondialog.h"
#include "vouchers/picklist.h"
#include "vouchers/voucherentrywindow.h"
#include "widgets/amountbox.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/nepalilineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

namespace {

const QString kDate = QStringLiteral("2081÷05÷10");

// The parts of the main window the voucher window uses.
class TestFrame : public Frame
{
public:
    explicit TestFrame(Session &session) : mSession(session), mSettings(session.folder.root())
    {
        mMdi.resize(1300, 760);
        mMdi.show();
    }
    Session &session() override { return mSession; }
    AppSettings &settings() override { return mSettings; }
    QWidget *frameWidget() override { return &mMdi; }
    QMdiSubWindow *openChild(QWidget *child, ChildRole role) override
    {
        QMdiSubWindow *sub = mMdi.addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (role == ChildRole::Working) {
            ++working;
            QObject::connect(sub, &QObject::destroyed, [this] { --working; });
        }
        if (role == ChildRole::Preview) ++previews;
        sub->show();
        child->setFocus();
        return sub;
    }
    void setWorkingSetEnabled(bool) override {}
    void setMenuBarSetVisible(bool) override {}
    void reloadBook() override {}
    void updateChildCommands() override {}

    template <typename T> QList<T *> children() const
    {
        QList<T *> found;
        for (QMdiSubWindow *sub : mMdi.subWindowList())
            if (auto *w = qobject_cast<T *>(sub->widget())) found << w;
        return found;
    }
    QMdiArea &area() { return mMdi; }

    int working = 0;
    int previews = 0;

private:
    Session &mSession;
    AppSettings mSettings;
    QMdiArea mMdi;
};

// A book with the user store beside it, so that the remembered working date can be read.
struct UserBook : TestBook
{
    UserBook() : TestBook(TestChart::Vouchers)
    {
        session->workingDate = kDate;
        session->userName = QStringLiteral("Administrator");
        QString error;
        SqlConnection c;
        if (!c.open(session->folder.userStorePath(), &error)) qFatal("%s", qPrintable(error));
        QSqlDatabase db = c.db();
        if (!Schema::apply(db, Schema::userStoreStatements(), &error))
            qFatal("%s", qPrintable(error));
    }
};

template <typename T> T *field(QWidget *w, const char *name)
{
    T *f = w->findChild<T *>(QLatin1String(name));
    if (!f) qFatal("no field %s", name);
    return f;
}

QWidget *gFrameWindow = nullptr;

// The focus inside the frame. The offscreen platform leaves no window active once a message
// box has closed, where a desktop gives the activation back; the frame takes it again here.
QWidget *focused()
{
    if (!QApplication::focusWidget() && gFrameWindow) QApplication::setActiveWindow(gFrameWindow);
    return QApplication::focusWidget();
}

void enter(QWidget *w = nullptr)
{
    QTest::keyClick(w ? w : focused(), Qt::Key_Return);
}

void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

// Saves a voucher through the draft, as an earlier session of the window would have.
qint64 saveVoucher(Session &s, const QString &serial, double amount,
                   const QString &narration = QStringLiteral("n"))
{
    VoucherDraft d(s);
    d.open();
    d.chooseType(QStringLiteral("Journal-A"));
    d.unlockSerial();
    d.setSerial(serial);
    d.setDate(kDate);
    d.takeAccount(QStringLiteral("gub *]="));
    d.setDebit(amount);
    d.commitLine();
    d.takeAccount(QStringLiteral("sldzg cfDbfgL qm]="));
    d.setCredit(amount);
    d.commitLine();
    d.setNarration(narration);
    if (!d.save().ok) qFatal("could not save %s", qPrintable(serial));
    return d.voucherNo() - 1;
}

} // namespace

class TestVoucherEntryWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qApp->installEventFilter(new EntryBehaviour(qApp)); }
    void init();
    void cleanup();

    void keyboardEntryAndSave();
    void saveRefusalsInOrder();
    void billBox_data();
    void billBox();
    void accountListFollowsShowBoth();
    void deletingALineRenumbers();
    void escapeAndCancel();
    void escapeKeepsUnsavedWork();
    void editModeKeepsOrRefusesTheSerial();
    void advanceSearch();
    void rightsAndBillPadLock_data();
    void rightsAndBillPadLock();
    void amountCorrection_data();
    void amountCorrection();
    void calculator();
    void accountEditorRoundTrip();
    void printAndLedgerHandOff();

private:
    VoucherEntryWindow *openWindow();
    template <typename T> T *f(const char *name) const { return field<T>(mWindow, name); }
    void addLine(const QString &account, const QString &amount, const QString &bill = {});
    QStringList gridColumn(int column) const;

    UserBook *mBook = nullptr;
    TestFrame *mFrame = nullptr;
    QPointer<VoucherEntryWindow> mWindow;
};

void TestVoucherEntryWindow::init()
{
    mBook = new UserBook;
    mFrame = new TestFrame(*mBook->session);
    gFrameWindow = &mFrame->area();
}

void TestVoucherEntryWindow::cleanup()
{
    // A voucher a test left unsaved is thrown away without a question left open.
    MessageCatcher discard;
    discard.answerNext(QMessageBox::Yes);
    mFrame->area().closeAllSubWindows();
    QTRY_VERIFY(!mWindow);
    gFrameWindow = nullptr;
    delete mFrame;
    delete mBook;
}

VoucherEntryWindow *TestVoucherEntryWindow::openWindow()
{
    mWindow = VoucherEntryWindow::open(*mFrame);
    QApplication::setActiveWindow(&mFrame->area());
    if (!QTest::qWaitForWindowActive(&mFrame->area())) qFatal("frame not active");
    mFrame->area().setActiveSubWindow(qobject_cast<QMdiSubWindow *>(mWindow->parentWidget()));
    f<QComboBox>("type")->setFocus();
    return mWindow;
}

// One line from the keyboard: account, Enter through the narration and bill, amount, Enter.
void TestVoucherEntryWindow::addLine(const QString &account, const QString &amount,
                                     const QString &bill)
{
    auto *box = f<NepaliLineEdit>("account");
    box->setFocus();
    QTest::keyClicks(box, account);
    enter(box);
    QCOMPARE(focused(), f<NepaliLineEdit>("lineNarration"));
    enter();
    QCOMPARE(focused(), f<QLineEdit>("bill"));
    if (!bill.isEmpty()) type(bill);
    enter();
    QVERIFY(qobject_cast<AmountBox *>(focused()));
    QLineEdit *amountBox = qobject_cast<QLineEdit *>(focused());
    amountBox->selectAll();
    type(amount);
    enter();
}

QStringList TestVoucherEntryWindow::gridColumn(int column) const
{
    QStringList cells;
    for (int r = 0; r < mWindow->grid()->rowCount(); ++r)
        cells << mWindow->grid()->item(r, column)->text();
    return cells;
}

void TestVoucherEntryWindow::keyboardEntryAndSave()
{
    // Cash already holds 500 in this branch; a line of another branch does not count.
    mBook->addLine(5, QStringLiteral("A0007"), fixture::Cash, 500, 0);
    mBook->addLine(6, QStringLiteral("A0001"), fixture::Cash, 900, 0, 2);
    MessageCatcher catcher;
    openWindow();
    QVERIFY(mFrame->working == 1);
    QVERIFY(f<QRadioButton>("newMode")->isChecked());
    QCOMPARE(f<QLabel>("voucherNo")->text(), QStringLiteral("0007"));
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("..."));
    QCOMPARE(f<DateBox>("date")->dateText(), kDate);

    // Type, then the date: Enter moves on to the account box.
    type(QStringLiteral("journal-a"));
    enter();
    QCOMPARE(f<QComboBox>("type")->currentText(), QStringLiteral("Journal-A"));
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("A0008"));
    QCOMPARE(focused(), f<DateBox>("date"));
    enter();
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));

    // The pick list follows the typing; Enter takes the entry and shows the balance.
    type(QStringLiteral("gu"));
    auto *list = f<PickList>("accountList");
    QVERIFY(list->isShown());
    QCOMPARE(list->storedAt(list->selectedRow()), QStringLiteral("gub *]="));
    enter();
    QCOMPARE(f<NepaliLineEdit>("account")->storedText(), QStringLiteral("gub *]="));
    QCOMPARE(f<QLineEdit>("code")->text(), QStringLiteral("0001"));
    QCOMPARE(f<QLabel>("balanceCaption")->text(), LegacyToUnicode(QStringLiteral("c=Nof= -*]=_")));
    QCOMPARE(f<QLabel>("balanceAmount")->text(), LegacyToUnicode(QStringLiteral("?= ")) + "500.00");
    QVERIFY(f<AmountBox>("debit")->isEnabled() && !f<AmountBox>("credit")->isEnabled());
    enter(); // narration
    QCOMPARE(f<QLineEdit>("bill")->text(), QStringLiteral("0"));
    type(QStringLiteral("5M10"));
    enter();
    QCOMPARE(focused(), f<AmountBox>("debit"));
    type(QStringLiteral("1500.5"));
    enter();
    QCOMPARE(mWindow->grid()->rowCount(), 1);
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));
    QCOMPARE(f<QPushButton>("close")->text(), QStringLiteral("&Cancel"));

    // The credit line: its amount box offers the difference; the bill is remembered.
    type(QStringLiteral("sldzg"));
    enter();
    QVERIFY(!f<AmountBox>("debit")->isEnabled() && f<AmountBox>("credit")->isEnabled());
    enter();
    QCOMPARE(f<QLineEdit>("bill")->text(), QStringLiteral("5M10"));
    enter();
    QCOMPARE(focused(), f<AmountBox>("credit"));
    QCOMPARE(f<AmountBox>("credit")->text(), QStringLiteral("1500.50"));
    enter();
    QCOMPARE(gridColumn(VoucherEntryWindow::DebitColumn), (QStringList{"1,500.50", "0.00"}));
    QCOMPARE(gridColumn(VoucherEntryWindow::CreditColumn), (QStringList{"0.00", "1,500.50"}));
    // Debit lines blue, credit lines red.
    const QColor dr = mWindow->grid()->item(0, 2)->foreground().color();
    const QColor cr = mWindow->grid()->item(1, 2)->foreground().color();
    QVERIFY(dr.blue() > dr.red() && cr.red() > cr.blue());
    QCOMPARE(f<QLineEdit>("totalDebit")->text(), QStringLiteral("1,500.50"));
    QVERIFY(!f<QLineEdit>("inWords")->text().isEmpty());

    // Balanced: the cheque box, then narration, in words and Save, all with Enter.
    QCOMPARE(focused(), f<QLineEdit>("cheque"));
    type(QStringLiteral("CHQ-12345678901234567890"));
    enter();
    QCOMPARE(focused(), f<NepaliLineEdit>("narration"));
    type(QStringLiteral("ef8f"));
    enter();
    QCOMPARE(focused(), f<QLineEdit>("inWords"));
    enter();
    QCOMPARE(focused(), f<QPushButton>("save"));
    enter();
    QCOMPARE(catcher.texts(), QStringList());

    QSqlQuery q(mBook->db());
    QVERIFY(q.exec("SELECT REC_NO, code, acname, debit, credit, Billno, Bill2, CHEQUENO, Remarks, "
                   "vtype, Vno, date, particular, Bid FROM Master WHERE voucher_no = 7 "
                   "ORDER BY REC_NO"));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < 14; ++c)
            cells << q.value(c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    QCOMPARE(rows,
             (QStringList{"1|1|gub|1500.5|0|5|10|CHQ-1234567890123456|ef8f|Journal-A|A0008|" +
                              kDate + "|h{gn|0",
                          "2|4|sldzg cfDbfgL|0|1500.5|5|10|CHQ-1234567890123456|ef8f|Journal-A|"
                          "A0008|" +
                              kDate + "|===|0"}));
    // The working date follows the voucher and is remembered for the next login.
    UserStore users(mBook->session->folder);
    QString error;
    QVERIFY(users.open(&error));
    QCOMPARE(users.workingDate(), kDate);

    // Back to an empty new voucher.
    QCOMPARE(mWindow->grid()->rowCount(), 0);
    QCOMPARE(f<QLabel>("voucherNo")->text(), QStringLiteral("0008"));
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("A0009"));
    QCOMPARE(f<QPushButton>("close")->text(), QStringLiteral("&Close"));
    QCOMPARE(focused(), f<QComboBox>("type"));
    QCOMPARE(f<QLabel>("status")->text(), QStringLiteral("New Voucher...!"));
}

void TestVoucherEntryWindow::saveRefusalsInOrder()
{
    saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    MessageCatcher catcher;
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    auto *save = f<QPushButton>("save");

    save->click();
    QCOMPARE(catcher.last(), QStringLiteral("Please, Add item first"));
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));

    addLine(QStringLiteral("gub"), QStringLiteral("100"));
    auto *date = f<DateBox>("date");
    date->setDateText(QStringLiteral("2081÷13÷01"));
    save->click();
    QCOMPARE(catcher.last(),
             QStringLiteral("Not a valid Month [Month must be in between 1 to 12]"));
    QTRY_COMPARE(focused(), date);
    QTRY_COMPARE(date->selectedText(), QStringLiteral("13"));

    // A day the calendar lacks, and a day of another fiscal year, are refused with the year's
    // first and last day; the date box takes the focus.
    mBook->session->fiscalYear = QStringLiteral("8182");
    for (const QString &bad : {QStringLiteral("2081÷08÷31"), QStringLiteral("2080÷05÷01")}) {
        date->setDateText(bad);
        save->click();
        QVERIFY2(catcher.last().contains(QStringLiteral("from 2081÷04÷01 to")),
                 qPrintable(catcher.last()));
        QTRY_COMPARE(focused(), date);
    }

    date->setDateText(kDate);
    save->click();
    QCOMPARE(catcher.last(),
             QStringLiteral("Voucher in not completed.Please,Do complete the voucher first."));
    // Tab leaves the grid of lines; the arrow keys move inside it.
    QVERIFY(!f<QTableWidget>("grid")->tabKeyNavigation());

    addLine(QStringLiteral("sldzg"), QStringLiteral("100"));
    save->click();
    QCOMPARE(catcher.last(), QStringLiteral("Enter some words as Narration."));
    QCOMPARE(focused(), f<NepaliLineEdit>("narration"));

    // The serial of another voucher.
    type(QStringLiteral("n"));
    QTest::keyClick(focused(), Qt::Key_F2);
    QCOMPARE(focused(), f<QLineEdit>("serial"));
    type(QStringLiteral("a0001"));
    save->click();
    QCOMPARE(catcher.last(), QStringLiteral("Your Voucher No. already exist."));
    QCOMPARE(mBook->value("SELECT count(*) FROM Master").toInt(), 2);
    QCOMPARE(catcher.texts().size(), 7);
}

void TestVoucherEntryWindow::billBox_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::newRow("range") << "5M10"
                           << "5M10";
    QTest::newRow("range of one") << "5M5"
                                  << "5";
    QTest::newRow("backwards") << "10M5"
                               << "";
    QTest::newRow("keys: m and colon are M, letters refused") << "x5m:7"
                                                              << "5M7";
    QTest::newRow("trailing M dropped") << "12:"
                                        << "12";
}

void TestVoucherEntryWindow::billBox()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    MessageCatcher catcher;
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    enter();
    type(QStringLiteral("gub"));
    enter();
    enter();
    auto *bill = f<QLineEdit>("bill");
    QCOMPARE(focused(), bill);
    type(keys);
    enter();
    if (shown.isEmpty()) {
        QCOMPARE(catcher.last(), QStringLiteral("Not a valid bill number in range."));
        QCOMPARE(catcher.lastIcon(), QMessageBox::Critical);
        QTRY_COMPARE(focused(), bill);
        QCOMPARE(bill->text(), keys);
        QCOMPARE(bill->selectedText(), keys);
        return;
    }
    QCOMPARE(catcher.texts(), QStringList());
    QCOMPARE(bill->text(), shown);
    QCOMPARE(focused(), f<AmountBox>("debit"));
    type(QStringLiteral("10"));
    enter();
    QCOMPARE(gridColumn(VoucherEntryWindow::BillColumn), QStringList{shown});
}

void TestVoucherEntryWindow::accountListFollowsShowBoth()
{
    openWindow();
    type(QStringLiteral("Journal-B"));
    enter();
    auto *list = f<PickList>("accountList");
    const auto entries = [list] {
        QStringList s;
        for (int i = 0; i < list->count(); ++i)
            s << list->storedAt(i);
        return s;
    };
    // Income only on the credit side, expenditure only on the debit side.
    QVERIFY(entries().contains(QStringLiteral("sldzg cfDbfgL qm]=")));
    QVERIFY(!entries().contains(QStringLiteral("sldzg cfDbfgL *]=")));
    QVERIFY(entries().contains(QStringLiteral("ef*f *]=")));
    QVERIFY(!entries().contains(QStringLiteral("ef*f qm]=")));
    QVERIFY(entries().contains(QStringLiteral("gub qm]=")));
    QCOMPARE(list->item(0)->text(), LegacyToUnicode(list->storedAt(0)));

    mWindow->findChild<QAction *>(QStringLiteral("showBoth"))->trigger();
    QVERIFY(entries().contains(QStringLiteral("sldzg cfDbfgL *]=")));
    QVERIFY(entries().contains(QStringLiteral("ef*f qm]=")));
    // An income account offered as a debit entry posts on the debit side.
    f<NepaliLineEdit>("account")->setFocus();
    type(QStringLiteral("sldzg cfDbfgL *"));
    enter();
    QVERIFY(f<AmountBox>("debit")->isEnabled());
}

void TestVoucherEntryWindow::deletingALineRenumbers()
{
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    addLine(QStringLiteral("gub"), QStringLiteral("100"));
    addLine(QStringLiteral("ef*f"), QStringLiteral("50"));
    addLine(QStringLiteral("sldzg"), QStringLiteral("100"));
    QCOMPARE(gridColumn(VoucherEntryWindow::SnColumn), (QStringList{"001", "002", "003"}));
    QVERIFY(f<QLineEdit>("inWords")->text().isEmpty());

    mWindow->grid()->setFocus();
    mWindow->grid()->selectRow(1);
    QTest::keyClick(mWindow->grid(), Qt::Key_Delete);
    QCOMPARE(gridColumn(VoucherEntryWindow::SnColumn), (QStringList{"001", "002"}));
    QCOMPARE(gridColumn(VoucherEntryWindow::CodeColumn), (QStringList{"0001", "0004"}));
    QCOMPARE(f<QLineEdit>("totalDebit")->text(), QStringLiteral("100.00"));
    QVERIFY(!f<QLineEdit>("inWords")->text().isEmpty());

    f<NepaliLineEdit>("narration")->setStoredText(QStringLiteral("n"));
    f<QPushButton>("save")->click();
    QCOMPARE(mBook
                 ->value("SELECT group_concat(REC_NO || ':' || code, ',') FROM "
                         "(SELECT * FROM Master ORDER BY REC_NO)")
                 .toString(),
             QStringLiteral("1:1,2:4"));
}

void TestVoucherEntryWindow::escapeAndCancel()
{
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    addLine(QStringLiteral("gub"), QStringLiteral("100"), QStringLiteral("7"));

    // Escape in a half-typed line abandons it and keeps the window.
    type(QStringLiteral("sld"));
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(mWindow);
    QCOMPARE(f<NepaliLineEdit>("account")->text(), QString());

    // A line taken back keeps its own bill through the bill box.
    addLine(QStringLiteral("sldzg"), QStringLiteral("100"), QStringLiteral("9"));
    mWindow->grid()->setFocus();
    mWindow->grid()->selectRow(0);
    enter(mWindow->grid());
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));
    QCOMPARE(f<QLineEdit>("code")->text(), QStringLiteral("0001"));
    enter();
    enter();
    QCOMPARE(f<QLineEdit>("bill")->text(), QStringLiteral("7"));
    enter();
    type(QStringLiteral("100"));
    enter();
    QCOMPARE(gridColumn(VoucherEntryWindow::BillColumn), (QStringList{"7", "9"}));

    // "Cancel" drops the unsaved lines; then Escape with an empty account box closes.
    auto *close = f<QPushButton>("close");
    QCOMPARE(close->text(), QStringLiteral("&Cancel"));
    close->click();
    QVERIFY(mWindow);
    QCOMPARE(mWindow->grid()->rowCount(), 0);
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    f<NepaliLineEdit>("account")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!mWindow);
    QTRY_COMPARE(mFrame->working, 0);
}

void TestVoucherEntryWindow::escapeKeepsUnsavedWork()
{
    MessageCatcher catcher;
    openWindow();
    // Escape on an open drop-down closes the drop-down only.
    auto *types = f<QComboBox>("type");
    types->showPopup();
    QTRY_VERIFY(types->view()->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!types->view()->isVisible());
    QVERIFY(mWindow);

    type(QStringLiteral("Journal-A"));
    enter();
    addLine(QStringLiteral("gub"), QStringLiteral("100"));
    // With a line entered and not saved, closing asks first; No (the default) keeps it.
    f<NepaliLineEdit>("account")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_COMPARE(catcher.last(), QStringLiteral("Discard the unsaved voucher?"));
    QVERIFY(mWindow);
    QCOMPARE(mWindow->grid()->rowCount(), 1);
    catcher.answerNext(QMessageBox::Yes);
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!mWindow);
}

void TestVoucherEntryWindow::editModeKeepsOrRefusesTheSerial()
{
    const qint64 first = saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    saveVoucher(*mBook->session, QStringLiteral("A0002"), 20);
    MessageCatcher catcher;
    openWindow();
    f<QRadioButton>("editMode")->click();
    QCOMPARE(f<QLabel>("status")->text(), QStringLiteral("Editing Voucher...!"));
    auto *serials = f<QComboBox>("serialList");
    QCOMPARE(serials->count(), 2);
    QCOMPARE(focused(), serials);
    // Serials show whole, whatever their length.
    f<QLineEdit>("serial")->setText(QStringLiteral("A176963"));
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("A176963"));
    // The series ticks exclude each other and filter the lists.
    f<QCheckBox>("filterB")->click();
    QCOMPARE(serials->count(), 0);
    f<QCheckBox>("filterA")->click();
    QVERIFY(!f<QCheckBox>("filterB")->isChecked());
    QCOMPARE(serials->count(), 2);

    // Nothing loaded yet: the account box only says so.
    f<NepaliLineEdit>("account")->setFocus();
    type(QStringLiteral("g"));
    QCOMPARE(f<QLabel>("status")->text(), QStringLiteral("Voucher not loaded...!"));
    QCOMPARE(f<NepaliLineEdit>("account")->text(), QString());

    serials->setFocus();
    type(QStringLiteral("z9"));
    enter();
    QCOMPARE(catcher.last(), QStringLiteral("Not a valid voucher No."));

    // By serial number; the change is saved under the same serial and number.
    serials->setEditText(QString());
    type(QStringLiteral("a0001"));
    enter();
    QCOMPARE(mWindow->grid()->rowCount(), 2);
    QCOMPARE(f<QLabel>("voucherNo")->text(), QStringLiteral("%1").arg(first, 4, 10, QChar('0')));
    QCOMPARE(f<NepaliLineEdit>("narration")->storedText(), QStringLiteral("n"));
    f<NepaliLineEdit>("narration")->setStoredText(QStringLiteral("changed"));
    f<QPushButton>("save")->click();
    QCOMPARE(catcher.texts().size(), 1);
    QCOMPARE(mBook
                 ->value(QStringLiteral("SELECT group_concat(DISTINCT Vno || '/' || Remarks) "
                                        "FROM Master WHERE voucher_no = %1")
                             .arg(first))
                 .toString(),
             QStringLiteral("A0001/changed"));
    QCOMPARE(mWindow->grid()->rowCount(), 0);
    QCOMPARE(serials->currentText(), QStringLiteral("A0001"));

    // By internal number; the serial of another voucher is refused and nothing changes.
    auto *numbers = f<QComboBox>("numberList");
    numbers->setFocus();
    type(QString::number(first));
    enter();
    QCOMPARE(serials->currentText(), QStringLiteral("A0001"));
    QTest::keyClick(focused(), Qt::Key_F2);
    type(QStringLiteral("A0002"));
    f<QPushButton>("save")->click();
    QCOMPARE(catcher.last(), QStringLiteral("Your Voucher No. already exist."));
    QCOMPARE(mBook
                 ->value(QStringLiteral("SELECT count(*) || Vno FROM Master WHERE voucher_no = %1")
                             .arg(first))
                 .toString(),
             QStringLiteral("2A0001"));
}

void TestVoucherEntryWindow::advanceSearch()
{
    saveVoucher(*mBook->session, QStringLiteral("A0001"), 10, QStringLiteral("ef8f z'Ns"));
    saveVoucher(*mBook->session, QStringLiteral("A0002"), 20, QStringLiteral("cGo"));
    openWindow();
    auto *panel = f<QFrame>("searchPanel");
    QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!panel->isVisible()); // new mode

    f<QRadioButton>("editMode")->click();
    QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(panel->isVisible());
    QCOMPARE(focused(), f<NepaliLineEdit>("searchText"));
    f<QComboBox>("searchIn")->setCurrentText(QStringLiteral("Narration"));
    type(QStringLiteral("EF"));
    auto *list = f<PickList>("searchList");
    QTRY_VERIFY(list->isShown());
    QCOMPARE(list->storedAt(list->selectedRow()), QStringLiteral("ef8f z'Ns"));
    enter();
    QCOMPARE(f<QLabel>("searchResults")->text(),
             QStringLiteral("1 Record(s) Found. Select Voucher_No or Serial No from below to view "
                            "records."));
    QCOMPARE(f<QComboBox>("serialList")->itemText(0), QStringLiteral("A0001"));
    QCOMPARE(f<QComboBox>("serialList")->count(), 1);

    // Escape hides the panel, then (with nothing typed in the account box) closes the window.
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QCOMPARE(focused(), f<QComboBox>("serialList"));
    QTest::keyClick(focused(), Qt::Key_Escape);
    QTRY_VERIFY(!mWindow);
}

void TestVoucherEntryWindow::rightsAndBillPadLock_data()
{
    QTest::addColumn<bool>("isSuper");
    QTest::addColumn<bool>("locked");
    QTest::newRow("ordinary user") << false << false;
    QTest::newRow("bill-pad movement") << true << true;
}

void TestVoucherEntryWindow::rightsAndBillPadLock()
{
    QFETCH(bool, isSuper);
    QFETCH(bool, locked);
    const qint64 n = saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    if (locked)
        mBook->exec(
            QStringLiteral("INSERT INTO tblTransaction (tranid, Vno) VALUES (1, %1)").arg(n));
    mBook->session->isSuper = isSuper;
    MessageCatcher catcher;
    openWindow();
    f<QRadioButton>("editMode")->click();
    f<QComboBox>("serialList")->setEditText(QStringLiteral("A0001"));
    enter(f<QComboBox>("serialList"));
    QCOMPARE(mWindow->grid()->rowCount(), 2);
    QVERIFY(!f<QPushButton>("save")->isEnabled());
    QCOMPARE(mWindow->grid()->isEnabled(), isSuper);
    if (!isSuper) {
        QTest::keyClick(focused(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(catcher.last(), QStringLiteral("No authority."));
    }
}

void TestVoucherEntryWindow::amountCorrection_data()
{
    QTest::addColumn<bool>("deleteIt");
    QTest::newRow("replace zero values") << false;
    QTest::newRow("delete voucher") << true;
}

void TestVoucherEntryWindow::amountCorrection()
{
    QFETCH(bool, deleteIt);
    const qint64 n = saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    saveVoucher(*mBook->session, QStringLiteral("A0002"), 20);
    MessageCatcher catcher;
    openWindow();
    // New mode has nothing to correct.
    QTest::keyClick(focused(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(catcher.texts(), QStringList());
    mWindow->closeWindow();
    QTRY_VERIFY(!mWindow);

    // A voucher handed over by a statement, outside the day the lists show.
    mBook->session->workingDate = QStringLiteral("2081÷06÷01");
    mWindow = VoucherEntryWindow::loadVoucher(*mFrame, n);
    QCOMPARE(f<QComboBox>("serialList")->count(), 0);
    QCOMPARE(mWindow->grid()->rowCount(), 2);
    bool seen = false;
    QTimer::singleShot(50, this, [&] {
        auto *dialog = mWindow->findChild<DeleteTransactionDialog *>();
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(field<QLineEdit>(dialog, "voucherNo")->text(),
                 QStringLiteral("%1").arg(n, 4, 10, QChar('0')));
        QVERIFY(field<QRadioButton>(dialog, "replaceZero")->isChecked());
        if (deleteIt) field<QRadioButton>(dialog, "deleteVoucher")->setChecked(true);
        // A No keeps the dialog open; the second attempt is answered Yes.
        catcher.answerNext(QMessageBox::No);
        field<QPushButton>(dialog, "apply")->click();
        QVERIFY(dialog->isVisible());
        catcher.answerNext(QMessageBox::Yes);
        field<QPushButton>(dialog, "apply")->click();
    });
    QTest::keyClick(focused(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(seen);
    QVERIFY(!mWindow->findChild<DeleteTransactionDialog *>());
    if (deleteIt) {
        QCOMPARE(catcher.last(), QStringLiteral("All records of selected Voucher are deleted."));
        QCOMPARE(
            mBook->value(QStringLiteral("SELECT count(*) FROM Master WHERE voucher_no = %1").arg(n))
                .toInt(),
            0);
        QCOMPARE(mWindow->grid()->rowCount(), 0);
        QCOMPARE(f<QLabel>("voucherNo")->text(), QString());
        QCOMPARE(f<QComboBox>("serialList")->currentText(), QString()); // the gone voucher
    } else {
        QCOMPARE(catcher.last(), QStringLiteral("Zero Value replaced in the selected Voucher."));
        QCOMPARE(mBook
                     ->value(QStringLiteral("SELECT count(*) || '/' || sum(debit + credit) FROM "
                                            "Master WHERE voucher_no = %1")
                                 .arg(n))
                     .toString(),
                 QStringLiteral("2/0.0"));
        // The window shows the voucher again, with its zero lines.
        QCOMPARE(gridColumn(VoucherEntryWindow::DebitColumn), (QStringList{"0.00", "0.00"}));
    }
}

void TestVoucherEntryWindow::calculator()
{
    openWindow();
    QTest::keyClick(focused(), Qt::Key_E, Qt::ControlModifier);
    QPointer<CalculatorWindow> calc = mWindow->calculator();
    QVERIFY(calc);
    QCOMPARE(calc->windowTitle(), QStringLiteral("E-Calculator"));
    QPlainTextEdit *text = calc->textArea();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("2+3*4"));
    enter(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("2+3*4\nResult: 14\n"));
    QTest::keyClicks(text, QStringLiteral("1,250+0.5"));
    enter(text);
    QVERIFY(text->toPlainText().endsWith(QStringLiteral("1,250+0.5\nResult: 250.5\n")));
    QTest::keyClicks(text, QStringLiteral("2+*"));
    enter(text);
    QVERIFY(text->toPlainText().endsWith(
        QStringLiteral("2+*\nError: <Syntax Error or type mismatch>\n")));
    QTest::keyClicks(text, QStringLiteral(" cls "));
    enter(text);
    QCOMPARE(text->toPlainText(), QString());

    // It closes with the voucher window.
    mWindow->closeWindow();
    QTRY_VERIFY(!calc);
}

void TestVoucherEntryWindow::accountEditorRoundTrip()
{
    openWindow();
    type(QStringLiteral("Journal-A"));
    enter();
    f<NepaliLineEdit>("account")->setFocus();
    type(QStringLiteral("g"));
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(mBook->session->callerMode, QStringLiteral("Journal"));
    QVERIFY(!mWindow->parentWidget()->isVisible());
    QList<LedgerAcWindow *> editors = mFrame->children<LedgerAcWindow>();
    QCOMPARE(editors.size(), 1);
    QCOMPARE(mFrame->working, 2);

    // An account made meanwhile is offered when the voucher window comes back.
    mBook->exec("INSERT INTO Acc (accode, subcode, name, actype, stock) "
                "VALUES (9, 1, 'gofF vftf', 'BS', 0)");
    editors.first()->parentWidget()->close();
    QTRY_VERIFY(mWindow->parentWidget()->isVisible());
    QTRY_COMPARE(mFrame->working, 1);
    QCOMPARE(focused(), f<NepaliLineEdit>("account"));
    QCOMPARE(f<NepaliLineEdit>("account")->text(), QString());
    type(QStringLiteral("gofF"));
    enter();
    QCOMPARE(f<QLineEdit>("code")->text(), QStringLiteral("0009"));
}

void TestVoucherEntryWindow::printAndLedgerHandOff()
{
    const qint64 n = saveVoucher(*mBook->session, QStringLiteral("A0001"), 10);
    MessageCatcher catcher;
    openWindow();
    f<QPushButton>("print")->click();
    QCOMPARE(catcher.last(), QStringLiteral("Voucher Number or Record(s) Not Found."));
    mWindow->closeWindow();
    QTRY_VERIFY(!mWindow);

    // The ledger statement opens one voucher in edit mode; the mode buttons stay off.
    mBook->session->callerMode = QStringLiteral("x");
    mWindow = VoucherEntryWindow::loadVoucher(*mFrame, n);
    QVERIFY(f<QRadioButton>("editMode")->isChecked());
    QVERIFY(!f<QRadioButton>("newMode")->isEnabled());
    QCOMPARE(mWindow->grid()->rowCount(), 2);
    QCOMPARE(f<QLineEdit>("serial")->text(), QStringLiteral("A0001"));

    catcher.clear();
    f<QPushButton>("print")->click();
    QCOMPARE(catcher.texts(), QStringList());
    QCOMPARE(mFrame->previews, 1);
    QCOMPARE(mFrame->children<ReportPreviewWindow>().size(), 1);
    // The page is seen whole from its top left, not pushed beside the voucher window.
    QMdiSubWindow *previewSub = mFrame->area().subWindowList().last();
    QCOMPARE(previewSub->pos(), QPoint(0, 0));
    QCOMPARE(previewSub->size(), mFrame->area().viewport()->size());
    // Its Close leaves no empty frame behind.
    QPointer<QMdiSubWindow> closing(previewSub);
    mFrame->children<ReportPreviewWindow>().first()->close();
    QTRY_VERIFY(!closing);
    QCOMPARE(mFrame->area().subWindowList().size(), 1);

    mWindow->closeWindow();
    QTRY_VERIFY(!mWindow);
    QCOMPARE(mBook->session->finalTrans, QString());
    QCOMPARE(mBook->session->callerMode, QString());
}

QTEST_MAIN(TestVoucherEntryWindow)
#include "tst_voucherentrywindow.moc"
