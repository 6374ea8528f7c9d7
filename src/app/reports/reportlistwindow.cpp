#include "reportlistwindow.h"

#include "reporttablemodel.h"

#include "reports/output/listcopy.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/appearance.h"

#include <QKeyEvent>
#include <QMdiSubWindow>

namespace vorlanta {

ReportListWindow::ReportListWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame), mModel(new ReportTableModel(this))
{
    mModel->setFont(nepaliFont(font()));
}

bool ReportListWindow::canRunStandard(Standard command) const
{
    return command == Standard::Print || mModel->rowCount() > 0;
}

void ReportListWindow::runStandard(Standard command)
{
    switch (command) {
    case Standard::Print:
        printListed();
        break;
    case Standard::Export:
        exportListed();
        break;
    case Standard::Copy:
        ReportHandOff::copyToClipboard(ListCopyText(mModel->table()));
        break;
    }
}

void ReportListWindow::handListToSpreadsheet()
{
    ReportHandOff::showOutcome(
        this, ReportHandOff::handToSpreadsheet(mFrame.session().folder, mModel->table(), mOpener));
}

void ReportListWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void ReportListWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorlanta
