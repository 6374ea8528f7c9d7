/*
 * Each function here goes through run(), which puts up a modal box, waits for the answer and
 * returns the pressed button. They differ in their buttons, the preselected one and how the answer
 * becomes a result.
 */
#include "messages.h"

#include <QMessageBox>

namespace vorlanta {

namespace {
QMessageBox::Icon boxIcon(Outcome::Icon icon)
{
    switch (icon) {
    case Outcome::Icon::Information:
        return QMessageBox::Information;
    case Outcome::Icon::Exclamation:
        return QMessageBox::Warning;
    case Outcome::Icon::Critical:
        return QMessageBox::Critical;
    case Outcome::Icon::Question:
        return QMessageBox::Question;
    case Outcome::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int run(QWidget *parent, const QString &text, Outcome::Icon icon,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
        const QString &title = {})
{
    QMessageBox box(boxIcon(icon), title.isEmpty() ? QStringLiteral("Vorlanta") : title, text,
                    buttons, parent);
    box.setDefaultButton(defaultButton);
    // Left to itself Qt guesses the format, and a message that looks like HTML would lose its
    // tags.
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}
} // namespace

void showMessage(QWidget *parent, const QString &text, Outcome::Icon icon)
{
    run(parent, text, icon, QMessageBox::Ok, QMessageBox::Ok);
}

bool showOutcome(QWidget *parent, const Outcome &outcome)
{
    // A failure without an icon gets the warning sign, a success without one shows none. With an
    // empty message nothing appears, and the returned ok is the only sign of a failure.
    if (!outcome.message.isEmpty())
        run(parent, outcome.message,
            outcome.icon == Outcome::Icon::None && !outcome.ok ? Outcome::Icon::Exclamation
                                                               : outcome.icon,
            QMessageBox::Ok, QMessageBox::Ok, outcome.title);
    return outcome.ok;
}

bool askYesNo(QWidget *parent, const QString &text, Outcome::Icon icon, bool yesIsDefault)
{
    // Escape counts as No in a Yes/No box, so dismissing it gives false.
    return run(parent, text, icon, QMessageBox::Yes | QMessageBox::No,
               yesIsDefault ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

bool askOkCancel(QWidget *parent, const QString &text, Outcome::Icon icon)
{
    return run(parent, text, icon, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) ==
           QMessageBox::Ok;
}

} // namespace vorlanta
