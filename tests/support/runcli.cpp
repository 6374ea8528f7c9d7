/*
 * Starts the command line program as a child process, feeds it its input and collects exit code,
 * output and errors; the overloads add the data folder and unpack the result.
 */
#include "runcli.h"

#include <QProcess>
#include <unistd.h>

namespace vorlanta::test {

QString cliProgram()
{
    return QStringLiteral(VORLANTA_CLI);
}

CliRun runCli(const QStringList &args, const CliOptions &options)
{
    QProcess p;
    if (options.asOtherUser) {
        // Files cannot be made unwritable for root: such runs happen as "nobody".
        p.setChildProcessModifier([] {
            // The group goes first, because without root it could no longer be changed. _exit ends
            // the forked child without running the parent's exit handlers.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        });
    }
    p.start(cliProgram(), args);
    p.write(options.input);
    // Closing the channel gives the program an end of input, so it cannot wait for more.
    p.closeWriteChannel();
    CliRun run;
    const bool finished = p.waitForFinished(options.timeoutMs);
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    // After a timeout or a crash the code keeps CliRun's initial value.
    if (finished && p.exitStatus() == QProcess::NormalExit) run.code = p.exitCode();
    return run;
}

CliRun runCli(const QString &root, const QStringList &args, const CliOptions &options)
{
    return runCli(QStringList{QStringLiteral("--data"), root} + args, options);
}

int runCli(const QString &root, const QStringList &args, QString *out, QString *err)
{
    const CliRun run = runCli(root, args);
    if (out) *out = run.out;
    if (err) *err = run.err;
    return run.code;
}

} // namespace vorlanta::test
