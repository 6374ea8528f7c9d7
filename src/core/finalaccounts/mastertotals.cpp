#include "mastertotals.h"

#include "session/book.h"
#include "session/outcome.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vorlanta {

int MasterTotals::addWindow(const DateWindow &window)
{
    const qsizetype i = mWindows.indexOf(window);
    if (i >= 0) return static_cast<int>(i);
    mWindows.append(window);
    return static_cast<int>(mWindows.size() - 1);
}

bool MasterTotals::load(const Book &book, std::optional<int> branch, QString *error)
{
    // One sum pair per window; dates are bound, never spliced into the text.
    QString select = QStringLiteral("SELECT code, count(*)");
    QVariantList binds;
    for (const DateWindow &w : mWindows) {
        QStringList conditions;
        QVariantList wb;
        if (!w.from.isEmpty()) {
            conditions << QStringLiteral("date >= ?");
            wb << w.from;
        }
        if (!w.to.isEmpty()) {
            conditions << (w.toExclusive ? QStringLiteral("date < ?")
                                         : QStringLiteral("date <= ?"));
            wb << w.to;
        }
        if (conditions.isEmpty()) {
            select += QStringLiteral(", total(debit), total(credit)");
            continue;
        }
        const QString cond = conditions.join(QStringLiteral(" AND "));
        select += QStringLiteral(", total(CASE WHEN %1 THEN debit END), "
                                 "total(CASE WHEN %1 THEN credit END)")
                      .arg(cond);
        binds << wb << wb;
    }
    select += QStringLiteral(" FROM Master");
    if (branch) {
        select += QStringLiteral(" WHERE Bid = ?");
        binds << *branch;
    }
    select += QStringLiteral(" GROUP BY code");

    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    if (!q.prepare(select)) {
        if (error) *error = sqlErrorText(q.lastError());
        return false;
    }
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error) *error = sqlErrorText(q.lastError());
        return false;
    }
    mRows.clear();
    const int n = static_cast<int>(mWindows.size());
    while (q.next()) {
        Row row;
        row.lines = q.value(1).toLongLong();
        row.sums.resize(n);
        for (int i = 0; i < n; ++i) {
            row.sums[i].debit = q.value(2 + 2 * i).toDouble();
            row.sums[i].credit = q.value(3 + 2 * i).toDouble();
        }
        mRows.insert(q.value(0).toLongLong(), row);
    }
    return true;
}

LineSums MasterTotals::sums(qint64 code, int window) const
{
    const auto it = mRows.constFind(code);
    if (it == mRows.constEnd() || window < 0 || window >= it->sums.size()) return {};
    return it->sums.at(window);
}

qint64 MasterTotals::lineCount(qint64 code) const
{
    const auto it = mRows.constFind(code);
    return it == mRows.constEnd() ? 0 : it->lines;
}

} // namespace vorlanta
