#include "cli.h"

#include "session/datafolder.h"

#include <QDir>

namespace vorlanta::cli {

int runInit(Context &ctx)
{
    const QString usage = QStringLiteral("vorlanta-cli [--data DIR] init");
    if (wantsHelp(ctx.args)) {
        ctx.out << "usage: " << usage << "\n\nCreates the data folder, or completes it: user "
                                         "store, company register, template book, the sample "
                                         "company and the folders Data, Temp and Photo.\n";
        return Ok;
    }
    if (!ctx.args.isEmpty())
        return usageError(ctx, QStringLiteral("init takes no arguments"), usage);
    DataFolder folder(ctx.dataRoot());
    QString error;
    if (!folder.initialise(&error))
        return failure(ctx, error);
    ctx.out << "Data folder ready: " << QDir::toNativeSeparators(folder.root()) << "\n";
    return Ok;
}

} // namespace vorlanta::cli
