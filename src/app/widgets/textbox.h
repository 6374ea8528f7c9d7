#pragma once

#include <QLineEdit>

namespace vorlanta {

// A free-text box (names, user names, search text). What the user types passes the key
// filter, so an apostrophe, a double quote or "[" never reaches the stored text.
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
};

} // namespace vorlanta
