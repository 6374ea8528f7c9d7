#pragma once

namespace vorlanta {

class CommandTable;
class FinalReportWindow;
class Frame;

// The statements of the "AcStatement" menu: account statements, the group ledger statement
// and the account balances.
void registerStatementWindows(CommandTable &table);

// The final reports window's row commands: "Summary Report" opens the accounts summary of the
// row's sub-ledger, "Statement" the account's statement; the final reports window waits
// disabled until the statement closes.
void connectFinalReportRows(Frame &frame, FinalReportWindow &window);

} // namespace vorlanta
