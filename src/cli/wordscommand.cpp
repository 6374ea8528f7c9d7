#include "cli.h"

namespace vorlanta::cli {

int runWords(Context &ctx)
{
    return failure(ctx, QStringLiteral("'words' is not available yet"));
}

} // namespace vorlanta::cli
