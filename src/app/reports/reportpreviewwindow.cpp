#include "reportpreviewwindow.h"

#include "pagesetup.h"
#include "reporthandoff.h"
#include "reports/output/listcopy.h"
#include "reports/output/pagedreport.h"
#include "reports/output/pdfwriter.h"
#include "reports/output/reportfonts.h"
#include "reports/output/reportpainter.h"
#include "reports/output/spreadsheetwriter.h"
#include "reports/reportheadings.h"
#include "session/frame.h"
#include "session/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorlanta {

ReportPreviewWindow::ReportPreviewWindow(Session &session, ReportTable table, ReportLayout layout,
                                         QWidget *parent)
    : QWidget(parent), mSession(session), mTable(std::move(table)), mLayout(std::move(layout)),
      mPrinter(QPrinter::HighResolution)
{
    ReportFonts::ensureLoaded();
    if (mLayout.fillsHeadings) mTable.fillStandardHeadings(ReportHeadings::fromSession(mSession));
    mHidesMenus = mLayout.hidesMenus(mSession.previewFlag);

    const Outcome setup = PageSetup::apply(mPrinter, mLayout.pageSetup, mSession);
    if (!setup) mPrinterMessage = setup.message;
    mPrinter.setFullPage(true);
    mPrinter.setDocName(mTable.name());

    QString title = mTable.caption(ReportTable::titleLabel()).unicodeText();
    if (title.isEmpty()) title = mLayout.name;
    setWindowTitle(title);
    setObjectName(QStringLiteral("ReportPreviewWindow"));

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mPreview = new QPrintPreviewWidget(&mPrinter, this);
    mPreview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    mPageLabel = new QLabel(this);
    mPageLabel->setObjectName(QStringLiteral("pageLabel"));

    const auto add = [&](const QString &text, QKeySequence key, auto slot) {
        QAction *a = bar->addAction(text, this, slot);
        if (!key.isEmpty()) {
            // Several previews share the main window: each answers its keys while it has the
            // focus.
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        return a;
    };
    // Ctrl+P is the main window's Print, which comes here when the preview is the active child.
    add(QStringLiteral("&Print..."), QKeySequence(), &ReportPreviewWindow::printDialog);
    add(QStringLiteral("Page &Setup..."), QKeySequence(), &ReportPreviewWindow::pageSetupDialog);
    add(QStringLiteral("Save &PDF..."), QKeySequence(), &ReportPreviewWindow::savePdfDialog);
    add(QStringLiteral("Save &XLSX..."), QKeySequence(), &ReportPreviewWindow::saveXlsxDialog);
    add(QStringLiteral("Spreadsheet"), QKeySequence(), &ReportPreviewWindow::handToSpreadsheet);
    bar->addSeparator();
    add(QStringLiteral("First"), QKeySequence(Qt::CTRL | Qt::Key_Home),
        [this] { mPreview->setCurrentPage(1); });
    add(QStringLiteral("Previous"), QKeySequence(Qt::Key_PageUp),
        [this] { mPreview->setCurrentPage(mPreview->currentPage() - 1); });
    add(QStringLiteral("Next"), QKeySequence(Qt::Key_PageDown),
        [this] { mPreview->setCurrentPage(mPreview->currentPage() + 1); });
    add(QStringLiteral("Last"), QKeySequence(Qt::CTRL | Qt::Key_End),
        [this] { mPreview->setCurrentPage(mPreview->pageCount()); });
    bar->addWidget(mPageLabel);
    bar->addSeparator();
    add(QStringLiteral("Zoom In"), QKeySequence::ZoomIn, [this] { mPreview->zoomIn(); });
    add(QStringLiteral("Zoom Out"), QKeySequence::ZoomOut, [this] { mPreview->zoomOut(); });
    add(QStringLiteral("Fit Width"), QKeySequence(), [this] { mPreview->fitToWidth(); });
    add(QStringLiteral("Whole Page"), QKeySequence(), [this] { mPreview->fitInView(); });
    bar->addSeparator();
    add(QStringLiteral("&Close"), QKeySequence(Qt::Key_Escape), &ReportPreviewWindow::closeWindow);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(mPreview, 1);

    connect(mPreview, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewWindow::paintPages);
    connect(mPreview, &QPrintPreviewWidget::previewChanged, this,
            &ReportPreviewWindow::updatePageLabel);
    resize(900, 1000);
}

ReportPreviewWindow::~ReportPreviewWindow()
{
    // Deleted without a close (its parent went first): the menus must not stay hidden.
    if (mMenusHidden) emit menusHidden(false);
}

ReportPreviewWindow *ReportPreviewWindow::open(Session &session, ReportTable table,
                                               const ReportLayout &layout, QMdiArea *area)
{
    auto *window = new ReportPreviewWindow(session, std::move(table), layout);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (layout.maximised)
            sub->showMaximized();
        else
            sub->show();
    } else if (layout.maximised) {
        window->showMaximized();
    } else {
        window->show();
    }
    return window;
}

ReportPreviewWindow *ReportPreviewWindow::open(Frame &frame, ReportTable table,
                                               const ReportLayout &layout, bool hideMenus)
{
    auto *window = new ReportPreviewWindow(frame.session(), std::move(table), layout);
    if (hideMenus) window->setHidesMenus(true);
    // The frame hides and shows the menus for a preview child, counting the previews open.
    QMdiSubWindow *sub =
        frame.openChild(window, window->hidesMenus() ? ChildRole::Preview : ChildRole::Plain);
    if (layout.enablesWorkingSet) {
        Frame *f = &frame;
        connect(window, &ReportPreviewWindow::workingSetEnableRequested, frame.frameWidget(),
                [f] { f->setWorkingSetEnabled(true); });
    }
    if (sub) {
        // However the preview is closed, its frame goes with it instead of staying empty.
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
        if (layout.maximised) {
            sub->showMaximized();
        } else if (QMdiArea *area = sub->mdiArea()) {
            // A page needs room: the preview takes the frame's free area without being
            // maximised, so the windows under it stay reachable.
            sub->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
        }
    }
    return window;
}

