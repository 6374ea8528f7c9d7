#include "cli.h"

namespace vorlanta::cli {

int runCompany(Context &ctx)
{
    return failure(ctx, QStringLiteral("'company' is not available yet"));
}

} // namespace vorlanta::cli
