#pragma once

#include "session/schema.h"
#include "session/sqlconnection.h"

#include <QSqlDatabase>
#include <QString>
#include <QtTest>

// Writes a new, empty book (every table, view and index) at path; a fixture that cannot even
// make its book stops the test run.
inline void createEmptyBook(const QString &path)
{
    QString error;
    vorlanta::SqlConnection c;
    if (!c.open(path, &error)) qFatal("%s", qPrintable(error));
    QSqlDatabase db = c.db();
    if (!vorlanta::Schema::apply(db, vorlanta::Schema::bookStatements(), &error))
        qFatal("%s", qPrintable(error));
}
