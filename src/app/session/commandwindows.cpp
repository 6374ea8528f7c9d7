#include "commandwindows.h"

#include "session/commandtable.h"
#include "session/frame.h"

namespace vorlanta {

void registerCommandWindows(CommandTable &table)
{
    Q_UNUSED(table);
}

} // namespace vorlanta
