#include "cli.h"

namespace vorlanta::cli {

int runChart(Context &ctx)
{
    return failure(ctx, QStringLiteral("'chart' is not available yet"));
}

} // namespace vorlanta::cli
