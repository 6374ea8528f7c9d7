/*
 * Takes a command from a data folder to an open company register or an open book, and prints the
 * reason wherever a step fails. The register route makes the folder ready first. The session route
 * refuses a book file that does not exist.
 */
#include "booksession.h"

#include "session/bookopening.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/foldernames.h"
#include "session/session.h"

#include <QDir>
#include <QFileInfo>

namespace vorlanta::cli {

bool ensureDataFolder(Context &ctx, const DataFolder &folder)
{
    // One missing file of the two is enough to run initialise(), so it can also meet a folder that
    // already holds the other one.
    if (QFileInfo::exists(folder.registerPath()) && QFileInfo::exists(folder.templatePath()))
        return true;
    if (const Outcome made = folder.initialise(); !made) {
        failure(ctx, made.message);
        return false;
    }
    return true;
}

bool openRegister(Context &ctx, const DataFolder &folder, CompanyRegister &reg)
{
    if (!ensureDataFolder(ctx, folder)) return false;
    const Outcome opened = reg.open();
    if (opened) return true;
    failure(ctx, opened.message);
    return false;
}

bool openSession(Context &ctx, const QString &eName, const QString &year, Session &session)
{
    const Result<QString> checked = checkedBookPath(session.folder, eName, year);
    if (!checked) {
        failure(ctx, checked.outcome().message);
        return false;
    }
    const QString &path = *checked;
    if (!QFileInfo::exists(path)) {
        failure(ctx, QStringLiteral("no book for company '%1' and fiscal year '%2' (%3)")
                         .arg(eName, year, QDir::toNativeSeparators(path)));
        return false;
    }
    // openSessionBook() receives nothing but the session, so these fields must be set before the
    // call. The checks above return earlier and leave them as they were.
    session.companyEName = eName;
    session.fiscalYear = year;
    session.bookFolder = session.folder.bookFolder(eName, year);
    session.isSuper = true;
    const Outcome o = openSessionBook(session);
    if (!o) {
        failure(ctx, o.message);
        return false;
    }
    return true;
}

} // namespace vorlanta::cli
