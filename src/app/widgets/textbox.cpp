#include "textbox.h"

#include "text/legacytext.h"

namespace vorlanta {

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    // textEdited covers typing, pasting and input methods, and never a program's setText.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString filtered = ApplyKeyFilter(t);
        if (filtered == t) return;
        const int cursor = cursorPosition();
        setText(filtered);
        setCursorPosition(cursor);
    });
}

} // namespace vorlanta
