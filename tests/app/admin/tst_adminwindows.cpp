// The administration windows driven as a user drives them. With VORLANTA_SHOT_DIR set, each
// window is also saved as a picture there for a look.

#include "app/chart/prompterlog.h"
#include "reportfixture.h"

#include "admin/applybranchwindow.h"
#include "admin/optionswindow.h"
#include "admin/queryanalyserwindow.h"
#include "admin/registerwindow.h"
#include "session/bookopening.h"
#include "session/session.h"
#include "widgets/nepalilineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// Qt Test calls init() before each test slot and cleanup() after it, so a test starts from a newly
// made book and leaves no rows to the next one. The windows are worked through their press methods
// and through child widgets found by object name, and what they ask or tell lands in mLog.
class TestAdminWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void branchRegister();
    void infoSetting();
    void applyBranchAndOptions();
    void queryAnalyser();

private:
    void shot(QWidget *w, const QString &name);

    std::unique_ptr<QTemporaryDir> mDir;
    std::unique_ptr<Session> mSession;
    PrompterLog mLog;
};

void TestAdminWindows::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QString error;
    // A failing QVERIFY2 returns from init(), and Qt Test then skips the test slot itself, so the
    // tests need not check the fixture again.
    QVERIFY2(testing::makeReportFixture(mDir->path(), &error), qPrintable(error));
    mSession = std::make_unique<Session>(mDir->path());
    mSession->bookFolder =
        mSession->folder.bookFolder(testing::fixtureCompany(), testing::fixtureYear());
    QVERIFY(openSessionBook(*mSession));
    // The log outlives a single test; answers left in its queue would otherwise reply to questions
    // of the next one.
    mLog.clear();
}

void TestAdminWindows::cleanup()
{
    // The session holds the open book, and QTemporaryDir deletes its folder when destroyed, so the
    // session has to go first.
    mSession.reset();
    mDir.reset();
}

