#include "finalcommands.h"

#include "finalreportwindow.h"

#include "finalaccounts/budgetcomparisonreport.h"
#include "finalaccounts/finalreportparams.h"
#include "finalaccounts/quicktrialreport.h"
#include "finalaccounts/voucherbalancecheck.h"
#include "reports/reportpreviewwindow.h"
#include "reports/statementcommands.h"
#include "session/commandtable.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/messages.h"
#include "widgets/workprogress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

namespace vorlanta {

namespace {

// Builds a report with the busy pointer and shows its preview, or its message.
template <typename Build>
bool preview(Frame &frame, const QString &layout, bool hideMenus, Build build)
{
    Session &session = frame.session();
    if (!session.book) return false;
    Outcome outcome;
    {
        BusyPointer busy;
        Result<ReportTable> built = build(*session.book, FinalReportParams::fromSession(session));
        outcome = built.outcome();
        if (outcome.ok) ReportPreviewWindow::open(frame, std::move(*built), layout, hideMenus);
    }
    if (!outcome.ok) showOutcome(frame.frameWidget(), outcome);
    return outcome.ok;
}

} // namespace

void FinalCommands::registerIn(CommandTable &table)
{
    using L = BalanceSheetReport::Level;
    table.setOpener(CommandId::FinalReports, &FinalCommands::openFinalReports);
    table.setOpener(CommandId::CurrentTrial, &FinalCommands::currentTrial);
    table.setOpener(CommandId::LedgerTrial, &FinalCommands::ledgerTrial);
    table.setOpener(CommandId::BalanceSheetAccounts, [](Frame &f) { balanceSheet(f, L::Account); });
    table.setOpener(CommandId::BalanceSheetLedgers, [](Frame &f) { balanceSheet(f, L::Ledger); });
    table.setOpener(CommandId::BudgetComparison, &FinalCommands::budgetComparison);
    table.setOpener(CommandId::VoucherBalanceCheck,
                    [](Frame &f) { voucherBalanceCheck(f, false); });
    table.setOpener(CommandId::BalanceChecking, [](Frame &f) { voucherBalanceCheck(f, true); });
}

void FinalCommands::openFinalReports(Frame &frame)
{
    if (!frame.session().book) return;
    auto *window = new FinalReportWindow(frame);
    connectFinalReportRows(frame, *window);
    frame.openChild(window, ChildRole::Working);
}

void FinalCommands::currentTrial(Frame &frame)
{
    frame.session().previewFlag = true;
    frame.setWorkingSetEnabled(false);
    // The preview enables the working set when it closes; with nothing to show it comes back
    // at once instead of staying off until some other window closes.
    if (!preview(frame, QStringLiteral("Trial_Balance"), false,
                 [](Book &book, const FinalReportParams &p) {
                     return QuickTrialReport(book, p).currentTrial();
                 }))
        frame.setWorkingSetEnabled(true);
}

void FinalCommands::ledgerTrial(Frame &frame)
{
    frame.session().previewFlag = true;
    preview(frame, QStringLiteral("Ledger_Trial1"), false,
            [](Book &book, const FinalReportParams &p) {
                return QuickTrialReport(book, p).ledgerTrial();
            });
}

void FinalCommands::balanceSheet(Frame &frame, BalanceSheetReport::Level level)
{
    frame.session().previewFlag = true;
    preview(frame, QStringLiteral("balancesheet1"), false,
            [level](Book &book, const FinalReportParams &p) {
                return BalanceSheetReport(book, p).build(level);
            });
}

void FinalCommands::budgetComparison(Frame &frame)
{
    preview(frame, QStringLiteral("Comparisions"), true,
            [](Book &book, const FinalReportParams &p) {
                return BudgetComparisonReport(book, p).build();
            });
}

void FinalCommands::voucherBalanceCheck(Frame &frame, bool bySerial)
{
    Session &session = frame.session();
    if (!session.book) return;
    QWidget *main = frame.frameWidget();
    // The caption shows the voucher being checked; repainting it for every voucher of a big
    // book would cost more than the check, so it is refreshed a few times a second.
    QElapsedTimer shown;
    shown.start();
    QString pending;
    VoucherBalanceCheck::Result result;
    {
        // The status line and the busy pointer at once; on a big book a progress window with
        // Cancel follows after a second.
        WorkProgress work(main, QStringLiteral("Checking vouchers..."));
        CancellableWork stoppable(main, QStringLiteral("Checking vouchers..."), 1000);
        const auto progress = [&](const QString &caption) {
            pending = caption;
            if (caption == VoucherBalanceCheck::mainCaption() || shown.elapsed() >= 100) {
                main->setWindowTitle(caption);
                work.pulse();
                shown.restart();
            }
        };
        const auto reached = [&stoppable](qint64 done, qint64 total) {
            return stoppable.reached(done, total);
        };
        result = bySerial ? VoucherBalanceCheck::BalanceChecking(*session.book, progress, reached)
                          : VoucherBalanceCheck::VoucherBalanceChecking(*session.book, progress,
                                                                        reached);
    }
    if (!result.outcome.ok) {
        // The caption keeps the voucher the check stopped at.
        if (!pending.isEmpty()) main->setWindowTitle(pending);
        showOutcome(main, result.outcome);
        return;
    }
    for (const VoucherBalanceCheck::Message &m : result.messages)
        showMessage(main, m.text, m.icon);
    if (result.stopped)
        showMessage(main,
                    QStringLiteral("Balance checking stopped after %1 vouchers; %2 wrong so far.")
                        .arg(result.examined)
                        .arg(result.wrong),
                    Outcome::Icon::Information);
}

} // namespace vorlanta
