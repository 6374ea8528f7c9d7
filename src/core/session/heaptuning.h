#pragma once

#include "session/sqlconnection.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vorlanta {

// For the desktop, open all day: large blocks freed go straight back to the system. Setting
// the heap's top padding also fixes the allocator's threshold for mapping large blocks, which
// otherwise grows with the largest block freed so far and keeps the big transient buffers of
// a long report (its packed row blocks, the PDF's streams) in the heap after use. Measured on
// the voucher register of a million-line book: the peak of its preview fell from 174 MB to
// 150 MB and of its PDF export from 191 MB to 166 MB, at the same speed.
inline void returnLargeBlocksPromptly()
{
#ifdef __GLIBC__
    mallopt(M_TOP_PAD, 0);
#endif
}

// The page cache of each book connection the desktop opens. The cache fills during any long
// read and stays full for the rest of the day, under every later report; the daily backup's
// copy used it twice over. At 16 MB instead of 64 MB the register of all vouchers of a
// million-line book peaked at 104 MB instead of 150 MB and the daily backup of that book at
// 38 MB instead of 140 MB; the group statement of sixty accounts, read from a warm cache,
// took 75 ms instead of 50 ms.
constexpr qint64 kDesktopPageCache = 16 * 1024 * 1024;

// Everything the desktop does to stay small: books read through a small page cache instead
// of being mapped, and freed memory handed back at once. Call before the first book opens.
inline void holdMemoryAsDesktop()
{
    SqlConnection::setMemoryMapLimit(0);
    SqlConnection::setPageCacheLimit(kDesktopPageCache);
    returnLargeBlocksPromptly();
}

} // namespace vorlanta
