#include "cli.h"

namespace vorlanta::cli {

int runLegacy(Context &ctx)
{
    return failure(ctx, QStringLiteral("'legacy' is not available yet"));
}

} // namespace vorlanta::cli
