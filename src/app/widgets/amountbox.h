#pragma once

#include <QLineEdit>

namespace vorlanta {

// A box for an amount: right-aligned, "0.00" when empty, cleared on entry while it holds only
// "0" or "0.00" so the user types straight in. Separators typed or pasted are ignored when read.
class AmountBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit AmountBox(QWidget *parent = nullptr);

    double amount() const;
    void setAmount(double value);
    // True for the two texts that the box clears on entry.
    static bool isBlankAmount(const QString &text);
};

} // namespace vorlanta