void TestAdminWindows::shot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("VORLANTA_SHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void TestAdminWindows::branchRegister()
{
    RegisterWindow w(*mSession, RegisterWindow::Mode::Branches);
    w.setPrompter(mLog.prompter());
    auto *name = w.findChild<NepaliLineEdit *>(QStringLiteral("name"));
    auto *add = w.findChild<QPushButton *>(QStringLiteral("add"));
    auto *close = w.findChild<QPushButton *>(QStringLiteral("close"));
    auto *list = w.findChild<QListWidget *>(QStringLiteral("list"));
    auto *head = w.findChild<QCheckBox *>(QStringLiteral("head"));
    // isVisibleTo() asks whether the box would show if the window did. The window has not been
    // shown here, so isVisible() would be false for any child.
    QVERIFY(head->isVisibleTo(&w));

    const QStringList names = {QStringLiteral("sf&df*f}+"), QStringLiteral("kf]v/f"),
                               QStringLiteral("lj/f^gu/")};
    // pressAdd() has two meanings: the first press opens an entry and turns Add into Save, the
    // second stores it and turns the button back. The button texts tell which state the window is
    // in.
    for (const QString &n : names) {
        w.pressAdd();
        QCOMPARE(add->text(), QStringLiteral("&Save"));
        QCOMPARE(close->text(), QStringLiteral("&Cancel"));
        QVERIFY(!list->isEnabled() && !name->isReadOnly());
        name->setStoredText(n);
        head->setChecked(n == names.first());
        w.pressAdd();
        QCOMPARE(add->text(), QStringLiteral("&Add"));
    }
    QCOMPARE(list->count(), 3);
    // The line shows the code padded to three digits and a tab, while Qt::UserRole holds the plain
    // number: "002\t" and 2.
    QVERIFY(list->item(1)->text().startsWith(QStringLiteral("002\t")));
    QCOMPARE(list->item(1)->data(Qt::UserRole).toLongLong(), 2);
    shot(&w, QStringLiteral("branch-register"));

    // A fourth branch is refused at the first press.
    w.pressAdd();
    QCOMPARE(mLog.messages, QStringList{QStringLiteral("Only 3 Branch Names can be managed.")});
    QCOMPARE(add->text(), QStringLiteral("&Add"));

    // Choosing a line shows its name and head-office tick; Cancel puts an edit back.
    QVERIFY(w.selectCode(1));
    QCOMPARE(name->storedText(), names.first());
    QVERIFY(head->isChecked());
    w.pressEdit();
    name->setStoredText(QStringLiteral("x"));
    w.pressClose();
    QCOMPARE(name->storedText(), names.first());
    QVERIFY(name->isReadOnly());

    // Escape or closing the window asks before a typed change is dropped; No keeps it.
    mLog.clear();
    w.pressEdit();
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(mLog.questions.isEmpty());
    QVERIFY(name->isReadOnly());
    w.pressEdit();
    name->setStoredText(QStringLiteral("x"));
    // Answers to three questions in order: No to the first Escape, No to w.close(), which
    // therefore returns false, and Yes to the second Escape, which puts the stored name back and
    // ends the edit.
    mLog.answers = {false, false, true};
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(mLog.questions,
             QStringList{QStringLiteral("Discard the unsaved change of the name?")});
    QCOMPARE(name->storedText(), QStringLiteral("x"));
    QVERIFY(!name->isReadOnly());
    QVERIFY(!w.close());
    QCOMPARE(mLog.questions.size(), 2);
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(name->storedText(), names.first());
    QVERIFY(name->isReadOnly());

    // Delete asks first; No keeps the branch.
    mLog.clear();
    // One answer is queued for two presses. The first takes the No and the list stays at 3; the
    // second finds the queue empty, which PrompterLog takes as Yes, and the list drops to 2.
    mLog.answers = {false};
    QVERIFY(w.selectCode(3));
    w.pressDelete();
    QCOMPARE(mLog.questions, QStringList{QStringLiteral("Confirm to delete ?")});
    QCOMPARE(list->count(), 3);
    w.pressDelete();
    QCOMPARE(list->count(), 2);

    // Counters: no limit.
    w.choose(ListRegister::Kind::Counter);
    QVERIFY(!head->isVisibleTo(&w));
    QCOMPARE(list->count(), 0);
}

void TestAdminWindows::infoSetting()
{
    QSqlQuery q(mSession->book->db());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO tblUnit (sn, name) VALUES (1, 'uf]^f'), (1000, "
                                  "'s]hL')")));
    // The voucher line holds its unit by name, so renaming unit 1 would leave this line with a
    // name that no unit has.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Master (code, debit, Unit) VALUES (1, 5, "
                                  "'uf]^f')")));
    RegisterWindow w(*mSession, RegisterWindow::Mode::InfoSetting);
    w.setPrompter(mLog.prompter());
    QCOMPARE(w.kind(), ListRegister::Kind::Unit);
    auto *name = w.findChild<NepaliLineEdit *>(QStringLiteral("name"));
    auto *list = w.findChild<QListWidget *>(QStringLiteral("list"));
    QCOMPARE(list->count(), 2);
    shot(&w, QStringLiteral("info-setting"));

    // The unit on a voucher line keeps its name.
    QVERIFY(w.selectCode(1));
    w.pressEdit();
    name->setStoredText(QStringLiteral("new"));
    // With an edit open, pressEdit() is the save. The new name is refused with one message, and
    // pressClose() then drops the edit before another line is chosen.
    w.pressEdit();
    QCOMPARE(mLog.messages.size(), 1);
    QVERIFY(mLog.messages.first().startsWith(QStringLiteral("This Name can not be changed")));
    w.pressClose();

    // Code 1000 edits its own row, not code 100 read from "100" of its line.
    QVERIFY(w.selectCode(1000));
    w.pressEdit();
    name->setStoredText(QStringLiteral("ln^/"));
    w.pressEdit();
    QVERIFY(q.exec(QStringLiteral("SELECT name FROM tblUnit WHERE sn = 1000")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ln^/"));

    w.choose(ListRegister::Kind::Location);
    QCOMPARE(list->count(), 0);
}

void TestAdminWindows::applyBranchAndOptions()
{
    QSqlQuery q(mSession->book->db());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO tblBranch (sn, Name, Head) VALUES (1, 'sf&df*f}+', "
                                  "1), (2, 'kf]v/f', 0)")));
    {
        ApplyBranchWindow w(*mSession);
        w.setPrompter(mLog.prompter());
        bool applied = false;
        w.setOnApplied([&applied] { applied = true; });
        QCOMPARE(w.branches()->count(), 2);
        // Index -1 with empty text means nothing chosen, while "nowhere" below is text that
        // matches no entry. The two cases have different messages, and neither may run the applied
        // callback.
        w.branches()->setCurrentIndex(-1);
        w.branches()->setEditText(QString());
        w.pressOk();
        QCOMPARE(mLog.messages.value(0), QStringLiteral("Select Select Branch Name from the list."));
        w.branches()->setEditText(QStringLiteral("nowhere"));
        w.pressOk();
        QCOMPARE(mLog.messages.value(1), QStringLiteral("Select the Exam from the list properly."));
        QVERIFY(!applied);
        // Index 1 is the second entry, branch 2, the number branchBid() has to give once the book
        // is opened again.
        w.branches()->setCurrentIndex(1);
        shot(&w, QStringLiteral("apply-branch"));
        w.pressOk();
        QVERIFY(applied);
    }
    QVERIFY(openSessionBook(*mSession));
    QCOMPARE(mSession->branchBid(), 2);

    OptionsWindow w(*mSession);
    w.setPrompter(mLog.prompter());
    QVERIFY(!w.applyButton()->isEnabled());
    QVERIFY(!w.check(5)->isEnabled());
    // Box 6 is tied to mergeAllBranches. Changing it turns Apply on; pressApply() carries it into
    // the session's options and turns Apply off again.
    w.check(6)->setChecked(true);
    QVERIFY(w.applyButton()->isEnabled());
    shot(&w, QStringLiteral("options"));
    w.pressApply();
    QVERIFY(!w.applyButton()->isEnabled());
    QVERIFY(mSession->options.mergeAllBranches);
}

