#pragma once

#include "reports/reporthandoff.h"
#include "session/childcommands.h"

#include <QWidget>

class QMenu;
class QTableView;

namespace vorlanta {

class Frame;
class ReportTableModel;

// A child window that lists a report table. The main window's Print and Export run the
// window's own print and export commands; Print is always offered (an empty list says so),
// Export and Copy only while the list has rows, and Copy puts the list's text on the
// clipboard. Exports go to the spreadsheet program through an opener that tests replace.
// Escape closes the window with its sub-window.
class ReportListWindow : public QWidget, public ChildCommands
{
    Q_OBJECT
public:
    ReportTableModel *listModel() const { return mModel; }
    void setSpreadsheetOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }

    bool canRunStandard(Standard command) const override;
    void runStandard(Standard command) override;

protected:
    // The model's cells are in the Nepali form of the window's font.
    ReportListWindow(Frame &frame, QWidget *parent);

    // The window's own Print and Export commands.
    virtual void printListed() = 0;
    virtual void exportListed() = 0;

    // The list of the window's rows, one row at a time and as high as the Nepali font needs.
    // A click picks a row (selectRow); a double click or Enter picks it and opens it
    // (openRow); a right click picks the row under the pointer, if any, and shows the menu
    // rowMenu gives for it (row -1: none under the pointer).
    QTableView *newRowList(const QFont &nepali);
    virtual void selectRow(int row) { Q_UNUSED(row); }
    virtual void openRow() {}
    virtual QMenu *rowMenu(int row)
    {
        Q_UNUSED(row);
        return nullptr;
    }
    // Escape closes the window from any of its boxes, not only when the window has the focus.
    void closeOnEscape();

    // Hands the listed table to the spreadsheet program and shows how that went.
    void handListToSpreadsheet();
    // Closes the sub-window that holds this window, or the window when it has none.
    void closeWindow();
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    Frame &mFrame;
    ReportTableModel *mModel = nullptr;

private:
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
    QTableView *mRowList = nullptr;
};

} // namespace vorlanta
