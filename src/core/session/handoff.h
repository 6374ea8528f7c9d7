#pragma once

namespace vorlanta {

// Which window opened the one now showing. Set by the caller, cleared when the opened window
// closes; the selection window offers less when the main window's panel opened it.
enum class CallerMode
{
    None,
    CompanyInfo,    // the panel's " Company Info." opened the selection window again
    VoucherEntry,   // the voucher window opened the account editor ("Creating Accounts")
    AccountEditor,  // the account editor opened Find
    AccountBalance, // "Account Reports" opened the account balance window
};

// The window an account statement returns to; it stays disabled while the statement is open.
// Cleared when the statement closes.
enum class ReturnTo
{
    None,
    FinalReports, // the final reports window, or the accounts summary it opened
};

} // namespace vorlanta
