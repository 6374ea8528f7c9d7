#pragma once

#include "finalaccounts/balancesheetreport.h"

namespace vorlanta {

class CommandTable;
class Frame;

// The main window's commands of the final accounts: the final reports window, the reports that
// go straight to their print previews, and the two voucher balance checks.
class FinalCommands
{
public:
    // Gives each of these commands its opener in the main window's command table.
    static void registerIn(CommandTable &table);

    static void openFinalReports(Frame &frame);
    // "Current Trial": the working set stays off while its preview is shown.
    static void currentTrial(Frame &frame);
    static void ledgerTrial(Frame &frame);
    static void balanceSheet(Frame &frame, BalanceSheetReport::Level level);
    static void budgetComparison(Frame &frame);
    // "Voucher Balance Checking" (by voucher number) or "Balance Checking" (by voucher number
    // and serial): progress in the main window's caption, one message per unbalanced voucher.
    static void voucherBalanceCheck(Frame &frame, bool bySerial);
};

} // namespace vorlanta
