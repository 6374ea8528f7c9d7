#pragma once

namespace vorlanta {

class CommandTable;

// Joins the chart windows to the main window's commands: the account editor, opening
// balances, merging transactions and deleting records.
void registerChartWindows(CommandTable &table);

} // namespace vorlanta
