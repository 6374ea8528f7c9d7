/*
 * Turns one root folder into the paths of the stores under it, checks the names that become
 * folders, and sets up an installation. The path methods only join strings: they neither touch the
 * disk nor check names, so a name from outside belongs in checkedBookPath, which runs both checks
 * before it asks for a path. initialise works from folders to settings, user store, template book
 * and register, and ends with the sample company, which it adds through CompanyRegister.
 */
#include "datafolder.h"
#include "foldernames.h"

#include "appsettings.h"
#include "calendar/bscalendar.h"
#include "passwordhash.h"
#include "schema.h"
#include "sqlconnection.h"
#include "companyregister.h"
#include "outcome.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace vorlanta {

// A relative root is fixed against the working directory here, so a later change of that directory
// does not move the paths.
DataFolder::DataFolder(const QString &root) : mRoot(QDir(root).absolutePath()) {}

QString DataFolder::resolve(const QString &option)
{
    if (!option.isEmpty())
        return QDir(option).absolutePath();
    // A variable that is set but empty counts as not set, and the search goes on to the platform's
    // folder.
    const QString env = qEnvironmentVariable("VORLANTA_DATA");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    // The generic location carries no application name, so the program's own folder is appended by
    // hand.
    QString app = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(app).filePath(QStringLiteral("vorlanta"));
}

QString DataFolder::userStorePath() const { return mRoot + QStringLiteral("/Ps.db"); }
QString DataFolder::registerPath() const { return mRoot + QStringLiteral("/Fiscal Year.db"); }
QString DataFolder::templatePath() const { return mRoot + QStringLiteral("/Account.db"); }
QString DataFolder::dataDir() const { return mRoot + QStringLiteral("/Data"); }
QString DataFolder::tempDir() const { return mRoot + QStringLiteral("/Temp"); }
QString DataFolder::photoDir() const { return mRoot + QStringLiteral("/Photo"); }

QString companyNameProblem(const QString &eName)
{
    if (eName.isEmpty())
        return QStringLiteral("The English name is empty.");
    if (eName.size() > kMaxENameLength)
        return QStringLiteral("The English name is too long for a folder name: %1 characters, "
                              "at most %2 are allowed.")
            .arg(eName.size())
            .arg(kMaxENameLength);
    // This test also refuses "." and "..", which would otherwise lead to Data itself or to its
    // parent.
    if (eName.startsWith(QLatin1Char('.')))
        return QStringLiteral("The English name cannot start with \".\": such a folder is "
                              "hidden and the company would never be listed.");
    for (QChar c : eName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return QStringLiteral("The English name cannot contain \"/\" or \"\\\": it names "
                                  "one folder under Data.");
        // The code is printed as four hexadecimal digits, so a tab is reported as U+0009.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return QStringLiteral("The English name cannot contain control characters "
                                  "(character U+%1).")
                .arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return {};
}

QString fiscalYearProblem(const QString &year)
{
    bool digits = year.size() == 4;
    // Compared with '0' to '9' rather than by QChar::isDigit, which would also accept the digits
    // of other scripts. An empty year already failed on its length.
    for (QChar c : year)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digits ? QString()
                  : QStringLiteral("The fiscal year must be four digits (for example 8182).");
}

Result<QString> checkedBookPath(const DataFolder &folder, const QString &eName,
                                const QString &fiscalYear)
{
    // The company name is checked first, so its message wins when both are bad. Nothing looks for
    // the book itself: "Sample" and "8182" give <root>/Data/Sample/8182/Account.db whether or not
    // it exists.
    QString problem = companyNameProblem(eName);
    if (problem.isEmpty()) problem = fiscalYearProblem(fiscalYear);
    if (!problem.isEmpty()) return Outcome::failure(problem, Outcome::Icon::Critical);
    return folder.bookPath(eName, fiscalYear);
}

QString DataFolder::companyDir(const QString &eName) const
{
    return dataDir() + QLatin1Char('/') + eName;
}

QString DataFolder::bookFolder(const QString &eName, const QString &fiscalYear) const
{
    return companyDir(eName) + QLatin1Char('/') + fiscalYear;
}

