#pragma once

#include "session/outcome.h"

#include <QString>
#include <functional>

class QWidget;

namespace vorlanta {

// How a chart window talks to the user: Yes/No questions and messages. Windows use message
// boxes; tests put answers and a record of the messages in their place.
struct Prompter
{
    std::function<bool(const QString &question, bool yesIsDefault)> ask;
    std::function<void(const Outcome &message)> tell;

    // Message boxes over `parent`.
    static Prompter boxes(QWidget *parent);

    bool question(const QString &text, bool yesIsDefault = false) const
    {
        return ask(text, yesIsDefault);
    }
    // Shows a failure (and its follow-up message); returns outcome.ok.
    bool show(const Outcome &outcome) const;
    void inform(const QString &text, Outcome::Icon icon = Outcome::Icon::Information) const
    {
        tell(Outcome{false, text, icon, {}, {}, {}});
    }
};

} // namespace vorlanta
