#include "yearendcommands.h"

#include "academicreportswindow.h"
#include "transferdialog.h"

#include "chart/billingtransferdialog.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/messages.h"

#include <QLabel>
#include <QPointer>

namespace vorlanta {

void YearEndCommands::registerIn(CommandTable &table)
{
    table.setOpener(CommandId::AccountTransfer, &YearEndCommands::accountTransfer);
    table.setOpener(CommandId::AcademicReports, [](Frame &frame) {
        if (frame.session().book) AcademicReportsWindow::open(frame);
    });
}

void YearEndCommands::accountTransfer(Frame &frame)
{
    Session &session = frame.session();
    if (!session.book) return;
    {
        BillingTransferDialog choose(session, frame.frameWidget());
        if (choose.exec() != QDialog::Accepted) return;
    }
    // Stage texts go to the first panel of the status bar.
    QPointer<QLabel> panel =
        frame.frameWidget()->findChild<QLabel *>(QStringLiteral("statusPanel1"));
    {
        TransferDialog transfer(
            session,
            [panel](const QString &text) {
                if (panel) panel->setText(text);
            },
            frame.frameWidget());
        if (!transfer.opened())
            showOutcome(frame.frameWidget(), transfer.opened());
        else
            transfer.exec();
    }
    // The book is opened again, as at selection: the new chart and working date show.
    frame.reloadBook();
}

} // namespace vorlanta
