#pragma once

#include "editormode.h"
#include "outcome.h"
#include "userstore.h"

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

// The state of the user management window: browsing the rows of the user store one at a
// time, typing a new user, or editing the shown one. The window only mirrors what this says
// (captions, which buttons and boxes are open) and shows the outcomes.
class UserEditor
{
public:
    using Mode = EditorMode;

    explicit UserEditor(UserStore &store);

    void load();
    Mode mode() const { return mMode; }
    int count() const { return static_cast<int>(mRows.size()); }
    int index() const { return mIndex; }
    // The shown row; none while adding or when the table is empty.
    std::optional<UserRecord> current() const;
    // The number in "User ID:": the shown row's, or the new number while adding.
    int shownUserId() const;

    // One row back or forward; stays on the end row.
    void back();
    void next();

    // "Add" starts a new user, its "Cancel" returns to the shown row.
    void pressAdd();
    // "Edit" opens the shown row, its "Cancel" returns to it unchanged.
    void pressEdit();

    // The checks of Save/Update, in order, before the confirmation is asked. While editing,
    // no password means the stored one is kept.
    Outcome check(const QString &name, const std::optional<QString> &password) const;
    // Stores the new or edited user and returns to browsing (on the stored row).
    Outcome commit(const QString &name, const std::optional<QString> &password, bool isSuper);

    // The refusal for deleting the last user, or success when the deletion may be asked.
    Outcome checkDelete() const;
    // Deletes the shown row and shows the first remaining one.
    Outcome deleteCurrent();

    QString addCaption() const;
    QString editCaption() const;
    QString commitCaption() const; // "Close", "Save" or "Update"
    bool addEnabled() const { return mMode != Mode::Editing; }
    bool editEnabled() const;
    bool deleteEnabled() const { return mMode == Mode::Browsing && current().has_value(); }
    bool navigationEnabled() const { return mMode == Mode::Browsing; }
    bool nameEditable() const;
    bool passwordEditable() const { return mMode != Mode::Browsing; }
    bool superEditable() const { return nameEditable(); }

private:
    UserStore &mStore;
    QList<UserRecord> mRows;
    int mIndex = 0;
    Mode mMode = Mode::Browsing;
    int mNewUserId = 0;
};

} // namespace vorlanta
