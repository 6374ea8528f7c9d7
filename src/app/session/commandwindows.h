#pragma once

namespace vorlanta {

class CommandTable;

// The one place where the windows of the subsystems join the main window's commands: one line
// per window, e.g.
//     table.setOpener(CommandId::JournalVoucher, [](Frame &f) {
//         f.openChild(new JournalWindow(f.session()), ChildRole::Working);
//     });
// A command without an opener stays visible and disabled.
void registerCommandWindows(CommandTable &table);

} // namespace vorlanta
