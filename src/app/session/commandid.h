#pragma once

namespace vorlanta {

// Every window the main window's commands open. Several menu entries, quick-access entries and
// shortcuts may lead to the same one. A window of a later subsystem becomes reachable when it
// is registered for its id in registerCommandWindows() (commandwindows.cpp); until then its
// entries stay visible and disabled.
enum class CommandId
{
    None, // entries that are never reachable (hidden, or no action)

    // Chart and vouchers
    AccountEditor,               // "Ledger/Accounts", Ctrl+L, " Ledgers/Accounts Info."
    AccountsConfigurationReport, // printed list of the chart
    OpeningBalance,              // "Opening Balance", Ctrl+O
    JournalVoucher,              // "Voucher Entry" > "Journal Voucher", Ctrl+G
    VoucherPrinting,             // Ctrl+V
    AccountTransfer,             // super only
    MergeTransaction,            // modal
    DeleteRecords,               // Ctrl+Delete on the panel, super only

    // Balances and final accounts
    VoucherBalanceCheck, // "Tools" > "Voucher Balance Checking"
    BalanceChecking,     // "Balance Checking", F12
    FinalReports,
    CurrentTrial,         // Ctrl+Q
    LedgerTrial,          // Ctrl+Y
    BalanceSheetAccounts, // Ctrl+J
    BalanceSheetLedgers,  // Ctrl+K
    BudgetComparison,     // Ctrl+D
    AcademicReports,      // cross-year period statements

    // Statements
    BankCashBook,           // control ledger
    TrialDetails,           // Ctrl+U
    PeriodicAccountSummary, // Ctrl+W, "Report" > "Periodic Reports"
    AccountBalances,        // "AcStatement" > "Account Reports"
    AccountStatements,
    GroupLedgerStatement,
    SummaryReports,          // period income and expenditure
    BranchWiseReports,       // monthly report
    PeriodicFinalStatements, // "AcStatement" > "Periodic Reports"
    DayBooks,

    // Administration
    UnitLists,     // "Info Setting" > "Set Unit/RoomNo"
    BranchCounter, // "Info Setting" > "Branch && Counter"
    ApplyBranch,
    Options,
    CompactDatabase, // super only
    QueryAnalyser,

    // Built into the main window
    CompanySelection, // "Company && Transaction Date"
    UserAuthority,    // "User && Authority", super users only
    Refresh,          // F5
    ExitFromOpen,     // "Open" > "Exit Windows ?"
    ExitFromWindows,  // "Windows" > "Exit Windows ?", Ctrl+X
    Help,             // F1
};

} // namespace vorlanta
