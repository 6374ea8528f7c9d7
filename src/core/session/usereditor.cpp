/*
 * Walks a loaded list of users and adds, changes or deletes them through UserStore. The button
 * presses switch mMode between browsing, adding and editing, and the mode decides what check() and
 * commit() do. Successful writes reload the list, so mRows follows the store. Neither commit() nor
 * deleteCurrent() calls its check, so the caller runs check() or checkDelete() first.
 */
#include "usereditor.h"

namespace vorlanta {

UserEditor::UserEditor(UserStore &store) : mStore(store) {}

// Returns to the first row and to browsing, dropping an unfinished add or edit; commit() relies on
// this to leave its mode.
void UserEditor::load()
{
    mRows = mStore.users();
    mIndex = 0;
    mMode = Mode::Browsing;
}

std::optional<UserRecord> UserEditor::current() const
{
    // While adding there is no current row, although mIndex still marks the one shown before.
    if (mMode == Mode::Adding || mIndex < 0 || mIndex >= mRows.size()) return std::nullopt;
    return mRows.at(mIndex);
}

int UserEditor::shownUserId() const
{
    if (mMode == Mode::Adding) return mNewUserId;
    const auto row = current();
    return row ? row->userId : 0;
}

void UserEditor::back()
{
    if (mMode == Mode::Browsing && mIndex > 0) --mIndex;
}

void UserEditor::next()
{
    if (mMode == Mode::Browsing && mIndex + 1 < mRows.size()) ++mIndex;
}

void UserEditor::pressAdd()
{
    // A second press cancels the add; mIndex was not touched, so the earlier row shows again.
    if (mMode == Mode::Adding) {
        mMode = Mode::Browsing;
        return;
    }
    if (mMode != Mode::Browsing) return;
    // Numbers on from the last row: ids 1, 2, 7 give 8, and an empty list gives 1.
    mNewUserId = mRows.isEmpty() ? 1 : mRows.last().userId + 1;
    mMode = Mode::Adding;
}

void UserEditor::pressEdit()
{
    if (mMode == Mode::Editing)
        mMode = Mode::Browsing;
    else if (mMode == Mode::Browsing && current())
        mMode = Mode::Editing;
}

bool UserEditor::editEnabled() const
{
    return mMode == Mode::Editing || (mMode == Mode::Browsing && current().has_value());
}

bool UserEditor::nameEditable() const
{
    if (mMode == Mode::Adding) return true;
    if (mMode == Mode::Editing) {
        const auto row = current();
        return row && !UserStore::isBuiltInAdministrator(row->uname);
    }
    return false;
}

Outcome UserEditor::check(const QString &name, const std::optional<QString> &password) const
{
    if (mMode == Mode::Adding) return mStore.checkUser(name, password.value_or(QString()));
    if (mMode == Mode::Editing) {
        const auto row = current();
        if (!row)
            return Outcome::failure(QStringLiteral("The user no longer exists."),
                                    Outcome::Icon::Critical);
        // The built-in administrator keeps the stored name, whatever was typed.
        const QString effectiveName =
            UserStore::isBuiltInAdministrator(row->uname) ? row->uname : name;
        // With no password given, "*" takes its place in the check; commit() passes the missing
        // value on as it is.
        return mStore.checkUser(effectiveName, password ? *password : QStringLiteral("*"),
                                row->rowId);
    }
    return Outcome::success();
}

Outcome UserEditor::commit(const QString &name, const std::optional<QString> &password,
                           bool isSuper)
{
    if (mMode == Mode::Adding) {
        const Outcome added =
            mStore.addUser(mNewUserId, name, password.value_or(QString()), isSuper);
        if (!added) return added;
        load();
        // load() has set mIndex to 0, so the selection is moved to the end of the new list.
        mIndex = static_cast<int>(mRows.size()) - 1;
        return added;
    }
    if (mMode == Mode::Editing) {
        const auto row = current();
        if (!row)
            return Outcome::failure(QStringLiteral("The user no longer exists."),
                                    Outcome::Icon::Critical);
        const Outcome updated = mStore.updateUser(row->rowId, row->userId, name, password, isSuper);
        if (!updated) return updated;
        const int keep = mIndex;
        load();
        // Stays at the same position, held within the new list: index 4 with three rows left
        // becomes 2.
        mIndex = qBound(0, keep, static_cast<int>(mRows.size()) - 1);
        return updated;
    }
    return Outcome::success();
}

Outcome UserEditor::checkDelete() const
{
    if (mRows.size() <= 1)
        return Outcome::failure(
            QStringLiteral("At Least A User and Password should exist as default user and "
                           "password."));
    return Outcome::success();
}

Outcome UserEditor::deleteCurrent()
{
    const auto row = current();
    // Nothing selected, as while adding or on an empty list, counts as success without a delete.
    if (!row) return Outcome::success();
    const Outcome deleted = mStore.deleteUser(row->rowId);
    // A failed delete leaves the list and the selection as they were.
    if (deleted) load();
    return deleted;
}

QString UserEditor::addCaption() const
{
    return modeButtonCaption(mMode, Mode::Adding, QStringLiteral("Add"));
}

QString UserEditor::editCaption() const
{
    return modeButtonCaption(mMode, Mode::Editing, QStringLiteral("Edit"));
}

QString UserEditor::commitCaption() const
{
    // The qualifier is needed: inside the class the plain name means this method, which takes no
    // argument.
    return vorlanta::commitCaption(mMode);
}

} // namespace vorlanta
