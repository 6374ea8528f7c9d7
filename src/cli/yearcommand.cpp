/*
 * Adds a fiscal year to an existing company from the command line. The arguments are checked
 * first, then the register is opened on the data folder, the company is looked up among the
 * folders, and addFiscalYear does the work. Wrong arguments end in the usage text, while later
 * refusals end as plain failures.
 */
#include "booksession.h"
#include "cli.h"

#include "session/companyregister.h"
#include "session/datafolder.h"

#include <QDir>

namespace vorlanta::cli {

namespace {
const char *const kUsage = "vorlanta-cli [--data DIR] year add ENAME YEAR";
} // namespace

int runYear(Context &ctx)
{
    QStringList args = ctx.args;
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kUsage
                << "\n\nCreates the fiscal year YEAR (four digits, e.g. 8182 for 2081/82) of\n"
                   "company ENAME: records it in the register and makes its book\n"
                   "Data/ENAME/YEAR/Account.db as a copy of the template book.\n";
        return Ok;
    }
    // The empty test comes first because first() may not be called on an empty list.
    if (args.isEmpty() || args.first() != QLatin1String("add"))
        return usageError(ctx, QStringLiteral("year needs the sub-command 'add'"),
                          QString::fromLatin1(kUsage));
    args.removeFirst();
    if (args.size() != 2)
        return usageError(ctx, QStringLiteral("year add needs ENAME and YEAR"),
                          QString::fromLatin1(kUsage));
    DataFolder folder(ctx.dataRoot());
    CompanyRegister reg(folder);
    if (!openRegister(ctx, folder, reg)) return Failed;
    // The name must equal a folder name exactly, letter case included.
    const QString eName = args.at(0);
    // Companies are offered by their folders, as in the fiscal-year window.
    if (!folder.companyFolders().contains(eName))
        return failure(ctx, QStringLiteral("Select Company from list.") +
                                QStringLiteral(" (no company folder '%1')").arg(eName));
    // The year text is passed on as typed, so a refusal from the register reaches the user in its
    // own words.
    const Outcome o = reg.addFiscalYear(eName, args.at(1));
    if (!o) return failure(ctx, o.message);
    ctx.out << "Fiscal year " << args.at(1) << " of " << eName
            << " created: " << QDir::toNativeSeparators(folder.bookPath(eName, args.at(1))) << "\n";
    return Ok;
}

} // namespace vorlanta::cli
