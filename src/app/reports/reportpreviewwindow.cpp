#include "reportpreviewwindow.h"

#include "pagesetup.h"
#include "pageview.h"
#include "reporthandoff.h"
#include "reports/output/listcopy.h"
#include "reports/output/pagedreport.h"
#include "reports/output/pdfwriter.h"
#include "reports/output/reportfonts.h"
#include "reports/output/reportpainter.h"
#include "reports/output/spreadsheetwriter.h"
#include "reports/reportheadings.h"
#include "widgets/accesskeys.h"
#include "session/appsettings.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/workprogress.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScrollBar>
#include <QStandardPaths>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QProgressDialog>
#include <QPrintDialog>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

    setWindowTitle(titleOf(mTable));
    setObjectName(QStringLiteral("ReportPreviewWindow"));

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mPreview = new PageView(this);
    mPageLabel = new QLabel(this);
    mPageLabel->setObjectName(QStringLiteral("pageLabel"));

    const auto add = [&](const QString &text, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text, this, slot);
        QList<QKeySequence> keys;
        if (!key.isEmpty()) keys << key;
        // Tool bar buttons show no access key: Alt+the marked letter is a shortcut as well.
        if (const QChar letter = AccessKeyOf(text); !letter.isNull())
            keys << QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode())));
        if (!keys.isEmpty()) {
            // Several previews share the main window: each answers its keys while it has the
            // focus.
            a->setShortcuts(keys);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        return a;
    };
    // Ctrl+P is the main window's Print, which comes here when the preview is the active child.
    add(QStringLiteral("&Print..."), QKeySequence(), &ReportPreviewWindow::printDialog);
    add(QStringLiteral("Page &Setup..."), QKeySequence(), &ReportPreviewWindow::pageSetupDialog);
    add(QStringLiteral("Save P&DF..."), QKeySequence(), &ReportPreviewWindow::savePdfDialog);
    add(QStringLiteral("Save &XLSX..."), QKeySequence(), &ReportPreviewWindow::saveXlsxDialog);
    add(QStringLiteral("Spr&eadsheet"), QKeySequence(), &ReportPreviewWindow::handToSpreadsheet);
    bar->addSeparator();
    add(QStringLiteral("&First"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToPage(1); });
    add(QStringLiteral("Pre&vious"), QKeySequence(Qt::Key_PageUp),
        [this] { goToPage(mPreview->currentPage() - 1); });
    add(QStringLiteral("&Next"), QKeySequence(Qt::Key_PageDown),
        [this] { goToPage(mPreview->currentPage() + 1); });
    add(QStringLiteral("&Last"), QKeySequence(Qt::CTRL | Qt::Key_End),
        [this] { goToPage(mPreview->pageCount()); });
    bar->addWidget(mPageLabel);
    bar->addSeparator();
    add(QStringLiteral("&Zoom In"), QKeySequence::ZoomIn, [this] { mPreview->zoomIn(); });
    add(QStringLiteral("Zoom O&ut"), QKeySequence::ZoomOut, [this] { mPreview->zoomOut(); });
    add(QStringLiteral("P&age Width"), QKeySequence(), [this] { mPreview->fitToWidth(); });
    add(QStringLiteral("Whole Pa&ge"), QKeySequence(), [this] { mPreview->fitInView(); });
    bar->addSeparator();
    add(QStringLiteral("&Close"), QKeySequence(Qt::Key_Escape), &ReportPreviewWindow::closeWindow);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(mPreview, 1);
    // Notes that must not stand in the way: no printer, a file saved.
    mStatusLine = new QLabel(this);
    mStatusLine->setObjectName(QStringLiteral("statusLine"));
    mStatusLine->setContentsMargins(6, 2, 6, 2);
    mStatusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mStatusLine->setText(mPrinterMessage.isEmpty()
                             ? QString()
                             : mPrinterMessage +
                                   QStringLiteral(" Save PDF and the spreadsheet still work."));
    mStatusLine->setVisible(!mStatusLine->text().isEmpty());
    box->addWidget(mStatusLine);

    connect(mPreview, &PageView::previewChanged, this, &ReportPreviewWindow::updatePageLabel);
    resize(900, 1000);
}

