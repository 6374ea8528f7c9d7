/*
 * Keeps the company rows of the register in step with the folders under Data/, and builds the book
 * of a new fiscal year. Adding and renaming write the row inside a transaction, change the folder
 * next and commit last, so a folder that cannot be made or renamed keeps the change from being
 * committed. Deleting touches only the row. A fiscal year is committed to the register first; its
 * folder and book follow as a separate stage, with a transaction on the new book. open() must
 * succeed before the register is queried.
 */
#include "companyregister.h"

#include "failuretext.h"
#include "foldernames.h"
#include "book.h"
#include "writetransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vorlanta {

// Trimming comes first so that dots followed by spaces are reached: "Everest.. " becomes
// "Everest". A name of dots alone becomes empty. Windows drops trailing dots from folder names, so
// a stored dot would not match the folder on disk.
QString normaliseEName(const QString &eName)
{
    QString s = eName.trimmed();
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

// The folder object is held by reference and must outlive the register.
CompanyRegister::CompanyRegister(const DataFolder &folder) : mFolder(folder) {}

Outcome CompanyRegister::open()
{
    // SQLite normally creates a database file that is missing; checking first reports the missing
    // register instead of starting with an empty one.
    if (!QFileInfo::exists(mFolder.registerPath()))
        return Outcome::failure(QStringLiteral("Company register not found: ") +
                                    QDir::toNativeSeparators(mFolder.registerPath()),
                                Outcome::Icon::Critical);
    return mConn.open(mFolder.registerPath());
}

namespace {
// Columns are read by position, so the order here must follow kSelectCompany.
CompanyRecord readCompany(const QSqlQuery &q)
{
    CompanyRecord r;
    r.compcode = q.value(0).toInt();
    r.name = q.value(1).toString();
    r.eName = q.value(2).toString();
    r.runby = q.value(3).toString();
    r.add1 = q.value(4).toString();
    r.estd = q.value(5).toString();
    return r;
}
const char *const kSelectCompany =
    "SELECT compcode, Name, eName, runby, add1, estd FROM Company";
} // namespace

QList<CompanyRecord> CompanyRegister::companies() const
{
    QList<CompanyRecord> list;
    QSqlQuery q(db());
    if (q.exec(QLatin1String(kSelectCompany) + QStringLiteral(" ORDER BY rowid"))) {
        while (q.next())
            list << readCompany(q);
    }
    return list;
}

std::optional<CompanyRecord> CompanyRegister::company(const QString &eName) const
{
    QSqlQuery q(db());
    // Should a name occur twice, the row with the lowest rowid is the one returned.
    q.prepare(QLatin1String(kSelectCompany) + QStringLiteral(" WHERE eName = ? ORDER BY rowid"));
    q.addBindValue(eName);
    if (q.exec() && q.next())
        return readCompany(q);
    return std::nullopt;
}

std::optional<CompanyRecord> CompanyRegister::companyByCode(int compcode) const
{
    QSqlQuery q(db());
    q.prepare(QLatin1String(kSelectCompany) + QStringLiteral(" WHERE compcode = ?"));
    q.addBindValue(compcode);
    if (q.exec() && q.next())
        return readCompany(q);
    return std::nullopt;
}

// Gives one above the highest code, so codes 1, 2 and 5 lead to 6 and gaps are not filled. max()
// over an empty table still returns a row, holding NULL, and numbering then starts at 1.
int CompanyRegister::nextCode() const
{
    QSqlQuery q(db());
    if (q.exec(QStringLiteral("SELECT max(compcode) FROM Company")) && q.next() &&
        !q.value(0).isNull())
        return q.value(0).toInt() + 1;
    return 1;
}

// The first failing check decides the message. Fields holding only spaces count as empty, and the
// folder rules are applied to the normalised name because that is the form stored.
Outcome CompanyRegister::checkCompany(const CompanyRecord &rec, bool updating)
{
    if (rec.eName.trimmed().isEmpty())
        return Outcome::failure(updating ? QStringLiteral("Name of Company in english letter.")
                                         : QStringLiteral("Enter Name of Company in english letter."),
                                Outcome::Icon::Exclamation, QStringLiteral("eName"));
    if (rec.name.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("Name of Company will not be Blank."),
                                Outcome::Icon::Exclamation, QStringLiteral("name"));
    if (rec.runby.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("Enter first heading."), Outcome::Icon::Exclamation,
                                QStringLiteral("runby"));
    if (rec.add1.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("Enter Second heading."),
                                Outcome::Icon::Exclamation, QStringLiteral("add1"));
    // The English name becomes a folder name: it must stay one folder under Data/.
    if (const QString problem = companyNameProblem(normaliseEName(rec.eName));
        !problem.isEmpty())
        return Outcome::failure(problem, Outcome::Icon::Exclamation, QStringLiteral("eName"));
    return Outcome::success();
}

Outcome CompanyRegister::addCompany(CompanyRecord rec)
{
    if (Outcome c = checkCompany(rec, false); !c)
        return c;
    rec.eName = normaliseEName(rec.eName);
    rec.estd = QStringLiteral("0000");
    QSqlDatabase d = db();
    // The code is read inside the write transaction, so two programs adding companies at once
    // take turns and never hand out the same code.
    WriteTransaction tx(d);
    if (!tx.isActive()) return tx.failure();
    const QString folder = mFolder.companyDir(rec.eName);
    // deleteCompany() leaves the folder on disk, so adding a deleted company under its old name
    // ends here until the folder is gone. Without this check the new row would take over the books
    // inside.
    if (QFileInfo::exists(folder))
        return Outcome::failure(QStringLiteral("Same Folder Available in ") +
                                    QDir::toNativeSeparators(mFolder.dataDir()) +
                                    QStringLiteral(".\nPlease Delete it from window explore then "
                                                   "try again."),
                                Outcome::Icon::Exclamation);
    rec.compcode = nextCode();
    QSqlQuery q(d);
    q.prepare(QStringLiteral("INSERT INTO Company (compcode, Name, eName, runby, add1, estd) "
                             "VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(rec.compcode), QVariant(rec.name), QVariant(rec.eName),
                              QVariant(rec.runby), QVariant(rec.add1), QVariant(rec.estd)})
        q.addBindValue(v);
    if (!q.exec()) return sqlFailure(q.lastError(), mFolder.registerPath());
    // The folder is made before the commit: if this fails, the function returns without
    // committing, and no row is stored that lacks its folder.
    if (!QDir().mkpath(folder)) {
        if (diskIsFull(folder))
            return Outcome::failure(diskFullText(folder), Outcome::Icon::Critical);
        return Outcome::failure(QStringLiteral("Cannot create folder ") +
                                    QDir::toNativeSeparators(folder),
                                Outcome::Icon::Critical);
    }
    if (!tx.commit()) {
        // rmdir removes only an empty folder, which this one still is; a parent made by mkpath
        // stays.
        QDir().rmdir(folder);
        return tx.failure();
    }
    return Outcome::success();
}

Outcome CompanyRegister::updateCompany(CompanyRecord rec, const QString &oldEName)
{
    if (Outcome c = checkCompany(rec, true); !c)
        return c;
    rec.eName = normaliseEName(rec.eName);
    const QString oldDir = mFolder.companyDir(oldEName);
    const QString newDir = mFolder.companyDir(rec.eName);
    // The comparison uses the normalised name, so typing "Everest." over "Everest" renames
    // nothing. A changed name with no folder on disk updates the row alone.
    const bool rename = oldEName != rec.eName && QFileInfo::exists(oldDir);
    // A file system rename may replace an empty folder at the target, so an existing one is
    // refused beforehand.
    if (rename && QFileInfo::exists(newDir))
        return Outcome::failure(QStringLiteral("Cannot rename the company folder: ") +
                                    QDir::toNativeSeparators(newDir) +
                                    QStringLiteral(" already exists."),
                                Outcome::Icon::Critical);
    QSqlDatabase d = db();
    WriteTransaction tx(d);
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(d);
    q.prepare(QStringLiteral("UPDATE Company SET Name = ?, eName = ?, runby = ?, add1 = ?, "
                             "estd = '0000' WHERE compcode = ?"));
    for (const QVariant &v : {QVariant(rec.name), QVariant(rec.eName), QVariant(rec.runby),
                              QVariant(rec.add1), QVariant(rec.compcode)})
        q.addBindValue(v);
    if (!q.exec()) return sqlFailure(q.lastError(), mFolder.registerPath());
    if (rename) {
        std::error_code ec;
        // The error_code form reports a failure as a value instead of throwing, so its text can go
        // into the message. Returning here skips the commit, and the new name is not stored.
        std::filesystem::rename(oldDir.toStdString(), newDir.toStdString(), ec);
        if (ec)
            return Outcome::failure(QStringLiteral("The company folder could not be renamed from ") +
                                        QDir::toNativeSeparators(oldDir) + QStringLiteral(" to ") +
                                        QDir::toNativeSeparators(newDir) + QStringLiteral(": ") +
                                        QString::fromStdString(ec.message()),
                                    Outcome::Icon::Critical);
    }
    if (!tx.commit()) {
        if (rename) std::filesystem::rename(newDir.toStdString(), oldDir.toStdString());
        return tx.failure();
    }
    return Outcome::success();
}

Outcome CompanyRegister::deleteCompany(int compcode, bool isSuper)
{
    if (!isSuper)
        return Outcome::failure(QStringLiteral("No authority to delete."));
    const auto rec = companyByCode(compcode);
    if (!rec)
        return Outcome::success();
    // Compared without regard to case, the same test as in CompanyEditor::prepareDelete(), so the
    // rule also holds when this method is called directly.
    if (rec->eName.compare(DataFolder::sampleCompanyEName(), Qt::CaseInsensitive) == 0)
        return Outcome::failure(QStringLiteral("It's a default, it will not be deleted."),
                                Outcome::Icon::Critical);
    QSqlQuery q(db());
    q.prepare(QStringLiteral("DELETE FROM Company WHERE compcode = ?"));
    q.addBindValue(compcode);
    if (!q.exec())
        return Outcome::fromSqlError(q.lastError());
    return Outcome::success();
}

Outcome CompanyRegister::checkFiscalYear(const QString &eName, const QString &year)
{
    if (eName.isEmpty())
        return Outcome::failure(QStringLiteral("Select Company from list."));
    if (const QString problem = companyNameProblem(eName); !problem.isEmpty())
        return Outcome::failure(problem);
    if (year.size() != 4)
        return Outcome::failure(QStringLiteral("Enter 4 digits As Fiscal Year."),
                                Outcome::Icon::Exclamation, QStringLiteral("year"));
    for (QChar c : year) {
        // isDigit() also accepts the digits of other scripts, so Devanagari "२०८१" would pass it;
        // the limit of 127 leaves just 0 to 9. Thus "2081" is accepted and "208a" refused.
        if (!c.isDigit() || c.unicode() > 127)
            return Outcome::failure(QStringLiteral("Enter Numeric Value in 4 digits."),
                                    Outcome::Icon::Exclamation, QStringLiteral("year"));
    }
    return Outcome::success();
}

QStringList CompanyRegister::recordedYears() const
{
    QStringList years;
    QSqlQuery q(db());
    if (q.exec(QStringLiteral("SELECT nyear FROM Fin_Year ORDER BY rowid"))) {
        while (q.next())
            years << q.value(0).toString();
    }
    return years;
}

Outcome CompanyRegister::addFiscalYear(const QString &eName, const QString &year)
{
    if (Outcome c = checkFiscalYear(eName, year); !c)
        return c;
    WriteTransaction tx(db());
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(db());
    q.prepare(QStringLiteral("SELECT 1 FROM Fin_Year WHERE nyear = ?"));
    q.addBindValue(year);
    if (!q.exec())
        return sqlFailure(q.lastError(), mFolder.registerPath());
    // Fin_Year rows carry no company here, so a year such as 2081 may already be there from
    // another one. It is then set to itself rather than inserted a second time.
    const bool known = q.next();
    q.prepare(known ? QStringLiteral("UPDATE Fin_Year SET nyear = ? WHERE nyear = ?")
                    : QStringLiteral("INSERT INTO Fin_Year (nyear) VALUES (?)"));
    q.addBindValue(year);
    if (known)
        q.addBindValue(year);
    if (!q.exec())
        return sqlFailure(q.lastError(), mFolder.registerPath());
    if (!tx.commit()) return tx.failure();

    const auto rec = company(eName);
    const QString folder = mFolder.bookFolder(eName, year);
    // The year is already committed at this point, so it stays recorded although the call is
    // refused. An existing folder is left as it is, with any book in it.
    if (QFileInfo::exists(folder))
        return Outcome::failure(QStringLiteral("Selected fiscal year may have in your system."));
    // Looked for before mkpath, so a missing template leaves no empty year folder behind.
    if (!QFileInfo::exists(mFolder.templatePath()))
        return Outcome::failure(QStringLiteral("Template book not found: ") +
                                    QDir::toNativeSeparators(mFolder.templatePath()),
                                Outcome::Icon::Critical);
    if (!QDir().mkpath(folder))
        return Outcome::failure(diskIsFull(folder) ? diskFullText(folder)
                                                   : QStringLiteral("Cannot create folder ") +
                                                         QDir::toNativeSeparators(folder),
                                Outcome::Icon::Critical);
    const QString bookPath = mFolder.bookPath(eName, year);
    if (const Outcome copied = snapshotFile(mFolder.templatePath(), bookPath); !copied) {
        // The check above found no such folder, so it holds just what this call put there.
        QDir(folder).removeRecursively();
        return copied;
    }
    Book book;
    if (const Outcome opened = book.open(bookPath); !opened) return opened;
    QSqlDatabase bd = book.db();
    WriteTransaction btx(bd);
    if (!btx.isActive()) return btx.failure();
    QSqlQuery clear(bd);
    QSqlQuery bq(bd);
    // The template may bring Company rows of its own. The insert is prepared first but runs after
    // the DELETE, so the book ends with one row; as both share a transaction, a failed insert does
    // not commit the deletion.
    bq.prepare(QStringLiteral("INSERT INTO Company (ename, name) VALUES (?, ?)"));
    bq.addBindValue(eName);
    bq.addBindValue(rec ? rec->name : QString());
    if (!clear.exec(QStringLiteral("DELETE FROM Company")))
        return sqlFailure(clear.lastError(), bookPath);
    if (!bq.exec()) return sqlFailure(bq.lastError(), bookPath);
    if (!btx.commit()) return btx.failure();
    return Outcome::success();
}

} // namespace vorlanta
