#pragma once

#include "session/outcome.h"

#include <QString>

class QWidget;

namespace vorlanta {

// Message boxes in the program's one form: the caption "Vorlanta", the icon the message asks
// for, and the buttons of the question.
void showMessage(QWidget *parent, const QString &text,
                 Outcome::Icon icon = Outcome::Icon::Exclamation);
// Shows a failure's message, or a success that carries one. Returns outcome.ok.
bool showOutcome(QWidget *parent, const Outcome &outcome);
// Yes/No; No is preselected unless yesIsDefault.
bool askYesNo(QWidget *parent, const QString &text, Outcome::Icon icon = Outcome::Icon::Question,
              bool yesIsDefault = false);
// OK/Cancel; OK is preselected.
bool askOkCancel(QWidget *parent, const QString &text,
                 Outcome::Icon icon = Outcome::Icon::Information);

} // namespace vorlanta
