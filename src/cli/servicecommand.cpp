/*
 * Sets or removes the service account through AppSettings for the chosen data folder. The name
 * comes from the arguments, but the password is read from standard input, which keeps it out of
 * the process list and the shell history. Both paths check their input before they change a
 * setting, and report success only after AppSettings has returned a good outcome.
 */
#include "cli.h"

#include "session/appsettings.h"
#include "session/datafolder.h"

#include <QTextStream>

#include <cstdio>

namespace vorlanta::cli {

namespace {

const QString kUsage = QStringLiteral("vorlanta-cli service-account NAME | --clear");

const char *const kHelp =
    "usage: vorlanta-cli [--data DIR] service-account NAME\n"
    "       vorlanta-cli [--data DIR] service-account --clear\n"
    "\n"
    "Sets the service account: a login accepted without the user store, always with super\n"
    "rights, for support staff. The password is read from the first line of standard input\n"
    "and only its Argon2id hash is written to vorlanta.ini. --clear removes the account; with\n"
    "none set, only the users of the user store can log in.\n";

} // namespace

int runServiceAccount(Context &ctx)
{
    QStringList args = ctx.args;
    if (wantsHelp(args)) {
        ctx.out << kHelp;
        return Ok;
    }
    AppSettings settings(ctx.dataRoot());
    if (takeFlag(args, QStringLiteral("--clear"))) {
        if (!args.isEmpty())
            return usageError(ctx, QStringLiteral("--clear takes nothing else"), kUsage);
        if (const Outcome o = settings.clearServiceAccount(); !o) return failure(ctx, o.message);
        ctx.out << "Service account removed." << Qt::endl;
        return Ok;
    }
    // Trimmed only for this test, to refuse a blank name; the name is passed on as typed.
    if (args.size() != 1 || args.first().trimmed().isEmpty())
        return usageError(ctx, QStringLiteral("'service-account' takes one user name"), kUsage);
    QTextStream in(stdin);
    // The line end is dropped but spaces are kept as part of the password. At the end of input the
    // string is null, which counts as empty below.
    const QString password = in.readLine();
    if (password.isEmpty())
        return failure(ctx, QStringLiteral("no password on standard input; nothing was changed"));
    if (const Outcome o = settings.setServiceAccount(args.first(), password); !o)
        return failure(ctx, o.message);
    ctx.out << "Service account set for " << args.first() << "." << Qt::endl;
    return Ok;
}

} // namespace vorlanta::cli
