#include "reportfonts.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QStandardPaths>
#include <QStringList>

namespace vorlanta {

namespace {

struct Loaded
{
    bool done = false;
    QString devanagari;
    QString latin;
    QString error;
};

Loaded &state()
{
    // Font registration is process-wide in Qt; this only remembers what was found.
    static Loaded loaded;
    return loaded;
}

QStringList fontFolders()
{
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    dirs << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    for (const QString &d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << d + QStringLiteral("/fonts");
    dirs.removeDuplicates();
    return dirs;
}

// Registers the first file of that name found in the font folders; returns its family.
QString registerFile(const QStringList &fileNames)
{
    for (const QString &dir : fontFolders()) {
        QDirIterator it(dir, fileNames, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const int id = QFontDatabase::addApplicationFont(it.next());
            if (id >= 0) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty()) return families.first();
            }
        }
    }
    return {};
}

} // namespace

Outcome ReportFonts::ensureLoaded()
{
    Loaded &s = state();
    if (!s.done) {
        s.done = true;
        const QString wanted = QStringLiteral("Noto Sans Devanagari");
        if (QFontDatabase::hasFamily(wanted)) {
            s.devanagari = wanted;
        } else {
            s.devanagari = registerFile({QStringLiteral("NotoSansDevanagari-Regular.ttf"),
                                         QStringLiteral("NotoSansDevanagari-Bold.ttf")});
            registerFile({QStringLiteral("NotoSansDevanagari-Bold.ttf")});
        }
        if (s.devanagari.isEmpty()) {
            const QStringList any = QFontDatabase::families(QFontDatabase::Devanagari);
            if (!any.isEmpty()) s.devanagari = any.first();
        }
        const QString latin = QStringLiteral("Noto Sans");
        if (QFontDatabase::hasFamily(latin)) {
            s.latin = latin;
        } else {
            s.latin = registerFile({QStringLiteral("NotoSans-Regular.ttf")});
            registerFile({QStringLiteral("NotoSans-Bold.ttf")});
        }
        if (s.devanagari.isEmpty())
            s.error = QStringLiteral("No Devanagari font found (install fonts-noto-core)");
    }
    if (s.devanagari.isEmpty()) return Outcome::failure(s.error, Outcome::Icon::Critical);
    return Outcome::success();
}

QString ReportFonts::devanagariFamily()
{
    ensureLoaded();
    return state().devanagari;
}

QString ReportFonts::latinFamily()
{
    ensureLoaded();
    return state().latin;
}

static QFont makeFont(bool bold)
{
    QFont f;
    QStringList families;
    // Devanagari first: it carries digits and punctuation as well, and its shaping must not be
    // tried with a Latin face; Latin letters fall through to the second face.
    if (!ReportFonts::devanagariFamily().isEmpty()) families << ReportFonts::devanagariFamily();
    if (!ReportFonts::latinFamily().isEmpty()) families << ReportFonts::latinFamily();
    families << QStringLiteral("sans-serif");
    f.setFamilies(families);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

QFont ReportFonts::font(qreal pointSize, bool bold)
{
    QFont f = makeFont(bold);
    f.setPointSizeF(pointSize);
    return f;
}

QFont ReportFonts::faceFont(const QString &family, qreal pointSize, bool bold)
{
    QFont f(family);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    f.setPointSizeF(pointSize);
    return f;
}

QFont ReportFonts::layoutFont(bool bold)
{
    QFont f = makeFont(bold);
    f.setPixelSize(layoutPixelSize);
    return f;
}

} // namespace vorlanta
