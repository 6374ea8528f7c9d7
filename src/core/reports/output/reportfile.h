#pragma once

#include <QByteArray>
#include <QString>

namespace vorlanta {

// Writes a finished output file in one go: to a temporary name beside it, then renamed over
// the old one, so a failed write never leaves half a report behind.
bool writeReportFile(const QString &path, const QByteArray &data, QString *error);

} // namespace vorlanta
