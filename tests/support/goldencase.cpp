/*
 * Reads golden case folders and builds the data folder that such a case runs on.
 * GoldenCase::read() turns the args and book files into a command line, a list of book lines and
 * the path of the expected output. makeBook() then takes those book lines, creates the company's
 * folder and runs the SQL on its book. Failures are reported through the error text, which has to
 * be a valid, empty string at the start because read() tests it for emptiness.
 */
#include "goldencase.h"
#include "outcomecheck.h"

#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/sqlconnection.h"
#include "testdata.h"

#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta::test {

namespace {

QStringList meaningfulLines(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + path;
        return {};
    }
    QStringList lines;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Only a # in the first column marks a comment. Kept lines are not trimmed.
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#'))) lines << line;
    }
    return lines;
}

} // namespace

std::optional<GoldenCase> GoldenCase::read(const QString &folder, QString *error)
{
    GoldenCase c;
    const QStringList args = meaningfulLines(testData(folder + QStringLiteral("/args")), error);
    if (args.size() != 1) {
        // A file that could not be read also gives no lines; its message is already set and must
        // not be overwritten.
        if (error->isEmpty()) *error = folder + QStringLiteral("/args: one command line");
        return std::nullopt;
    }
    c.args = QProcess::splitCommand(args.first());
    c.book = meaningfulLines(testData(folder + QStringLiteral("/book")), error);
    if (!error->isEmpty()) return std::nullopt;
    QString format = QStringLiteral("text");
    const qsizetype at = c.args.indexOf(QStringLiteral("--format"));
    // The format must be an argument of its own after --format. With --format csv the output is
    // expected.csv; without a value it stays text, which means expected.txt.
    if (at >= 0 && at + 1 < c.args.size()) format = c.args.at(at + 1);
    c.expected = folder + QStringLiteral("/expected.") +
                 (format == QLatin1String("text") ? QStringLiteral("txt") : format);
    return c;
}

bool makeBook(const QString &root, const QStringList &book, QString *error)
{
    CompanyRecord rec = coopRecord();
    const QString company = QStringLiteral("company:");
    // Company lines are gathered first because the record must be complete before the folder is
    // made. They may stand anywhere in the list, and the last one wins.
    for (const QString &line : book) {
        if (!line.startsWith(company)) continue;
        const QStringList parts = line.mid(company.size()).trimmed().split(QLatin1Char('|'));
        if (parts.size() != 3) {
            *error = QStringLiteral("company: Name|runby|add1");
            return false;
        }
        rec.name = parts.at(0);
        rec.runby = parts.at(1);
        rec.add1 = parts.at(2);
    }
    if (!makeDataFolder(root, rec, fixtureYear(), error)) return false;
    SqlConnection conn;
    if (!succeeded(conn.open(DataFolder(root).bookPath(rec.eName, fixtureYear())), error))
        return false;
    // The remaining lines run in the order written, so a statement can build on the files and
    // statements above it, and the first failure ends the run.
    for (const QString &line : book) {
        if (line.startsWith(company)) continue;
        if (line.endsWith(QLatin1String(".sql"))) {
            if (!runSqlFile(conn.db(), testData(QStringLiteral("data/") + line), error))
                return false;
            continue;
        }
        QSqlQuery q(conn.db());
        if (!q.exec(line)) {
            *error = q.lastError().text() + QStringLiteral(": ") + line;
            return false;
        }
    }
    return true;
}

} // namespace vorlanta::test
