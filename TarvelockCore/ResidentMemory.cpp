#include "TarvelockCore/ResidentMemory.h"

#include <cstdint>
// Any header of the C library tells whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tarvelock {

namespace {

#if defined(__GLIBC__)
// glibc gives every thread a heap of its own and hands back the free memory at the end of such
// a heap only on a free into it, never on malloc_trim: what the helpers that read a large status
// in parts freed would stay resident for good once the polls end. So all threads share the one
// heap, from before main, when no thread has allocated yet. The helpers allocate little while
// they read (a few large blocks per part), so sharing costs them nothing to speak of.
[[maybe_unused]] const int oneHeap = mallopt(M_ARENA_MAX, 1);
#endif

} // namespace

void ResidentMemory::giveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void ResidentMemory::preferLargePages(void* data, std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t largePage = std::uintptr_t(2) << 20;
    // Only whole large pages inside the buffer can be backed by one.
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + largePage - 1) & ~(largePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(largePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

} // namespace tarvelock
