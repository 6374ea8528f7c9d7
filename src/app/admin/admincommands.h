#pragma once

namespace vorlanta {

class CommandTable;
class Frame;

// Openers of the administration windows: the branch and counter register, "Apply Branch",
// "Info Setting", "Options", "Compact and Repair Database" and "Query Analyser".
void registerAdminWindows(CommandTable &table);

// "Compact and Repair Database" after the super-user gate: the question, the compaction with
// the book closed, its message, and the main window reopened whatever the answer.
void compactOpenBook(Frame &frame);

} // namespace vorlanta
