#pragma once

#include "session/book.h"
#include "session/companyregister.h"
#include "session/datafolder.h"

#include "support/runcli.h"
#include "support/testdata.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace vorlanta::test {

// A data folder with one company ("Coop") and one fiscal year ("8182"), its book copied
// from the template as `year add` makes it: the chart tables start empty.
struct ChartFixture
{
    QTemporaryDir dir;
    QString eName = QStringLiteral("Coop");
    QString year = QStringLiteral("8182");
    Book book;

    bool create()
    {
        CompanyRecord rec;
        rec.eName = eName;
        rec.name = QStringLiteral("art tyf C)f");
        rec.runby = rec.name;
        rec.add1 = QStringLiteral("sf&df*f}+");
        QString error;
        if (!test::makeDataFolder(dir.path(), rec, year, &error)) {
            qWarning() << error;
            return false;
        }
        return book.open(bookPath()).ok;
    }

    QString bookPath() const { return DataFolder(dir.path()).bookPath(eName, year); }

    // Runs vorlanta-cli on this data folder; standard output in *out, errors in *err.
    int cli(const QStringList &args, QString *out = nullptr, QString *err = nullptr) const
    {
        return runCli(dir.path(), args, out, err);
    }

    // One value of the first row of a query.
    QVariant value(const QString &sql) const
    {
        QSqlQuery q(book.db());
        if (!q.exec(sql) || !q.next()) return {};
        return q.value(0);
    }

    bool exec(const QString &sql)
    {
        QSqlQuery q(book.db());
        if (!q.exec(sql)) {
            qWarning() << sql << q.lastError().text();
            return false;
        }
        return true;
    }
};

} // namespace vorlanta::test
