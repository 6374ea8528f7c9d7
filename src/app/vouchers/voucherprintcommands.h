#pragma once

namespace vorlanta {

class CommandTable;

// "Voucher Printing" (Ctrl+V) opens the "Print Voucher" window.
void registerVoucherPrinting(CommandTable &table);

} // namespace vorlanta
