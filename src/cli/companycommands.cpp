/*
 * Adds companies to the register from the command line. runCompany() takes off the sub-command and
 * hands the rest to addCompany(), which reads the options, opens the register (making the data
 * folder ready if needed), stores the record and reports the code it was given.
 */
#include "booksession.h"
#include "cli.h"

#include "session/companyregister.h"
#include "session/datafolder.h"
#include "text/legacytext.h"

namespace vorlanta::cli {

namespace {

const char *const kUsage =
    "vorlanta-cli [--data DIR] company add ENAME --name TEXT --heading1 TEXT --heading2 TEXT";

int addCompany(Context &ctx, QStringList args)
{
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kUsage
                << "\n\nAdds a company to the register and creates its folder Data/ENAME.\n"
                   "ENAME is the English name (also the folder name); --name is the company's\n"
                   "Nepali name, --heading1 and --heading2 the two report headings. Nepali\n"
                   "texts may be given in Devanagari or in the stored form.\n";
        return Ok;
    }
    QString name, heading1, heading2;
    // The chain stops at the first option without a value, for which takeOption() has already
    // printed the message.
    if (!takeOption(ctx, args, QStringLiteral("--name"), &name) ||
        !takeOption(ctx, args, QStringLiteral("--heading1"), &heading1) ||
        !takeOption(ctx, args, QStringLiteral("--heading2"), &heading2))
        return BadArguments;
    // With the known options gone, exactly one argument may remain. The test for a leading "--"
    // keeps a mistyped option from becoming a company name.
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return usageError(ctx, QStringLiteral("company add needs one ENAME"),
                          QString::fromLatin1(kUsage));
    DataFolder folder(ctx.dataRoot());
    CompanyRegister reg(folder);
    if (!openRegister(ctx, folder, reg)) return Failed;
    CompanyRecord rec;
    rec.eName = args.first();
    rec.name = UnicodeToLegacy(name);
    rec.runby = UnicodeToLegacy(heading1);
    rec.add1 = UnicodeToLegacy(heading2);
    const Outcome o = reg.addCompany(rec);
    if (!o) return failure(ctx, o.message);
    // The record is read back because the code is not in rec. It is looked up by the normalised
    // name, which is also the one printed.
    const auto added = reg.company(normaliseEName(rec.eName));
    // The code is padded with zeros to three digits, so 7 is printed as 007. A record that cannot
    // be read back shows as 000.
    ctx.out << "Company " << normaliseEName(rec.eName) << " added with code "
            << QStringLiteral("%1").arg(added ? added->compcode : 0, 3, 10, QLatin1Char('0'))
            << ".\n";
    return Ok;
}

} // namespace

int runCompany(Context &ctx)
{
    QStringList args = ctx.args;
    if (args.isEmpty())
        return usageError(ctx, QStringLiteral("company needs a sub-command"),
                          QString::fromLatin1(kUsage));
    const QString sub = args.takeFirst();
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        ctx.out << "usage: " << kUsage << "\n";
        return Ok;
    }
    if (sub == QLatin1String("add")) return addCompany(ctx, args);
    return usageError(ctx, QStringLiteral("unknown company command '%1'").arg(sub),
                      QString::fromLatin1(kUsage));
}

} // namespace vorlanta::cli
