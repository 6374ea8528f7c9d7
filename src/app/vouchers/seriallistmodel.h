#pragma once

#include <QAbstractListModel>
#include <QSqlDatabase>
#include <QStringList>

namespace vorlanta {

// The serial numbers of a book's vouchers in their stored order, read a batch at a time as a
// list or pop-up scrolls (a book of a million lines has a quarter of a million serials, which
// took a second or two to load whole). With a prefix it holds only the serials that begin with
// it, for a completer.
class SerialListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // Serials of the branch `branchBid`, or of every branch when `allBranches`.
    SerialListModel(const QSqlDatabase &db, int branchBid, bool allBranches,
                    QObject *parent = nullptr);

    // Starts again with the serials that begin with `prefix` (capitals, as they are stored);
    // an empty prefix lists them all.
    void setPrefix(const QString &prefix);
    // Only the first batch, never more: a completer fetches every batch it is offered, one
    // after another, so its model holds the first matches and typing narrows them.
    void setFirstBatchOnly(bool on) { mFirstBatchOnly = on; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    static constexpr int kBatch = 256;

private:
    QStringList readAfter(const QString &last, int limit) const;

    QSqlDatabase mDb;
    int mBid = 0;
    bool mAll = false;
    QString mPrefix;
    QStringList mSerials;
    bool mAtEnd = false;
    bool mFirstBatchOnly = false;
};

} // namespace vorlanta
