/*
 * Connects the administration commands to the windows they open and carries out the compaction of
 * the open book. The openers are handed the frame when they are called, so the table itself keeps
 * no window or session. Compaction needs a strict order: close the child windows, release the
 * book, compact its file, then reload the frame, which opens the book again.
 */
#include "admincommands.h"

#include "applybranchwindow.h"
#include "optionswindow.h"
#include "queryanalyserwindow.h"
#include "registerwindow.h"

#include "admin/bookcompaction.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>

namespace vorlanta {

void compactOpenBook(Frame &frame)
{
    Session &session = frame.session();
    QWidget *parent = frame.frameWidget();
    const QString book = session.bookFolder + QStringLiteral("/Account.db");
    const QString safety =
        BookCompaction::safetyCopyPath(session.folder, session.companyEName, session.fiscalYear);
    if (askYesNo(parent, BookCompaction::question(safety), Outcome::Icon::Question)) {
        // Every window goes first, then the book is closed so that its file can be replaced;
        // the reload opens it again.
        if (!frame.closeChildren()) {
            frame.reloadBook();
            return;
        }
        // From here until the reload session.book is empty, so nothing run in between may use it.
        session.book.reset();
        // A range of 0 to 0 shows a busy bar without a percentage, and the null button text leaves
        // out the cancel button.
        QProgressDialog working(BookCompaction::workingText(), QString(), 0, 0, parent);
        working.setWindowTitle(QStringLiteral("Vorlanta"));
        working.setWindowModality(Qt::ApplicationModal);
        working.setMinimumDuration(0);
        working.show();
        // compact runs on this thread and holds up the event loop, so the dialog gets its chance
        // to be painted now.
        QApplication::processEvents();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome o = BookCompaction::compact(book, safety);
        QApplication::restoreOverrideCursor();
        working.close();
        if (o)
            showMessage(parent, BookCompaction::successMessage(), Outcome::Icon::Information);
        else
            showOutcome(parent, o);
    }
    frame.reloadBook();
}

void registerAdminWindows(CommandTable &table)
{
    table.setOpener(CommandId::BranchCounter, [](Frame &f) {
        RegisterWindow::open(f, RegisterWindow::Mode::Branches);
    });
    table.setOpener(CommandId::UnitLists, [](Frame &f) {
        RegisterWindow::open(f, RegisterWindow::Mode::InfoSetting);
    });
    table.setOpener(CommandId::ApplyBranch, [](Frame &f) { ApplyBranchWindow::open(f); });
    table.setOpener(CommandId::Options, [](Frame &f) { OptionsWindow::open(f); });
    table.setOpener(CommandId::QueryAnalyser, [](Frame &f) { QueryAnalyserWindow::open(f); });
    table.setOpener(CommandId::CompactDatabase, [](Frame &f) { compactOpenBook(f); });
}

} // namespace vorlanta
