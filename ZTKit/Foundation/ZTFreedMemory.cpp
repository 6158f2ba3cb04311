#include "Foundation/ZTFreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Measured on 100-page conversions, five in a row: one pool slows the page
// threads, four keep the peak under two thirds of the unbounded one.
constexpr int kThreadPools = 4;
} // namespace

void ZTFreedMemory::boundThreadPools()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kThreadPools);
#endif
}

void ZTFreedMemory::handBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
