#pragma once

namespace vorlanta {

class CommandTable;

// Opens the voucher windows from the main window's commands.
void registerVoucherWindows(CommandTable &table);

} // namespace vorlanta
