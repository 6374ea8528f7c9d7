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

DataFolder::DataFolder(const QString &root) : mRoot(QDir(root).absolutePath()) {}

QString DataFolder::resolve(const QString &option)
{
    if (!option.isEmpty())
        return QDir(option).absolutePath();
    const QString env = qEnvironmentVariable("VORLANTA_DATA");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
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
    if (eName.startsWith(QLatin1Char('.')))
        return QStringLiteral("The English name cannot start with \".\": such a folder is "
                              "hidden and the company would never be listed.");
    for (QChar c : eName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return QStringLiteral("The English name cannot contain \"/\" or \"\\\": it names "
                                  "one folder under Data.");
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
    for (QChar c : year)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    return digits ? QString()
                  : QStringLiteral("The fiscal year must be four digits (for example 8182).");
}

QString checkedBookPath(const DataFolder &folder, const QString &eName, const QString &fiscalYear,
                        QString *error)
{
    QString problem = companyNameProblem(eName);
    if (problem.isEmpty()) problem = fiscalYearProblem(fiscalYear);
    if (!problem.isEmpty()) {
        if (error) *error = problem;
        return {};
    }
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
    return QDir(dataDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

QStringList DataFolder::fiscalYearFolders(const QString &eName) const
{
    return QDir(companyDir(eName)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

bool DataFolder::ensureFolders(QString *error) const
{
    for (const QString &dir : {mRoot, dataDir(), tempDir(), photoDir()}) {
        if (!QDir().mkpath(dir)) {
            if (error)
                *error = QStringLiteral("Cannot create folder ") + QDir::toNativeSeparators(dir);
            return false;
        }
    }
    return true;
}

namespace {
bool createFile(const QString &path, const QStringList &statements, QString *error,
                SqlConnection &conn)
{
    if (!conn.open(path, error))
        return false;
    QSqlDatabase db = conn.db();
    return Schema::apply(db, statements, error);
}
} // namespace

bool DataFolder::initialise(QString *error) const
{
    if (!ensureFolders(error))
        return false;
    AppSettings settings(mRoot);
    if (const Outcome o = settings.writeDefaults(); !o) {
        if (error) *error = o.message;
        return false;
    }

    {
        SqlConnection users;
        if (!createFile(userStorePath(), Schema::userStoreStatements(), error, users))
            return false;
        QSqlQuery q(users.db());
        if (!q.exec(QStringLiteral("SELECT count(*) FROM Password")) || !q.next()) {
            if (error)
                *error = sqlErrorText(q.lastError());
            return false;
        }
        if (q.value(0).toInt() == 0) {
            q.prepare(QStringLiteral("INSERT INTO Password (UserId, Uname, Password, Spare, "
                                     "super) VALUES (1, 'Administrator', ?, NULL, 1)"));
            q.addBindValue(PasswordHash::hash(settings.initialAdminPassword()));
            if (!q.exec()) {
                if (error)
                    *error = sqlErrorText(q.lastError());
                return false;
            }
        }
    }
    {
        SqlConnection book;
        if (!createFile(templatePath(), Schema::bookStatements(), error, book))
            return false;
    }
    {
        SqlConnection reg;
        if (!createFile(registerPath(), Schema::registerStatements(), error, reg))
            return false;
    }
    // The sample company the installation comes with, with a book for the current year.
    CompanyRegister reg(*this);
    if (!reg.open(error))
        return false;
    const QString sample = sampleCompanyEName();
    if (!reg.company(sample)) {
        CompanyRecord rec;
        rec.eName = sample;
        rec.name = QStringLiteral("gd'gf ;+:yf");     // the sample organisation
        rec.runby = QStringLiteral("gd'gf ;+:yf");
        rec.add1 = QStringLiteral("sf&df*f}+");        // its town
        const Outcome added = reg.addCompany(rec);
        if (!added.ok && !QFileInfo::exists(companyDir(sample))) {
            if (error)
                *error = added.message;
            return false;
        }
    }
    if (fiscalYearFolders(sample).isEmpty()) {
        const Outcome year = reg.addFiscalYear(sample, FiscalYearOf(BsToday()));
        if (!year.ok) {
            if (error)
                *error = year.message;
            return false;
        }
    }
    return true;
}

} // namespace vorlanta
