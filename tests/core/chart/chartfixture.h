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

// The skeleton as `chart` prints it: level, code, parent code, name, type, stock.
inline const char *const kSkeleton = "1\t1\t\t;Dklt\tBS\tFalse\n"
                                     "1\t2\t\tkÒ+hL tyf bfloTj\tBS\tFalse\n"
                                     "1\t3\t\tcfDbfgL\tPL\tFalse\n"
                                     "1\t4\t\tvr{\tPL\tFalse\n"
                                     "2\t1\t1\trfnÚ ;Dklt\tBS\tFalse\n"
                                     "2\t2\t1\tdf}Hbft\tBS\tTrue\n"
                                     "2\t3\t1\tnufgL\tBS\tFalse\n"
                                     "2\t4\t1\tC)f tyf k]ZsL\tBS\tFalse\n"
                                     "2\t5\t1\t:yfoL ;Dklt\tBS\tFalse\n"
                                     "2\t6\t1\t:^s ;fdfg\tBS\tTrue\n"
                                     "2\t7\t1\tcf;fdLx?\tBS\tFalse\n"
                                     "2\t8\t1\tw/f}^L\tBS\tFalse\n"
                                     "2\t9\t2\trfnÚ bfloTj\tBS\tFalse\n"
                                     "2\t10\t2\tkÒ+hL vftf\tBS\tFalse\n"
                                     "2\t11\t2\tnfdf] cjlwsf] C)f\tBS\tFalse\n"
                                     "2\t12\t2\tAoj:yfx?\tBS\tFalse\n"
                                     "2\t13\t2\tzfxÚx?\tBS\tFalse\n"
                                     "2\t14\t2\tart sf]if\tBS\tFalse\n"
                                     "3\t1\t1\ta}+s vftf\tBS\tFalse\n"
                                     "3\t2\t1\tgub vftf\tBS\tFalse\n"
                                     "3\t3\t12\ts/ Aoj:yf\tBS\tFalse\n"
                                     "3\t4\t14\tclws÷GoÒg art\tBS\tFalse\n";

} // namespace vorlanta::test
