#include "cli.h"

namespace vorlanta::cli {

int runReport(Context &ctx)
{
    return failure(ctx, QStringLiteral("'report' is not available yet"));
}

} // namespace vorlanta::cli
