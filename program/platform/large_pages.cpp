/*
 * Passes the hint on through madvise and ignores its result; without MADV_HUGEPAGE in the system
 * headers it does nothing.
 */
#include "program/platform/large_pages.h"

#include <sys/mman.h>

namespace acesup {

void adviseLargePages(void* block, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    madvise(block, bytes, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace acesup
