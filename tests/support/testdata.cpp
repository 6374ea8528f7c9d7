/*
 * Loads SQL files into test books, compares text with golden files and builds data folders holding
 * a registered company. makeCoopFolder ties these together: it has makeDataFolder register the
 * company and year, opens the resulting book and runs the given files on it through runSqlFile.
 * Functions that can fail return false and report through a string pointer, which callers must
 * supply because it is written without a null check.
 */
#include "testdata.h"
#include "outcomecheck.h"

#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/sqlconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta::test {

QString testData(const QString &relative)
{
    return QStringLiteral(VORLANTA_TEST_DATA "/") + relative;
}

namespace {

// Works inside the transaction runSqlFile opened and calls itself for .read lines, so included
// files commit or roll back with the outer one.
bool runSqlLines(QSqlDatabase db, const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + path;
        return false;
    }
    // Each line is executed by itself, so a statement cannot span lines.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QLatin1String read(".read ");
    QSqlQuery q(db);
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("--"))) continue;
        if (line.startsWith(read)) {
            // The name is resolved against the folder of the file that holds the .read line, so
            // ".read b.sql" in data/a.sql runs data/b.sql.
            const QString other = QFileInfo(path).dir().filePath(line.mid(read.size()).trimmed());
            if (!runSqlLines(db, other, error)) return false;
            continue;
        }
        if (!q.exec(line)) {
            *error = q.lastError().text() + QStringLiteral(": ") + line;
            return false;
        }
    }
    return true;
}

} // namespace

bool runSqlFile(QSqlDatabase db, const QString &path, QString *error)
{
    db.transaction();
    if (!runSqlLines(db, path, error)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

bool matchGolden(const QString &actual, const QString &relative, QString *diff)
{
    const QString path = testData(relative);
    QFile f(path);
    // Only the value 1 selects rewriting; nothing is compared then, and a successful open returns
    // true.
    if (qEnvironmentVariableIntValue("VORLANTA_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *diff = QStringLiteral("cannot write ") + path;
            return false;
        }
        f.write(actual.toUtf8());
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *diff = QStringLiteral("missing golden file ") + path;
        return false;
    }
    const QStringList expected = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i) {
        if (expected.value(i) != got.value(i) || (i >= expected.size()) != (i >= got.size())) {
            *diff = QStringLiteral("%1 line %2:\n  expected: %3\n  actual:   %4")
                        .arg(relative)
                        .arg(i + 1)
                        .arg(expected.value(i), got.value(i));
            return false;
        }
    }
    return true;
}

CompanyRecord coopRecord()
{
    CompanyRecord rec;
    rec.eName = fixtureCompany();
    rec.name = QStringLiteral("gdÚgf ;xsf/L ;+:yf");
    rec.runby = QStringLiteral("sf&df*f}+");
    rec.add1 = QStringLiteral("g]kfn");
    return rec;
}

bool makeDataFolder(const QString &root, const CompanyRecord &rec, const QString &year,
                    QString *error)
{
    DataFolder folder(root);
    Outcome o = folder.initialise();
    CompanyRegister reg(folder);
    // Each step runs only if the one before succeeded, so o ends up holding the first failure.
    if (o) o = reg.open();
    if (o) o = reg.addCompany(rec);
    if (o) o = reg.addFiscalYear(rec.eName, year);
    return succeeded(o, error);
}

bool makeCoopFolder(const QString &root, const QStringList &dataFiles, QString *error)
{
    const CompanyRecord rec = coopRecord();
    if (!makeDataFolder(root, rec, fixtureYear(), error)) return false;
    SqlConnection conn;
    if (!succeeded(conn.open(DataFolder(root).bookPath(rec.eName, fixtureYear())), error))
        return false;
    // Files run in the given order, each in its own transaction; if the second fails, the rows of
    // the first stay.
    for (const QString &file : dataFiles) {
        if (!runSqlFile(conn.db(), testData(file), error)) return false;
    }
    return true;
}

} // namespace vorlanta::test