void TestAdminWindows::queryAnalyser()
{
    QueryAnalyserWindow w(*mSession);
    w.setPrompter(mLog.prompter());
    QStringList opened;
    w.setFileOpener([&opened](const QString &path) { opened << path; });
    // The statement is still running when pressExport() returns, so the test waits up to 20
    // seconds for the signal before it looks at the grid, the messages or the exported file.
    QSignalSpy finished(&w, &QueryAnalyserWindow::finished);
    auto *exportButton = w.findChild<QPushButton *>(QStringLiteral("export"));
    QVERIFY(!exportButton->isEnabled());

    w.typeStatement(QStringLiteral("SELECT accode, name FROM Acc ORDER BY accode"));
    QVERIFY(exportButton->isEnabled());
    w.pressExport();
    QVERIFY(finished.wait(20000));
    QCOMPARE(mLog.messages, QStringList());
    QCOMPARE(w.grid()->model()->rowCount(), 7);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().startsWith(mSession->folder.tempDir()));
    QVERIFY(QFileInfo::exists(opened.first()));
    shot(&w, QStringLiteral("query-analyser"));

    w.typeStatement(QStringLiteral("DROP TABLE Acc"));
    w.pressExport();
    QVERIFY(finished.wait(20000));
    // The finished signal comes for a refused statement as well, so the same wait serves both
    // cases.
    QCOMPARE(mLog.messages.size(), 1);
    QVERIFY(mLog.messages.first().startsWith(QStringLiteral("Please Re-type")));
    QVERIFY(mSession->book->tableExists(QStringLiteral("Acc")));
}

QTEST_MAIN(TestAdminWindows)
#include "tst_adminwindows.moc"
