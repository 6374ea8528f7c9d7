#pragma once

namespace vorlanta {

class CommandTable;

// Openers of the periodic statements, the monthly statements, the periodic account summary
// and the trial details in the main window's command table.
void registerPeriodicWindows(CommandTable &table);

} // namespace vorlanta
