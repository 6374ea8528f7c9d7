/*
 * Checks the choice of company, fiscal year and working date, the daily copy of a book, and the
 * texts drawn from a session. Each test gets its own temporary data folder and a Session on it, so
 * files and session values never carry over between tests. A selection is loaded, given a company,
 * then asked about a year and date; the session takes the choice on accept. The backup test works
 * through DataFolder's paths and reads the copied database back.
 */
#include "calendar/bscalendar.h"
#include "calendar/datereading.h"
#include "session/book.h"
#include "session/bookselection.h"
#include "session/dailybackup.h"
#include "session/frametexts.h"
#include "session/session.h"
#include "session/userstore.h"
#include "support/outcomecheck.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// QtTest runs each private slot as a test, with init and cleanup around every one; sampleYear
// stays outside the slots so that it isn't run as a test.
class TestBookSelection : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choiceChecksInOrder();
    void acceptFillsSessionAndRemembersDate();
    void oneBackupPerBookAndDay();
    void frameTexts();

private:
    QString sampleYear() const;
    QTemporaryDir *mDir = nullptr;
    Session *mSession = nullptr;
};

// The data folder must be initialised before a test touches it: this puts the sample company in
// place, which sampleYear and most selections here rely on.
void TestBookSelection::init()
{
    mDir = new QTemporaryDir;
    mSession = new Session(mDir->path());
    QVERIFY_OK(mSession->folder.initialise());
}

// QtTest calls this after a failed test too. The session goes before the directory, because
// QTemporaryDir removes its files when destroyed.
void TestBookSelection::cleanup()
{
    delete mSession;
    delete mDir;
}

// The year is read from disk since the sample book follows the current fiscal year and has no
// fixed name. With no folder, value(0) gives an empty string where at(0) would assert.
QString TestBookSelection::sampleYear() const
{
    return mSession->folder.fiscalYearFolders(DataFolder::sampleCompanyEName()).value(0);
}

void TestBookSelection::choiceChecksInOrder()
{
    // Removed so that load has to make it again.
    QDir(mSession->folder.tempDir()).removeRecursively();
    BookSelection selection(*mSession);
    QVERIFY(selection.load().ok);
    QVERIFY(QFileInfo::exists(mSession->folder.tempDir())); // missing folders are made
    QCOMPARE(selection.rememberedDate(), QStringLiteral("0000÷00÷00"));

    const QString date = QStringLiteral("2081÷04÷01");
    // Year and date are both given here, so only the missing company can be the reason for the
    // refusal.
    QCOMPARE(selection.checkChoice(QStringLiteral("8182"), date).message,
             QStringLiteral("Select Company Name from the list."));
    QVERIFY(selection.chooseCompany(DataFolder::sampleCompanyEName()).ok);
    QCOMPARE(selection.fiscalYears(), QStringList{sampleYear()});
    // Now the company is chosen and the year empty: the year is asked for before the date is
    // looked at.
    QCOMPARE(selection.checkChoice({}, date).message,
             QStringLiteral("Select Fiscal Year from the list."));
    // Zeros and equal signs both count as no date entered. The outcome also names the field, so a
    // caller can tell which entry was refused.
    for (const QString &empty : {QStringLiteral("0000÷00÷00"), QStringLiteral("====÷==÷==")}) {
        const Outcome o = selection.checkChoice(sampleYear(), empty);
        QCOMPARE(o.message, QStringLiteral("Enter Current Date."));
        QCOMPARE(o.field, QStringLiteral("currentDate"));
    }
    QVERIFY(selection.checkChoice(sampleYear(), date).ok);
    // Accepting re-checks the date itself.
    QCOMPARE(selection.accept(sampleYear(), QStringLiteral("2081÷13÷01")).message,
             QStringLiteral("Not a valid Month [Month must be in between 1 to 12]"));
    // The working date dates the next vouchers: a day of the chosen fiscal year only.
    const QString before = mSession->workingDate;
    // Month 05 and day 01 are valid in themselves, so this reaches the fiscal year check. The
    // working date saved above must survive the refusal.
    const Outcome other = selection.accept(sampleYear(), QStringLiteral("2070÷05÷01"));
    QVERIFY2(other.message.contains(QStringLiteral("outside the fiscal year")),
             qPrintable(other.message));
    QCOMPARE(other.field, QStringLiteral("currentDate"));
    QCOMPARE(mSession->workingDate, before);
}

void TestBookSelection::acceptFillsSessionAndRemembersDate()
{
    mSession->companyEName = QStringLiteral("Open");
    BookSelection selection(*mSession);
    QVERIFY(selection.load().ok);
    QVERIFY(selection.chooseCompany(DataFolder::sampleCompanyEName()).ok);
    // Nothing reaches the session before OK: a cancelled re-selection keeps the open book.
    QCOMPARE(mSession->companyEName, QStringLiteral("Open"));

    // The sample book is of the current fiscal year: its first two days.
    const QString first = FiscalYearSpanOf(sampleYear()).first;
    // Both days come from the year's own span, because accept refuses a date outside it.
    const QString second = BsAddDays(first, 1);
    // Two accepts in a row show that the later date replaces the remembered one: a row added each
    // time would make the count below 2.
    for (const QString &date : {first, second})
        QVERIFY2(selection.accept(sampleYear(), date).ok, qPrintable(date));
    QCOMPARE(mSession->companyEName, DataFolder::sampleCompanyEName());
    QCOMPARE(mSession->companyName, QStringLiteral("gd'gf ;+:yf"));
    QCOMPARE(mSession->fiscalYear, sampleYear());
    QCOMPARE(mSession->workingDate, second);
    QCOMPARE(mSession->bookFolder,
             mSession->folder.bookFolder(DataFolder::sampleCompanyEName(), sampleYear()));

    // Read through a store of its own, so the check sees what was written to the database and not
    // what the selection holds in memory.
    UserStore users(mSession->folder);
    QVERIFY(users.open());
    QSqlQuery q(users.db());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*), max(date) FROM DateControls")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), second);
}

