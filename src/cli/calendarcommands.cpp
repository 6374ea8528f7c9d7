#include "cli.h"

namespace vorlanta::cli {

int runCalendar(Context &ctx)
{
    return failure(ctx, QStringLiteral("'calendar' is not available yet"));
}

} // namespace vorlanta::cli
