/*
 * Runs a small state machine over the company register: Browsing, Adding and Editing. pressNew()
 * and pressEdit() enter a mode or, pressed again, cancel it; commit() stores the typed record and
 * returns to Browsing, but stays in the mode when the register refuses. The list is read again
 * after a stored change, and an edited record is found by its code, which survives a rename.
 * Deleting takes two calls: prepareDelete() decides whether to ask, deleteShown() removes the row.
 */
#include "companyeditor.h"

#include "session.h"

#include <QDir>

namespace vorlanta {

CompanyEditor::CompanyEditor(CompanyRegister &reg, Session &session) : mReg(reg), mSession(session)
{
}

void CompanyEditor::load()
{
    mCompanies = mReg.companies();
    mMode = Mode::Browsing;
    if (mShown) {
        // The code is the lookup key because the English name may have changed. A blank new
        // company normally has no row yet and is cleared here.
        if (auto again = mReg.companyByCode(mShown->compcode))
            mShown = *again;
        else
            mShown.reset();
    }
}

bool CompanyEditor::choose(const QString &eName)
{
    if (mMode != Mode::Browsing) return false;
    mShown = mReg.company(eName);
    return mShown.has_value();
}

QString CompanyEditor::shownCode() const
{
    // Padded to three digits: 7 shows as "007", while 1234 stays "1234".
    return mShown ? QStringLiteral("%1").arg(mShown->compcode, 3, 10, QLatin1Char('0')) : QString();
}

void CompanyEditor::pressNew()
{
    if (mMode == Mode::Adding) {
        mMode = Mode::Browsing;
        mShown.reset();
        return;
    }
    if (mMode != Mode::Browsing) return;
    CompanyRecord blank;
    // A preview for the form: addCompany() takes its own code inside its transaction, so the
    // stored one may differ if another program adds a company first.
    blank.compcode = mReg.nextCode();
    mShown = blank;
    mMode = Mode::Adding;
}

Outcome CompanyEditor::pressEdit()
{
    // Cancel comes before the rights check, so leaving the edit does not need super rights.
    if (mMode == Mode::Editing) {
        mMode = Mode::Browsing;
        if (mShown) mShown = mReg.companyByCode(mShown->compcode);
        return Outcome::success();
    }
    if (!mSession.isSuper) return Outcome::failure(QStringLiteral("No authority to Edit."));
    if (mMode != Mode::Browsing || !mShown) return Outcome::success();
    mOldEName = mShown->eName;
    mMode = Mode::Editing;
    return Outcome::success();
}

Outcome CompanyEditor::commit(const CompanyRecord &typed)
{
    if (mMode == Mode::Adding) {
        const Outcome added = mReg.addCompany(typed);
        if (!added) return added;
        mCompanies = mReg.companies();
        mMode = Mode::Browsing;
        // The lookup uses the normalised name because that is what was stored: a typed "Everest."
        // is found as "Everest".
        mShown = mReg.company(normaliseEName(typed.eName));
        return added;
    }
    if (mMode == Mode::Editing && mShown) {
        if (!mSession.isSuper) return Outcome::failure(QStringLiteral("No authority to Edit."));
        CompanyRecord rec = typed;
        // The row to update is picked by the shown code, so a code in the typed record has no
        // effect.
        rec.compcode = mShown->compcode;
        const Outcome updated = mReg.updateCompany(rec, mOldEName);
        if (!updated) return updated;
        mCompanies = mReg.companies();
        mMode = Mode::Browsing;
        mShown = mReg.companyByCode(rec.compcode);
        // The open book lives in the renamed folder: keep the session pointing at it.
        if (mShown && mSession.companyEName == mOldEName) {
            mSession.companyEName = mShown->eName;
            mSession.companyName = mShown->name;
            mSession.firstHeading = mShown->runby;
            mSession.secondHeading = mShown->add1;
            if (!mSession.fiscalYear.isEmpty())
                mSession.bookFolder =
                    mSession.folder.bookFolder(mShown->eName, mSession.fiscalYear);
        }
        return updated;
    }
    return Outcome::success();
}

Result<CompanyEditor::DeleteStep> CompanyEditor::prepareDelete() const
{
    if (!mSession.isSuper) return Outcome::failure(QStringLiteral("No authority to delete."));
    // The row is looked up again, as another program may have deleted it since it was shown.
    if (!mShown || !mReg.companyByCode(mShown->compcode)) return DeleteStep::Nothing;
    if (mShown->eName.compare(DataFolder::sampleCompanyEName(), Qt::CaseInsensitive) == 0)
        return Outcome::failure(QStringLiteral("It's a default, it will not be deleted."),
                                Outcome::Icon::Critical);
    return DeleteStep::Confirm;
}

Outcome CompanyEditor::deleteShown()
{
    if (!mShown) return Outcome::success();
    const Outcome deleted = mReg.deleteCompany(mShown->compcode, mSession.isSuper);
    if (!deleted) return deleted;
    mShown.reset();
    mCompanies = mReg.companies();
    Outcome reminder;
    reminder.message = QStringLiteral("Remove or delete related directory (Company name) by "
                                      "windows explorer.\nFrom: ") +
                       QDir::toNativeSeparators(mSession.folder.dataDir()) + QStringLiteral("...");
    reminder.icon = Outcome::Icon::Information;
    return reminder;
}

QString CompanyEditor::newCaption() const
{
    return modeButtonCaption(mMode, Mode::Adding, QStringLiteral("New"));
}

QString CompanyEditor::editCaption() const
{
    return modeButtonCaption(mMode, Mode::Editing, QStringLiteral("Edit"));
}

QString CompanyEditor::commitCaption() const
{
    // The qualified name picks the free function; unqualified, the member of the same name would
    // hide it.
    return vorlanta::commitCaption(mMode);
}

bool CompanyEditor::editEnabled() const
{
    return mMode == Mode::Editing || (mMode == Mode::Browsing && mShown.has_value());
}

} // namespace vorlanta
