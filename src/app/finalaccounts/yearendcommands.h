#pragma once

namespace vorlanta {

class CommandTable;
class Frame;

// The year-end commands of the main window: "Account Transfer" (which leads to the transfer
// window) and "Academic Reports".
class YearEndCommands
{
public:
    static void registerIn(CommandTable &table);

    // The account transfer window, then the transfer window; the main window reopens the book.
    static void accountTransfer(Frame &frame);
};

} // namespace vorlanta
