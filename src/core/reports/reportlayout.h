#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vorlanta {

// What a named print layout does when its preview opens: the page it needs, whether the main
// window hides its menu-bar set meanwhile, whether the preview opens maximised, and whether the
// layout fills the company headings itself.
struct ReportLayout
{
    enum class PageSetup
    {
        None,
        A4Portrait,
        LegalLandscape
    };
    enum class Menus
    {
        Shown,
        Hidden,
        Flagged // hidden only once the process-wide preview flag is set
    };

    QString name;
    PageSetup pageSetup = PageSetup::A4Portrait;
    Menus menus = Menus::Shown;
    bool maximised = false;
    bool fillsHeadings = false;
    // Closing the preview enables the main window's working set again.
    bool enablesWorkingSet = false;

    bool hidesMenus(bool previewFlag) const
    {
        return menus == Menus::Hidden || (menus == Menus::Flagged && previewFlag);
    }

    // Every layout of the program, by name (exact spelling, as the callers name them).
    static const QList<ReportLayout> &all();
    static std::optional<ReportLayout> byName(const QString &name);
    // A plain A4 portrait layout for reports that have no layout of their own.
    static ReportLayout plain(const QString &name = QStringLiteral("Report"));
};

} // namespace vorlanta
