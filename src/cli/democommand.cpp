#include "cli.h"

namespace vorlanta::cli {

int runDemo(Context &ctx)
{
    return failure(ctx, QStringLiteral("'demo' is not available yet"));
}

} // namespace vorlanta::cli
