#include "accountlookup.h"

#include "session/book.h"
#include "text/legacytext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

const QString kColumns =
    QStringLiteral("SELECT accode, name, actype, Address, pInfo, subcode FROM Acc ");

bool hasDevanagari(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0900 && c.unicode() <= 0x097F) return true;
    return false;
}

QString withoutSymbols(QString text, bool bracket)
{
    text.remove(QLatin1Char('\''));
    text.remove(QLatin1Char('#'));
    if (bracket) text.remove(QLatin1Char('['));
    return text;
}

QString listed(const QList<StatementAccount> &accounts)
{
    QStringList lines;
    for (const StatementAccount &a : accounts)
        lines << QStringLiteral("  %1  %2").arg(a.code).arg(LegacyToUnicode(a.name));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QList<StatementAccount> AccountLookup::read(const QString &where, const QVariantList &values,
                                            QString *error) const
{
    QList<StatementAccount> out;
    QSqlQuery q(mBook.db());
    q.prepare(kColumns + where);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error) *error = sqlErrorText(q.lastError());
        return out;
    }
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString(), q.value(4).toInt() != 0, q.value(5).toLongLong()});
    return out;
}

Outcome AccountLookup::byCode(qint64 code, StatementAccount *account) const
{
    QString error;
    const QList<StatementAccount> found = read(QStringLiteral("WHERE accode = ?"), {code}, &error);
    if (!error.isEmpty()) return Outcome::failure(error, Outcome::Icon::Critical);
    if (found.isEmpty())
        return Outcome::failure(QStringLiteral("No account has the code %1.").arg(code));
    *account = found.first();
    return Outcome::success();
}

Outcome AccountLookup::find(const QString &text, StatementAccount *account) const
{
    const QString t = text.trimmed();
    bool isCode = false;
    const qint64 code = t.toLongLong(&isCode);
    if (isCode) return byCode(code, account);

    const QString stored = hasDevanagari(t) ? UnicodeToLegacy(t) : t;
    QString error;
    const QList<StatementAccount> exact =
        read(QStringLiteral("WHERE upper(name) = upper(?) ORDER BY accode"), {stored}, &error);
    if (!error.isEmpty()) return Outcome::failure(error, Outcome::Icon::Critical);
    if (exact.size() == 1) {
        *account = exact.first();
        return Outcome::success();
    }
    if (exact.size() > 1)
        return Outcome::failure(
            QStringLiteral("More than one account is named '%1'; give its code:\n%2")
                .arg(t, listed(exact)));
    const QList<StatementAccount> near = candidates(stored);
    if (near.isEmpty()) return Outcome::failure(QStringLiteral("No account is named '%1'.").arg(t));
    return Outcome::failure(QStringLiteral("No account is named '%1'; accounts that begin so:\n%2")
                                .arg(t, listed(near)));
}

QList<StatementAccount> AccountLookup::candidates(const QString &typed) const
{
    const QString prefix = withoutSymbols(typed, true).toUpper();
    QList<StatementAccount> out;
    for (const StatementAccount &a :
         read(QStringLiteral("WHERE stock = 0 ORDER BY accode"), {}, nullptr)) {
        if (withoutSymbols(a.name, false).toUpper().startsWith(prefix)) out.append(a);
    }
    return out;
}

Outcome AccountLookup::dateRange(qint64 code, QString *first, QString *last) const
{
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT min(date), max(date) FROM Master WHERE code = ?"));
    q.addBindValue(code);
    if (!q.exec() || !q.next())
        return Outcome::failure(sqlErrorText(q.lastError()), Outcome::Icon::Critical);
    *first = q.value(0).toString();
    *last = q.value(1).toString();
    return Outcome::success();
}

} // namespace vorlanta
