#include "Foundation/ZTFreedMemory.h"

// Any header of the C library says which library it is; without one the
// checks below would leave every function empty.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// Measured on 100-page conversions, five in a row: one pool slows the page
// threads, four keep the peak under two thirds of the unbounded one.
constexpr int kThreadPools = 4;
// The C library's upper limit for blocks served from its pools; a rendered
// page in colour is well below it.
constexpr int kLargestPooledBlock = 32 * 1024 * 1024;
// Freed memory at the top of the pool is kept up to this much.
constexpr int kKeptFreeTop = 256 * 1024 * 1024;
// In the program: a page's pictures (a rendering in colour, the gray and
// black-and-white pages) come from the pools, and what a page frees stays
// there for the next one instead of being faulted in again; a conversion
// hands it all back when it ends (handBack).
constexpr int kProgramPooledBlock = 16 * 1024 * 1024;
constexpr int kProgramKeptFreeTop = 64 * 1024 * 1024;
} // namespace

void ZTFreedMemory::boundThreadPools()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kThreadPools);
    mallopt(M_MMAP_THRESHOLD, kProgramPooledBlock);
    mallopt(M_TRIM_THRESHOLD, kProgramKeptFreeTop);
#endif
}

void ZTFreedMemory::keepLargeBlocks()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargestPooledBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
#endif
}

void ZTFreedMemory::handBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
