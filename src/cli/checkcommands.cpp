#include "cli.h"

namespace vorlanta::cli {

int runCheck(Context &ctx)
{
    return failure(ctx, QStringLiteral("'check' is not available yet"));
}

} // namespace vorlanta::cli
