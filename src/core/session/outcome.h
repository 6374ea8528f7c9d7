#pragma once

#include <QString>

class QSqlError;

namespace vorlanta {

// The result of a core operation that a window or the command line reports to the user:
// either success, or a message with the icon to show it under and the field to focus.
struct Outcome
{
    enum class Icon { None, Information, Exclamation, Critical, Question };

    bool ok = true;
    QString message;
    Icon icon = Icon::None;
    QString field; // object name of the field that should take the focus, if any
    QString title; // caption of the message box, when the message has its own
    QString followUp; // a second message shown after the first, when the refusal has one
    bool stopped = false; // the user stopped the work: nothing failed, nothing was done

    static Outcome success() { return {}; }
    static Outcome failure(const QString &message, Icon icon = Icon::Exclamation,
                           const QString &field = {}, const QString &title = {})
    {
        return Outcome{false, message, icon, field, title, {}};
    }
    // Work the user stopped before it was done; the message says so (a status line, not an
    // error box).
    static Outcome stop(const QString &message)
    {
        Outcome stopped = failure(message, Icon::None);
        stopped.stopped = true;
        return stopped;
    }
    // A database error in the form users know: the error number, ": " and its description.
    static Outcome fromSqlError(const QSqlError &error);

    explicit operator bool() const { return ok; }
};

// "number: description" for a database error.
QString sqlErrorText(const QSqlError &error);

} // namespace vorlanta
