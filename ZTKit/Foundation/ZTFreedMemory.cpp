#include "Foundation/ZTFreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ZTFreedMemory::handBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
