#pragma once

#include "companyregister.h"
#include "editormode.h"
#include "outcome.h"
#include "result.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

struct Session;

// The state of the Company Manager: browsing the register, typing a new company or editing
// the shown one. Rights and the open book come from the session.
class CompanyEditor
{
public:
    using Mode = EditorMode;
    enum class DeleteStep
    {
        Nothing,
        Confirm
    };

    CompanyEditor(CompanyRegister &reg, Session &session);

    void load();
    Mode mode() const { return mMode; }
    const QList<CompanyRecord> &companies() const { return mCompanies; }
    // Shows the row of that English name; false when the register has none.
    bool choose(const QString &eName);
    // What the fields show: the chosen row, the blank new company, or nothing.
    std::optional<CompanyRecord> shown() const { return mShown; }
    // "Code" as shown ("000").
    QString shownCode() const;

    // "New" / its "Cancel".
    void pressNew();
    // "Edit" (super users only) / its "Cancel".
    Outcome pressEdit();
    // "Save" while adding, "Update" while editing: checks in order, then stores. On success the
    // editor is back to browsing with the stored row shown.
    Outcome commit(const CompanyRecord &typed);

    // Delete, in the window's order: rights, the row, the sample company. A refusal is the
    // failed outcome; Confirm means the window asks before deleteShown().
    Result<DeleteStep> prepareDelete() const;
    // Removes the row; the outcome carries the reminder that the folder stays on disk.
    Outcome deleteShown();

    QString newCaption() const;
    QString editCaption() const;
    QString commitCaption() const; // "Close", "Save" or "Update"
    bool newEnabled() const { return mMode != Mode::Editing; }
    bool editEnabled() const;
    bool deleteEnabled() const { return mMode == Mode::Browsing && mShown.has_value(); }
    bool fieldsEditable() const { return mMode != Mode::Browsing; }
    bool listEnabled() const { return mMode == Mode::Browsing; }

private:
    CompanyRegister &mReg;
    Session &mSession;
    QList<CompanyRecord> mCompanies;
    std::optional<CompanyRecord> mShown;
    Mode mMode = Mode::Browsing;
    QString mOldEName; // the shown folder when Edit was pressed
};

} // namespace vorlanta
