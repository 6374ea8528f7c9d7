#pragma once

// Outside tools the tests read written files back with (pdftotext, pdffonts, unzip).

#include <QString>
#include <QStringList>

namespace vorlanta::test {

// The tool's path, empty when it is not installed (the test then skips what needs it).
QString findTool(const QString &name);

// Runs the tool and returns its standard output.
QString toolOutput(const QString &program, const QStringList &args, int timeoutMs = 60000);

} // namespace vorlanta::test
