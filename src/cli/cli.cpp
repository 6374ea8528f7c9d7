/*
 * Holds what the commands share: error printing with the matching exit code, the taking of options
 * out of the argument list, and the opening of a book. Options are pulled out one by one, so what
 * is left at the end are the positional arguments, which the command then counts.
 */
#include "cli.h"

#include "calendar/datereading.h"
#include "chart/defaultchart.h"
#include "session/book.h"
#include "session/datafolder.h"
#include "session/foldernames.h"

#include <QFileInfo>

namespace vorlanta::cli {

QString Context::dataRoot() const
{
    return DataFolder::resolve(dataOption);
}

int usageError(Context &ctx, const QString &message, const QString &usage)
{
    ctx.err << "vorlanta-cli: " << message << Qt::endl;
    if (!usage.isEmpty())
        ctx.err << "usage: " << usage << Qt::endl;
    return BadArguments;
}

int failure(Context &ctx, const QString &message)
{
    ctx.err << "vorlanta-cli: " << message << Qt::endl;
    return Failed;
}

bool wantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

bool takeOption(Context &ctx, QStringList &args, const QString &name, QString *value,
                bool *present)
{
    if (present)
        *present = false;
    // Without the option the call succeeds and *value stays as it was, so callers can preset a
    // default.
    const int i = args.indexOf(name);
    if (i < 0)
        return true;
    if (i + 1 >= args.size()) {
        usageError(ctx, QStringLiteral("option %1 needs a value").arg(name));
        return false;
    }
    *value = args.at(i + 1);
    // Name and value go together: A --seed 7 B becomes A B. Just the first occurrence is taken; a
    // repeated option stays in the list and counts as an argument.
    args.remove(i, 2);
    if (present)
        *present = true;
    return true;
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

bool takeDateOption(Context &ctx, QStringList &args, const QString &name, QString *date,
                    bool *present)
{
    QString text;
    bool given = false;
    // Cleared before anything can fail, so *present is true only when *date holds a date that was
    // read.
    if (present) *present = false;
    if (!takeOption(ctx, args, name, &text, &given)) return false;
    if (!given) return true;
    const Result<QString> r = ReadBsDate(text);
    if (!r) {
        usageError(ctx, name + QStringLiteral(": ") + r.outcome().message);
        return false;
    }
    *date = *r;
    if (present) *present = true;
    return true;
}

bool openBook(Context &ctx, const QString &eName, const QString &year, Book &book)
{
    const DataFolder folder(ctx.dataRoot());
    const Result<QString> checked = checkedBookPath(folder, eName, year);
    if (!checked) {
        failure(ctx, checked.outcome().message);
        return false;
    }
    const QString &path = *checked;
    if (!QFileInfo::exists(path)) {
        failure(ctx, QStringLiteral("no book for company '%1' and fiscal year '%2' (%3)")
                         .arg(eName, year, path));
        return false;
    }
    Outcome opened = book.open(path);
    // The upgrade runs only on a book that opened, and the test below reports whichever of the two
    // steps failed. The default chart is seeded last, on the upgraded schema.
    if (opened) opened = book.upgradeSchema();
    if (!opened) {
        failure(ctx, opened.message);
        return false;
    }
    if (const Outcome seeded = seedDefaultChart(book); !seeded) {
        failure(ctx, seeded.message);
        return false;
    }
    return true;
}

} // namespace vorlanta::cli
