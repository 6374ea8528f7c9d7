#pragma once

#include "reports/reportlayout.h"
#include "session/outcome.h"

#include <QPageLayout>
#include <QPrinter>

namespace vorlanta {

struct Session;

// Page setups of the print layouts. They set up the printer object a preview prints with, so
// they apply to its next print job only; nothing is written into the system's printer
// settings. The session remembers the orientation last set, for layouts without their own.
class PageSetup
{
public:
    // The page setup of a layout: A4 portrait, Legal landscape, or (none) the orientation the
    // last page setup left. Fails with "Printer may not be installed." when no printer can be
    // used; the printer is set up all the same, so preview and PDF still work.
    static Outcome apply(QPrinter &printer, ReportLayout::PageSetup setup, Session &session);
    static Outcome PageSetupA4Portrait(QPrinter &printer, Session &session);
    static Outcome PageSetupLegalLandscape(QPrinter &printer, Session &session);
    // Orientation and duplex mode for the printer's next job. Every page setup prints
    // single-sided. A printer without a name is left as it is.
    static void ApplyPrinterDefaults(QPrinter &printer, QPrinter::DuplexMode duplex,
                                     QPageLayout::Orientation orientation);

    static bool printerInstalled();
    static QString noPrinterMessage() { return QStringLiteral("Printer may not be installed."); }
};

} // namespace vorlanta
