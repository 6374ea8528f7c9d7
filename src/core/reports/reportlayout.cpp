/*
 * Holds the fixed table of named print layouts and the lookups over it. A file-local helper turns
 * one line of settings into a ReportLayout, and the table is built from such lines on first use.
 * Lookups hand out copies, so a caller may change its result without touching the table. A name
 * absent from the table gives no layout, and the plain one can stand in for it.
 */
#include "reportlayout.h"

namespace vorlanta {

namespace {

using P = ReportLayout::PageSetup;
using M = ReportLayout::Menus;

// The two booleans without defaults are maximised, then headings; swapping them still compiles.
ReportLayout layout(const char *name, P page, M menus, bool maximised, bool headings,
                    bool enablesWorkingSet = false)
{
    ReportLayout l;
    l.name = QString::fromLatin1(name);
    l.pageSetup = page;
    l.menus = menus;
    l.maximised = maximised;
    l.fillsHeadings = headings;
    l.enablesWorkingSet = enablesWorkingSet;
    return l;
}

} // namespace

const QList<ReportLayout> &ReportLayout::all()
{
    // Built once, on the first call, and shared by later ones through the returned reference.
    static const QList<ReportLayout> layouts = {
        layout("AcLedger", P::A4Portrait, M::Hidden, true, true),
        layout("AcLedger1", P::A4Portrait, M::Shown, false, false),
        layout("GLedger", P::A4Portrait, M::Shown, false, false),
        layout("DayBook", P::A4Portrait, M::Hidden, true, false),
        layout("Voucher_Print", P::A4Portrait, M::Hidden, false, true),
        layout("Multi_report", P::A4Portrait, M::Hidden, false, true),
        layout("Trial_Balance", P::A4Portrait, M::Flagged, true, true, true),
        layout("PLac", P::A4Portrait, M::Flagged, false, true),
        layout("balancesheet1", P::A4Portrait, M::Flagged, false, false),
        layout("Ac_Balance", P::A4Portrait, M::Hidden, true, true),
        layout("MonthlyReport", P::LegalLandscape, M::Hidden, false, false),
        layout("M_Report", P::A4Portrait, M::Hidden, false, false),
        layout("PReports", P::None, M::Shown, false, true),
        layout("TrialDetails", P::A4Portrait, M::Flagged, false, false, true),
        layout("Comparisions", P::LegalLandscape, M::Flagged, false, false),
        layout("FReports", P::A4Portrait, M::Shown, false, false),
        layout("FReportBS", P::A4Portrait, M::Shown, false, false),
        layout("Ledger_Trial1", P::A4Portrait, M::Hidden, false, true),
        layout("BankCash", P::LegalLandscape, M::Shown, false, true),
        layout("Ac_Bal", P::A4Portrait, M::Shown, false, true),
        layout("AccountStructure", P::A4Portrait, M::Flagged, false, true),
        layout("OpeningBal", P::A4Portrait, M::Hidden, true, false),
        layout("Opening_Only", P::A4Portrait, M::Hidden, true, true),
    };
    return layouts;
}

// The match is case-sensitive: "PLac" is found, "plac" gives nullopt.
std::optional<ReportLayout> ReportLayout::byName(const QString &name)
{
    for (const ReportLayout &l : all()) {
        if (l.name == name) return l;
    }
    return std::nullopt;
}

ReportLayout ReportLayout::plain(const QString &name)
{
    ReportLayout l = layout("", P::A4Portrait, M::Shown, false, false);
    // Set afterwards as a QString, because the helper reads its name as Latin-1 and could not
    // carry other characters.
    l.name = name;
    return l;
}

} // namespace vorlanta
