#pragma once

// Keeps the memory the program frees from staying resident. The C library
// keeps freed blocks in per-thread pools for reuse; after a large batch made
// on many threads (a long document's pages) those pools would keep the
// batch's whole peak resident for the rest of the session.
class ZTFreedMemory
{
public:
    // At most a few pools for all threads, and large blocks kept in them
    // until handed back; call at program start, before any thread is
    // started. Several conversions in a row then stay near one's peak, and
    // a conversion's pages reuse each other's memory.
    static void boundThreadPools();
    // For a short-lived process that makes one large picture after another:
    // freed blocks of any size stay in the process for the next picture
    // instead of going back to the system and each page of them being
    // faulted in again. Call at program start.
    static void keepLargeBlocks();
    // Hands freed memory back to the system.
    static void handBack();
};
