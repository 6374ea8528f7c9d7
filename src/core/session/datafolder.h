#pragma once

#include "outcome.h"

#include <QString>
#include <QStringList>

namespace vorlanta {

// The folder that holds everything: user store, company register, template book, the
// company books under Data/, daily backups under Temp/, and vorlanta.ini.
class DataFolder
{
public:
    explicit DataFolder(const QString &root);

    // --data DIR when given, else $VORLANTA_DATA, else the platform's application data folder.
    static QString resolve(const QString &option = {});

    // eName of the sample company the register is installed with; it can never be deleted.
    static QString sampleCompanyEName() { return QStringLiteral("Sample"); }

    QString root() const { return mRoot; }
    QString userStorePath() const;
    QString registerPath() const;
    QString templatePath() const;
    QString dataDir() const;
    QString tempDir() const;
    QString photoDir() const;
    QString companyDir(const QString &eName) const;
    QString bookFolder(const QString &eName, const QString &fiscalYear) const;
    QString bookPath(const QString &eName, const QString &fiscalYear) const;

    // Sub-folders of Data/ (the companies offered at login), in file-system order.
    QStringList companyFolders() const;
    // Sub-folders of Data/<eName>/ (its fiscal years).
    QStringList fiscalYearFolders(const QString &eName) const;

    // Creates the missing Data, Temp and Photo folders.
    Outcome ensureFolders() const;
    // Creates or completes the folder as an installation would: folders, vorlanta.ini, the
    // user store with "Administrator", the register with the sample company, the template
    // book, and a book of the current fiscal year for the sample company. Existing files are
    // completed (missing tables), never emptied.
    Outcome initialise() const;

private:
    QString mRoot;
};

} // namespace vorlanta
