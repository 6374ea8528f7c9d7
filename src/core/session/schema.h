#pragma once

#include "outcome.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace vorlanta {

// Table, index and view definitions of the three kinds of database file.
class Schema
{
public:
    static QStringList userStoreStatements();
    static QStringList registerStatements();
    // Every table of an account book, the indexes and the views the empty book carries.
    static QStringList bookStatements();
    // The saved queries (views) an empty book carries, as (name, SELECT) pairs.
    static QList<QPair<QString, QString>> bookViews();

    // Runs the statements inside one transaction; the first failure rolls it back.
    static Outcome apply(QSqlDatabase &db, const QStringList &statements);
};

} // namespace vorlanta
