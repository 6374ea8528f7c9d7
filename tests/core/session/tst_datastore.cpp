/*
 * These tests drive the storage classes against SQLite files in temporary directories.
 * DataFolder.initialise() comes first in most of them: it lays out the folder in which UserStore
 * and CompanyRegister then open their databases, and from which Book opens a template or a fiscal
 * year's file. State passes between the classes through those files, so a later step often reads
 * back what an earlier one wrote. The checks inside a slot depend on their order, while the slots
 * share nothing and can run alone.
 */
#include "session/book.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/schema.h"
#include "session/userstore.h"
#include "support/outcomecheck.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

class TestDataStore : public QObject
{
    Q_OBJECT
private slots:
    void initialiseLaysOutFolder();
    void bookHelpers();
    void upgradeAddsAcNum();
    void datesSortAsText();
    void companiesAndYears();
};

void TestDataStore::initialiseLaysOutFolder()
{
    // Declared first and so destroyed last, which keeps the directory in place while the objects
    // below still have files in it.
    QTemporaryDir dir;
    DataFolder folder(dir.path());
    QVERIFY_OK(folder.initialise());
    for (const QString &p : {folder.userStorePath(), folder.registerPath(), folder.templatePath(),
                             folder.dataDir(), folder.tempDir(), folder.photoDir()})
        QVERIFY2(QFileInfo::exists(p), qPrintable(p));
    // Running it again completes, never duplicates.
    QVERIFY_OK(folder.initialise());

    UserStore users(folder);
    QVERIFY(users.open());
    // Read after the second initialise(), so a repeated seeding of the administrator would show
    // here as two users.
    QCOMPARE(users.users().size(), 1);
    const UserRecord admin = users.users().first();
    QCOMPARE(admin.uname, QStringLiteral("Administrator"));
    QVERIFY(admin.isSuper);
    // The prefix marks an encoded Argon2id hash, which shows that the plain password was not what
    // got stored.
    QVERIFY(admin.passwordHash.startsWith(QStringLiteral("$argon2id$")));

    // The first password is read from the settings under the same root, so the test holds no copy
    // of it.
    AppSettings settings(folder.root());
    const Result<bool> super =
        users.login(QStringLiteral("Administrator"), settings.initialAdminPassword(), settings);
    // The result carries two answers: whether the login was accepted, and, as its value, whether
    // the user has super rights.
    QVERIFY(super);
    QVERIFY(*super);
    QCOMPARE(users.login({}, {}, settings).outcome().message, QStringLiteral("Enter User Name."));
    QCOMPARE(users.login(QStringLiteral("nobody"), QStringLiteral("x"), settings).outcome().message,
             QStringLiteral("Invalid UserName."));
    // Found ignoring case, but the name must then match exactly.
    QCOMPARE(users.login(QStringLiteral("administrator"), settings.initialAdminPassword(), settings)
                 .outcome()
                 .message,
             QStringLiteral("Invalid Username or Password"));
    // No service account unless one is configured.
    QCOMPARE(
        users.login(QStringLiteral("service"), QStringLiteral("x"), settings).outcome().message,
        QStringLiteral("Invalid UserName."));

    // The zero date is what a fresh store gives before a working date has been set.
    QCOMPARE(users.workingDate(), QStringLiteral("0000÷00÷00"));
    QVERIFY(users.setWorkingDate(QStringLiteral("2081÷04÷01")).ok);
    // Set twice on purpose: the second date must replace the first in DateControls, not add a row
    // beside it, hence the count of 1 below.
    QVERIFY(users.setWorkingDate(QStringLiteral("2081÷04÷02")).ok);
    QCOMPARE(users.workingDate(), QStringLiteral("2081÷04÷02"));
    QSqlQuery q(users.db());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DateControls")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);

    // The sample company and a book for it.
    CompanyRegister reg(folder);
    // The register is opened only after initialise(), which has already entered the sample company
    // and made one fiscal year for it.
    QVERIFY(reg.open());
    QVERIFY(reg.company(DataFolder::sampleCompanyEName()).has_value());
    QCOMPARE(folder.fiscalYearFolders(DataFolder::sampleCompanyEName()).size(), 1);
}

