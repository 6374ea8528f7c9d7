#include "imports.h"

namespace vorlanta::cli {

namespace {

const char *const kImportUsage = "vorlanta-cli import accounts|vouchers|openings ENAME YEAR "
                                 "FILE.csv [OPTIONS]";

void printImportHelp(QTextStream &out)
{
    out << "usage: " << kImportUsage << "\n\n"
        << "  accounts ENAME YEAR FILE.csv\n"
           "      header group,ledger,subledger,account,number: creates the missing ledger\n"
           "      groups, sub-ledgers and accounts under the named primary group.\n"
           "  vouchers ENAME YEAR FILE.csv\n"
           "      header date,type,serial,narration,cheque,account,debit,credit,particular,"
           "bill\n"
           "  openings ENAME YEAR FILE.csv [--date D]\n"
           "      header account,debit,credit\n\n"
           "Names may be given in the stored form or in Devanagari. Run\n"
           "'vorlanta-cli import SUBCOMMAND --help' for details.\n";
}

} // namespace

int runImport(Context &ctx)
{
    QStringList args = ctx.args;
    if (args.isEmpty())
        return usageError(ctx, QStringLiteral("import needs a sub-command"),
                          QString::fromLatin1(kImportUsage));
    const QString sub = args.takeFirst();
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        printImportHelp(ctx.out);
        return Ok;
    }
    if (sub == QLatin1String("accounts")) return importAccounts(ctx, args);
    if (sub == QLatin1String("vouchers")) return importVouchers(ctx, args);
    if (sub == QLatin1String("openings")) return importOpenings(ctx, args);
    return usageError(ctx, QStringLiteral("unknown import '%1'").arg(sub),
                      QString::fromLatin1(kImportUsage));
}

int importAccounts(Context &ctx, QStringList args)
{
    Q_UNUSED(args);
    return failure(ctx, QStringLiteral("'import accounts' is not available yet"));
}

} // namespace vorlanta::cli
