/*
 * Sets paper, orientation and duplex mode on the printer object of a report. The two named setups
 * go through setPage(), which also records the orientation in the session; a layout without a
 * setup reads that record back, so its paper depends on which setup ran before it.
 */
#include "pagesetup.h"

#include "session/session.h"

#include <QPrinterInfo>

namespace vorlanta {

namespace {

Outcome setPage(QPrinter &printer, QPageSize::PageSizeId paper,
                QPageLayout::Orientation orientation, Session &session)
{
    printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(orientation);
    session.printLandscape = orientation == QPageLayout::Landscape;
    PageSetup::ApplyPrinterDefaults(printer, QPrinter::DuplexNone, orientation);
    // Tested last: when this fails, the printer object and the session flag have been set already.
    if (!PageSetup::printerInstalled())
        return Outcome::failure(PageSetup::noPrinterMessage(), Outcome::Icon::Information);
    return Outcome::success();
}

} // namespace

bool PageSetup::printerInstalled()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

Outcome PageSetup::PageSetupA4Portrait(QPrinter &printer, Session &session)
{
    return setPage(printer, QPageSize::A4, QPageLayout::Portrait, session);
}

Outcome PageSetup::PageSetupLegalLandscape(QPrinter &printer, Session &session)
{
    return setPage(printer, QPageSize::Legal, QPageLayout::Landscape, session);
}

void PageSetup::ApplyPrinterDefaults(QPrinter &printer, QPrinter::DuplexMode duplex,
                                     QPageLayout::Orientation orientation)
{
    // The format is tested as well as the name, because PDF output normally has no printer name
    // but still takes these settings.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty()) return;
    printer.setPageOrientation(orientation);
    printer.setDuplex(duplex);
}

Outcome PageSetup::apply(QPrinter &printer, ReportLayout::PageSetup setup, Session &session)
{
    switch (setup) {
    case ReportLayout::PageSetup::A4Portrait:
        return PageSetupA4Portrait(printer, session);
    case ReportLayout::PageSetup::LegalLandscape:
        return PageSetupLegalLandscape(printer, session);
    // printLandscape stands for paper and orientation together: true gives Legal landscape, false
    // A4 portrait. It is only read here.
    case ReportLayout::PageSetup::None:
        break;
    }
    // No page setup of its own: the paper and orientation the last one left behind.
    printer.setPageSize(QPageSize(session.printLandscape ? QPageSize::Legal : QPageSize::A4));
    printer.setPageOrientation(session.printLandscape ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
    return Outcome::success();
}

} // namespace vorlanta
