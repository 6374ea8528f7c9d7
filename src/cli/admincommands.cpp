// `vorlanta-cli branch ...`, `list ...` and `option ...`: the branch and counter register, the
// lookup lists and the option switches of a book.

#include "cli.h"

#include "admin/bookoptions.h"
#include "admin/branchsetting.h"
#include "admin/listregister.h"
#include "session/book.h"
#include "text/legacytext.h"

namespace vorlanta::cli {

namespace {

const char *const kBranchUsage =
    "vorlanta-cli branch list|add|rename|delete|apply ENAME YEAR [SN] [NAME] [--head]";
const char *const kListUsage =
    "vorlanta-cli list units|rooms|locations|counters ENAME YEAR [add NAME | rename SN NAME | "
    "delete SN]";
const char *const kOptionUsage = "vorlanta-cli option show ENAME YEAR | "
                                 "option set ENAME YEAR NAME on|off";

// Names are typed as Devanagari (or in the stored form) and pass the key filter, as in the
// name boxes of the windows.
QString storedName(const QString &typed)
{
    // The filter runs last, on the stored form, so a register gets exactly what the filter lets
    // through.
    return ApplyKeyFilter(UnicodeToLegacy(typed));
}

// Reads a code in base 10, so one copied from a listing works with its leading zeros: "007" gives
// 7. Text that is no number, 0 and negative values are refused. The mistake is reported here, so a
// caller only has to return BadArguments. Whether the code exists is left to the register.
bool parseCode(Context &ctx, const QString &text, qint64 *sn)
{
    bool ok = false;
    *sn = text.toLongLong(&ok);
    if (!ok || *sn <= 0) {
        usageError(ctx, QStringLiteral("'%1' is not a code (sn) of the list").arg(text));
        return false;
    }
    return true;
}

// Turns an outcome into the exit code. Success prints nothing, so a command that has something to
// show writes it before or instead of calling this.
int report(Context &ctx, const Outcome &o)
{
    if (o) return Ok;
    return failure(ctx, o.message);
}

int printRows(Context &ctx, ListRegister &reg, std::optional<qint64> applied = std::nullopt)
{
    const Result<QList<ListRow>> rows = reg.rows();
    if (!rows) return report(ctx, rows.outcome());
    for (const ListRow &r : *rows) {
        // Codes are padded to three digits, 7 as "007", while 1234 keeps its four. The name goes
        // in with the last arg(), so a "%1" inside a name is not taken for a placeholder.
        ctx.out << QStringLiteral("%1\t%2").arg(r.sn, 3, 10, QLatin1Char('0'))
                       .arg(LegacyToUnicode(r.name));
        // The marks are extra tab-separated columns after the name, and a row can carry both:
        // code, name, "head office", "applied". Without an applied code no row gets the second
        // mark.
        if (reg.kind() == ListRegister::Kind::Branch) {
            if (r.head) ctx.out << "\thead office";
            if (applied && *applied == r.sn) ctx.out << "\tapplied";
        }
        ctx.out << "\n";
    }
    return Ok;
}

// add NAME | rename SN NAME | delete SN on an open register; args start after YEAR.
int editRegister(Context &ctx, ListRegister &reg, const QString &action, QStringList args,
                 bool head, const QString &usage)
{
    qint64 sn = 0;
    // Each action wants its exact number of arguments, so an unquoted name of two words is refused
    // instead of being cut to its first word.
    if (action == QLatin1String("add")) {
        if (args.size() != 1) return usageError(ctx, QStringLiteral("add needs NAME"), usage);
        const Result<qint64> added = reg.add(storedName(args.at(0)), head);
        if (!added) return report(ctx, added.outcome());
        // The new code is printed alone and in the form the listing uses, so it can be passed
        // straight to rename or delete.
        ctx.out << QStringLiteral("%1\n").arg(*added, 3, 10, QLatin1Char('0'));
        return Ok;
    }
    if (action == QLatin1String("rename")) {
        if (args.size() != 2) return usageError(ctx, QStringLiteral("rename needs SN and NAME"), usage);
        if (!parseCode(ctx, args.at(0), &sn)) return BadArguments;
        // The flag goes along with the name: a rename typed without --head passes false, not
        // "leave as it is".
        return report(ctx, reg.rename(sn, storedName(args.at(1)), head));
    }
    if (action == QLatin1String("delete")) {
        if (args.size() != 1) return usageError(ctx, QStringLiteral("delete needs SN"), usage);
        if (!parseCode(ctx, args.at(0), &sn)) return BadArguments;
        return report(ctx, reg.remove(sn));
    }
    return usageError(ctx, QStringLiteral("unknown action '%1'").arg(action), usage);
}

} // namespace

// Takes the action, ENAME and YEAR off the front of the arguments, so what remains belongs to the
// action. list and apply are handled here because they need the branch setting; everything else,
// unknown actions included, goes to editRegister().
int runBranch(Context &ctx)
{
    QStringList args = ctx.args;
    const QString usage = QString::fromLatin1(kBranchUsage);
    if (wantsHelp(args)) {
        ctx.out << "usage: " << usage << "\n\n"
                << "  list ENAME YEAR               the registered branches (at most three)\n"
                   "  add ENAME YEAR NAME [--head]  register a branch; prints its code\n"
                   "  rename ENAME YEAR SN NAME [--head]\n"
                   "                                new name (and head-office flag)\n"
                   "  delete ENAME YEAR SN          only a branch no voucher line carries\n"
                   "  apply ENAME YEAR SN           the branch this book is entered at\n"
                   "\nA deleted branch's code is never given to a new branch.\n";
        return Ok;
    }
    // Taken out before the arguments are counted, so the flag may stand anywhere and is not
    // mistaken for part of a name: "add ENAME YEAR NAME --head" leaves just NAME for the action.
    const bool head = takeFlag(args, QStringLiteral("--head"));
    if (args.size() < 3) return usageError(ctx, QStringLiteral("branch needs an action, ENAME and YEAR"), usage);
    const QString action = args.takeFirst();
    const QString eName = args.takeFirst();
    const QString year = args.takeFirst();
    // Declared before the register and the setting that are built on it, so it is destroyed after
    // them.
    Book book;
    if (!openBook(ctx, eName, year, book)) return Failed;
    ListRegister reg(book, ListRegister::Kind::Branch);
    BranchSetting setting(book);
    if (action == QLatin1String("list")) {
        if (!args.isEmpty()) return usageError(ctx, QStringLiteral("list takes no more arguments"), usage);
        // A book without an applied branch still gets its listing, only without the "applied"
        // mark.
        const auto applied = setting.applied();
        return printRows(ctx, reg, applied ? std::optional<qint64>(applied->sn) : std::nullopt);
    }
    if (action == QLatin1String("apply")) {
        qint64 sn = 0;
        if (args.size() != 1) return usageError(ctx, QStringLiteral("apply needs SN"), usage);
        if (!parseCode(ctx, args.at(0), &sn)) return BadArguments;
        return report(ctx, setting.apply(sn));
    }
    return editRegister(ctx, reg, action, args, head, usage);
}

// Here the list's name comes first and the action last, after YEAR; with no action the list is
// printed. The edits are the ones branches use, through the same editRegister().
int runList(Context &ctx)
{
    QStringList args = ctx.args;
    const QString usage = QString::fromLatin1(kListUsage);
    if (wantsHelp(args)) {
        ctx.out << "usage: " << usage << "\n\n"
                << "Shows or edits one lookup list of a book: units (tblUnit), room numbers\n"
                   "(tblGodam), locations (tbllocation) or counters (tblCounter). A name that\n"
                   "voucher lines carry as their unit can be neither renamed nor deleted.\n";
        return Ok;
    }
    if (args.size() < 3) return usageError(ctx, QStringLiteral("list needs a list, ENAME and YEAR"), usage);
    const QString which = args.takeFirst();
    // Has no starting value: each known name sets it and any other returns, so it is set by the
    // time the register is built.
    ListRegister::Kind kind;
    if (which == QLatin1String("units")) kind = ListRegister::Kind::Unit;
    else if (which == QLatin1String("rooms")) kind = ListRegister::Kind::Room;
    else if (which == QLatin1String("locations")) kind = ListRegister::Kind::Location;
    else if (which == QLatin1String("counters")) kind = ListRegister::Kind::Counter;
    else return usageError(ctx, QStringLiteral("unknown list '%1'").arg(which), usage);
    const QString eName = args.takeFirst();
    const QString year = args.takeFirst();
    Book book;
    if (!openBook(ctx, eName, year, book)) return Failed;
    ListRegister reg(book, kind);
    if (args.isEmpty()) return printRows(ctx, reg);
    const QString action = args.takeFirst();
    // These lists have no head-office flag. As --head is not taken out here, typing it after a
    // NAME makes one argument too many and is refused.
    return editRegister(ctx, reg, action, args, false, usage);
}

// Checks every argument before the book is opened, then either prints all six switches or changes
// one.
int runOption(Context &ctx)
{
    QStringList args = ctx.args;
    const QString usage = QString::fromLatin1(kOptionUsage);
    // The order matters: a name's position is also its place in flags() and captions(), and one
    // less than its op number. Moving an entry would make set change another switch.
    static const QStringList names = {
        QStringLiteral("budget-restriction"), QStringLiteral("balance-restriction"),
        QStringLiteral("automatic-backup"),   QStringLiteral("budgeting"),
        QStringLiteral("inventory"),          QStringLiteral("merge-all-branches")};
    if (wantsHelp(args)) {
        ctx.out << "usage: " << usage << "\n\nSwitches (NAME, or op1 .. op6):\n";
        for (int i = 0; i < 6; ++i)
            ctx.out << "  op" << i + 1 << "  " << names.at(i).leftJustified(20) << ' '
                    << BookOptions::captions()[static_cast<size_t>(i)] << "\n";
        ctx.out << "\nUse Inventory Accounting (op5) is shown but never changed.\n";
        return Ok;
    }
    if (args.size() < 3) return usageError(ctx, QStringLiteral("option needs show or set, ENAME and YEAR"), usage);
    const QString action = args.takeFirst();
    const QString eName = args.takeFirst();
    const QString year = args.takeFirst();
    if (action != QLatin1String("show") && action != QLatin1String("set"))
        return usageError(ctx, QStringLiteral("unknown action '%1'").arg(action), usage);
    // Stays -1 for show, which is how the code after the reading tells show from set.
    int index = -1;
    bool value = false;
    if (action == QLatin1String("set")) {
        if (args.size() != 2) return usageError(ctx, QStringLiteral("set needs NAME and on|off"), usage);
        const QString name = args.at(0).toLower();
        // Names match in any case, while on and off below must be in lower case. The short form is
        // tried only when the full name is not found: "op3" gives 3 - 1 = 2, automatic-backup, and
        // "op7" leaves -1 and is refused.
        index = names.indexOf(name);
        if (index < 0 && name.size() == 3 && name.startsWith(QLatin1String("op")) &&
            name.at(2) >= QLatin1Char('1') && name.at(2) <= QLatin1Char('6'))
            index = name.at(2).digitValue() - 1;
        if (index < 0) return usageError(ctx, QStringLiteral("unknown option '%1'").arg(args.at(0)), usage);
        // Index 4 is inventory, reached as "inventory" or "op5", so both spellings are refused,
        // whatever value follows.
        if (index == 4)
            return failure(ctx, QStringLiteral("Use Inventory Accounting cannot be changed"));
        if (args.at(1) != QLatin1String("on") && args.at(1) != QLatin1String("off"))
            return usageError(ctx, QStringLiteral("the value is on or off"), usage);
        value = args.at(1) == QLatin1String("on");
    } else if (!args.isEmpty()) {
        return usageError(ctx, QStringLiteral("show takes no more arguments"), usage);
    }
    Book book;
    if (!openBook(ctx, eName, year, book)) return Failed;
    const Result<BookOptions> read = BookOptions::read(book);
    if (!read) return report(ctx, read.outcome());
    const BookOptions &options = *read;
    // The switches are written back as a set, so the flags just read are copied and one is
    // replaced; the other five keep their values.
    if (index >= 0) {
        std::array<bool, 6> f = options.flags();
        f[static_cast<size_t>(index)] = value;
        return report(ctx, BookOptions::fromFlags(f).write(book));
    }
    const std::array<bool, 6> f = options.flags();
    // Four tab-separated columns: short name, long name, state and caption. Either name can be
    // given back to set.
    for (int i = 0; i < 6; ++i)
        ctx.out << "op" << i + 1 << '\t' << names.at(i) << '\t' << (f[static_cast<size_t>(i)] ? "on" : "off")
                << '\t' << BookOptions::captions()[static_cast<size_t>(i)] << "\n";
    return Ok;
}

} // namespace vorlanta::cli
