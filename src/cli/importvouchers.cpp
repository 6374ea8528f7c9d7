#include "imports.h"

namespace vorlanta::cli {

int importVouchers(Context &ctx, QStringList args)
{
    Q_UNUSED(args);
    return failure(ctx, QStringLiteral("'import vouchers' is not available yet"));
}

int importOpenings(Context &ctx, QStringList args)
{
    Q_UNUSED(args);
    return failure(ctx, QStringLiteral("'import openings' is not available yet"));
}

} // namespace vorlanta::cli
