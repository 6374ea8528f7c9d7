/*
 * Binds a Prompter's two callbacks to message boxes and shows an Outcome through them: nothing for
 * a success, the message and any follow-up for a failure.
 */
#include "prompter.h"

#include "widgets/messages.h"

#include <QPointer>
#include <QWidget>

namespace vorlanta {

Prompter Prompter::boxes(QWidget *parent)
{
    // Becomes null once the widget is destroyed, so the lambdas never keep a dangling parent.
    QPointer<QWidget> p(parent);
    Prompter pr;
    pr.ask = [p](const QString &text, bool yesIsDefault) {
        return askYesNo(p, text, Outcome::Icon::Question, yesIsDefault);
    };
    pr.tell = [p](const Outcome &o) {
        showMessage(p, o.message,
                    o.icon == Outcome::Icon::None ? Outcome::Icon::Information : o.icon);
    };
    return pr;
}

bool Prompter::show(const Outcome &outcome) const
{
    if (outcome.ok) return true;
    tell(outcome);
    if (!outcome.followUp.isEmpty())
        tell(Outcome{false, outcome.followUp, Outcome::Icon::Exclamation, {}, {}, {}});
    return false;
}

} // namespace vorlanta
