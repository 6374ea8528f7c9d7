#include "legacytext.h"

namespace vorlanta {

// Placeholder until the converter lands.
QString LegacyToUnicode(const QString &stored)
{
    return stored;
}

QString UnicodeToLegacy(const QString &unicode)
{
    return unicode;
}

QChar KeyFilter(QChar typed)
{
    switch (typed.unicode()) {
    case '\'':
        return QChar(0x00D2);
    case '"':
        return QChar(0x00DA);
    case '[':
        return QChar(0x00AB);
    default:
        return typed;
    }
}

QString ApplyKeyFilter(const QString &typed)
{
    QString s = typed;
    for (QChar &c : s)
        c = KeyFilter(c);
    return s;
}

} // namespace vorlanta
