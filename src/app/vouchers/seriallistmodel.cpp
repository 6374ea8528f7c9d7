#include "seriallistmodel.h"

#include <QSqlQuery>

namespace vorlanta {

SerialListModel::SerialListModel(const QSqlDatabase &db, int branchBid, bool allBranches,
                                 QObject *parent)
    : QAbstractListModel(parent), mDb(db), mBid(branchBid), mAll(allBranches)
{
    setPrefix({});
}

void SerialListModel::setPrefix(const QString &prefix)
{
    beginResetModel();
    mPrefix = prefix.trimmed().toUpper();
    mSerials.clear();
    mAtEnd = false;
    mSerials = readAfter({}, kBatch);
    mAtEnd = mSerials.size() < kBatch;
    endResetModel();
}

// Each batch is one seek on the serial index from where the last one ended, so a batch costs
// the same at the end of the list as at its start, and no cursor stays open between batches.
QStringList SerialListModel::readAfter(const QString &last, int limit) const
{
    QStringList out;
    if (!mDb.isOpen()) return out;
    QString sql = QStringLiteral("SELECT DISTINCT Vno FROM Master WHERE Vno IS NOT NULL");
    const bool after = !last.isNull();
    if (after) sql += QStringLiteral(" AND Vno > ?");
    if (!mPrefix.isEmpty()) {
        if (!after) sql += QStringLiteral(" AND Vno >= ?");
        sql += QStringLiteral(" AND Vno < ?");
    }
    if (!mAll) sql += QStringLiteral(" AND Bid = ?");
    sql += QStringLiteral(" ORDER BY Vno LIMIT ?");
    QSqlQuery q(mDb);
    q.setForwardOnly(true);
    q.prepare(sql);
    if (after) q.addBindValue(last);
    if (!mPrefix.isEmpty()) {
        if (!after) q.addBindValue(mPrefix);
        // Every text that begins with the prefix sorts below the prefix followed by the
        // greatest character.
        q.addBindValue(mPrefix + QChar(0xFFFF));
    }
    if (!mAll) q.addBindValue(mBid);
    q.addBindValue(limit);
    if (!q.exec()) return out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

int SerialListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mSerials.size());
}

QVariant SerialListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= mSerials.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return mSerials.at(index.row());
    return {};
}

bool SerialListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !mAtEnd && !mFirstBatchOnly;
}

void SerialListModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || mAtEnd) return;
    const QStringList more =
        readAfter(mSerials.isEmpty() ? QString() : mSerials.last(), kBatch);
    mAtEnd = more.size() < kBatch;
    if (more.isEmpty()) return;
    beginInsertRows({}, int(mSerials.size()), int(mSerials.size() + more.size() - 1));
    mSerials += more;
    endInsertRows();
}

} // namespace vorlanta
