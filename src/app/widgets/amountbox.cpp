/*
 * Restricts typing to an optionally negative number with commas and at most two decimals, and
 * converts between that text and a double.
 */
#include "amountbox.h"

#include <QRegularExpressionValidator>

namespace vorlanta {

AmountBox::AmountBox(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("amountBox"));
    setProperty("vorlantaAmountBox", true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9,]*(\\.[0-9]{0,2})?")), this));
    setText(QStringLiteral("0.00"));
}

double AmountBox::amount() const
{
    QString t = text();
    t.remove(QLatin1Char(','));
    return t.toDouble();
}

void AmountBox::setAmount(double value)
{
    setText(QString::number(value, 'f', 2));
}

bool AmountBox::isBlankAmount(const QString &text)
{
    return text == QLatin1String("0") || text == QLatin1String("0.00");
}

} // namespace vorlanta
