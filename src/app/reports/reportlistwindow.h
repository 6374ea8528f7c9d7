#pragma once

#include "reports/reporthandoff.h"
#include "session/childcommands.h"

#include <QWidget>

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

    // Hands the listed table to the spreadsheet program and shows how that went.
    void handListToSpreadsheet();
    // Closes the sub-window that holds this window, or the window when it has none.
    void closeWindow();
    void keyPressEvent(QKeyEvent *event) override;

    Frame &mFrame;
    ReportTableModel *mModel = nullptr;

private:
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