ReportPreviewWindow::~ReportPreviewWindow()
{
    // Deleted without a close (its parent went first): the menus must not stay hidden.
    if (mMenusHidden) emit menusHidden(false);
    // The pages and the table of a big report go back to the system, not only to the heap,
    // so that a session of many previews does not keep the largest one's memory.
    QTimer::singleShot(0, [] {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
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
    window->mFrame = &frame;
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
    return paged()->pageCount();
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

std::shared_ptr<const PagedReport> ReportPreviewWindow::paged() const
{
    const PageFormat format = pageFormat();
    if (!mPaged || mPaged->format().size != format.size)
        mPaged = std::make_shared<const PagedReport>(mTable, format);
    return mPaged;
}

void ReportPreviewWindow::relayout()
{
    const PageFormat format = pageFormat();
    if (!mPaged || mPaged->format().size != format.size) {
        // Laying out a register of a million lines takes a while: its progress shows after
        // half a second, and Cancel closes the preview.
        BusyPointer busy;
        QProgressDialog progress(QStringLiteral("Laying out the pages..."),
                                 QStringLiteral("Cancel"), 0, mTable.rowCount(), this);
        progress.setObjectName(QStringLiteral("LayoutProgress"));
        progress.setWindowTitle(windowTitle());
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(mLayoutProgressAfterMs);
        mPaged = std::make_shared<const PagedReport>(mTable, format, [&progress](int row, int) {
            progress.setValue(row);
            return !progress.wasCanceled();
        });
        if (mPaged->stopped()) {
            // The stopped layout stays, without pages, so nothing lays the report out again
            // while the window goes.
            QTimer::singleShot(0, this, &ReportPreviewWindow::closeWindow);
            return;
        }
    }
    mPreview->setReport(mPaged);
}

Outcome ReportPreviewWindow::print(QPrinter &printer)
{
    printer.setFullPage(true);
    PageFormat format = PageFormat::a4Portrait();
    format.size = printer.pageLayout().fullRect(QPageLayout::Point).size();
    // The preview's own pages when the paper is the same.
    if (format.size == pageFormat().size) return ReportPainter::print(*paged(), printer);
    return ReportPainter::print(PagedReport(mTable, format), printer);
}

Outcome ReportPreviewWindow::saveAsPdf(const QString &path)
{
    QString title = mTable.caption(ReportTable::titleLabel()).unicodeText();
    if (title.isEmpty()) title = mTable.name();
    // A PDF of thousands of pages takes a while: its progress shows after half a second,
    // with Cancel.
    CancellableWork work(this, QStringLiteral("Saving the PDF..."));
    return PdfWriter::write(*paged(), title, path,
                            [&work](int page, int pages) { return work.reached(page, pages); });
}

Outcome ReportPreviewWindow::saveAsXlsx(const QString &path)
{
    return SpreadsheetWriter::write(mTable, path);
}

QString ReportPreviewWindow::titleOf(const ReportTable &table)
{
    QString title = table.caption(ReportTable::titleLabel()).unicodeText().simplified();
    const QStringList company = {ReportTable::companyNameLabel(), ReportTable::firstHeadingLabel(),
                                 ReportTable::secondHeadingLabel()};
    for (const ReportHeading &h : table.headings()) {
        if (!title.isEmpty()) break;
        if (!company.contains(h.name)) title = h.text.unicodeText().simplified();
    }
    for (const ReportHeading &h : table.headings()) {
        if (!title.isEmpty()) break;
        title = h.text.unicodeText().simplified();
    }
    return title.isEmpty() ? QStringLiteral("Report") : title;
}

void ReportPreviewWindow::goToPage(int page)
{
    mPreview->setCurrentPage(qBound(1, page, qMax(1, mPreview->pageCount())));
    updatePageLabel();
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
    if (const Outcome printed = print(mPrinter); !printed)
        ReportHandOff::showOutcome(this, printed);
}

void ReportPreviewWindow::pageSetupDialog()
{
    QPageSetupDialog dialog(&mPrinter, this);
    if (dialog.exec() == QDialog::Accepted) relayout();
}

QString ReportPreviewWindow::saveFolder() const
{
    const QString last = AppSettings(mSession.folder.root()).lastSaveFolder();
    if (!last.isEmpty() && QDir(last).exists()) return last;
    // A documents folder that does not exist would leave the file dialog in the current folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void ReportPreviewWindow::rememberSaveFolder(const QString &path)
{
    AppSettings(mSession.folder.root()).setLastSaveFolder(QFileInfo(path).absolutePath());
}

void ReportPreviewWindow::tellSaved(const QString &what, const QString &path)
{
    const QString text = QStringLiteral("%1 saved: %2").arg(what, QDir::toNativeSeparators(path));
    mStatusLine->setText(text);
    mStatusLine->setVisible(true);
    if (mFrame) mFrame->showStatusMessage(windowTitle() + QStringLiteral(": ") + text);
}

void ReportPreviewWindow::savePdfDialog()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as PDF"),
        QDir(saveFolder()).filePath(mTable.name() + QStringLiteral(".pdf")),
        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    rememberSaveFolder(path);
    const Outcome saved = saveAsPdf(path);
    if (saved) {
        tellSaved(QStringLiteral("PDF"), path);
    } else if (saved.stopped) {
        mStatusLine->setText(saved.message);
        mStatusLine->setVisible(true);
    } else {
        ReportHandOff::showOutcome(this, saved);
    }
}

void ReportPreviewWindow::saveXlsxDialog()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as spreadsheet"),
        QDir(saveFolder()).filePath(mTable.name() + QStringLiteral(".xlsx")),
        QStringLiteral("Spreadsheet (*.xlsx)"));
    if (path.isEmpty()) return;
    rememberSaveFolder(path);
    if (const Outcome saved = saveAsXlsx(path); !saved)
        ReportHandOff::showOutcome(this, saved);
    else
        tellSaved(QStringLiteral("Spreadsheet"), path);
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
    relayout();
    // Start at the top of the first page once the preview knows its size.
    QTimer::singleShot(0, mPreview, [preview = mPreview] {
        preview->fitToWidth();
        preview->setCurrentPage(1);
    });
    if (mHidesMenus) {
        mMenusHidden = true;
        emit menusHidden(true);
    }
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