QString DataFolder::bookPath(const QString &eName, const QString &fiscalYear) const
{
    return bookFolder(eName, fiscalYear) + QStringLiteral("/Account.db");
}

QStringList DataFolder::companyFolders() const
{
    // Hidden folders are left out because QDir::Hidden is not asked for. A missing Data folder
    // gives an empty list, not an error.
    return QDir(dataDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

QStringList DataFolder::fiscalYearFolders(const QString &eName) const
{
    return QDir(companyDir(eName)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

Outcome DataFolder::ensureFolders() const
{
    for (const QString &dir : {mRoot, dataDir(), tempDir(), photoDir()}) {
        // mkpath also succeeds on a folder that is already there, so this can run again on a
        // complete installation.
        if (!QDir().mkpath(dir))
            return Outcome::failure(QStringLiteral("Cannot create folder ") +
                                        QDir::toNativeSeparators(dir),
                                    Outcome::Icon::Critical);
    }
    return Outcome::success();
}

namespace {
// The caller owns the connection, so it can go on using the open file after the statements have
// run, as initialise does with the user store.
Outcome createFile(const QString &path, const QStringList &statements, SqlConnection &conn)
{
    if (const Outcome opened = conn.open(path); !opened) return opened;
    QSqlDatabase db = conn.db();
    return Schema::apply(db, statements);
}
} // namespace

// Stops at the first failure and leaves what was made so far. Each row it adds is guarded by a
// test, so another run does not add it twice.
Outcome DataFolder::initialise() const
{
    if (const Outcome made = ensureFolders(); !made) return made;
    AppSettings settings(mRoot);
    if (const Outcome o = settings.writeDefaults(); !o) return o;

    {
        SqlConnection users;
        if (const Outcome o = createFile(userStorePath(), Schema::userStoreStatements(), users); !o)
            return o;
        // Declared after the connection and therefore destroyed before it: a Qt query must not
        // outlive the connection it uses.
        QSqlQuery q(users.db());
        if (!q.exec(QStringLiteral("SELECT count(*) FROM Password")) || !q.next())
            return Outcome::fromSqlError(q.lastError());
        // Any user at all is enough to skip this, so an Administrator who was renamed is not added
        // a second time.
        if (q.value(0).toInt() == 0) {
            q.prepare(QStringLiteral("INSERT INTO Password (UserId, Uname, Password, Spare, "
                                     "super) VALUES (1, 'Administrator', ?, NULL, 1)"));
            q.addBindValue(PasswordHash::hash(settings.initialAdminPassword()));
            if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        }
    }
    {
        SqlConnection book;
        if (const Outcome o = createFile(templatePath(), Schema::bookStatements(), book); !o)
            return o;
    }
    {
        SqlConnection reg;
        if (const Outcome o = createFile(registerPath(), Schema::registerStatements(), reg); !o)
            return o;
    }
    // The sample company the installation comes with, with a book for the current year.
    CompanyRegister reg(*this);
    if (const Outcome opened = reg.open(); !opened) return opened;
    const QString sample = sampleCompanyEName();
    if (!reg.company(sample)) {
        CompanyRecord rec;
        rec.eName = sample;
        rec.name = QStringLiteral("gd'gf ;+:yf");     // the sample organisation
        rec.runby = QStringLiteral("gd'gf ;+:yf");
        rec.add1 = QStringLiteral("sf&df*f}+");        // its town
        const Outcome added = reg.addCompany(rec);
        // A refused company is let through when its folder is already on disk, and the year check
        // below still runs.
        if (!added.ok && !QFileInfo::exists(companyDir(sample))) return added;
    }
    // Looks at the folders on disk, not at the register: one year folder of any name is enough to
    // skip the new book.
    if (fiscalYearFolders(sample).isEmpty()) {
        const Outcome year = reg.addFiscalYear(sample, FiscalYearOf(BsToday()));
        if (!year.ok) return year;
    }
    return Outcome::success();
}

} // namespace vorlanta
