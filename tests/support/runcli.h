#pragma once

// Runs the command-line program the way a user does, in a child process.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorlanta::test {

// The program (relative to the build folder, where CTest runs each test).
QString cliProgram();

struct CliRun
{
    int code = -1; // -1 when the program did not finish or crashed
    QString out;
    QString err;
};

struct CliOptions
{
    QByteArray input;          // its standard input, closed after it
    bool asOtherUser = false;  // as "nobody" when the test runs as root
    int timeoutMs = 120000;
};

// `vorlanta-cli args...`.
CliRun runCli(const QStringList &args, const CliOptions &options = {});
// `vorlanta-cli --data root args...`.
CliRun runCli(const QString &root, const QStringList &args, const CliOptions &options = {});
// The same, its exit code returned and its output in *out and *err.
int runCli(const QString &root, const QStringList &args, QString *out, QString *err = nullptr);

} // namespace vorlanta::test
