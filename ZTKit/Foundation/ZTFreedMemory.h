#pragma once

// Hands memory the program has freed back to the system. The C library keeps
// freed blocks in per-thread pools for reuse; after a large batch made on
// many threads (a long document's pages) those pools would keep the batch's
// whole peak resident for the rest of the session.
class ZTFreedMemory
{
public:
    static void handBack();
};