void TestDataStore::bookHelpers()
{
    QTemporaryDir dir;
    DataFolder folder(dir.path());
    QVERIFY(folder.initialise());
    Book book;
    // The template is itself a complete book, so it can be opened directly without adding a
    // company.
    QVERIFY_OK(book.open(folder.templatePath()));

    // An empty table starts the numbering at 1.
    QCOMPARE(book.nextNumber(QStringLiteral("Master"), QStringLiteral("Index_Rec")), 1);
    QSqlQuery q(book.db());
    QVERIFY(q.exec(QStringLiteral("INSERT INTO Master (Index_Rec, voucher_no) VALUES (41, 7)")));
    // With 41 stored the next number is 42, so it follows the stored value and not the number of
    // rows, which would give 2.
    QCOMPARE(book.nextNumber(QStringLiteral("Master"), QStringLiteral("Index_Rec")), 42);

    // Both names are in lower case here but are Acc and AcNum elsewhere, so the look-up has to
    // ignore letter case. The upper-cased view names below check the same for queries.
    QVERIFY(book.columnExists(QStringLiteral("acc"), QStringLiteral("acnum")));
    QVERIFY(!book.columnExists(QStringLiteral("Acc"), QStringLiteral("nothing")));
    for (const char *view : {"Transfer_Ac", "Transfer_Stock", "BalDue", "pl_ac"})
        QVERIFY2(book.queryExists(QString::fromLatin1(view).toUpper()), view);

    // Redefining a query that does not exist creates it; redefining again replaces it.
    QVERIFY(!book.queryExists(QStringLiteral("Qry_Try")));
    QVERIFY(book.redefineQuery(QStringLiteral("Qry_Try"), QStringLiteral("SELECT 1 AS a")));
    QVERIFY(book.redefineQuery(QStringLiteral("Qry_Try"), QStringLiteral("SELECT 2 AS b")));
    // Column b exists only in the second definition, so this read fails if the first one is still
    // in place.
    QVERIFY(q.exec(QStringLiteral("SELECT b FROM Qry_Try")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2);

    // Every view the template carries can be read.
    for (const auto &[name, sql] : Schema::bookViews())
        QVERIFY2(q.exec(QStringLiteral("SELECT * FROM [%1]").arg(name)), qPrintable(name));
}

void TestDataStore::upgradeAddsAcNum()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    {
        // The inner block ends the query and then the connection before Book opens the same file.
        // The two tables are made without AcNum, as the upgrade expects to find them in an old
        // book.
        SqlConnection c;
        QVERIFY(c.open(path));
        QSqlQuery q(c.db());
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE Acc (accode INTEGER, name TEXT)")));
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE SubLedger (subcode INTEGER, name TEXT)")));
    }
    Book book;
    QVERIFY(book.open(path));
    QVERIFY(book.upgradeSchema());
    QVERIFY(book.columnExists(QStringLiteral("Acc"), QStringLiteral("AcNum")));
    QVERIFY(book.columnExists(QStringLiteral("SubLedger"), QStringLiteral("AcNum")));
    // SQLite gives an error when a column is added twice, so a repeated upgrade has to cope with
    // columns that are already there.
    QVERIFY_OK(book.upgradeSchema()); // second opening adds nothing
}

void TestDataStore::datesSortAsText()
{
    // Year first and zero padding make text order the same as date order. Month 09 sorts before 10
    // because 0 is less than 1; written as 9 it would sort after 10.
    QStringList dates = {QStringLiteral("2082÷01÷01"), QStringLiteral("2081÷10÷01"),
                         QStringLiteral("2081÷09÷30")};
    dates.sort();
    QCOMPARE(dates, (QStringList{QStringLiteral("2081÷09÷30"), QStringLiteral("2081÷10÷01"),
                                 QStringLiteral("2082÷01÷01")}));
}