ReportPreviewWindow *ReportPreviewWindow::open(Frame &frame, ReportTable table,
                                               const QString &layoutName, bool hideMenus)
{
    return open(frame, std::move(table),
                ReportLayout::byName(layoutName).value_or(ReportLayout::plain(layoutName)),
                hideMenus);
}

int ReportPreviewWindow::pageCount() const
{
    // The pages of the report on its paper, whether or not the preview has drawn them yet.
    return PagedReport(mTable, pageFormat()).pageCount();
}

int ReportPreviewWindow::currentPage() const
{
    return mPreview->currentPage();
}

PageFormat ReportPreviewWindow::pageFormat() const
{
    PageFormat format = PageFormat::a4Portrait();
    format.size = mPrinter.pageLayout().fullRect(QPageLayout::Point).size();
    return format;
}

void ReportPreviewWindow::paintPages(QPrinter *printer)
{
    printer->setFullPage(true);
    PageFormat format = PageFormat::a4Portrait();
    format.size = printer->pageLayout().fullRect(QPageLayout::Point).size();
    QString error;
    ReportPainter::print(PagedReport(mTable, format), *printer, &error);
}

bool ReportPreviewWindow::print(QPrinter &printer, QString *error)
{
    printer.setFullPage(true);
    PageFormat format = PageFormat::a4Portrait();
    format.size = printer.pageLayout().fullRect(QPageLayout::Point).size();
    return ReportPainter::print(PagedReport(mTable, format), printer, error);
}

bool ReportPreviewWindow::saveAsPdf(const QString &path, QString *error)
{
    QString title = mTable.caption(ReportTable::titleLabel()).unicodeText();
    if (title.isEmpty()) title = mTable.name();
    return PdfWriter::write(PagedReport(mTable, pageFormat()), title, path, error);
}

bool ReportPreviewWindow::saveAsXlsx(const QString &path, QString *error)
{
    return SpreadsheetWriter::write(mTable, path, error);
}

void ReportPreviewWindow::updatePageLabel()
{
    mPageLabel->setText(
        QStringLiteral(" Page %1 of %2 ").arg(mPreview->currentPage()).arg(mPreview->pageCount()));
}

void ReportPreviewWindow::printDialog()
{
    QPrintDialog dialog(&mPrinter, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QString error;
    if (!print(mPrinter, &error))
        ReportHandOff::showOutcome(this, Outcome::failure(error, Outcome::Icon::Critical));
}

void ReportPreviewWindow::pageSetupDialog()
{
    QPageSetupDialog dialog(&mPrinter, this);
    if (dialog.exec() == QDialog::Accepted) mPreview->updatePreview();
}

void ReportPreviewWindow::savePdfDialog()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as PDF"),
        QDir(mSession.folder.root()).filePath(mTable.name() + QStringLiteral(".pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    QString error;
    if (!saveAsPdf(path, &error))
        ReportHandOff::showOutcome(this, Outcome::failure(error, Outcome::Icon::Critical));
}

void ReportPreviewWindow::saveXlsxDialog()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as spreadsheet"),
        QDir(mSession.folder.root()).filePath(mTable.name() + QStringLiteral(".xlsx")),
        QStringLiteral("Spreadsheet (*.xlsx)"));
    if (path.isEmpty()) return;
    QString error;
    if (!saveAsXlsx(path, &error))
        ReportHandOff::showOutcome(this, Outcome::failure(error, Outcome::Icon::Critical));
}

void ReportPreviewWindow::handToSpreadsheet()
{
    ReportHandOff::showOutcome(this, ReportHandOff::handToSpreadsheet(mSession.folder, mTable));
}

bool ReportPreviewWindow::canRunStandard(Standard command) const
{
    switch (command) {
    case Standard::Print:
        return true;
    case Standard::Export:
    case Standard::Copy:
        return mTable.rowCount() > 0;
    }
    return false;
}

void ReportPreviewWindow::runStandard(Standard command)
{
    switch (command) {
    case Standard::Print:
        printDialog();
        break;
    case Standard::Export:
        handToSpreadsheet();
        break;
    case Standard::Copy:
        ReportHandOff::copyToClipboard(ListCopyText(mTable));
        break;
    }
}

void ReportPreviewWindow::closeWindow()
{
    // Inside the main window the frame around it goes too.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void ReportPreviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (mShownOnce) return;
    mShownOnce = true;
    // Start at the top of the first page once the preview knows its size.
    QTimer::singleShot(0, mPreview, [preview = mPreview] {
        preview->fitToWidth();
        preview->setCurrentPage(1);
    });
    if (mHidesMenus) {
        mMenusHidden = true;
        emit menusHidden(true);
    }
    if (!mPrinterMessage.isEmpty())
        ReportHandOff::showOutcome(this,
                                   Outcome::failure(mPrinterMessage, Outcome::Icon::Information));
}

void ReportPreviewWindow::closeEvent(QCloseEvent *event)
{
    // A preview opens maximised; were its frame to close so, the main window would maximise
    // the window under it too (a small form such as "Daily Reports" filling the screen).
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->isMaximized())
        sub->showNormal();
    if (mMenusHidden) {
        mMenusHidden = false;
        emit menusHidden(false);
    }
    if (mLayout.enablesWorkingSet) emit workingSetEnableRequested();
    QWidget::closeEvent(event);
}

} // namespace vorlanta
