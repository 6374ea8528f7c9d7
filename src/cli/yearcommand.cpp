#include "cli.h"

namespace vorlanta::cli {

int runYear(Context &ctx)
{
    return failure(ctx, QStringLiteral("'year' is not available yet"));
}

} // namespace vorlanta::cli