void TestBookSelection::oneBackupPerBookAndDay()
{
    // The day is passed in, so the test doesn't depend on the clock. Month and day aren't padded:
    // 5 September gives 2008_9_5, not 2008_09_05.
    const QDate day(2008, 9, 5);
    QCOMPARE(DailyBackupName(day), QStringLiteral("2008_9_5"));
    const DataFolder &folder = mSession->folder;
    const QString sample = DataFolder::sampleCompanyEName();
    const QString year = sampleYear();
    const QString book = folder.bookPath(sample, year);

    // A missing book leaves nothing behind, so a later opening that day still makes one.
    QVERIFY(!MakeDailyBackup(folder, sample, QStringLiteral("7071"), day));
    QVERIFY(!QFileInfo::exists(folder.tempDir() + QStringLiteral("/2008_9_5")));
    // Names that would lead out of the data folder are refused.
    QVERIFY(!MakeDailyBackup(folder, QStringLiteral("../.."), year, day));

    {
        Book open; // the book may be open while it is copied
        QVERIFY(open.open(book));
        QSqlQuery q(open.db());
        // In WAL mode a fresh row may still be in the log beside the database file, and copying
        // that file alone could miss it. Finding 12.5 in the copy shows that the row came along.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO Master (Index_Rec, voucher_no, debit) "
                                      "VALUES (1, 1, 12.5)")));
        const Result<bool> made = MakeDailyBackup(folder, sample, year, day);
        // The result itself tells whether the call succeeded, its value whether a copy was made. A
        // book already copied that day gives success with false.
        QVERIFY(made);
        QVERIFY(*made);
    }
    const QString copy = DailyBackupPath(folder, sample, year, day);
    // Company and year are folders below the day, which keeps copies of different books made on
    // one day apart.
    QCOMPARE(copy, folder.tempDir() + QStringLiteral("/2008_9_5/%1/%2/Account.db").arg(sample, year));
    Book backup;
    QVERIFY_OK(backup.open(copy));
    QSqlQuery q(backup.db());
    QVERIFY(q.exec(QStringLiteral("SELECT debit FROM Master")) && q.next());
    QCOMPARE(q.value(0).toDouble(), 12.5);

    // The same book opened again that day makes none; another company's book, or another
    // fiscal year, opened the same day gets its own copy beside it.
    Result<bool> made = MakeDailyBackup(folder, sample, year, day);
    QVERIFY(made);
    QVERIFY(!*made);
    // This company is only a folder with a copy of the template as its book, without a register
    // entry; the backup needs no more than that.
    QDir().mkpath(folder.bookFolder(QStringLiteral("Other"), QStringLiteral("8081")));
    QVERIFY(QFile::copy(folder.templatePath(), folder.bookPath(QStringLiteral("Other"),
                                                                QStringLiteral("8081"))));
    made = MakeDailyBackup(folder, QStringLiteral("Other"), QStringLiteral("8081"), day);
    QVERIFY(made);
    QVERIFY(*made);
    QVERIFY(QFileInfo::exists(
        DailyBackupPath(folder, QStringLiteral("Other"), QStringLiteral("8081"), day)));
    QVERIFY(QFileInfo::exists(copy));
    // The next day has a folder name of its own, 2008_9_6, so the same book is copied again.
    made = MakeDailyBackup(folder, sample, year, day.addDays(1));
    QVERIFY(made);
    QVERIFY(*made);
}

void TestBookSelection::frameTexts()
{
    QCOMPARE(WeekDayName(QDate(2007, 1, 27)), QStringLiteral("zlgaf/")); // a Saturday
    QCOMPARE(WeekDayName(QDate(2007, 1, 28)), QStringLiteral("cfOtaf/"));
    QCOMPARE(PanelDateText(QDate(2007, 1, 27)), QStringLiteral("27 January, 2007"));

    // A session with no branch set gives the default label; once a branch id and name are set, the
    // name is shown.
    Session s(mDir->path());
    QCOMPARE(BranchLabelText(s), QStringLiteral("sfof{no nf]* ePsf] %}g"));
    s.branchId = QStringLiteral("2");
    s.branchName = QStringLiteral("zfvf");
    QCOMPARE(BranchLabelText(s), QStringLiteral("zfvf"));

    s.companyName = QStringLiteral("gd'gf");
    s.firstHeading = QStringLiteral(";+:yf");
    s.fiscalYear = QStringLiteral("8182");
    s.workingDate = QStringLiteral("2081÷04÷01");
    const auto panels = StatusPanelTexts(s);
    QCOMPARE(panels[0], QStringLiteral("€ gd'gf, ;+:yf"));
    // The four-digit year is split in two and the first half gets its century: 8182 becomes
    // 2081÷82.
    QCOMPARE(panels[1], QStringLiteral("cf=j=M 2081÷82"));
    QCOMPARE(panels[2], QStringLiteral("ldltM 2081÷04÷01"));
}

// Runs under QCoreApplication, without a display. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBookSelection)
#include "tst_bookselection.moc"
