#pragma once

#include <QSqlDatabase>

namespace vorlanta {

// A transaction on a book's connection that rolls back unless committed. When the
// connection is already inside a transaction (an import that makes many saves one unit),
// it joins it: commit and rollback are then left to the outer owner.
class BookTransaction
{
public:
    explicit BookTransaction(QSqlDatabase db) : mDb(db), mOwn(mDb.transaction()) {}
    ~BookTransaction()
    {
        if (mOwn && !mDone) mDb.rollback();
    }
    BookTransaction(const BookTransaction &) = delete;
    BookTransaction &operator=(const BookTransaction &) = delete;

    bool commit()
    {
        mDone = true;
        return !mOwn || mDb.commit();
    }
    bool ownsTransaction() const { return mOwn; }

private:
    QSqlDatabase mDb;
    bool mOwn = false;
    bool mDone = false;
};

} // namespace vorlanta
