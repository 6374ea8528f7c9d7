#include "outcome.h"

#include <QSqlError>

namespace vorlanta {

QString sqlErrorText(const QSqlError &error)
{
    QString number = error.nativeErrorCode();
    if (number.isEmpty())
        number = QString::number(static_cast<int>(error.type()));
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return number + QStringLiteral(": ") + text;
}

Outcome Outcome::fromSqlError(const QSqlError &error)
{
    return failure(sqlErrorText(error), Icon::Critical);
}

} // namespace vorlanta
