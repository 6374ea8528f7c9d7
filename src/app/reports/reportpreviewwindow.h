#pragma once

#include "reports/reportlayout.h"
#include "reports/reporttable.h"
#include "session/childcommands.h"
#include "session/outcome.h"

#include <QPrinter>
#include <QWidget>
#include <memory>

class QLabel;
class QMdiArea;

namespace vorlanta {

class Frame;
class PageView;
class PagedReport;
struct PageFormat;
struct Session;

// The print preview of a report: the pages of the table drawn with its layout's bands, page by
// page, with print, page setup, save as PDF or XLSX and hand-off to a spreadsheet. Opening it
// runs the layout's page setup on its own printer (so it affects only its print jobs) and fills
// the company headings when the layout does so. While open, a layout that hides the menus asks
// the main window to do so (menusHidden); closing asks to show them again. The main window's
// Print, Export and Copy commands reach it as they reach any child window.
class ReportPreviewWindow : public QWidget, public ChildCommands
{
    Q_OBJECT
public:
    ReportPreviewWindow(Session &session, ReportTable table, ReportLayout layout,
                        QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    // Creates and shows a preview without waiting for it: as a sub-window of `area` when one
    // is given, else as a window of its own; maximised when the layout says so. It deletes
    // itself when closed.
    static ReportPreviewWindow *open(Session &session, ReportTable table,
                                     const ReportLayout &layout, QMdiArea *area = nullptr);
    // The same as a child window of the main window: a preview child when it hides the menus
    // (hideMenus hides them whatever the layout says), maximised when the layout says so, and
    // a trial-balance preview enables the working set again when it closes.
    static ReportPreviewWindow *open(Frame &frame, ReportTable table, const ReportLayout &layout,
                                     bool hideMenus = false);
    // The layout of that name, or a plain page for a name the program does not know.
    static ReportPreviewWindow *open(Frame &frame, ReportTable table, const QString &layoutName,
                                     bool hideMenus = false);

    // Whether the main window's menus are hidden while it is shown: the layout's rule with the
    // session's preview flag as it was when the preview was made, or the caller's wish.
    bool hidesMenus() const { return mHidesMenus; }
    void setHidesMenus(bool on) { mHidesMenus = on; }
    // How long laying out the pages runs before its progress shows (half a second unless told).
    void setLayoutProgressAfterMs(int ms) { mLayoutProgressAfterMs = ms; }

    const ReportTable &table() const { return mTable; }
    const ReportLayout &layout() const { return mLayout; }
    QPrinter &printer() { return mPrinter; }
    int pageCount() const;
    int currentPage() const;
    // Paper and margins the pages are laid out on: the printer's current page.
    PageFormat pageFormat() const;
    // What the caption shows: the report's title, else its first heading that is not the
    // company's, never the layout's internal name.
    static QString titleOf(const ReportTable &table);
    QLabel *statusLine() const { return mStatusLine; }

    Outcome print(QPrinter &printer);
    // A save the user stops in its progress ends in a stopped outcome and leaves no file.
    Outcome saveAsPdf(const QString &path);
    Outcome saveAsXlsx(const QString &path);

    bool canRunStandard(Standard command) const override;
    void runStandard(Standard command) override;

signals:
    void menusHidden(bool hidden);
    // Closing a trial-balance preview enables the main window's working set again.
    void workingSetEnableRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The pages on the printer's current paper, laid out once and shared by the view, the
    // page count, printing and the PDF.
    std::shared_ptr<const PagedReport> paged() const;
    void relayout();
    void updatePageLabel();
    void printDialog();
    void pageSetupDialog();
    void savePdfDialog();
    void saveXlsxDialog();
    void handToSpreadsheet();
    void closeWindow();
    void goToPage(int page);
    QString saveFolder() const;
    void rememberSaveFolder(const QString &path);
    void tellSaved(const QString &what, const QString &path);

    Session &mSession;
    ReportTable mTable;
    ReportLayout mLayout;
    QPrinter mPrinter;
    PageView *mPreview = nullptr;
    mutable std::shared_ptr<const PagedReport> mPaged;
    QLabel *mPageLabel = nullptr;
    QLabel *mStatusLine = nullptr;
    bool mShownOnce = false;
    bool mHidesMenus = false;
    int mLayoutProgressAfterMs = 500;
    bool mMenusHidden = false;
    QString mPrinterMessage;
    Frame *mFrame = nullptr;
};

} // namespace vorlanta
