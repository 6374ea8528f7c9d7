/*
 * Drives the company editor through adding, renaming and deleting a company, checking its button
 * captions and enabled states along with what reaches the register, the disk and the session. The
 * editor works on the register and session it is given, so a test can prepare rows or change
 * rights on them and see the effect at once. Pressing New or Edit opens an entry, commit ends it
 * when the record is accepted, and a refused commit leaves it open. Deletion is asked about first
 * with prepareDelete and then done by deleteShown.
 */
#include "session/bookselection.h"
#include "session/companyeditor.h"
#include "session/companyregister.h"
#include "session/session.h"
#include "support/outcomecheck.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

class TestCompanyEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newCompany();
    void editNeedsRightsAndRenames();
    void deleteSteps();

private:
    static CompanyRecord record(const QString &eName);
    QTemporaryDir *mDir = nullptr;
    Session *mSession = nullptr;
    // Shared by the test and its editor, so rows can be added or looked up without going through
    // the editor.
    CompanyRegister *mRegister = nullptr;
};

// The folder is initialised before the register opens in it. The user starts with full rights;
// tests of refusals lower isSuper themselves.
void TestCompanyEditor::init()
{
    mDir = new QTemporaryDir;
    mSession = new Session(mDir->path());
    QVERIFY_OK(mSession->folder.initialise());
    mSession->isSuper = true;
    mRegister = new CompanyRegister(mSession->folder);
    QVERIFY(mRegister->open());
}

// Freed in the reverse order of making: the register was built on the session's folder, and both
// use files in the temporary directory.
void TestCompanyEditor::cleanup()
{
    delete mRegister;
    delete mSession;
    delete mDir;
}

// Only the English name varies, so a record made with an empty one can be refused for that name
// alone.
CompanyRecord TestCompanyEditor::record(const QString &eName)
{
    CompanyRecord r;
    r.eName = eName;
    r.name = QStringLiteral(";xsf/L");
    r.runby = QStringLiteral(";xsf/L ;+:yf");
    r.add1 = QStringLiteral("sf&df*f}+");
    return r;
}

void TestCompanyEditor::newCompany()
{
    CompanyEditor editor(*mRegister, *mSession);
    editor.load();
    QCOMPARE(editor.newCaption(), QStringLiteral("New"));
    QCOMPARE(editor.commitCaption(), QStringLiteral("Close"));
    // Nothing is chosen after load, so there is no company to edit or delete yet.
    QVERIFY(!editor.editEnabled() && !editor.deleteEnabled() && !editor.fieldsEditable());

    editor.pressNew();
    QCOMPARE(editor.newCaption(), QStringLiteral("Cancel"));
    QCOMPARE(editor.commitCaption(), QStringLiteral("Save"));
    // The sample company is the only one so far, which makes 002 the next code.
    QCOMPARE(editor.shownCode(), QStringLiteral("002"));
    // The list is locked during an entry, so another company can't be chosen halfway through.
    QVERIFY(editor.fieldsEditable() && !editor.listEnabled() && !editor.editEnabled());
    CompanyRecord blank = record(QString());
    QCOMPARE(editor.commit(blank).message,
             QStringLiteral("Enter Name of Company in english letter."));
    // The refusal above kept the entry open, so no second pressNew is needed. The trailing dot is
    // dropped from the stored name; Windows drops it from folder names as well.
    QVERIFY(editor.commit(record(QStringLiteral("Coop."))).ok);
    QCOMPARE(editor.mode(), CompanyEditor::Mode::Browsing);
    QCOMPARE(editor.shown()->eName, QStringLiteral("Coop"));
    QCOMPARE(editor.companies().size(), 2);

    // A folder already on disk refuses the row.
    QVERIFY(QDir().mkpath(mSession->folder.companyDir(QStringLiteral("Stray"))));
    editor.pressNew();
    QVERIFY(editor.commit(record(QStringLiteral("Stray")))
                .message.endsWith(
                    QStringLiteral("Please Delete it from window explore then try again.")));
    // The refusal must come without a row left behind, or the register would list a company whose
    // folder it didn't make.
    QVERIFY(!mRegister->company(QStringLiteral("Stray")));
    editor.pressNew(); // Cancel
    QCOMPARE(editor.mode(), CompanyEditor::Mode::Browsing);

    // Codes continue after the largest, gaps left by deletions are not reused.
    QVERIFY(editor.choose(QStringLiteral("Coop")));
    QVERIFY(editor.deleteShown().ok);
    editor.pressNew();
    // Coop had 002 and was the largest, so its code is free again: the largest left is 001, and
    // one more is 002. Only a gap below the largest stays unused.
    QCOMPARE(editor.shownCode(), QStringLiteral("002"));
    QVERIFY(editor.commit(record(QStringLiteral("Third"))).ok);
    editor.pressNew();
    QCOMPARE(editor.shownCode(), QStringLiteral("003"));
}

