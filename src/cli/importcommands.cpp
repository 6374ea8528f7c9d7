#include "cli.h"

namespace vorlanta::cli {

int runImport(Context &ctx)
{
    return failure(ctx, QStringLiteral("'import' is not available yet"));
}

} // namespace vorlanta::cli
