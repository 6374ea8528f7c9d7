/*
 * Voucher lines in Master are re-pointed from one account to another, optionally limited to listed
 * vouchers. A typed name becomes a code, check() rejects a code of 0, count() supplies the number
 * for the question and merge() does the update. Both count() and merge() take their filter from
 * voucherCondition(), so they select the same lines as long as book and request stay unchanged in
 * between.
 */
#include "accountmerge.h"

#include "booktransaction.h"
#include "session/book.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

// Typing just "#" leaves an empty prefix, which matches every account name. A failed query gives
// an empty list, the same as no match.
QList<AccountMerge::Choice> AccountMerge::pickList(const QString &typed) const
{
    QString text = typed;
    text.remove(QLatin1Char('\'')).remove(QLatin1Char('[')).remove(QLatin1Char('#'));
    QSqlQuery q(mBook.db());
    // substr instead of LIKE: the typed text may hold % or _, which LIKE would take as
    // wildcards.
    q.prepare(QStringLiteral("SELECT accode, name FROM Acc WHERE upper(substr(name, 1, "
                             "length(:t))) = upper(:t) ORDER BY name, accode"));
    q.bindValue(QStringLiteral(":t"), text);
    QList<Choice> out;
    if (!q.exec()) return out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

// When several accounts share the name, the lowest accode wins. A query error also returns 0,
// which check() then reports as an account not selected.
qint64 AccountMerge::codeByName(const QString &name) const
{
    if (name.isEmpty()) return 0;
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT accode FROM Acc WHERE name = ? ORDER BY accode LIMIT 1"));
    q.addBindValue(name);
    if (!q.exec() || !q.next()) return 0;
    return q.value(0).toLongLong();
}

// A hyphen becomes a comma first, so it obeys the same rule: a character before it and no comma on
// either side. In "12,15" a comma is refused at cursor 0, 2 and 3 but accepted at 1. The cursor
// must not exceed the text's length, because the character before it is read.
QChar AccountMerge::filterVoucherKey(const QString &text, int cursor, QChar key)
{
    if (key == QLatin1Char('-')) key = QLatin1Char(',');
    if (key.isDigit() && key.unicode() < 128) return key;
    if (key != QLatin1Char(',')) return {};
    if (cursor <= 0) return {};
    if (text.at(cursor - 1) == QLatin1Char(',')) return {};
    if (cursor < text.size() && text.at(cursor) == QLatin1Char(',')) return {};
    return key;
}

// Collects the digit runs and joins them, so "12 - 15,,7," becomes "12,15,7". A hyphen does not
// span a range: "12-15" means vouchers 12 and 15.
QString AccountMerge::normaliseVoucherList(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QStringList numbers;
    for (auto it = digits.globalMatch(text); it.hasNext();)
        numbers << it.next().captured();
    return numbers.join(QLatin1Char(','));
}

QList<qint64> AccountMerge::voucherNumbers(const QString &list)
{
    QList<qint64> out;
    for (const QString &part :
         normaliseVoucherList(list).split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << part.toLongLong();
    return out;
}

Outcome AccountMerge::check(const Request &request)
{
    if (request.sourceCode == 0)
        return Outcome::failure(QStringLiteral("Source acname is not selected properly."),
                                Outcome::Icon::Exclamation, QStringLiteral("source"));
    if (request.targetCode == 0)
        return Outcome::failure(QStringLiteral("Target acname is not selected properly."),
                                Outcome::Icon::Exclamation, QStringLiteral("target"));
    return Outcome::success();
}

// Fills numbers in the order of the question marks. The fragment goes at the end of the statement,
// so callers bind their own values first and the numbers last.
QString AccountMerge::voucherCondition(const Request &request, QList<qint64> &numbers) const
{
    if (!request.onlyVouchers) return {};
    numbers = voucherNumbers(request.voucherList);
    // A ticked box with no numbers chooses no voucher.
    if (numbers.isEmpty()) return QStringLiteral(" AND 0 = 1");
    QStringList marks;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral(" AND voucher_no IN (%1)").arg(marks.join(QLatin1Char(',')));
}

Result<qint64> AccountMerge::count(const Request &request) const
{
    QList<qint64> numbers;
    const QString cond = voucherCondition(request, numbers);
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("SELECT count(code) FROM Master WHERE code = ?") + cond);
    q.addBindValue(request.sourceCode);
    for (qint64 n : numbers)
        q.addBindValue(n);
    if (!q.exec() || !q.next()) return Outcome::fromSqlError(q.lastError());
    return q.value(0).toLongLong();
}

QString AccountMerge::question(qint64 lines)
{
    return QString::number(lines) +
           QStringLiteral(" Record(s) are going to be merged. Are you sure to continue?");
}

QString AccountMerge::resultText(qint64 lines)
{
    return QString::number(lines) + QStringLiteral(" Record(s) has been merged.");
}

Result<qint64> AccountMerge::merge(const Request &request)
{
    if (Outcome o = check(request); !o) return o;
    QSqlQuery sub(mBook.db());
    // Master lines carry their own subcode, so the target's is fetched to replace it; a target
    // code not in Acc stops here, before the transaction opens. The request's targetName is
    // written as given and must belong to targetCode.
    sub.prepare(QStringLiteral("SELECT subcode FROM Acc WHERE accode = ?"));
    sub.addBindValue(request.targetCode);
    if (!sub.exec()) return Outcome::fromSqlError(sub.lastError());
    if (!sub.next())
        return Outcome::failure(QStringLiteral("Target acname is not selected properly."),
                                Outcome::Icon::Exclamation, QStringLiteral("target"));
    const QVariant subcode = sub.value(0);

    QList<qint64> numbers;
    const QString cond = voucherCondition(request, numbers);
    BookTransaction tx(mBook.db());
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(mBook.db());
    q.prepare(QStringLiteral("UPDATE Master SET code = ?, acname = ?, subcode = ? WHERE code = ?") +
              cond);
    q.addBindValue(request.targetCode);
    q.addBindValue(request.targetName);
    q.addBindValue(subcode);
    q.addBindValue(request.sourceCode);
    for (qint64 n : numbers)
        q.addBindValue(n);
    if (!q.exec()) return Outcome::fromSqlError(q.lastError());
    // Taken from the UPDATE itself, so lines added since count() was called are included; 0 is a
    // success too.
    const qint64 n = q.numRowsAffected();
    if (!tx.commit()) return tx.failure();
    return n;
}

} // namespace vorlanta
