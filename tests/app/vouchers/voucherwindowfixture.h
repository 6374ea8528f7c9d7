#pragma once

// The voucher window driven from the keyboard on a small book, inside a stand-in for the main
// window, with its tool windows: what the voucher window tests share.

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

namespace vouchertest {

using namespace vorlanta;
using vorlanta::test::TestBook;
using vorlanta::test::TestChart;

inline const QString kDate = QStringLiteral("2081÷05÷10");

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
    void showStatusMessage(const QString &text) override { statusNote = text; }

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
    QString statusNote;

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
        SqlConnection c;
        if (const Outcome opened = c.open(session->folder.userStorePath()); !opened)
            qFatal("%s", qPrintable(opened.message));
        QSqlDatabase db = c.db();
        if (const Outcome made = Schema::apply(db, Schema::userStoreStatements()); !made)
            qFatal("%s", qPrintable(made.message));
    }
};

template <typename T> T *field(QWidget *w, const char *name)
{
    T *f = w->findChild<T *>(QLatin1String(name));
    if (!f) qFatal("no field %s", name);
    return f;
}

inline QWidget *gFrameWindow = nullptr;

// The focus inside the frame. The offscreen platform leaves no window active once a message
// box has closed, where a desktop gives the activation back; the frame takes it again here.
inline QWidget *focused()
{
    if (!QApplication::focusWidget() && gFrameWindow) QApplication::setActiveWindow(gFrameWindow);
    return QApplication::focusWidget();
}

inline void enter(QWidget *w = nullptr)
{
    QTest::keyClick(w ? w : focused(), Qt::Key_Return);
}

inline void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

// Saves a voucher through the draft, as an earlier session of the window would have.
inline qint64 saveVoucher(Session &s, const QString &serial, double amount,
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

// What each voucher window test starts from: the book, the frame and the window under test.
struct VoucherWindowFixture
{
    void setUp()
    {
        mBook = new UserBook;
        mFrame = new TestFrame(*mBook->session);
        gFrameWindow = &mFrame->area();
    }

    void tearDown()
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

    VoucherEntryWindow *openWindow()
    {
        mWindow = VoucherEntryWindow::open(*mFrame);
        QApplication::setActiveWindow(&mFrame->area());
        if (!QTest::qWaitForWindowActive(&mFrame->area())) qFatal("frame not active");
        mFrame->area().setActiveSubWindow(qobject_cast<QMdiSubWindow *>(mWindow->parentWidget()));
        f<QComboBox>("type")->setFocus();
        return mWindow;
    }

    template <typename T> T *f(const char *name) const { return field<T>(mWindow, name); }

    // One line from the keyboard: account, Enter through the narration and bill, amount, Enter.
    void addLine(const QString &account, const QString &amount, const QString &bill = {})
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

    QStringList gridColumn(int column) const
    {
        QStringList cells;
        for (int r = 0; r < mWindow->grid()->rowCount(); ++r)
            cells << mWindow->grid()->item(r, column)->text();
        return cells;
    }

    UserBook *mBook = nullptr;
    TestFrame *mFrame = nullptr;
    QPointer<VoucherEntryWindow> mWindow;
};

} // namespace vouchertest
