#pragma once

#include <QString>

namespace vorlanta {

// The longest stored text each box of the windows takes. Imports refuse longer texts with the
// same limits, so a file can never store what a window could not.
namespace TextLimits {
inline constexpr int ledgerGroupName = 50;
inline constexpr int subLedgerName = 50;
inline constexpr int accountName = 60;
inline constexpr int accountNumber = 80;
inline constexpr int voucherNarration = 200;
// The line's narration ("Particulars") is a narration too.
inline constexpr int lineNarration = 200;
inline constexpr int chequeNumber = 20;
inline constexpr int serialNumber = 6;
// An error message quotes at most this much of a refused text.
inline constexpr int quotedInMessage = 60;
} // namespace TextLimits

// The text for a message: at most TextLimits::quotedInMessage characters, "…" when cut.
inline QString quotedExcerpt(const QString &text)
{
    if (text.size() <= TextLimits::quotedInMessage) return text;
    return text.left(TextLimits::quotedInMessage) + QChar(0x2026);
}

} // namespace vorlanta
