#pragma once

#include "reports/output/pagedreport.h"
#include "reports/reportlayout.h"
#include "reports/reporttable.h"

#include <QWidget>

class QPrinter;
class QPrintPreviewWidget;

namespace vorlanta {

class Frame;

// The print preview of a report printed through a named layout: the layout's page, its pages
// drawn as they print, Print and zoom. Shown as a child window of the main window, which hides
// its menus while the layout asks for it.
class FinalPreviewWindow : public QWidget
{
    Q_OBJECT
public:
    FinalPreviewWindow(const ReportTable &table, const ReportLayout &layout,
                       QWidget *parent = nullptr);
    ~FinalPreviewWindow() override;

    const ReportTable &table() const { return mTable; }
    const ReportLayout &layout() const { return mLayout; }
    int pageCount() const;

    // Opens the preview of the table through the layout named (unknown names print plain).
    // hideMenus: the menus are hidden whatever the layout says.
    static FinalPreviewWindow *show(Frame &frame, const ReportTable &table,
                                    const QString &layoutName, bool hideMenus = false);

    // Set by the main-menu report commands: from then on the "flagged" layouts hide the menus
    // too. It is never cleared.
    static void setPreviewFlag();
    static bool previewFlag();

private:
    void print();

    ReportTable mTable;
    ReportLayout mLayout;
    PageFormat mFormat;
    QPrinter *mPrinter = nullptr;
    QPrintPreviewWidget *mPreview = nullptr;
};

} // namespace vorlanta