void TestCompanyEditor::editNeedsRightsAndRenames()
{
    CompanyRegister &reg = *mRegister;
    QVERIFY(reg.addCompany(record(QStringLiteral("Coop"))).ok);
    // Gives Coop a book on disk, so the rename has a folder with contents to move.
    QVERIFY(reg.addFiscalYear(QStringLiteral("Coop"), QStringLiteral("8182")).ok);
    // The session has Coop's book open: a rename must keep it pointing at the book.
    mSession->companyEName = QStringLiteral("Coop");
    mSession->fiscalYear = QStringLiteral("8182");
    mSession->bookFolder =
        mSession->folder.bookFolder(QStringLiteral("Coop"), QStringLiteral("8182"));

    // Loaded after the rows were added, so that Coop can be chosen.
    CompanyEditor editor(*mRegister, *mSession);
    editor.load();
    QVERIFY(editor.choose(QStringLiteral("Coop")));
    // Rights are looked at when Edit is pressed: the same editor refuses now and agrees once
    // isSuper is set again.
    mSession->isSuper = false;
    QCOMPARE(editor.pressEdit().message, QStringLiteral("No authority to Edit."));
    QCOMPARE(editor.mode(), CompanyEditor::Mode::Browsing);
    mSession->isSuper = true;
    QVERIFY(editor.pressEdit().ok);
    QCOMPARE(editor.commitCaption(), QStringLiteral("Update"));
    QVERIFY(!editor.newEnabled() && !editor.deleteEnabled());
    // An empty name is refused here too, but with a different text from the one for a new company.
    QCOMPARE(editor.commit(record(QString())).message,
             QStringLiteral("Name of Company in english letter."));

    // A rename onto an existing folder is reported and changes nothing.
    QVERIFY(QDir().mkpath(mSession->folder.companyDir(QStringLiteral("Taken"))));
    const Outcome clash = editor.commit(record(QStringLiteral("Taken")));
    QVERIFY(!clash.ok);
    QVERIFY(clash.message.contains(QStringLiteral("already exists")));
    QVERIFY(reg.company(QStringLiteral("Coop")).has_value());

    // Still the same edit, as the clash didn't end it. The folder moves with the name: the book is
    // found under Sahakari and the Coop folder is gone.
    QVERIFY(editor.commit(record(QStringLiteral("Sahakari"))).ok);
    QVERIFY(QFileInfo::exists(
        mSession->folder.bookPath(QStringLiteral("Sahakari"), QStringLiteral("8182"))));
    QVERIFY(!QFileInfo::exists(mSession->folder.companyDir(QStringLiteral("Coop"))));
    QCOMPARE(mSession->companyEName, QStringLiteral("Sahakari"));
    QCOMPARE(mSession->bookFolder,
             mSession->folder.bookFolder(QStringLiteral("Sahakari"), QStringLiteral("8182")));
    // The session also takes the display name from the committed record, not just the new folder
    // name.
    QCOMPARE(mSession->companyName, QStringLiteral(";xsf/L"));
}

void TestCompanyEditor::deleteSteps()
{
    QVERIFY(mRegister->addCompany(record(QStringLiteral("Coop"))).ok);
    CompanyEditor editor(*mRegister, *mSession);
    editor.load();

    // The sample company is refused even with full rights, which init has set.
    QVERIFY(editor.choose(DataFolder::sampleCompanyEName()));
    Result<CompanyEditor::DeleteStep> step = editor.prepareDelete();
    QVERIFY(!step); // refused
    QCOMPARE(step.outcome().message, QStringLiteral("It's a default, it will not be deleted."));
    QCOMPARE(step.outcome().icon, Outcome::Icon::Critical);

    QVERIFY(editor.choose(QStringLiteral("Coop")));
    mSession->isSuper = false;
    step = editor.prepareDelete();
    QVERIFY(!step); // refused
    QCOMPARE(step.outcome().message, QStringLiteral("No authority to delete."));
    mSession->isSuper = true;
    // This only says what comes next. Confirm leaves the question to the caller, and nothing is
    // deleted until deleteShown.
    step = editor.prepareDelete();
    QVERIFY(step);
    QCOMPARE(*step, CompanyEditor::DeleteStep::Confirm);
    const Outcome deleted = editor.deleteShown();
    QVERIFY(deleted.ok);
    // Only the start is compared, because the text goes on with a location that differs from run
    // to run.
    QVERIFY(deleted.message.startsWith(QStringLiteral(
        "Remove or delete related directory (Company name) by windows explorer.\nFrom: ")));
    // With the company gone none is shown, and asking again succeeds with nothing to do; it isn't
    // a refusal.
    step = editor.prepareDelete();
    QVERIFY(step);
    QCOMPARE(*step, CompanyEditor::DeleteStep::Nothing);

    // The folder stays and is still offered for selection, where it is refused.
    BookSelection selection(*mSession);
    // The selection lists folders found on disk, while chooseCompany also wants the company in the
    // register, so Coop passes the first check and fails the second.
    QVERIFY(selection.load().ok);
    QVERIFY(selection.companyFolders().contains(QStringLiteral("Coop")));
    const Outcome chosen = selection.chooseCompany(QStringLiteral("Coop"));
    QCOMPARE(chosen.message, QStringLiteral("Selected Company is not available in our Database.\n"
                                            "Please, Click at 'New Company' button\n"
                                            "and create your own Company properly."));
    QVERIFY(selection.fiscalYears().isEmpty());
}

QTEST_GUILESS_MAIN(TestCompanyEditor)
#include "tst_companyeditor.moc"
