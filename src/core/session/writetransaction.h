#pragma once

#include "outcome.h"

#include <QSqlDatabase>
#include <QString>

namespace vorlanta {

// A write transaction on one connection that rolls back unless committed.
//
// It starts with BEGIN IMMEDIATE, so the write lock is taken at once: a second program that
// is writing makes this one wait out the busy timeout instead of failing half-way, and a
// number read inside the transaction (largest plus one) cannot be handed out twice.
//
// Inside another WriteTransaction on the same connection it opens a savepoint instead, so an
// inner unit that fails undoes only its own work and the outer owner decides the rest. A
// transaction opened on the connection by other means is never joined: the new one refuses.
class WriteTransaction
{
public:
    explicit WriteTransaction(QSqlDatabase db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    // False when the transaction could not start; failure() says why.
    bool isActive() const { return mActive; }
    Outcome failure() const { return mFailure; }
    // True for the outermost transaction, false for a savepoint inside another one.
    bool ownsTransaction() const { return mActive && !mNested; }

    bool commit();
    void rollback();

private:
    QSqlDatabase mDb;
    QString mSavepoint;
    bool mActive = false;
    bool mNested = false;
    bool mDone = false;
    Outcome mFailure;
};

// True when the connection is inside a WriteTransaction.
bool inWriteTransaction(const QSqlDatabase &db);

} // namespace vorlanta
