/*
 * Looks up outside programs on the PATH and runs one until it ends or times out, returning its
 * standard output as text.
 */
#include "tooloutput.h"

#include <QProcess>
#include <QStandardPaths>

namespace vorlanta::test {

QString findTool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString toolOutput(const QString &program, const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(timeoutMs);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace vorlanta::test
