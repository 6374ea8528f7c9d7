/*
 * Shows a report table as printable pages and sends the same table to a printer. The static show
 * finds the layout, builds the window, opens it as a child of the frame and sets the first view
 * once the event loop runs. The preview's paint request and print both paginate mTable with
 * mFormat. Two file-wide flags outlast the windows: one can hide the menus, the other carries the
 * orientation from one layout to the next.
 */
#include "finalpreviewwindow.h"

#include "reports/output/reportpainter.h"
#include "session/frame.h"
#include "widgets/messages.h"

#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorlanta {

namespace {

bool gPreviewFlag = false;
// Layouts without a page setup of their own print on whatever the last one left behind.
bool gLastWasLandscape = false;

// Landscape goes on Legal paper, portrait on A4. Full page with zero margins puts the origin at
// the corner of the paper, so any margin has to come from the drawing.
void setUpPrinter(QPrinter &printer, const PageFormat &format)
{
    printer.setFullPage(true);
    const bool landscape = format.landscape();
    const QPageSize size = landscape ? QPageSize(QPageSize::Legal) : QPageSize(QPageSize::A4);
    printer.setPageLayout(QPageLayout(
        size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setDuplex(QPrinter::DuplexNone);
}

} // namespace

void FinalPreviewWindow::setPreviewFlag()
{
    gPreviewFlag = true;
}

bool FinalPreviewWindow::previewFlag()
{
    return gPreviewFlag;
}

FinalPreviewWindow::FinalPreviewWindow(const ReportTable &table, const ReportLayout &layout,
                                       QWidget *parent)
    : QWidget(parent), mTable(table), mLayout(layout),
      mFormat(PageFormat::forSetup(layout.pageSetup, gLastWasLandscape))
{
    // mFormat has already been built from the earlier value, so the flag may change now. A layout
    // with setup None leaves it alone: after a landscape report it stays true.
    if (layout.pageSetup != ReportLayout::PageSetup::None) gLastWasLandscape = mFormat.landscape();
    setWindowTitle(table.caption(ReportTable::titleLabel()).isEmpty()
                       ? QStringLiteral("Print Preview")
                       : table.caption(ReportTable::titleLabel()).unicodeText());

    mPrinter = new QPrinter(QPrinter::HighResolution);
    setUpPrinter(*mPrinter, mFormat);
    mPreview = new QPrintPreviewWidget(mPrinter, this);
    connect(mPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        PagedReport pages(mTable, mFormat);
        ReportPainter::print(pages, *printer, nullptr);
    });

    auto *bar = new QToolBar(this);
    bar->addAction(QStringLiteral("&Print"), this, &FinalPreviewWindow::print);
    bar->addSeparator();
    bar->addAction(QStringLiteral("Zoom In"), mPreview, [this] { mPreview->zoomIn(); });
    bar->addAction(QStringLiteral("Zoom Out"), mPreview, [this] { mPreview->zoomOut(); });
    bar->addAction(QStringLiteral("Fit Width"), mPreview, [this] { mPreview->fitToWidth(); });
    bar->addSeparator();
    bar->addAction(QStringLiteral("&Close"), this, [this] {
        // In an MDI area the parent is the subwindow, and closing that removes the frame together
        // with its content.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
    });

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(mPreview, 1);
    mPreview->fitToWidth();
    resize(900, 700);
}

FinalPreviewWindow::~FinalPreviewWindow()
{
    // The preview uses the printer without owning it, so it must go first; left to QWidget's
    // destructor it would outlive mPrinter.
    delete mPreview;
    delete mPrinter;
}

int FinalPreviewWindow::pageCount() const
{
    return PagedReport(mTable, mFormat).pageCount();
}

void FinalPreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, mFormat);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog can change paper, orientation and duplex, so the layout's values are put back
    // before drawing.
    setUpPrinter(printer, mFormat);
    QString error;
    if (!ReportPainter::print(PagedReport(mTable, mFormat), printer, &error))
        showMessage(this, QStringLiteral("Printer may not be installed."),
                    Outcome::Icon::Information);
}

FinalPreviewWindow *FinalPreviewWindow::show(Frame &frame, const ReportTable &table,
                                             const QString &layoutName, bool hideMenus)
{
    const ReportLayout layout =
        ReportLayout::byName(layoutName).value_or(ReportLayout::plain(layoutName));
    auto *window = new FinalPreviewWindow(table, layout);
    const bool hides = hideMenus || layout.hidesMenus(gPreviewFlag);
    if (layout.enablesWorkingSet) {
        Frame *f = &frame;
        // The main window's widget is the context, so the connection ends if that widget goes
        // first.
        connect(window, &QObject::destroyed, frame.frameWidget(),
                [f] { f->setWorkingSetEnabled(true); });
    }
    QMdiSubWindow *sub = frame.openChild(window, hides ? ChildRole::Preview : ChildRole::Plain);
    if (sub && layout.maximised) sub->showMaximized();
    // Start at the top of the first page once the preview knows its size.
    QPrintPreviewWidget *pages = window->mPreview;
    // With the preview as context, the timer does nothing if the preview is deleted before it
    // fires.
    QTimer::singleShot(0, pages, [pages] {
        pages->fitToWidth();
        pages->setCurrentPage(1);
    });
    return window;
}

} // namespace vorlanta
