#pragma once

namespace vorlanta {

class CommandTable;

// "Day Books" (the Daily Reports window) and "Bank Cash Book" (the Control Ledger window).
void registerCashBookWindows(CommandTable &table);

} // namespace vorlanta
