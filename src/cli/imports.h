#pragma once

#include "cli.h"

namespace vorlanta::cli {

// The sub-commands of `import`; args start after the sub-command name.
int importAccounts(Context &ctx, QStringList args);
int importVouchers(Context &ctx, QStringList args);
int importOpenings(Context &ctx, QStringList args);

} // namespace vorlanta::cli
