#pragma once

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

} // namespace vorlanta
