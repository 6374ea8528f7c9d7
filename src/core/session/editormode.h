#pragma once

#include <QString>

namespace vorlanta {

// The three states of a browse/add/edit form (the Company Manager, the users window):
// browsing the stored rows, typing a new one, or editing the shown one.
enum class EditorMode
{
    Browsing,
    Adding,
    Editing
};

// The caption of the button that starts `button`'s mode: "Cancel" while that mode is on,
// else its own caption ("New", "Add", "Edit").
inline QString modeButtonCaption(EditorMode current, EditorMode button, const QString &idle)
{
    return current == button ? QStringLiteral("Cancel") : idle;
}

// The caption of the button that stores what was typed: "Save" while adding, "Update" while
// editing, "Close" while browsing.
inline QString commitCaption(EditorMode current)
{
    switch (current) {
    case EditorMode::Adding:
        return QStringLiteral("Save");
    case EditorMode::Editing:
        return QStringLiteral("Update");
    case EditorMode::Browsing:
        break;
    }
    return QStringLiteral("Close");
}

} // namespace vorlanta
