/*
 * Resolves typed text to an account and collects near matches. find() takes a number as a code and
 * hands it to byCode(); other text is put into the stored form if it holds Devanagari, matched
 * exactly by SQL, and failing that passed to candidates() to fill the error message. These account
 * queries go through read(), which joins a WHERE clause to one shared column list. Nothing is
 * cached, so each call reads the book afresh.
 */
#include "accountlookup.h"

#include "session/book.h"
#include "text/legacytext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

// read() fetches these columns by position, so a change of order here must be made there too.
const QString kColumns =
    QStringLiteral("SELECT accode, name, actype, Address, pInfo, subcode FROM Acc ");

bool hasDevanagari(const QString &text)
{
    // U+0900 to U+097F is the Unicode Devanagari block; one such character is enough for the whole
    // text to be converted.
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

Result<QList<StatementAccount>> AccountLookup::read(const QString &where,
                                                    const QVariantList &values) const
{
    QSqlQuery q(mBook.db());
    // The clause enters the SQL as written, so typed text belongs in values, which are bound to
    // the question marks in order.
    q.prepare(kColumns + where);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return Outcome::failure(sqlErrorText(q.lastError()), Outcome::Icon::Critical);
    QList<StatementAccount> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString(), q.value(4).toInt() != 0, q.value(5).toLongLong()});
    return out;
}

Result<StatementAccount> AccountLookup::byCode(qint64 code) const
{
    const auto found = read(QStringLiteral("WHERE accode = ?"), {code});
    if (!found) return found.outcome();
    if (found->isEmpty())
        return Outcome::failure(QStringLiteral("No account has the code %1.").arg(code));
    return found->first();
}

Result<StatementAccount> AccountLookup::find(const QString &text) const
{
    const QString t = text.trimmed();
    bool isCode = false;
    // Text that parses as a number is taken as a code even if an account bears it as its name. A
    // number too large for qint64 fails the conversion and is tried as a name.
    const qint64 code = t.toLongLong(&isCode);
    if (isCode) return byCode(code);

    const QString stored = hasDevanagari(t) ? UnicodeToLegacy(t) : t;
    // Stock accounts can match here, unlike in candidates(), because the clause has no stock
    // filter.
    const auto named =
        read(QStringLiteral("WHERE upper(name) = upper(?) ORDER BY accode"), {stored});
    if (!named) return named.outcome();
    const QList<StatementAccount> &exact = *named;
    if (exact.size() == 1) return exact.first();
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
    // An empty prefix matches every name, so empty input lists the chart's accounts less the stock
    // ones.
    const QString prefix = withoutSymbols(typed, true).toUpper();
    QList<StatementAccount> out;
    // A failed read lists no candidates, as an empty chart would.
    const auto all = read(QStringLiteral("WHERE stock = 0 ORDER BY accode"), {});
    for (const StatementAccount &a : all.valueOr({})) {
        if (withoutSymbols(a.name, false).toUpper().startsWith(prefix)) out.append(a);
    }
    return out;
}

Result<VoucherDates> AccountLookup::dateRange(qint64 code) const
{
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT min(date), max(date) FROM Master WHERE code = ?"));
    q.addBindValue(code);
    // An aggregate without GROUP BY yields one row even when no line matches; min and max are then
    // NULL and read as empty strings.
    if (!q.exec() || !q.next())
        return Outcome::failure(sqlErrorText(q.lastError()), Outcome::Icon::Critical);
    return VoucherDates{q.value(0).toString(), q.value(1).toString()};
}

} // namespace vorlanta