void TestDataStore::companiesAndYears()
{
    QTemporaryDir dir;
    DataFolder folder(dir.path());
    QVERIFY(folder.initialise());
    CompanyRegister reg(folder);
    QVERIFY(reg.open());

    // The record is filled one field at a time, so each message shows which missing field is
    // reported first. Reordering the checks in addCompany() would break this sequence.
    CompanyRecord rec;
    QCOMPARE(reg.addCompany(rec).message, QStringLiteral("Enter Name of Company in english letter."));
    rec.eName = QStringLiteral("Coop.");
    QCOMPARE(reg.addCompany(rec).message, QStringLiteral("Name of Company will not be Blank."));
    // The apostrophe would end a string literal if the name were pasted into SQL unquoted, so
    // adding this record tests the quoting as well.
    rec.name = QStringLiteral("gd'gf");
    QCOMPARE(reg.addCompany(rec).message, QStringLiteral("Enter first heading."));
    rec.runby = QStringLiteral("x");
    QCOMPARE(reg.addCompany(rec).message, QStringLiteral("Enter Second heading."));
    rec.add1 = QStringLiteral("y");
    QVERIFY(reg.addCompany(rec).ok);
    const auto coop = reg.company(QStringLiteral("Coop")); // trailing dot dropped
    QVERIFY(coop.has_value());
    // Code 1 belongs to the sample company, so the first company added gets 2.
    QCOMPARE(coop->compcode, 2);
    // rec still says Coop. with its dot, so the duplicate is found although the stored name has
    // none.
    QVERIFY(reg.addCompany(rec).message.startsWith(QStringLiteral("Same Folder Available in ")));

    QCOMPARE(reg.addFiscalYear(QStringLiteral("Coop"), QStringLiteral("812")).message,
             QStringLiteral("Enter 4 digits As Fiscal Year."));
    // Four characters long, so it passes the length check that stopped 812 and fails only for its
    // letter.
    QCOMPARE(reg.addFiscalYear(QStringLiteral("Coop"), QStringLiteral("81a2")).message,
             QStringLiteral("Enter Numeric Value in 4 digits."));
    QVERIFY(reg.addFiscalYear(QStringLiteral("Coop"), QStringLiteral("8182")).ok);
    QCOMPARE(reg.addFiscalYear(QStringLiteral("Coop"), QStringLiteral("8182")).message,
             QStringLiteral("Selected fiscal year may have in your system."));
    Book book;
    QVERIFY(book.open(folder.bookPath(QStringLiteral("Coop"), QStringLiteral("8182"))));
    QSqlQuery q(book.db());
    // Adding the year also made its book. The Company table in it must hold the new company and no
    // second row, such as one left from the sample.
    QVERIFY(q.exec(QStringLiteral("SELECT ename, name FROM Company")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Coop"));
    QVERIFY(!q.next());

    // Rename moves the folder; the sample company cannot be deleted; others only by super users.
    CompanyRecord renamed = *coop;
    renamed.eName = QStringLiteral("Coop2");
    // The old name is passed separately because the record already carries the new one, and the
    // folder to move is found by the old name.
    QVERIFY(reg.updateCompany(renamed, QStringLiteral("Coop")).ok);
    QVERIFY(QFileInfo::exists(folder.bookPath(QStringLiteral("Coop2"), QStringLiteral("8182"))));
    // The refusal holds even with super rights, which the second argument grants.
    QCOMPARE(reg.deleteCompany(1, true).message, QStringLiteral("It's a default, it will not be deleted."));
    QCOMPARE(reg.deleteCompany(2, false).message, QStringLiteral("No authority to delete."));
    QVERIFY(reg.deleteCompany(2, true).ok);
    QVERIFY(!reg.company(QStringLiteral("Coop2")).has_value());
    // Deleting takes the company out of the register only; its folder, with the books in it, stays
    // on disk.
    QVERIFY(folder.companyFolders().contains(QStringLiteral("Coop2")));
}

// The main function creates a QCoreApplication, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDataStore)
#include "tst_datastore.moc"
