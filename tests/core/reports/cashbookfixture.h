#pragma once

// The hand-worked book of tests/golden/day-book/book.sql in a data folder of its own (company
// "Coop", fiscal year 8182), with the command line run on it and golden files compared.

#include "../finalaccounts/finalfixture.h"

#include "session/companyregister.h"
#include "session/datafolder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace cashbook {

inline QString bookPath(const QString &root)
{
    return vorlanta::DataFolder(root).bookPath(QStringLiteral("Coop"), QStringLiteral("8182"));
}

inline bool makeDataFolder(const QString &root, QString *error)
{
    using namespace vorlanta;
    DataFolder folder(root);
    if (!folder.initialise(error)) return false;
    CompanyRegister reg(folder);
    if (!reg.open(error)) return false;
    CompanyRecord rec;
    rec.eName = QStringLiteral("Coop");
    rec.name = QStringLiteral("gdÚgf ;xsf/L ;+:yf");
    rec.runby = QStringLiteral("sf&df*f}+");
    rec.add1 = QStringLiteral("g]kfn");
    Outcome o = reg.addCompany(rec);
    if (o) o = reg.addFiscalYear(rec.eName, QStringLiteral("8182"));
    if (!o) {
        *error = o.message;
        return false;
    }
    SqlConnection conn;
    return conn.open(bookPath(root), error) &&
           fixture::runSqlFile(conn.db(),
                               fixture::testData(QStringLiteral("golden/day-book/book.sql")), error);
}

// `vorlanta-cli --data ROOT args...`: its exit code, standard output and error.
inline int runCli(const QString &root, const QStringList &args, QString *out = nullptr,
                  QString *err = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(VORLANTA_CLI), QStringList{QStringLiteral("--data"), root} + args);
    p.waitForFinished(120000);
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Compares text with a golden file line by line (VORLANTA_UPDATE_GOLDEN=1 rewrites the file).
inline void matchGolden(const QString &text, const QString &golden)
{
    const QString path = fixture::testData(QStringLiteral("golden/") + golden);
    QFile f(path);
    if (qEnvironmentVariableIntValue("VORLANTA_UPDATE_GOLDEN") == 1) {
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return;
    }
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList expected = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList got = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i)
        QVERIFY2(expected.value(i) == got.value(i),
                 qPrintable(QStringLiteral("%1 line %2:\n  expected: %3\n  actual:   %4")
                                .arg(golden)
                                .arg(i + 1)
                                .arg(expected.value(i), got.value(i))));
}

} // namespace cashbook
